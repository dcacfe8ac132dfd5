#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Loads the pictures named by the task list's style properties.
//
// A pixmap is taken from the high-density rendering "<name>@2x.<ext>" beside the file when the
// zoom factor is above 1 and that file exists; the pixmap then carries a device pixel ratio of
// 2, so its logical size (deviceIndependentSize) is the size of the plain file and layouts do
// not change, only the sharpness. A file that cannot be read gives a null pixmap or image.
class MvStyleImageLoader {
public:
    static QPixmap loadPixmap(const QString& path);
    static QImage loadImage(const QString& path);
    // The high-density companion of `path`, or an empty string when there is none.
    static QString highDensityPath(const QString& path);
};
