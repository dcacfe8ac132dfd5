#pragma once

#include <QObject>

class QSocketNotifier;

// Turns Ctrl+C (SIGINT), SIGTERM, a closed terminal (SIGHUP) and SIGQUIT into a signal on the
// GUI thread, so that a conversion on the command line stops the way Cancel stops it: the
// unfinished output is removed. The handlers are installed while the object lives; one
// object at a time.
class MvInterruptWatcher : public QObject {
    Q_OBJECT

public:
    explicit MvInterruptWatcher(QObject* parent = nullptr);
    ~MvInterruptWatcher() override;

    bool isInterrupted() const { return m_interrupted; }

signals:
    void interrupted();

private slots:
    void onReadable();

private:
    QSocketNotifier* m_notifier = nullptr;
    bool m_interrupted = false;
};
