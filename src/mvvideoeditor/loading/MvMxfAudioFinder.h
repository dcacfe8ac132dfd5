#pragma once

#include "FFRecords.h"

#include <QList>
#include <QSize>
#include <QString>

// Finds the separate sound files of an MXF video: when the video lies in a folder whose name
// contains "VIDEO", every entry of the sibling "AUDIO" folder whose name contains the video's
// base name and that passes the loader's probe becomes an extra-audio entry, in listing order
// (by type). Files that fail are dropped silently; at most MaxEntries are collected.
class MvMxfAudioFinder {
public:
    static constexpr int MaxEntries = 8;

    static QList<ExtraAudioInput> find(const QString& mxfPath, bool requireAudio,
                                       const QSize& thumbnailSize);
};
