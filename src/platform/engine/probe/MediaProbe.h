#pragma once

#include "FFRecords.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace mvengine {

// Fills an AVFileMediaInfo from one open of a file and optionally makes its thumbnail.
// Stateless and thread-safe.
class MediaProbe {
public:
    // path: plain path or "ufile:" item path. thumbnail may be null (no thumbnail wanted);
    // otherwise it receives a picture of exactly thumbSize, or stays null without video.
    // False when the file cannot be read; *info is zeroed then.
    static bool probe(const QString& path, AVFileMediaInfo* info, QSize thumbSize,
                      QImage* thumbnail);
};

} // namespace mvengine
