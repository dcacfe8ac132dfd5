/*
 * Turns style paths into pictures: loadPixmap first asks highDensityPath for a denser file, while
 * loadImage opens the path as it is.
 */
#include "MvStyleImageLoader.h"

#include "LxResourceMgr.h"

#include <QFileInfo>

QString MvStyleImageLoader::highDensityPath(const QString& path) {
    if (path.isEmpty())
        return QString();
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash)
        return QString();
    const QString candidate = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
    return QFileInfo::exists(candidate) ? candidate : QString();
}

QPixmap MvStyleImageLoader::loadPixmap(const QString& path) {
    if (path.isEmpty())
        return QPixmap();
    if (LxResourceMgr::instance()->getZoomDPI() > 1.0) {
        const QString dense = highDensityPath(path);
        if (!dense.isEmpty()) {
            QPixmap pixmap(dense);
            // A dense file that exists but cannot be read falls through to the plain one.
            if (!pixmap.isNull()) {
                pixmap.setDevicePixelRatio(2.0);
                return pixmap;
            }
        }
    }
    return QPixmap(path);
}

QImage MvStyleImageLoader::loadImage(const QString& path) {
    if (path.isEmpty())
        return QImage();
    return QImage(path);
}
