#pragma once

#include "MvVideoEditorExport.h"

#include <QCoreApplication>
#include <QList>
#include <QModelIndex>
#include <QString>

class MvVideoModel;
class MvVideoModelItem;
struct CICrop;

// Edits of whole rows that a host applies without an editor (a command line, a restored task
// list): the same record changes the editors make through updateInputData, and the model's
// own merge and trim rows. Each checks the value against the row's source first; a value the
// row cannot take leaves it unchanged and says why in `error`.
class MVVIDEOEDITOR_EXPORT MvTaskEdits {
    Q_DECLARE_TR_FUNCTIONS(MvTaskEdits)

public:
    struct Segment {
        double start = 0; // seconds in the source
        double end = 0;   // seconds in the source, after start
    };
    enum class Deinterlace { Off, On, Auto };

    // The crop rectangle in the source's displayed pixels: at least 16 x 16, inside the frame.
    static bool setCrop(MvVideoModel* model, const QModelIndex& row, const CICrop& crop,
                        QString& error);
    // Zoom mode 0 full, 1 letterbox, 4 pan and scan, 5 medium.
    static bool setZoom(MvVideoModel* model, const QModelIndex& row, int zoomMode, QString& error);
    // Auto deinterlaces a source the probe found interlaced.
    static bool setDeinterlace(MvVideoModel* model, const QModelIndex& row, Deinterlace mode,
                               QString& error);
    // Percent of the source's loudness (100 keeps it); stored as ⌈percent × 256 / 100⌉.
    static bool setVolume(MvVideoModel* model, const QModelIndex& row, int percent, QString& error);
    // The n-th audio stream of the source, counted from 1.
    static bool setAudioTrack(MvVideoModel* model, const QModelIndex& row, int number,
                              QString& error);
    // Whether the output keeps every sound track of the source (the chosen one first) or the
    // chosen one only.
    static bool keepAllAudioTracks(MvVideoModel* model, const QModelIndex& row, bool all,
                                   QString& error);
    // The subtitles of the output: every stream kept as it is (as soft subtitles), none, the
    // n-th stream (counted from 1) kept, or the n-th stream burned into the picture.
    enum class Subtitles { All, None, Keep, Burn };
    static bool setSubtitles(MvVideoModel* model, const QModelIndex& row, Subtitles choice,
                             int number, QString& error);
    // Names every output of the row; the model keeps names unique.
    static bool setOutputName(MvVideoModel* model, const QModelIndex& row, const QString& name,
                              QString& error);

    // Appends a trimmed row of `source` with these segments (in the order given), merged
    // into one output or one output per segment. A segment that ends after the source is
    // cut at its end. The new row's index, invalid on failure.
    static QModelIndex trim(MvVideoModel* model, const QModelIndex& source,
                            const QList<Segment>& segments, bool merge, QString& error);
    // Appends a merged row of `rows` in that order. The new row's index, invalid on failure.
    static QModelIndex merge(MvVideoModel* model, const QList<QModelIndex>& rows, QString& error);

    static bool isZoomMode(int zoomMode);

    // The checks behind the edits above, for values that reach a row another way (a saved
    // list): false with `error` when the row's source cannot take the value. None of them
    // changes the row, and none of their arithmetic can overflow, whatever the values.
    static bool checkCrop(MvVideoModelItem* item, const CICrop& crop, QString& error);
    static bool checkZoom(int zoomMode, QString& error);
    static bool checkVolume(int percent, QString& error);
    static bool checkSegment(MvVideoModelItem* item, const Segment& segment, QString& error);
};
