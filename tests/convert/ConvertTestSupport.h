#pragma once

// Shared set-up of the convert tests: a small profile catalogue written at test time, a task
// model with the item columns shown, sources built from probe records (real or made up), and
// trimmed items built the way the trim dialog builds them.

#include "FFRecords.h"
#include "MvEditorTestSupport.h"
#include "MvProfileModel.h"
#include "MvVideoModel.h"

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QStringList>

class MvVideoItem;
class MvTrimItem;
class MvVideoModelItem;
class MvDVDItem;
class MvBDItem;

namespace converttest {

enum ProfileId {
    Mp4 = 1,     // .mp4 libx264/aac stereo, as the source
    Mp3 = 2,     // sound only, .mp3
    Mkv = 3,     // .mkv libx264/aac
    Sbs3D = 4,   // .mp4, default 3D output side by side half width
    Psp = 5,     // .mp4 in the "psp" format (needs video and audio)
    ProRes = 6,  // video codec "qtv_prores_hq": needs a system codec
    ProResX = 7, // video codec "qtv_proresx": does not
    Wide = 8     // .mp4 640x360
};

// A catalogue with the profiles above in a temporary folder (user profiles beside it).
class TestCatalogue : public mvtest::ProfileCatalogue {
public:
    TestCatalogue();
};

// The item columns, in a fixed order.
inline const char* const* shownColumns() {
    return mvtest::itemColumns(false);
}

// A made-up probe record: 320x240 25 fps video (or none) and stereo audio streams (or none).
AVFileMediaInfo fakeInfo(double duration, bool video = true, int audioStreams = 1);

// A video item for `path` (need not exist) from a made-up probe, with one output.
MvVideoItem* makeVideo(MvVideoModel* model, const QString& path, double duration,
                       const QModelIndex& profile, bool video = true, int audioStreams = 1);
// A video item from a real probe of the file; fails the test when the probe fails.
MvVideoItem* probeVideo(MvVideoModel* model, const QString& path, const QModelIndex& profile);

// A trimmed item of `source` with one segment per range (seconds), built as the trim dialog
// does; not yet in the model.
MvTrimItem* makeTrim(MvVideoModel* model, MvVideoModelItem* source, bool merge,
                     const QList<QPair<double, double>>& ranges, const QModelIndex& profile);

// A DVD with titles of the given chapter counts (0: no chapter container), titles and
// chapters 10 s each; not yet in the model.
MvDVDItem* makeDvd(MvVideoModel* model, const QString& name, const QList<int>& chapterCounts,
                   const QModelIndex& profile);
// A Blu-ray with `playlists` playlists of 10 s; not yet in the model.
MvBDItem* makeBd(MvVideoModel* model, const QString& name, int playlists,
                 const QModelIndex& profile);

// Appends first-level items through the root (with the model's notifications).
void append(MvVideoModel* model, const QList<MvVideoModelItem*>& items);

// The display text of an item's "File Name" cell.
QString nameOf(MvVideoModelItem* item);
// Names of the first-level rows, in order.
QStringList firstLevelNames(MvVideoModel* model);
// The item below the root reached by a path of display names ("D/Title_1/Chapters/...").
MvVideoModelItem* find(MvVideoModel* model, const QString& path);
// "<base name><extension>" of every output the root's name walk reaches.
QString outputFileName(MvVideoModelItem* outputItem);

} // namespace converttest
