#include "RemainingTimeEstimate.h"

#include <algorithm>
#include <cmath>

namespace {

// How much of a fresh measurement goes into the shown estimate each second.
constexpr double kWeight = 0.2;
// Small steps back (rounding in the engine's numbers) are not a new stage.
constexpr double kBackTolerance = 1e-6;

}  // namespace

void RemainingTimeEstimate::Reset()
{
    m_samples.clear();
    m_seconds = 0;
    m_estimate = -1;
}

void RemainingTimeEstimate::Tick(double fraction)
{
    if (!std::isfinite(fraction) || fraction < 0) {
        // Nothing is known about this second: what was measured before says nothing
        // about the time from here on.
        Reset();
        return;
    }
    fraction = std::min(fraction, 1.0);
    if (!m_samples.empty() && fraction + kBackTolerance < m_samples.back().fraction)
        Reset();
    ++m_seconds;
    m_samples.push_back({m_seconds, fraction});
    while (m_samples.size() > 1 && m_seconds - m_samples.front().second > kWindowSeconds)
        m_samples.pop_front();

    if (fraction >= 1.0) {
        m_estimate = 0;
        return;
    }
    if (m_seconds < kFirstSeconds || fraction < kFirstFraction || m_samples.size() < 2) {
        m_estimate = -1;
        return;
    }
    const Sample& first = m_samples.front();
    const double speed = (fraction - first.fraction) / static_cast<double>(m_seconds - first.second);
    if (speed <= 0) {
        // No progress for the whole span: the scan may be stuck on a slow spot, and any
        // time shown would be invented.
        m_estimate = -1;
        return;
    }
    const double measured = (1.0 - fraction) / speed;
    if (m_estimate < 0)
        m_estimate = measured;
    else
        m_estimate = (1 - kWeight) * std::max(0.0, m_estimate - 1) + kWeight * measured;
}

qint64 RemainingTimeEstimate::Seconds() const
{
    if (m_estimate < 0 || !std::isfinite(m_estimate) || m_estimate > static_cast<double>(kLongestSeconds))
        return -1;
    const qint64 seconds = std::llround(m_estimate);
    // While the scan is not done, there is always some time left.
    const bool done = !m_samples.empty() && m_samples.back().fraction >= 1.0;
    return done ? 0 : std::max<qint64>(1, seconds);
}

QString RemainingTimeEstimate::Text(qint64 seconds)
{
    if (seconds < 0 || seconds > kLongestSeconds)
        return QStringLiteral("--:--:--");
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

double RemainingTimeEstimate::Fraction(qint64 done, qint64 total)
{
    const quint64 a = static_cast<quint64>(done);
    const quint64 b = static_cast<quint64>(total);
    if (b == 0)
        return -1;
    if (a >= b)
        return 1.0;
    return static_cast<double>(a) / static_cast<double>(b);
}
