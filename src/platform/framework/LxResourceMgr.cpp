#include "LxResourceMgr.h"

#include "LxSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

LxResourceMgr* LxResourceMgr::instance() {
    static LxResourceMgr mgr;
    return &mgr;
}

QString LxResourceMgr::productResourceRoot() const {
    return QStringLiteral(":");
}

QString LxResourceMgr::previewInitPictruePath() const {
    return QStringLiteral(":/framework/preview_init.png");
}

QString LxResourceMgr::previewAudioPicturePath() const {
    return QStringLiteral(":/framework/preview_audio.png");
}

QString LxResourceMgr::testOutputDir() const {
    const QString env = qEnvironmentVariable("MV_TEST_OUTPUT_DIR").trimmed();
    if (!env.isEmpty())
        return env;
    const QString setting = LxSettings::instance()
                                ->applicationParam(QStringLiteral("Debug/TestOutputDir"))
                                .toString()
                                .trimmed();
    if (!setting.isEmpty())
        return setting;
    // A path that normally does not exist, so that nothing is logged by default (an empty
    // path would name the current folder).
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/testoutput");
}

double LxResourceMgr::getZoomDPI() const {
    // Pictures and sizes are scaled by it: a value from a settings file must not ask for
    // gigantic pixmaps or overflow the integer sizes it is multiplied into.
    constexpr double kMinZoom = 0.5;
    constexpr double kMaxZoom = 4.0;
    const double forced = m_zoomOverride.load();
    if (forced > 0.0)
        return std::clamp(forced, kMinZoom, kMaxZoom);
    bool ok = false;
    const double setting =
        LxSettings::instance()->applicationParam(QStringLiteral("UI/ZoomDPI")).toDouble(&ok);
    if (ok && setting > 0.0) // NaN fails the comparison
        return std::clamp(setting, kMinZoom, kMaxZoom);
    // Screens may only be asked on the GUI thread of a GUI application.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const double dpi = screen->logicalDotsPerInch();
    return dpi > 0.0 ? std::clamp(dpi / 96.0, kMinZoom, kMaxZoom) : 1.0;
}

void LxResourceMgr::setZoomDPI(double zoom) {
    m_zoomOverride.store(zoom > 0.0 ? zoom : 0.0);
}
