// The time a scan has left, from samples of its progress, one a second: none at the start
// or before the progress means anything, a steady countdown once the speed is known, and
// nothing negative or absurd when the progress stalls, jumps or goes back.
#include "RemainingTimeEstimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// The estimate after `seconds` ticks, the part done in second s (from 1) being done(s).
qint64 After(int seconds, const std::function<double(int)>& done)
{
    RemainingTimeEstimate estimate;
    for (int s = 1; s <= seconds; ++s)
        estimate.Tick(done(s));
    return estimate.Seconds();
}

}  // namespace

TEST(RemainingTime, ProgressSamplesGiveTheShownTime)
{
    const auto steady = [](double perSecond) { return [perSecond](int s) { return perSecond * s; }; };
    struct Case {
        const char* what;
        int seconds;
        std::function<double(int)> done;
        qint64 least, most;   // -1, -1: no time shown
    };
    const Case cases[] = {
        {"the first second", 1, steady(0.01), -1, -1},
        {"fast, but too soon to tell", 5, steady(0.05), -1, -1},
        {"long enough, but too little done", 60, steady(0.0001), -1, -1},
        {"1% a second, 20% done", 20, steady(0.01), 80, 80},
        {"1% a second, 50% done", 50, steady(0.01), 50, 50},
        {"0.1% a second, 5% done", 50, steady(0.001), 950, 950},
        {"steady after a short stall", 40, [](int s) { return 0.01 * std::min(s, 30); }, 70, 250},
        {"no progress for a whole minute", 100, [](int s) { return 0.01 * std::min(s, 20); }, -1, -1},
        {"a jump ahead shortens the time", 21, [](int s) { return s <= 20 ? 0.005 * s : 0.95; }, 1, 179},
        {"progress going back starts measuring anew", 25, [](int s) { return s <= 20 ? 0.01 * s : 0.01; }, -1, -1},
        {"done", 30, [](int s) { return s < 30 ? 0.01 * s : 1.0; }, 0, 0},
        {"beyond done counts as done", 30, [](int s) { return s < 30 ? 0.01 * s : 7.0; }, 0, 0},
        {"the scan does not tell", 30, [](int) { return -1.0; }, -1, -1},
        {"not a number", 30, [](int s) { return s < 29 ? 0.01 * s : std::nan(""); }, -1, -1},
        {"so slow that any time would be a guess", 30, [](int s) { return 0.02 + 1e-9 * s; }, -1, -1},
    };
    for (const Case& c : cases) {
        const qint64 left = After(c.seconds, c.done);
        if (c.least < 0) {
            EXPECT_EQ(left, -1) << c.what;
            EXPECT_EQ(RemainingTimeEstimate::Text(left), "--:--:--") << c.what;
        } else {
            EXPECT_GE(left, c.least) << c.what;
            EXPECT_LE(left, c.most) << c.what;
        }
    }
}

TEST(RemainingTime, TheShownTimeCountsDownWithoutJumpsAndTheTextsFitTheLabel)
{
    // Steady progress with a hiccup every tenth second: the time shown goes down by about
    // a second a second and never rises by more than a little.
    RemainingTimeEstimate estimate;
    qint64 previous = -1;
    double done = 0;
    for (int s = 1; s <= 200; ++s) {
        done += s % 10 == 0 ? 0 : 0.0045;
        estimate.Tick(done);
        const qint64 left = estimate.Seconds();
        if (previous > 0 && left > 0) {
            EXPECT_LE(left, previous + 3) << "second " << s;
            EXPECT_GE(left, previous - 5) << "second " << s;
        }
        previous = left;
    }
    EXPECT_GT(previous, 0);

    struct Text {
        qint64 seconds;
        const char* shown;
    };
    const Text texts[] = {{-1, "--:--:--"}, {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"},
                          {RemainingTimeEstimate::kLongestSeconds, "99:59:59"},
                          {RemainingTimeEstimate::kLongestSeconds + 1, "--:--:--"}};
    for (const Text& t : texts)
        EXPECT_EQ(RemainingTimeEstimate::Text(t.seconds), t.shown) << t.seconds;

    struct Report {
        qint64 done, total;
        double fraction;
    };
    const Report reports[] = {{0, 0, -1}, {5, 0, -1}, {1, 4, 0.25}, {9, 4, 1.0}, {-1, -1, 1.0}, {1, -1, 1.0 / 18446744073709551615.0}};
    for (const Report& r : reports)
        EXPECT_DOUBLE_EQ(RemainingTimeEstimate::Fraction(r.done, r.total), r.fraction) << r.done << " of " << r.total;
}
