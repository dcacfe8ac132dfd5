#pragma once

#include <chrono>

namespace mvengine {

// The play position in media seconds. It follows the sound while sound is heard and the
// system clock otherwise (no sound device, a source without sound, or sound that has run
// out), continuing from wherever the sound left it.
class PreviewClock {
public:
    using Clock = std::chrono::steady_clock;

    // Runs from position on.
    void start(double position);
    // Stands still at position.
    void hold(double position);
    bool running() const { return m_running; }
    // The position now; audioTime is the media time being heard, negative when none.
    double now(double audioTime = -1.0);

private:
    bool m_running = false;
    double m_base = 0.0;
    Clock::time_point m_since{};
    double m_lastAudio = -1.0;
    Clock::time_point m_lastAudioChange{};
};

} // namespace mvengine
