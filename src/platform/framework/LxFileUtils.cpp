/*
 * Finds out whether a path names an optical drive and what kind of disc is in it. The public
 * queries go through opticalStorage(), which matches the path against the mounted volumes and lets
 * isOpticalMount() judge the candidate. Disc types are told apart by a marker folder in the root
 * of the volume, so they need a mounted disc, while isCDDriver() also accepts an empty drive.
 */
#include "LxFileUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The mount of an optical drive at `path`: the path must be the mount point itself (or the
// drive's device node).
bool opticalStorage(const QString& path, QStorageInfo* found) {
    if (path.trimmed().isEmpty())
        return false;
    // Brings both sides to one form, so "/media/disc/" matches the mount point "/media/disc"; a
    // folder below it does not match.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : volumes) {
        if (!volume.isValid())
            continue;
        const bool matches = QDir::cleanPath(volume.rootPath()) == clean ||
                             QString::fromLocal8Bit(volume.device()) == clean;
        if (matches && LxFileUtils::isOpticalMount(volume.device(), volume.fileSystemType())) {
            if (found)
                *found = volume;
            return true;
        }
    }
    // A drive without a disc is not mounted; its device node still names the drive.
    const QFileInfo node(clean);
    // No file system type is known here, so the device name alone decides.
    if (clean.startsWith(QLatin1String("/dev/")) && node.exists() &&
        LxFileUtils::isOpticalMount(clean.toLocal8Bit(), QByteArray())) {
        // An invalid volume tells the caller that the drive exists but has nothing mounted;
        // callers check isValid() before using it.
        if (found)
            *found = QStorageInfo();
        return true;
    }
    return false;
}

// Compares without regard to case, since a mount may show the names in lower case. A root that
// cannot be listed yields no entries and so false.
bool hasFolder(const QString& root, const QString& name) {
    const QDir dir(root);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// The file system type is enough by itself, whatever the device is called; otherwise the device
// name decides. "/dev/sr0" becomes "sr0" and leaves "0", which is accepted, while "srv" leaves "v"
// and "sr" leaves nothing, and both are refused.
bool LxFileUtils::isOpticalMount(const QByteArray& device, const QByteArray& fileSystemType) {
    const QByteArray fs = fileSystemType.toLower();
    if (fs == "iso9660" || fs == "udf")
        return true;
    QByteArray node = device;
    if (node.startsWith("/dev/"))
        node = node.mid(5);
    if (node.startsWith("sr") || node.startsWith("scd")) {
        const QByteArray rest = node.mid(node.startsWith("sr") ? 2 : 3);
        bool allDigits = !rest.isEmpty();
        for (char c : rest)
            allDigits = allDigits && c >= '0' && c <= '9';
        return allDigits;
    }
    return node == "cdrom" || node == "dvd" || node == "cdrw" || node == "dvdrw" ||
           node == "bluray";
}

bool LxFileUtils::isCDDriver(const QString& path) {
    return opticalStorage(path, nullptr);
}

bool LxFileUtils::isDVDDiscInDriver(const QString& path) {
    QStorageInfo volume;
    if (!opticalStorage(path, &volume) || !volume.isValid())
        return false;
    return hasFolder(volume.rootPath(), QStringLiteral("VIDEO_TS"));
}

bool LxFileUtils::isBDDiscInDriver(const QString& path) {
    QStorageInfo volume;
    if (!opticalStorage(path, &volume) || !volume.isValid())
        return false;
    return hasFolder(volume.rootPath(), QStringLiteral("BDMV"));
}

// Empty both for a path that is no optical drive and for a drive without a mounted disc.
QString LxFileUtils::getCDVolumeName(const QString& path) {
    QStorageInfo volume;
    if (!opticalStorage(path, &volume) || !volume.isValid())
        return QString();
    return volume.name();
}
