/*
 * Keeps the application's settings in one INI file behind a single shared object. Each key access
 * takes m_mutex and then goes through settingsLocked(), which opens the file on first use and
 * reopens it when the config path changes. The folder getters sit on top: they read a key through
 * applicationParam(), fall back to a standard location and create the directory. Changes reach the
 * disk when QSettings decides to write them, or at once through sync().
 */
#include "LxSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcSettings, "mv.framework.settings")

namespace {

QString configFilePath() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                         QStringLiteral("/mvconvert.ini");
    // Reading a named pipe or a device would hang the start: such a "file" is left alone and
    // the settings of this run are kept in a private file of the temporary folder.
    const QFileInfo info(path);
    // A path that does not exist yet passes this test, so a first run still gets the normal file.
    if (info.exists() && !info.isFile()) {
        // settingsLocked() asks for the path on every access; the flag keeps the warning to one
        // per process.
        static bool warned = false;
        if (!warned)
            qCWarning(lcSettings) << "the settings file" << path
                                  << "is not a regular file; settings are not kept after this run";
        warned = true;
        // The process id keeps two running instances apart and gives the same name on each call,
        // so settingsLocked() does not reopen the file every time.
        return QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
               QStringLiteral("/mvconvert-settings-") +
               QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".ini");
    }
    return path;
}

} // namespace

LxSettings* LxSettings::instance() {
    static LxSettings settings;
    return &settings;
}

LxSettings::LxSettings() = default;
LxSettings::~LxSettings() = default;

// The INI file follows the config location, which moves when a test switches test mode on.
QSettings* LxSettings::settingsLocked() const {
    // The caller must hold m_mutex, because m_settings may be replaced here. The returned pointer
    // is good only until the next replacement, so callers use it while still locked.
    const QString path = configFilePath();
    if (!m_settings || m_settings->fileName() != path) {
        // Pending changes are written to the old file before its object is destroyed by the
        // assignment below.
        if (m_settings)
            m_settings->sync();
        m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return m_settings.get();
}

QVariant LxSettings::applicationParam(const QString& key, const QVariant& def) const {
    QMutexLocker lock(&m_mutex);
    return settingsLocked()->value(key, def);
}

void LxSettings::setApplicationParam(const QString& key, const QVariant& value) {
    QMutexLocker lock(&m_mutex);
    settingsLocked()->setValue(key, value);
}

void LxSettings::removeApplicationParam(const QString& key) {
    QMutexLocker lock(&m_mutex);
    settingsLocked()->remove(key);
}

bool LxSettings::containsApplicationParam(const QString& key) const {
    QMutexLocker lock(&m_mutex);
    return settingsLocked()->contains(key);
}

QString LxSettings::settingsFilePath() const {
    QMutexLocker lock(&m_mutex);
    return settingsLocked()->fileName();
}

QString LxSettings::folder(const QString& key, const QString& fallback) const {
    // A value of blanks counts as unset. A relative one is resolved against the working directory:
    // " out/../tmp " under /work becomes /work/tmp.
    QString path = applicationParam(key).toString().trimmed();
    if (path.isEmpty())
        path = fallback;
    path = QDir::cleanPath(QDir(path).absolutePath());
    // mkpath() also succeeds for a folder that already exists. A failure is only logged and the
    // path is still returned, so callers must cope with a folder that is not there.
    if (!QDir().mkpath(path))
        qCWarning(lcSettings) << "cannot create folder" << path;
    return path;
}

QString LxSettings::outputTempDir() const {
    return folder(QStringLiteral("Folders/OutputTempDir"),
                  QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                      QStringLiteral("/mvconvert"));
}

QString LxSettings::ffpresetDir() const {
    return folder(QStringLiteral("Folders/FFPresetDir"),
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/ffpresets"));
}

QString LxSettings::snapshotDir() const {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // With an empty base the folder would become "/mvconvert" in the file system root.
    if (pictures.isEmpty())
        pictures = QDir::homePath();
    return folder(QStringLiteral("Folders/SnapshotDir"), pictures + QStringLiteral("/mvconvert"));
}

QString LxSettings::snapshotFormat() const {
    const QString format = applicationParam(QStringLiteral("Snapshot/Format")).toString().trimmed();
    return format.isEmpty() ? QStringLiteral("PNG") : format;
}

bool LxSettings::sync() {
    QMutexLocker lock(&m_mutex);
    QSettings* settings = settingsLocked();
    settings->sync();
    // The status covers both an access error and a malformed file.
    if (settings->status() != QSettings::NoError) {
        qCWarning(lcSettings) << "cannot write settings to" << settings->fileName();
        return false;
    }
    return true;
}
