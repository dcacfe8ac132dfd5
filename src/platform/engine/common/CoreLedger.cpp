/*
 * Counts the cores in use in one process-wide atomic: taking adds to it, and the claim handed back
 * subtracts the same number when it is destroyed or overwritten. The count may exceed the
 * machine's cores, because take() never refuses.
 */
#include "common/CoreLedger.h"

#include "common/ThreadBudget.h"

#include <algorithm>
#include <utility>

namespace mvengine {

std::atomic<int>& CoreLedger::taken() {
    static std::atomic<int> cores{0};
    return cores;
}

CoreLedger::Claim::Claim(int cores)
    : m_cores(std::max(0, cores)) {}

CoreLedger::Claim::~Claim() {
    if (m_cores > 0)
        taken().fetch_sub(m_cores);
}

CoreLedger::Claim::Claim(Claim&& other) noexcept
    : m_cores(std::exchange(other.m_cores, 0)) {}

CoreLedger::Claim& CoreLedger::Claim::operator=(Claim&& other) noexcept {
    if (this != &other) {
        if (m_cores > 0)
            taken().fetch_sub(m_cores);
        m_cores = std::exchange(other.m_cores, 0);
    }
    return *this;
}

CoreLedger::Claim CoreLedger::take(int cores) {
    cores = std::max(0, cores);
    taken().fetch_add(cores);
    return Claim(cores);
}

CoreLedger::Claim CoreLedger::takeIfIdle(int cores) {
    cores = std::max(1, cores);
    int now = taken().load();
    // A failed exchange reloads now, so the room is judged afresh: with 8 cores and 6 taken, a
    // request for 2 succeeds and one for 3 comes back empty.
    while (ThreadBudget::cores() - now >= cores) {
        if (taken().compare_exchange_weak(now, now + cores))
            return Claim(cores);
    }
    return Claim();
}

int CoreLedger::idle() {
    return std::max(0, ThreadBudget::cores() - taken().load());
}

} // namespace mvengine
