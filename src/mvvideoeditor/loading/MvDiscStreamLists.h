#pragma once

#include "FFRecords.h"

#include <QList>
#include <QString>

// The audio and subtitle streams a disc's own structure lists for a title or playlist, and
// how they narrow a probe record: only the probe's streams that the disc also lists stay, in
// the disc's order, at most 64 of each.
struct MvDiscStreamLists {
    struct Audio {
        int id = -1; // stream index, as the probe record's ids
        QString format;
        QString language;
    };
    struct Subtitle {
        int id = -1;
        QString language;
    };
    QList<Audio> audio;
    QList<Subtitle> subtitles;

    // Replaces info's audio and subtitle entries by those the disc lists too. Entries the
    // disc lists but the probe did not find are dropped from the lists as well.
    void narrow(AVFileMediaInfo& info);
    // The maps of an input item: stream id → CI_AudioInfo / CI_Subtitle.
    void fillMaps(QMap<int, CI_AudioInfo>* audioMap, QMap<int, CI_Subtitle>* subtitleMap) const;
};
