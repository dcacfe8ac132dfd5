#pragma once

#include <QPixmap>
#include <QString>

// Draws the catalogue's pictures. An icon key is "shape:label:#rrggbb", shape one of film,
// device, audio, 3d, group; the label is written on large pictures.
class MvProfileIcons {
public:
    enum Size { Small = 16, Large = 48 };

    // The picture of `key` at the given size times the zoom factor.
    static QPixmap draw(const QString& key, Size size);
};
