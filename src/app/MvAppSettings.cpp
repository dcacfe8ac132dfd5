/*
 * Keeps the application's remembered choices as key and value pairs in LxSettings, which value()
 * reads and store() writes. The getters turn the stored variant into a plain type and put in a
 * default when nothing usable is stored. Volume, jobs and chunks are limited both on writing and
 * on reading, so a stray stored number still comes out within range. Nothing is cached here: a
 * getter asks LxSettings again at each call.
 */
#include "MvAppSettings.h"

#include "LxSettings.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Renaming a key loses what was stored under the old one; the getter then gives its default.
const QString kOutputFolder = QStringLiteral("App/OutputFolder");
const QString kLastAddFolder = QStringLiteral("App/LastAddFolder");
const QString kGeometry = QStringLiteral("App/WindowGeometry");
const QString kState = QStringLiteral("App/WindowState");
const QString kSplitter = QStringLiteral("App/SplitterState");
const QString kViewMode = QStringLiteral("App/ViewMode");
const QString kProfileId = QStringLiteral("App/ProfileId");
const QString kPreviewShown = QStringLiteral("App/PreviewShown");
const QString kPreviewVolume = QStringLiteral("App/PreviewVolume");
const QString kPreviewSoundOn = QStringLiteral("App/PreviewSoundOn");
const QString kParallelJobs = QStringLiteral("Conversion/ParallelJobs");
const QString kChunks = QStringLiteral("Conversion/Chunks");

QVariant value(const QString& key, const QVariant& fallback = {}) {
    return LxSettings::instance()->applicationParam(key, fallback);
}

void store(const QString& key, const QVariant& value) {
    LxSettings::instance()->setApplicationParam(key, value);
}

QString videosFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // The platform may name no videos folder. The home folder then keeps the result usable as the
    // base of the other folder defaults.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder;
}

} // namespace

QString MvAppSettings::outputFolder() {
    // A stored text of blanks counts as no folder, so it brings the default back.
    const QString folder = value(kOutputFolder).toString().trimmed();
    return folder.isEmpty() ? defaultOutputFolder() : folder;
}

void MvAppSettings::setOutputFolder(const QString& folder) {
    store(kOutputFolder, folder);
}

QString MvAppSettings::defaultOutputFolder() {
    return QDir(videosFolder()).filePath(QStringLiteral("mvconvert"));
}

QString MvAppSettings::lastAddFolder() {
    const QString folder = value(kLastAddFolder).toString();
    return folder.isEmpty() ? videosFolder() : folder;
}

void MvAppSettings::setLastAddFolder(const QString& folder) {
    store(kLastAddFolder, folder);
}

QByteArray MvAppSettings::windowGeometry() {
    return value(kGeometry).toByteArray();
}

void MvAppSettings::setWindowGeometry(const QByteArray& geometry) {
    store(kGeometry, geometry);
}

QByteArray MvAppSettings::windowState() {
    return value(kState).toByteArray();
}

void MvAppSettings::setWindowState(const QByteArray& state) {
    store(kState, state);
}

QByteArray MvAppSettings::splitterState() {
    return value(kSplitter).toByteArray();
}

void MvAppSettings::setSplitterState(const QByteArray& state) {
    store(kSplitter, state);
}

int MvAppSettings::viewMode() {
    const int mode = value(kViewMode, 1).toInt();
    // Anything but 2, such as 0 or 7, falls back to list mode.
    return mode == 2 ? 2 : 1;
}

void MvAppSettings::setViewMode(int mode) {
    store(kViewMode, mode);
}

int MvAppSettings::profileId() {
    return value(kProfileId, 0).toInt();
}

void MvAppSettings::setProfileId(int id) {
    store(kProfileId, id);
}

bool MvAppSettings::previewShown() {
    return value(kPreviewShown, true).toBool();
}

void MvAppSettings::setPreviewShown(bool shown) {
    store(kPreviewShown, shown);
}

int MvAppSettings::previewVolume() {
    bool ok = false;
    const int volume = value(kPreviewVolume, -1).toInt(&ok);
    // A stored 250 gives 100; a negative number or a text that is no number gives -1.
    return ok && volume >= 0 ? std::min(volume, 100) : -1;
}

bool MvAppSettings::previewSoundOn() {
    return value(kPreviewSoundOn, true).toBool();
}

void MvAppSettings::setPreviewVolume(int volume, bool soundOn) {
    // The -1 of previewVolume() cannot be written back: passed in here, it is stored as 0.
    store(kPreviewVolume, std::clamp(volume, 0, 100));
    store(kPreviewSoundOn, soundOn);
}

int MvAppSettings::parallelJobs() {
    bool ok = false;
    const int jobs = value(kParallelJobs, 0).toInt(&ok);
    // A stored 40 gives 16, while -3 or unreadable text gives 0, the automatic choice.
    return ok ? std::clamp(jobs, 0, kMaxParallelJobs) : 0;
}

void MvAppSettings::setParallelJobs(int jobs) {
    store(kParallelJobs, std::clamp(jobs, 0, kMaxParallelJobs));
}

int MvAppSettings::conversionChunks() {
    bool ok = false;
    const int chunks = value(kChunks, -1).toInt(&ok);
    // The ok test matters because toInt() yields 0 for unreadable text, and 0 would mean off
    // instead of automatic.
    return ok ? std::clamp(chunks, -1, kMaxChunks) : -1;
}

void MvAppSettings::setConversionChunks(int chunks) {
    store(kChunks, std::clamp(chunks, -1, kMaxChunks));
}
