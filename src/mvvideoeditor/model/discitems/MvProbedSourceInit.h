#pragma once

#include <QImage>
#include <QModelIndex>
#include <QString>

class MvMediaItem;
class MvProfileChoice;
struct AVFileMediaInfo;

// Fills a disc source (DVD title or chapter, Blu-ray playlist or stream file) from the
// engine's probe of its item path: the input takes the probe, the first output takes the
// profile and a base name made of the disc name and the source's own name, and the input
// takes the profile's 3D defaults. With the profile as a copied choice it needs no model, so a
// loader thread can fill items; the output name is made unique when the item joins the list.
class MvProbedSourceInit {
public:
    // The output base name is `prefix` + "_" + the source name, or the source name alone for
    // an empty prefix. False when the item path does not fit the input record.
    static bool initFromProbe(MvMediaItem* item, const QString& prefix, const QString& itemPath,
                              const MvProfileChoice& profile, const AVFileMediaInfo* info,
                              const QImage& thumbnail, bool gotThumbnail);
    // The same on the GUI thread with a profile of the item's model's catalogue.
    static bool initFromProbe(MvMediaItem* item, const QString& prefix, const QString& itemPath,
                              const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                              const QImage& thumbnail, bool gotThumbnail);
};
