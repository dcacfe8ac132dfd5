#pragma once

#include "MvPlatformExport.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Reader of a CUE sheet. The sheet is parsed once in the constructor; a missing, unreadable
// or malformed sheet (more than 99 tracks, an INDEX that is no time) gives zero tracks and
// says why in errorString(). A track that would last no time is left out of the tracks and
// named in skippedTracks(); only the last track of each file runs to that file's end. Track indexes
// run from 0 to getTrackNumber() - 1; an index out of range gives an empty text or 0. Safe to use
// from any thread (the parser underneath is serialised process-wide).
class FF_WRAPPER_EXPORT QFFCUEInfoWrapper : public QObject {
    Q_OBJECT
public:
    explicit QFFCUEInfoWrapper(const QString& cuePath, QObject* parent = nullptr);
    ~QFFCUEInfoWrapper() override;

    int getTrackNumber();

    // The track's file name as written in the sheet (possibly relative to the sheet's folder).
    QString getTrackFileName(int track);

    // Start of the track within its file, seconds.
    double getTrackStart(int track);

    // Length of the track, seconds. A track that runs to the end of its file (the last one)
    // takes its length from the probed duration of that file; -1 when that file cannot be
    // probed.
    double getTrackLength(int track);

    // The part of the track's file that is not the track, seconds: file duration minus the
    // track's length. For the last track this is its start, so that
    // "probed file duration - getTrackLastLength(last)" is the last track's length.
    // 0 when the file cannot be probed.
    double getTrackLastLength(int track);

    // which: 0 title, 1 performer. track -1 gives the sheet's own title or performer.
    // Empty when the sheet gives none.
    QString getTitlePerformer(int track, int which);

    // Why the sheet gives no tracks; empty when it gives some.
    QString errorString() const;
    // One sentence per track left out, with the reason.
    QStringList skippedTracks() const;

private:
    struct Sheet;
    double fileDuration(int track);

    std::unique_ptr<Sheet> m_sheet;
};
