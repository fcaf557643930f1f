// The time a scan has left, estimated from its measured progress: the part done per
// second of scanning over the last minute, smoothed so that the shown time counts down
// steadily instead of jumping with every report. Until enough of the scan has been
// measured (some seconds and some progress), while progress is unknown, and when the
// scan has not moved for a whole minute, there is no estimate, and the screen shows none.
//
// The clock is the caller's: one Tick per second of scanning (a paused scan does not
// tick), which keeps the estimate free of pauses and testable without waiting.
#ifndef FENNICK_RESULTS_REMAININGTIMEESTIMATE_H
#define FENNICK_RESULTS_REMAININGTIMEESTIMATE_H

#include <QString>
#include <QtGlobal>

#include <deque>

class RemainingTimeEstimate {
public:
    // Seconds of scanning and the part done before the first estimate.
    static constexpr int kFirstSeconds = 10;
    static constexpr double kFirstFraction = 0.01;
    // The span over which the speed is measured.
    static constexpr int kWindowSeconds = 60;
    // Longer than this is no useful estimate: none is shown.
    static constexpr qint64 kLongestSeconds = 100 * 3600 - 1;

    // Forgets everything measured: a new scan, or a new stage of one.
    void Reset();
    // One second of scanning has passed; `fraction` is the part done, 0 to 1, or negative
    // when the scan does not tell. Progress that goes back starts the measuring anew.
    void Tick(double fraction);
    // The seconds left, or -1 when there is no estimate.
    qint64 Seconds() const;

    // The text of the time label: "hh:mm:ss", or dashes for no estimate.
    static QString Text(qint64 seconds);
    // The part done from an engine report of `done` of `total` (unsigned numbers that
    // arrive in signed variables); -1 when the total is 0.
    static double Fraction(qint64 done, qint64 total);

private:
    struct Sample {
        qint64 second;
        double fraction;
    };
    std::deque<Sample> m_samples;
    qint64 m_seconds = 0;       // ticks since the measuring began
    double m_estimate = -1;     // smoothed seconds left; negative: none
};

#endif
