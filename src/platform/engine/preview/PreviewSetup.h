#pragma once

#include "FFRecords.h"

#include <QAudioDevice>
#include <QSize>
#include <QString>

namespace mvengine {

// What a preview session plays, copied from the caller's records at Init and kept up to
// date by the live setters. The watermark picture path is kept as text because the
// caller's pointer may not outlive the call.
struct PreviewSetup {
    CIInput input{};
    QString watermarkFile; // empty = no watermark
    QSize originalView;    // size of the original pictures, empty = the upright source size
    QSize renderView;      // size of the rendered pictures (the output frame as shown)
    QSize outputFrame;     // the frame the caller composes the output in
    bool wantOriginal = false;
    QAudioDevice audioDevice; // where the sound goes, null = nowhere (time by the system clock)
    // Counted up by every setter that changes the picture, or the sound: the session makes
    // the picture (or the sound) again when its revision moved, whatever the fields say (a
    // watermark picture redrawn into the same file is another picture).
    quint64 pictureRevision = 0;
    quint64 soundRevision = 0;
};

// Copies input into setup, the watermark path included.
void copyInput(PreviewSetup& setup, const CIInput& input);

} // namespace mvengine
