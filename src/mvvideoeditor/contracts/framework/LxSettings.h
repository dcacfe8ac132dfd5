#pragma once

#include "MvPlatformExport.h"

#include <QMutex>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The application's persistent settings: one INI file in the user's config location
// (QStandardPaths::AppConfigLocation, so test mode keeps tests away from the real file).
// Keys are slash-separated ("DVD/DVDLoadingMode"). Safe to call from any thread.
class LX_FRAMEWORK_EXPORT LxSettings {
public:
    static LxSettings* instance();

    // The stored value, or `def` when the key is unset.
    QVariant applicationParam(const QString& key, const QVariant& def = {}) const;
    void setApplicationParam(const QString& key, const QVariant& value);
    void removeApplicationParam(const QString& key);
    bool containsApplicationParam(const QString& key) const;

    // Full path of the INI file now in use.
    QString settingsFilePath() const;

    // Folders, created on first use; each can be moved by a setting ("Folders/OutputTempDir",
    // "Folders/FFPresetDir", "Folders/SnapshotDir"). Defaults: a "mvconvert" folder in the
    // temporary location; "ffpresets" in the application data location; "mvconvert" under
    // the user's Pictures folder. Paths carry no trailing slash.
    QString outputTempDir() const;
    QString ffpresetDir() const;
    QString snapshotDir() const;
    // Qt image format name of snapshots ("Snapshot/Format", default "PNG").
    QString snapshotFormat() const;

    // Writes pending changes to disk; false (with the reason logged) when that failed.
    bool sync();

    LxSettings(const LxSettings&) = delete;
    LxSettings& operator=(const LxSettings&) = delete;

private:
    LxSettings();
    ~LxSettings();
    QSettings* settingsLocked() const;
    QString folder(const QString& key, const QString& fallback) const;

    mutable QMutex m_mutex;
    mutable std::unique_ptr<QSettings> m_settings;
};
