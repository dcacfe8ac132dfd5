/*
 * Keeps a deadline on the steady clock, so changes of the system time do not move it, and FFmpeg
 * polls it through onInterrupt while a call blocks.
 */
#include "AvInterrupt.h"

namespace mvengine {

namespace {
int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

AvInterrupt::AvInterrupt(std::chrono::milliseconds timeout, const std::atomic<bool>* stop)
    : m_stop(stop)
    , m_timeoutNs(std::chrono::duration_cast<std::chrono::nanoseconds>(timeout).count())
    , m_deadlineNs(0) {
    restart();
}

void AvInterrupt::restart() {
    const int64_t timeout = m_timeoutNs.load();
    m_timedOut.store(false);
    // A deadline of 0 stands for none, so expired() then looks at the stop flag alone.
    m_deadlineNs.store(timeout > 0 ? nowNs() + timeout : 0);
}

void AvInterrupt::setTimeout(std::chrono::milliseconds timeout) {
    m_timeoutNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(timeout).count());
    restart();
}

bool AvInterrupt::expired() const {
    // The stop flag comes first and leaves m_timedOut alone, so a stop is not reported as a
    // time-out.
    if (m_stop && m_stop->load())
        return true;
    const int64_t deadline = m_deadlineNs.load();
    if (deadline != 0 && nowNs() > deadline) {
        m_timedOut.store(true);
        return true;
    }
    return false;
}

AVIOInterruptCB AvInterrupt::callback() {
    AVIOInterruptCB cb;
    cb.callback = &AvInterrupt::onInterrupt;
    // FFmpeg keeps this address, so the object must not move.
    cb.opaque = this;
    return cb;
}

int AvInterrupt::onInterrupt(void* opaque) {
    return static_cast<const AvInterrupt*>(opaque)->expired() ? 1 : 0;
}

} // namespace mvengine
