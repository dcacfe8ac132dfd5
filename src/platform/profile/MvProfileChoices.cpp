/*
 * Translates between the fields of a stored profile, including its free-form parameter string, and
 * the separate choices that the dialog edits. The tables list the encoders and containers on offer
 * and supply the quality scale and presets that both directions consult. fromProfile takes the
 * parameters it knows out of the string and sets the rest aside in otherParams; applyTo writes
 * those first and then appends its own, so the two must agree on names and values. problem checks
 * the resulting choices without changing them.
 */
#include "MvProfileChoices.h"

#include "MvProfileItem.h"

#include <QRegularExpression>

namespace {

// Both x26x rows share this list. applyTo leaves out a preset that the chosen encoder's list
// lacks.
const QStringList kX26xPresets = {"ultrafast", "superfast", "veryfast", "faster",  "fast",
                                  "medium",    "slow",      "slower",   "veryslow"};

// The names the dialog writes itself; every other pair of the profile is kept as it is.
bool ownParameter(const QString& name) {
    // Without the leading dash. A name added here needs a branch in fromProfile and a line in
    // applyTo as well, or its value is dropped on the way through.
    static const QStringList own = {"crf", "preset", "target_size", "keep_audio", "keep_subtitles"};
    return own.contains(name);
}

} // namespace

// Built once on the first call and never changed, so the pointers that videoCodec hands out stay
// valid. The dialog looks labels up by row, so its list must keep this order.
const QList<MvProfileChoices::VideoCodec>& MvProfileChoices::videoCodecs() {
    static const QList<VideoCodec> all = {
        {"libx264", QT_TR_NOOP("H.264"), 51, 23, kX26xPresets},
        {"libx265", QT_TR_NOOP("H.265 (HEVC)"), 51, 28, kX26xPresets},
        {"libvpx-vp9", QT_TR_NOOP("VP9"), 63, 32, {}},
        {"libsvtav1", QT_TR_NOOP("AV1"), 63, 35, {}},
        {"mpeg4", QT_TR_NOOP("MPEG-4 Part 2"), 0, 0, {}},
        {"ffv1", QT_TR_NOOP("FFV1 (lossless)"), 0, 0, {}},
    };
    return all;
}

// The dialog stores positions in this list as item data, and finds the row of a profile by muxer
// and soundOnly together.
const QList<MvProfileChoices::Container>& MvProfileChoices::containers() {
    static const QList<Container> all = {
        {"mp4", ".mp4", QT_TR_NOOP("MP4"), false},
        {"matroska", ".mkv", QT_TR_NOOP("Matroska (MKV)"), false},
        {"webm", ".webm", QT_TR_NOOP("WebM"), false},
        {"mov", ".mov", QT_TR_NOOP("QuickTime (MOV)"), false},
        {"avi", ".avi", QT_TR_NOOP("AVI"), false},
        {"mpegts", ".ts", QT_TR_NOOP("MPEG transport stream (TS)"), false},
        {"mp3", ".mp3", QT_TR_NOOP("MP3 audio"), true},
        {"ipod", ".m4a", QT_TR_NOOP("M4A audio"), true},
        {"opus", ".opus", QT_TR_NOOP("Opus audio"), true},
        {"flac", ".flac", QT_TR_NOOP("FLAC audio"), true},
        {"ogg", ".ogg", QT_TR_NOOP("Ogg audio"), true},
        {"wav", ".wav", QT_TR_NOOP("WAV audio"), true},
    };
    return all;
}

// Exact, case-sensitive match. Gives null for a name outside the table and for the empty name of a
// sound-only profile, so callers have to check.
const MvProfileChoices::VideoCodec* MvProfileChoices::videoCodec(const QString& encoder) {
    for (const VideoCodec& c : videoCodecs()) {
        if (encoder == QLatin1String(c.encoder))
            return &c;
    }
    return nullptr;
}

