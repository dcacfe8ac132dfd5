#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class MvCUEItem;
class MvProfileChoice;
class QObject;

// Builds the task item of one CUE sheet for one profile: a sheet item named after the sheet's
// file, with one track item per track whose audio file can be found and probed. A track
// selects its part of the file through the input's time offset and length. Runs on the
// loader's thread and knows no model: the items are built from the copied profile and get
// their model (and unique output names) when they are handed over. The reasons are
// translated in the context MvLoadFilesThread.
class MvCueSheetLoader {
public:
    MvCueSheetLoader(bool requireAudio, const QSize& thumbnailSize);

    // The sheet item, created with `holder` as its Qt parent, or null with `error` set when
    // the sheet yields no track. `skipped`, when given, receives one sentence per track of the
    // sheet that was left out (it would last no time).
    MvCUEItem* load(const QString& cuePath, const MvProfileChoice& profile, QObject* holder,
                    QString& error, QStringList* skipped = nullptr) const;

    // The audio file of a track: the name from the sheet, resolved against the sheet's folder;
    // when that file is missing, the first existing file in the sheet's folder named like the
    // sheet with the track file's suffix, "wav", "ape" or "flac". Empty when none exists.
    static QString resolveTrackFile(const QString& cuePath, const QString& trackFileName);

private:
    bool m_requireAudio;
    QSize m_thumbnailSize;
};
