#include "preview/PreviewClock.h"

namespace mvengine {

namespace {

// Sound that has not moved for this long no longer leads.
constexpr std::chrono::milliseconds kAudioStall{250};

} // namespace

void PreviewClock::start(double position) {
    m_running = true;
    m_base = position;
    m_since = Clock::now();
    m_lastAudio = -1.0;
    m_lastAudioChange = m_since;
}

void PreviewClock::hold(double position) {
    m_running = false;
    m_base = position;
    m_lastAudio = -1.0;
}

double PreviewClock::now(double audioTime) {
    if (!m_running)
        return m_base;
    const Clock::time_point t = Clock::now();
    if (audioTime >= 0.0) {
        if (audioTime != m_lastAudio) {
            m_lastAudio = audioTime;
            m_lastAudioChange = t;
        }
        if (t - m_lastAudioChange < kAudioStall && audioTime >= m_base) {
            // Sound is flowing: it leads, and the system clock goes on from it.
            m_base = audioTime;
            m_since = t;
            return audioTime;
        }
    }
    return m_base + std::chrono::duration<double>(t - m_since).count();
}

} // namespace mvengine
