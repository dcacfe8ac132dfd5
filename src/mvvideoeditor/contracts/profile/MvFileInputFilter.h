#pragma once

#include "MvPlatformExport.h"

#include <QString>
#include <QStringList>

// Which files may be added as sources: the extensions the media engine opens, plus "cue".
class MV_PROFILE_EXPORT MvFileInputFilter {
public:
    MvFileInputFilter();
    virtual ~MvFileInputFilter();

    // Case-insensitive; a leading dot is ignored ("MP4", ".mp4" and "mp4" are the same).
    virtual bool isInputFileExtSupported(const QString& suffix) const;
    // Every supported extension, lower case, without dot, sorted.
    QStringList supportedExtensions() const;
    // A QFileDialog name filter text: all supported files, video, audio, CUE sheets, all files.
    QString fileDialogFilter() const;

    static QStringList videoExtensions();
    static QStringList audioExtensions();
};
