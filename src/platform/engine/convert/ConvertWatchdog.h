#pragma once

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace mvengine {

// Keeps a conversion from running for ever on a damaged source: one whose output runs clearly
// past the length of its sources (a stream whose clock jumps, so that the gap is filled with
// copies of its pictures for ever), or one that makes no progress for a long while (a
// decoder that takes packets and gives nothing). Each check answers false with the reason
// once the conversion must stop.
class ConvertWatchdog {
    Q_DECLARE_TR_FUNCTIONS(ConvertWatchdog)

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // How long nothing may move before the conversion is stopped.
    static constexpr std::chrono::seconds kStallLimit{60};

    explicit ConvertWatchdog(Clock clock = &std::chrono::steady_clock::now);

    // The length the output should have, the sum of the parts of its sources; 0 or less when
    // a source's length is unknown, and then the output's length is not watched.
    void setExpectedSeconds(double seconds);
    // The longest output that is still taken for a whole one: twice the expected length and
    // half a minute more, room for sources whose container states too short a length.
    double limitSeconds() const;

    // The output has reached `seconds`; false once that is past limitSeconds().
    bool outputReached(double seconds, QString* why);
    // Called on every turn of the conversion's loop with what tells how far it has come (the
    // output's end, how far the sources were read); false once that has not changed for
    // kStallLimit.
    bool stillMoving(int64_t marker, QString* why);
    // Runs `wait` (a pause the user asked for); the time it takes is no time without
    // progress.
    template <typename Wait>
    void excluding(Wait&& wait) {
        const auto before = m_clock();
        wait();
        m_movedAt += m_clock() - before;
    }

private:
    Clock m_clock;
    double m_expected = 0.0;
    int64_t m_marker = 0;
    bool m_hasMarker = false;
    std::chrono::steady_clock::time_point m_movedAt;
};

} // namespace mvengine
