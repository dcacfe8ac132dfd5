/*
 * Weighs each item by its seconds of work and derives percent and time left from the weighted sum.
 * start() sets weights, fractions and clocks; setFraction() and finish() then move the fractions
 * forward, and the reading methods compute from them at each call. The clock runs on through a
 * pause, and the paused time is subtracted when the elapsed time is read.
 */
#include "MvRunProgress.h"

#include <algorithm>
#include <cmath>

namespace {

// A running item's share short of complete: the total never reaches 100 % before it ends.
constexpr double kRunningCap = 0.999;

} // namespace

void MvRunProgress::start(const QVector<double>& work) {
    m_work.clear();
    m_work.reserve(work.size());
    m_total = 0.0;
    for (double seconds : work) {
        // NaN, infinite or negative lengths weigh nothing; one NaN in the sum would spoil every
        // later figure.
        const double weight = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
        m_work.append(weight);
        m_total += weight;
    }
    m_fraction = QVector<double>(m_work.size(), 0.0);
    for (int item = 0; item < m_work.size(); ++item) {
        if (m_work.at(item) <= 0.0)
            m_fraction[item] = 1.0;
    }
    m_pausedMs = 0;
    m_pauseClock.invalidate();
    m_clock.start();
}

void MvRunProgress::clear() {
    m_work.clear();
    m_fraction.clear();
    m_total = 0.0;
    m_clock.invalidate();
    m_pauseClock.invalidate();
    m_pausedMs = 0;
}

void MvRunProgress::setFraction(int item, double fraction) {
    // An ended item stays ended: a late progress report cannot pull it back to kRunningCap.
    if (item < 0 || item >= m_fraction.size() || m_fraction.at(item) >= 1.0)
        return;
    if (!std::isfinite(fraction))
        return;
    // Progress only goes forward.
    m_fraction[item] = std::max(m_fraction.at(item), std::clamp(fraction, 0.0, kRunningCap));
}

void MvRunProgress::finish(int item) {
    if (item >= 0 && item < m_fraction.size())
        m_fraction[item] = 1.0;
}

bool MvRunProgress::isFinished(int item) const {
    return item >= 0 && item < m_fraction.size() && m_fraction.at(item) >= 1.0;
}

void MvRunProgress::pause() {
    if (!m_pauseClock.isValid())
        m_pauseClock.start();
}

void MvRunProgress::resume() {
    if (!m_pauseClock.isValid())
        return;
    m_pausedMs += m_pauseClock.elapsed();
    m_pauseClock.invalidate();
}

double MvRunProgress::doneWork() const {
    double done = 0.0;
    for (int item = 0; item < m_work.size(); ++item)
        done += m_work.at(item) * m_fraction.at(item);
    return done;
}

int MvRunProgress::percent() const {
    if (m_fraction.isEmpty())
        return 0;
    // Asks the fractions, not the sum, so rounding cannot decide whether the run is complete.
    if (std::all_of(m_fraction.cbegin(), m_fraction.cend(), [](double f) { return f >= 1.0; }))
        return 100;
    if (m_total <= 0.0)
        return 0;
    // Work of 30 and 90 with the first ended and the second half done: 75 of 120 is 62.5, shown as
    // 62.
    return std::clamp(int(std::floor(doneWork() * 100.0 / m_total)), 0, 99);
}

qint64 MvRunProgress::elapsedMs() const {
    if (!m_clock.isValid())
        return 0;
    // With 60 s on the clock, 15 s of ended pauses and 5 s of a running one, 40 s count.
    qint64 paused = m_pausedMs;
    if (m_pauseClock.isValid())
        paused += m_pauseClock.elapsed();
    return std::max<qint64>(0, m_clock.elapsed() - paused);
}

int MvRunProgress::elapsedSeconds() const {
    return int(elapsedMs() / 1000);
}

int MvRunProgress::remainingSeconds() const {
    if (percent() >= 100)
        return 0;
    const double done = doneWork();
    const qint64 elapsed = elapsedMs();
    if (done <= 0.0 || elapsed <= 0)
        return -1;
    // Total 120, 40 done in 20 s: 80 * 20 / 40 leaves 40 s.
    const double left = (m_total - done) * double(elapsed) / 1000.0 / done;
    // Work remains: the time left reads at least one second.
    return std::max(1, int(std::ceil(left)));
}
