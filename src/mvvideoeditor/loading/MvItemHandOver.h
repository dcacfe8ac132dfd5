#pragma once

#include <QObject>

class QThread;

// Collects what a loader creates on its own thread and hands it to another thread. Items are
// created with holder() as their Qt parent, so every sub-item they create with the same parent
// is collected too. handOver() detaches each collected object and moves it, with its own
// children, to the target thread; whatever was not handed over dies with the hand-over.
class MvItemHandOver {
public:
    MvItemHandOver() = default;
    MvItemHandOver(const MvItemHandOver&) = delete;
    MvItemHandOver& operator=(const MvItemHandOver&) = delete;

    QObject* holder() { return &m_holder; }
    void handOver(QThread* target);

private:
    QObject m_holder;
};
