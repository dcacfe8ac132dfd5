#pragma once

#include "MvPlatformExport.h"

#include <QByteArray>
#include <QString>

// Optical drives and discs on Linux, from the mount table (QStorageInfo). A drive path is the
// mount point of an optical drive (or the drive's device node); a DVD is recognised by its
// VIDEO_TS folder, a Blu-ray by its BDMV folder.
class LX_FRAMEWORK_EXPORT LxFileUtils {
public:
    // True when `path` is the mount point (or device node) of an optical drive.
    static bool isCDDriver(const QString& path);
    // True when `path` is an optical drive holding a DVD-Video (VIDEO_TS) disc.
    static bool isDVDDiscInDriver(const QString& path);
    // True when `path` is an optical drive holding a Blu-ray (BDMV) disc.
    static bool isBDDiscInDriver(const QString& path);
    // The volume label of the disc in the drive at `path`; empty when `path` is no optical
    // drive or the disc has no label.
    static QString getCDVolumeName(const QString& path);

    // Whether a mounted device with this device node and file system type is an optical disc.
    static bool isOpticalMount(const QByteArray& device, const QByteArray& fileSystemType);
};
