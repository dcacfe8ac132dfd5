#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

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
    // Why the sheet gives no tracks (empty when it parsed).
    QString error;
    // The tracks left out, each with the reason (a track without length).
    QStringList skipped;
};

// Parses CUE sheet text with libcue. libcue keeps its parser state in globals, so every
// parse in the process is serialised here. Text is taken as UTF-8 (with or without a byte
// order mark), UTF-16 with a byte order mark, or else as Latin-1.
// A sheet that does not parse, has more tracks than a CUE sheet may hold (99), a track
// without a start or an INDEX that is no time gives no tracks, with the reason. A track
// that would last no time (its INDEX equal to or after the next track's) is left out and
// named in `skipped`; only the last track of each file runs to the end of that file.
class CueSheetParser {
    Q_DECLARE_TR_FUNCTIONS(CueSheetParser)

public:
    static CueSheet parse(const QByteArray& bytes);
    static CueSheet parseFile(const QString& path);

    // The sheet's text as UTF-8, whatever its encoding.
    static QByteArray toUtf8(const QByteArray& bytes);
};

} // namespace mvengine
