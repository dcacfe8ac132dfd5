/*
 * Sends the end of a run to the desktop's notification service and turns a click on it into
 * openOutputFolderRequested(). runEnded() decides, subscribes through listen() and sends; the
 * answer arrives later in onNotifyAnswered(), which keeps the id the service gave. That id,
 * m_shownId, links the rest: the service's signals are compared with it, and the next run passes
 * it back so that its notification takes the old one's place.
 */
#include "MvRunNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kOpenFolder = QStringLiteral("open-output-folder");
const QString kDefaultAction = QStringLiteral("default");

} // namespace

MvRunNotifier::MvRunNotifier(QObject* parent)
    : QObject(parent) {}

MvRunNotifier::~MvRunNotifier() = default;

bool MvRunNotifier::listen() {
    // Subscribing twice would run the slots twice for one signal. Without a bus the flag stays
    // false, so the next run tries again.
    if (m_listening)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // No service name: the signals are matched by interface and path, and no owner of the name
    // is looked up (which would wait for the bus).
    bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
    m_listening = true;
    return true;
}

bool MvRunNotifier::runEnded(int elapsedSeconds, bool windowActive, const QString& summary,
                             const QString& body) {
    // listen() comes last, so a run that is not announced leaves the bus alone, and the signals
    // are subscribed before anything can be clicked.
    if (windowActive || elapsedSeconds < m_minimumSeconds || !listen())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The service reads this list in pairs, key then label; "default" is the key of a click on the
    // notification itself.
    const QStringList actions{kDefaultAction, tr("Open Output Folder"), kOpenFolder,
                              tr("Open Output Folder")};
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("mvconvert"));
    // The argument types must match the service's signature: m_shownId goes as uint (0 asks for a
    // new notification), -1 as int (the service picks the display time).
    call << tr("mvconvert") << m_shownId << QStringLiteral("mvconvert") << summary << body
         << actions << hints << int(-1);
    // A service that does not answer costs nothing but this call's time-out, off the GUI's way.
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* answered) { onNotifyAnswered(answered); });
    emit sent();
    return true;
}

void MvRunNotifier::onNotifyAnswered(QDBusPendingCallWatcher* watcher) {
    const QDBusPendingReply<uint> reply = *watcher;
    watcher->deleteLater();
    if (reply.isError()) {
        emit notShown(reply.error().message());
        return;
    }
    m_shownId = reply.value();
    emit shown(m_shownId);
}

void MvRunNotifier::onActionInvoked(uint id, const QString& action) {
    // The service's signals also reach this slot for other programs' notifications, hence the
    // comparison of ids.
    if (id == 0 || id != m_shownId)
        return;
    if (action == kOpenFolder || action == kDefaultAction)
        emit openOutputFolderRequested();
}

void MvRunNotifier::onNotificationClosed(uint id, uint) {
    if (id == m_shownId)
        m_shownId = 0;
}
