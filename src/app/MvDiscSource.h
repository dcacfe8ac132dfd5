#pragma once

#include <QModelIndex>
#include <QString>

class MvVideoModel;
class QWidget;

// Discs as the application meets them: a DVD or Blu-ray folder (or a file inside one, such
// as VIDEO_TS.IFO or index.bdmv), a mounted disc or an image file, loaded into the model.
class MvDiscSource {
public:
    enum Kind { None, Dvd, BluRay };

    // What path holds. An image is asked of the engine (a quick read of its structure).
    static Kind kindOf(const QString& path);
    // The disc's root for path: the folder above VIDEO_TS or BDMV, or the image itself.
    static QString discRoot(const QString& path);

    // Loads the disc into the model (a DVD with the given mode dialog choice, a Blu-ray's
    // playlists); false when it did not load (the model has told the user why).
    static bool load(MvVideoModel* model, const QString& path, bool requireAudio,
                     const QModelIndex& profile, QWidget* parent, bool showModeDialog, int dvdMode);

    // Leaves only the disc entries whose item path ends in number checked (DVD title N,
    // Blu-ray playlist N); how many entries matched.
    static int keepOnlyNumber(MvVideoModel* model, int number);
};
