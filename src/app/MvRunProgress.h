#pragma once

#include <QElapsedTimer>
#include <QVector>

// The progress of a whole conversion run, from the work of its items: each item weighs the
// seconds it converts, the total is the sum of them, and what is done is the finished items'
// work plus the part of the running ones. The total reads 100 % only once every item has
// ended. Time left comes from the run's own rate (work done per second converting, pauses
// left out), so several items at once count as they really go. Plain value class.
class MvRunProgress {
public:
    // A new run of items of `work` seconds each (an item of no work counts as ended at once).
    void start(const QVector<double>& work);
    void clear();

    // How far item `item` has come, 0 .. 1; an item still running never counts as complete.
    void setFraction(int item, double fraction);
    // The item ended (converted, failed, skipped or not started): its work is gone through.
    void finish(int item);
    bool isFinished(int item) const;

    void pause();
    void resume();
    bool isPaused() const { return m_pauseClock.isValid(); }

    double totalWork() const { return m_total; }
    double doneWork() const;
    // 0 .. 100, rounded down; 100 only when every item has ended.
    int percent() const;
    // Seconds spent converting, pauses left out.
    int elapsedSeconds() const;
    // Seconds still to go at the run's rate so far, rounded up; -1 while there is no rate yet.
    int remainingSeconds() const;

private:
    qint64 elapsedMs() const;

    QVector<double> m_work;
    QVector<double> m_fraction; // 1 for an ended item
    double m_total = 0.0;
    QElapsedTimer m_clock;
    QElapsedTimer m_pauseClock;
    qint64 m_pausedMs = 0;
};
