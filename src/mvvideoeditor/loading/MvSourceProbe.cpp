/*
 * Decides whether a source can be added, by reading it through the preview engine and checking its
 * streams, and recognizes Apple sources by their prefix.
 */
#include "MvSourceProbe.h"

#include "QFFPreviewWrapper.h"

#include <QCoreApplication>
#include <QFileInfo>

bool MvSourceProbe::probe(const QString& path, bool requireAudio, const QSize& thumbnailSize,
                          Result& result, QString& error) {
    if (!QFileInfo(path).isFile() && !isAppleSource(path)) {
        error = QCoreApplication::translate("MvLoadFilesThread", "File doesn't exist.");
        return false;
    }
    // Clears what an earlier probe left in a reused result.
    result = Result();
    if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(path, &result.info, thumbnailSize,
                                                    result.thumbnail, result.gotThumbnail)) {
        error = QCoreApplication::translate("MvLoadFilesThread", "Failed to load file.");
        return false;
    }
    const AVFileMediaInfo& info = result.info;
    // Tested before the audio rule, so a source with no streams gets the broader message.
    if (info.hasVideo == 0 && info.audioCount == 0) {
        error = QCoreApplication::translate("MvLoadFilesThread", "No video and audio found.");
        return false;
    }
    if (requireAudio && info.audioCount == 0) {
        error = QCoreApplication::translate("MvLoadFilesThread", "No audio found.");
        return false;
    }
    // Both sides need at least 16 pixels: 16x16 passes, 1920x15 fails. Sources without video skip
    // this test.
    if (info.hasVideo != 0 && (info.width <= 15 || info.height <= 15)) {
        error = QCoreApplication::translate("MvLoadFilesThread",
                                            "Video width or height is less than 16.");
        return false;
    }
    return true;
}

// Reads the record only; none of the checks of probe() apply.
bool MvSourceProbe::mediaInfo(const QString& path, AVFileMediaInfo& info) {
    return QFFPreviewWrapper::GetFileInfo(path, &info);
}

bool MvSourceProbe::isAppleSource(const QString& path) {
    return path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive);
}

// For an Apple source the text after the last dot counts: "apple:song.m4p" gives "m4p",
// "apple:song" gives an empty string.
QString MvSourceProbe::extension(const QString& path) {
    if (isAppleSource(path)) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? QString() : path.mid(dot + 1);
    }
    return QFileInfo(path).suffix();
}
