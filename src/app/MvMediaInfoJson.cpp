/*
 * Turns a probed media record into JSON, either as an object or as indented text. The describe
 * step checks the path, lets the probe fill a record and passes that record to toJson, which can
 * also be used alone by a caller that already holds one. A failure comes back as a translated
 * sentence in the error argument, and the JSON output is then left untouched.
 */
#include "MvMediaInfoJson.h"

#include "FFRecords.h"
#include "MvSourceProbe.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <memory>

namespace {

// Taking the array by reference deduces N, so only fixed-size character fields are accepted and a
// bare pointer does not compile.
template <size_t N>
QString text(const char (&field)[N]) {
    return QString::fromUtf8(ffRecordText(field));
}

} // namespace

QJsonObject MvMediaInfoJson::toJson(const QString& path, const AVFileMediaInfo& info) {
    QJsonObject object;
    object.insert(QStringLiteral("path"), path);
    object.insert(QStringLiteral("duration"), info.duration);
    object.insert(QStringLiteral("hasVideo"), info.hasVideo != 0);
    // The video object exists only when there is a video stream, so a reader has to check hasVideo
    // first. The audio and subtitle keys are written in either case, as empty arrays when there
    // are no streams.
    if (info.hasVideo != 0) {
        QJsonObject video;
        video.insert(QStringLiteral("streamId"), info.videoStreamId);
        video.insert(QStringLiteral("width"), info.width);
        video.insert(QStringLiteral("height"), info.height);
        video.insert(QStringLiteral("aspectNum"), info.aspectNum);
        video.insert(QStringLiteral("aspectDen"), info.aspectDen);
        video.insert(QStringLiteral("frameRateNum"), info.frameRateNum);
        video.insert(QStringLiteral("frameRateDen"), info.frameRateDen);
        // A zero denominator leaves frameRate out, while both integers are still written. With
        // 30000 and 1001 the value is about 29.97.
        if (info.frameRateDen != 0)
            video.insert(QStringLiteral("frameRate"),
                         double(info.frameRateNum) / double(info.frameRateDen));
        video.insert(QStringLiteral("codec"), text(info.videoCodec));
        video.insert(QStringLiteral("bitrate"), info.videoBitrate);
        video.insert(QStringLiteral("interlaced"), info.interlaced != 0);
        object.insert(QStringLiteral("video"), video);
    }
    QJsonArray audio;
    // The count is data from the record and drives the array index, so it is held to 0..64: -1
    // yields no entries and 70 yields 64.
    const int audioCount = std::clamp(int(info.audioCount), 0, 64);
    for (int i = 0; i < audioCount; ++i) {
        const AudioStreamInfo& stream = info.audio[i];
        QJsonObject entry;
        entry.insert(QStringLiteral("id"), stream.id);
        entry.insert(QStringLiteral("codec"), text(stream.codec));
        entry.insert(QStringLiteral("sampleRate"), stream.sampleRate);
        entry.insert(QStringLiteral("channels"), stream.channels);
        entry.insert(QStringLiteral("channelLayout"), text(stream.channelLayout));
        entry.insert(QStringLiteral("bitrate"), stream.bitrate);
        audio.append(entry);
    }
    object.insert(QStringLiteral("audio"), audio);
    QJsonArray subtitles;
    const int subtitleCount = std::clamp(int(info.subtitleCount), 0, 64);
    for (int i = 0; i < subtitleCount; ++i) {
        QJsonObject entry;
        entry.insert(QStringLiteral("id"), info.subtitles[i].id);
        subtitles.append(entry);
    }
    object.insert(QStringLiteral("subtitles"), subtitles);
    return object;
}

bool MvMediaInfoJson::describe(const QString& path, QByteArray& json, QString& error) {
    const QFileInfo file(path);
    // Existence is tested first so that a missing path and a folder get different messages; a
    // folder passes this test and fails the next.
    if (!file.exists()) {
        error = tr("\"%1\" does not exist.").arg(path);
        return false;
    }
    if (!file.isFile()) {
        error = tr("\"%1\" is not a file.").arg(path);
        return false;
    }
    // The record is large (several kilobytes): keep it off the stack.
    auto info = std::make_unique<AVFileMediaInfo>();
    if (!MvSourceProbe::mediaInfo(path, *info)) {
        error = tr("\"%1\" cannot be read as a video or audio file.").arg(path);
        return false;
    }
    json = QJsonDocument(toJson(path, *info)).toJson(QJsonDocument::Indented);
    return true;
}
