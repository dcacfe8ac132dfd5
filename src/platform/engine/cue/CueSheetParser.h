#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace mvengine {

// What a CUE sheet says, copied out of the parser.
struct CueSheet {
    struct Track {
        QString fileName;     // as written in the sheet
        double start = 0.0;   // seconds into its file (INDEX 01)
        double length = -1.0; // seconds; -1 when the track runs to the end of its file
        QString title;
        QString performer;
    };
    QString title;
    QString performer;
    QList<Track> tracks;
};

// Parses CUE sheet text with libcue. libcue keeps its parser state in globals, so every
// parse in the process is serialised here. Text is taken as UTF-8 (with or without a byte
// order mark), UTF-16 with a byte order mark, or else as Latin-1.
// A sheet that does not parse, or has a track without a start, gives no tracks.
class CueSheetParser {
public:
    static CueSheet parse(const QByteArray& bytes);
    static CueSheet parseFile(const QString& path);

    // The sheet's text as UTF-8, whatever its encoding.
    static QByteArray toUtf8(const QByteArray& bytes);
};

} // namespace mvengine
