#pragma once

#include <QObject>

class QSocketNotifier;

// Turns Ctrl+C (SIGINT), SIGTERM, a closed terminal (SIGHUP) and SIGQUIT into a signal on the
// GUI thread, so that a conversion on the command line stops the way Cancel stops it: the
// unfinished output is removed. The handlers are installed while the object lives, or from
// installHandlers() on, which the program calls before anything else so that no signal finds
// the default action; one object at a time.
class MvInterruptWatcher : public QObject {
    Q_OBJECT

public:
    explicit MvInterruptWatcher(QObject* parent = nullptr);
    ~MvInterruptWatcher() override;

    bool isInterrupted() const { return m_interrupted; }

    // Catches the stop signals from now on; a watcher made later reports those that came
    // meanwhile. False when they cannot be caught.
    static bool installHandlers();
    // For a run that makes no watcher: the default actions again, and a stop signal that came
    // meanwhile now takes its default action.
    static void releaseHandlers();

signals:
    void interrupted();

private slots:
    void onReadable();

private:
    QSocketNotifier* m_notifier = nullptr;
    bool m_interrupted = false;
    static inline bool s_watching = false;
};
