#pragma once

#include "FFRecords.h"
#include "MvVideoEditorExport.h"

#include <QImage>
#include <QSize>
#include <QString>

// What the file loader asks of a source before it becomes a task: the engine's probe, then the
// checks that refuse it. The reasons are translated in the context MvLoadFilesThread.
// Safe to call from any thread.
class MVVIDEOEDITOR_EXPORT MvSourceProbe {
public:
    struct Result {
        AVFileMediaInfo info{};
        QImage thumbnail;
        bool gotThumbnail = false;
    };

    // True with `result` filled when the source can be added; false with `error` set to the
    // reason otherwise.
    static bool probe(const QString& path, bool requireAudio, const QSize& thumbnailSize,
                      Result& result, QString& error);

    // The engine's probe record of a file as it is, without a thumbnail and without the checks
    // that refuse a source; false when the engine cannot read it.
    static bool mediaInfo(const QString& path, AVFileMediaInfo& info);

    // "apple:" sources are not files; the engine opens them by name.
    static bool isAppleSource(const QString& path);
    // The text after the last "." for "apple:" sources, the file suffix otherwise.
    static QString extension(const QString& path);
};
