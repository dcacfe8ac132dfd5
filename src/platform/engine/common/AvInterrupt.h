#pragma once

extern "C" {
#include <libavformat/avio.h>
}

#include <atomic>
#include <chrono>
#include <cstdint>

namespace mvengine {

// State behind an AVIOInterruptCB: a blocking FFmpeg call is aborted once the deadline has
// passed or the stop flag is set. The object must outlive the format context it is given
// to. restart() may be called from the thread that drives the context before each blocking
// step; stop may be set from any thread.
class AvInterrupt {
public:
    // stop may be null. timeout <= 0 means no deadline.
    explicit AvInterrupt(std::chrono::milliseconds timeout,
                         const std::atomic<bool>* stop = nullptr);

    // Moves the deadline to now + the timeout and forgets an earlier time-out.
    void restart();
    // Replaces the timeout and restarts.
    void setTimeout(std::chrono::milliseconds timeout);

    bool expired() const;
    // True when the last interruption (if any) came from the deadline, not the stop flag.
    bool timedOut() const { return m_timedOut.load(); }

    // The callback record to put into AVFormatContext::interrupt_callback.
    AVIOInterruptCB callback();

private:
    static int onInterrupt(void* opaque);

    const std::atomic<bool>* m_stop;
    std::atomic<int64_t> m_timeoutNs;
    std::atomic<int64_t> m_deadlineNs;
    mutable std::atomic<bool> m_timedOut{false};
};

} // namespace mvengine
