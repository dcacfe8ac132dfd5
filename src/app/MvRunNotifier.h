#pragma once

#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// Tells the desktop that a conversion run has ended while the user looked elsewhere: a
// notification of the freedesktop notification service (over the session bus) with the
// run's counts and an "Open Output Folder" action. Runs that took only a few seconds, or
// ended while the window was active, are not announced; without a session bus or a service
// that answers, nothing happens. Every call to the bus is asynchronous. GUI thread only.
class MvRunNotifier : public QObject {
    Q_OBJECT

public:
    // Runs shorter than this are not announced.
    static constexpr int kDefaultMinimumSeconds = 10;

    explicit MvRunNotifier(QObject* parent = nullptr);
    ~MvRunNotifier() override;

    void setMinimumSeconds(int seconds) { m_minimumSeconds = seconds; }

    // A run of `elapsedSeconds` has ended: announced when it was long enough and the window
    // is not `windowActive`. True when a notification was sent (the service may still refuse).
    bool runEnded(int elapsedSeconds, bool windowActive, const QString& summary,
                  const QString& body);

signals:
    // The user chose the notification's "Open Output Folder" (or clicked the notification).
    void openOutputFolderRequested();
    // A notification went to the bus.
    void sent();
    // The service took the notification and gave it `id`.
    void shown(uint id);
    // No service took it (none runs, or it refused); nothing is shown.
    void notShown(const QString& error);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    void onNotifyAnswered(QDBusPendingCallWatcher* watcher);
    bool listen();

    int m_minimumSeconds = kDefaultMinimumSeconds;
    bool m_listening = false;
    uint m_shownId = 0; // the notification on the desktop now, 0 = none
};
