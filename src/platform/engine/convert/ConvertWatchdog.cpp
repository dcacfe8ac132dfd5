/*
 * Two independent checks share the injected clock and the expected length: one compares the
 * output's end with a limit, the other times how long a progress marker has stood still. A reason
 * is written only on failure, and only if the caller passed a string.
 */
#include "convert/ConvertWatchdog.h"

#include <cmath>

namespace mvengine {

ConvertWatchdog::ConvertWatchdog(Clock clock)
    : m_clock(std::move(clock)) {}

void ConvertWatchdog::setExpectedSeconds(double seconds) {
    // NaN and infinity count as unknown too, which makes the limit 0.
    m_expected = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

double ConvertWatchdog::limitSeconds() const {
    return m_expected > 0.0 ? 2.0 * m_expected + 30.0 : 0.0;
}

bool ConvertWatchdog::outputReached(double seconds, QString* why) {
    if (m_expected <= 0.0 || !(seconds > limitSeconds()))
        return true;
    if (why)
        *why = tr("the output runs far past the length of its sources (%1 s of %2 s): a "
                  "source is damaged or its clock jumps")
                   .arg(QString::number(seconds, 'f', 1), QString::number(m_expected, 'f', 1));
    return false;
}

bool ConvertWatchdog::stillMoving(int64_t marker, QString* why) {
    const auto now = m_clock();
    // The first call only starts the timing; later, any change of the marker, even backwards,
    // restarts it.
    if (!m_hasMarker || marker != m_marker) {
        m_hasMarker = true;
        m_marker = marker;
        m_movedAt = now;
        return true;
    }
    if (now - m_movedAt < kStallLimit)
        return true;
    if (why)
        *why = tr("the conversion made no progress for %1 s: a source is damaged")
                   .arg(std::chrono::duration_cast<std::chrono::seconds>(now - m_movedAt).count());
    return false;
}

} // namespace mvengine