// The plain fields come first and the parameter words second, because the words may override the
// quality mode that the bit rate has set.
MvProfileChoices MvProfileChoices::fromProfile(const MvProfileItem& p) {
    MvProfileChoices c;
    c.container = p.formatName;
    c.extension = p.extension;
    c.soundOnly = p.soundOnly != 0;
    c.videoCodecName = c.soundOnly ? QString() : p.videoCodec;
    c.width = p.width;
    c.height = p.height;
    c.frameRate = p.frameRate;
    c.audioCodec = p.audioCodec;
    c.audioBitrate = p.audioBitrate;
    c.channels = p.channels;
    c.sampleRate = p.audioSampleRate;
    const VideoCodec* codec = videoCodec(c.videoCodecName);
    // Without a bit rate or an own parameter this stays the value in force, for example 28 for
    // libx265.
    c.constantQuality = codec ? codec->qualityDefault : 23;
    if (p.videoBitrate > 0) {
        c.quality = Quality::Bitrate;
        c.videoBitrate = p.videoBitrate;
    }
    const QStringList words =
        p.extraParams.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        // Only the dialog's own names take the next word along. Others are kept word by word, so a
        // switch without a value does not swallow what follows: "-shortest -crf 20" keeps
        // "-shortest" and still reads 20.
        const bool pair = word.startsWith(QLatin1Char('-')) && i + 1 < words.size();
        const QString name = pair ? word.mid(1) : QString();
        if (!pair || !ownParameter(name)) {
            c.otherParams << word;
            continue;
        }
        const QString value = words.at(++i);
        if (name == QLatin1String("crf")) {
            // The later of crf and target_size in the string decides the mode, and either one
            // overrides a bit rate, whose number stays in videoBitrate.
            c.constantQuality = value.toInt();
            c.quality = Quality::Constant;
        } else if (name == QLatin1String("preset")) {
            c.speedPreset = value;
        } else if (name == QLatin1String("target_size")) {
            c.targetSizeMb = value.toInt();
            c.quality = Quality::TargetSize;
        } else if (name == QLatin1String("keep_audio")) {
            c.firstSoundTrackOnly = value == QLatin1String("chosen");
        } else if (name == QLatin1String("keep_subtitles")) {
            c.noSubtitles = value == QLatin1String("none");
        }
    }
    return c;
}

// For sound only, the picture fields get neutral values: no encoder, size 0, frame rate -1 and bit
// rate 0.
void MvProfileChoices::applyTo(MvProfileItem& p) const {
    p.formatName = container;
    p.extension = extension;
    p.soundOnly = soundOnly ? 1 : 0;
    const VideoCodec* codec = soundOnly ? nullptr : videoCodec(videoCodecName);
    p.videoCodec = soundOnly ? QString() : videoCodecName;
    p.width = soundOnly ? 0 : width;
    p.height = soundOnly ? 0 : height;
    p.frameRate = soundOnly ? -1 : frameRate;
    // Has to be 0 outside the Bitrate mode, since fromProfile takes a positive number here as a
    // sign of that mode.
    p.videoBitrate = !soundOnly && quality == Quality::Bitrate ? videoBitrate : 0;
    // A stored aspect ratio is kept only beside a full size; width 1280 with height 0 resets it.
    if (width <= 0 || height <= 0)
        p.aspectNum = p.aspectDen = 0;
    p.audioCodec = audioCodec;
    p.audioBitrate = audioBitrate;
    p.channels = channels;
    p.audioSampleRate = sampleRate;

    QStringList params = otherParams;
    if (codec && !soundOnly) {
        // An encoder with qualityMax 0, such as ffv1, gets no crf even when the mode is Constant.
        if (quality == Quality::Constant && codec->qualityMax > 0)
            params << QStringLiteral("-crf") << QString::number(constantQuality);
        if (!speedPreset.isEmpty() && codec->presets.contains(speedPreset))
            params << QStringLiteral("-preset") << speedPreset;
        if (quality == Quality::TargetSize)
            params << QStringLiteral("-target_size") << QString::number(targetSizeMb);
    }
    // Written only when set, because a missing name reads back as false.
    if (firstSoundTrackOnly)
        params << QStringLiteral("-keep_audio") << QStringLiteral("chosen");
    if (noSubtitles)
        params << QStringLiteral("-keep_subtitles") << QStringLiteral("none");
    p.extraParams = params.join(QLatin1Char(' '));
}

// Returns the text of the first check that fails.
QString MvProfileChoices::problem() const {
    if (container == QLatin1String("webm")) {
        const bool video = videoCodecName == QLatin1String("libvpx-vp9") ||
                           videoCodecName == QLatin1String("libsvtav1");
        const bool audio =
            audioCodec == QLatin1String("libopus") || audioCodec == QLatin1String("libvorbis");
        if (!video || !audio)
            return tr("WebM holds VP9 or AV1 video with Opus or Vorbis sound only.");
    }
    if (!soundOnly && quality == Quality::TargetSize && targetSizeMb <= 0)
        return tr("Please enter a target size.");
    if (audioCodec.isEmpty() && (soundOnly || videoCodecName.isEmpty()))
        return tr("The profile writes neither picture nor sound.");
    return QString();
}
