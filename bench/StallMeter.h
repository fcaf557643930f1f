// The longest stall of the GUI thread: the longest gap between two ticks of a 1 ms timer
// between Start() and StopMs(), and when it ended (nanoseconds after Start()).
#ifndef FENNICK_BENCH_STALLMETER_H
#define FENNICK_BENCH_STALLMETER_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

struct StallMeter {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0, longestEnd = 0;
    StallMeter()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            const qint64 now = clock.nsecsElapsed();
            if (last && now - last > longest) {
                longest = now - last;
                longestEnd = now;
            }
            last = now;
        });
    }
    void Start() { longest = last = longestEnd = 0; clock.start(); timer.start(); }
    double LongestEndSeconds() const { return longestEnd / 1e9; }
    double StopMs() { timer.stop(); return longest / 1e6; }
};

#endif
