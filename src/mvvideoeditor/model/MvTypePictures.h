#pragma once

#include "MvVideoEditorExport.h"

#include <QImage>

// Gives the task model the pictures that stand for a kind of row (video, audio, disc, chapter,
// output ...) where a row has no picture of its own. The task list view is the one provider a
// host registers (MvVideoModel::setMvVideoView); the model knows it only through this.
class MVVIDEOEDITOR_EXPORT MvTypePictures {
public:
    enum Kind {
        Video,
        Audio,
        Merge,
        Trim,
        TrimMerge,
        DVD,
        BD,
        Cue,
        Chapter,
        Output2D,
        Output3D,
        OutputAudio,
    };

    virtual ~MvTypePictures();
    // The picture of that kind, in the row size or (small) the decoration size.
    virtual QImage typePicture(Kind kind, bool small) const = 0;
};
