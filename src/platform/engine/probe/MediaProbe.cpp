/*
 * Describes a media file from a single open with FFmpeg: one video stream, the usable audio
 * streams, the subtitle streams, the duration and, if asked for, a thumbnail. Paths of disc items
 * are handed to a helper process unless this already is that process. The record is zeroed first,
 * because the fill functions leave unknown values untouched and the counts start from zero. The
 * thumbnail comes last, as the grabber seeks in the same open context and discards its other
 * streams.
 */
#include "probe/MediaProbe.h"

#include "common/AvInterrupt.h"
#include "common/AvLog.h"
#include "common/AvPtr.h"
#include "common/DiscChild.h"
#include "common/DiscItemChild.h"
#include "common/InputOpener.h"
#include "common/StreamGeometry.h"
#include "probe/ThumbnailGrabber.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace mvengine {

namespace {

// A source that cannot be opened within this time counts as unreadable.
constexpr std::chrono::milliseconds kProbeTimeout(10000);
// Limits audio and subtitle entries separately. The arrays in the record must hold at least this
// many, as the counts index them directly.
constexpr int kMaxStreamEntries = 64;

// Cover art is also stored as a video stream, marked as an attached picture, and must not pass for
// a film. A stream without a size or without a decoder in the FFmpeg in use is refused too.
bool isRealVideo(const AVStream* st) {
    return st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
           !(st->disposition & AV_DISPOSITION_ATTACHED_PIC) && st->codecpar->width > 0 &&
           st->codecpar->height > 0 && st->codecpar->codec_id != AV_CODEC_ID_NONE &&
           avcodec_find_decoder(st->codecpar->codec_id) != nullptr;
}

bool isRealAudio(const AVStream* st) {
    return st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && st->codecpar->sample_rate > 0 &&
           st->codecpar->ch_layout.nb_channels > 0 && st->codecpar->codec_id != AV_CODEC_ID_NONE &&
           avcodec_find_decoder(st->codecpar->codec_id) != nullptr;
}

// For example, 180000 in a time base of 1/90000 gives 2.0. An unset value is a huge negative
// number in FFmpeg, so it is turned into 0 first.
double secondsOf(int64_t value, AVRational timeBase) {
    return value == AV_NOPTS_VALUE ? 0.0 : value * av_q2d(timeBase);
}

// The container's own duration counts in microseconds, so 5500000 gives 5.5. Without one, the
// longest stream decides, and 0 means that no length is known.
double durationOf(const AVFormatContext* fmt) {
    if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0)
        return fmt->duration / static_cast<double>(AV_TIME_BASE);
    double longest = 0.0;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            longest = std::max(longest, secondsOf(st->duration, st->time_base));
    }
    return longest;
}

// 0 stands for unknown. A rate of 3000000000 does not fit an int and becomes 2147483647.
int clampBitrate(int64_t bitsPerSecond) {
    if (bitsPerSecond <= 0)
        return 0;
    return bitsPerSecond > INT32_MAX ? INT32_MAX : static_cast<int>(bitsPerSecond);
}

QByteArray channelLayoutText(const AVChannelLayout& layout) {
    char buf[64] = {};
    // An unspecified order knows only the number of channels, so the text is made from that below:
    // 6 gives "6 channels".
    if (layout.order != AV_CHANNEL_ORDER_UNSPEC &&
        av_channel_layout_describe(&layout, buf, sizeof(buf)) > 0)
        return QByteArray(buf);
    if (layout.nb_channels == 1)
        return QByteArrayLiteral("mono");
    if (layout.nb_channels == 2)
        return QByteArrayLiteral("stereo");
    return QByteArray::number(layout.nb_channels) + QByteArrayLiteral(" channels");
}

void fillVideo(AVFormatContext* fmt, AVStream* st, AVFileMediaInfo* info) {
    const StreamGeometry g = StreamGeometry::of(fmt, st);
    info->hasVideo = 1;
    info->videoStreamId = st->index;
    info->width = g.displayWidth;
    info->height = g.displayHeight;
    // Both parts are set or both are 0, so a reader never meets half a ratio.
    info->aspectNum = g.dar.num > 0 && g.dar.den > 0 ? g.dar.num : 0;
    info->aspectDen = g.dar.num > 0 && g.dar.den > 0 ? g.dar.den : 0;

    // The stream's r_frame_rate is the second choice; if that is unusable too, the rate stays 0/0
    // from the zeroed record.
    AVRational rate = av_guess_frame_rate(fmt, st, nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        rate = st->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
        // Reduces the fraction, 50000/2000 to 25/1, and keeps both parts within an int.
        av_reduce(&info->frameRateNum, &info->frameRateDen, rate.num, rate.den, INT32_MAX);
    }
    ffSetRecordText(info->videoCodec, QByteArray(avcodec_get_name(st->codecpar->codec_id)));
    info->videoBitrate = clampBitrate(st->codecpar->bit_rate);
    const AVFieldOrder order = st->codecpar->field_order;
    // An unknown field order is reported as not interlaced.
    info->interlaced = order != AV_FIELD_UNKNOWN && order != AV_FIELD_PROGRESSIVE ? 1 : 0;
}

void fillAudio(const AVStream* st, AudioStreamInfo& entry) {
    // The index among all streams of the container, not the position in the audio list.
    entry.id = st->index;
    entry.sampleRate = st->codecpar->sample_rate;
    entry.channels = st->codecpar->ch_layout.nb_channels;
    ffSetRecordText(entry.channelLayout, sizeof(entry.channelLayout),
                    channelLayoutText(st->codecpar->ch_layout));
    ffSetRecordText(entry.codec, sizeof(entry.codec),
                    QByteArray(avcodec_get_name(st->codecpar->codec_id)));
    entry.bitrate = clampBitrate(st->codecpar->bit_rate);
}

// Chooses the video stream: the one FFmpeg ranks best among real (non cover-art) pictures.
int chooseVideoStream(AVFormatContext* fmt) {
    // FFmpeg's choice may be a stream that isRealVideo refuses; then the first real one in file
    // order is taken, or -1 without any.
    const int best = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (best >= 0 && isRealVideo(fmt->streams[best]))
        return best;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        if (isRealVideo(fmt->streams[i]))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool MediaProbe::probe(const QString& path, AVFileMediaInfo* info, QSize thumbSize,
                       QImage* thumbnail) {
    // Opening a disc's title parses its tables: that happens in the disc reader helper.
    if (isDiscItemPath(path) && !DiscChild::inProcess())
        return probeInChild(path, info, thumbSize, thumbnail);
    // Done before info is checked, so that no earlier picture survives a failure.
    if (thumbnail)
        *thumbnail = QImage();
    if (!info)
        return false;
    std::memset(info, 0, sizeof(*info));
    // 0 is a valid stream index, so a file without video needs -1. The failure paths zero this
    // field as well, so it means nothing after a false result.
    info->videoStreamId = -1;

    AvInterrupt interrupt(kProbeTimeout);
    AvInputFormatContextPtr fmt;
    QString error;
    if (!InputOpener::open(path, interrupt, fmt, &error)) {
        engineLog(AV_LOG_VERBOSE, QStringLiteral("probe %1: %2").arg(path, error));
        std::memset(info, 0, sizeof(*info));
        return false;
    }

    const int videoIndex = chooseVideoStream(fmt.get());
    if (videoIndex >= 0)
        fillVideo(fmt.get(), fmt->streams[videoIndex], info);

    int64_t audioBits = 0;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        if (isRealAudio(st) && info->audioCount < kMaxStreamEntries) {
            fillAudio(st, info->audio[info->audioCount++]);
            // A stream that states no bitrate adds nothing here, so its share ends up in the video
            // estimate below.
            audioBits += st->codecpar->bit_rate > 0 ? st->codecpar->bit_rate : 0;
        } else if (st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE &&
                   info->subtitleCount < kMaxStreamEntries) {
            info->subtitles[info->subtitleCount++].id = st->index;
        }
    }

    // Subtitles or cover art alone do not make a file usable, so entries already filled are wiped
    // again.
    if (!info->hasVideo && info->audioCount == 0) {
        engineLog(AV_LOG_VERBOSE,
                  QStringLiteral("probe %1: no usable video or audio stream").arg(path));
        std::memset(info, 0, sizeof(*info));
        return false;
    }

    info->duration = durationOf(fmt.get());
    // A container that states only its overall rate: what the audio does not use is video.
    if (info->hasVideo && info->videoBitrate == 0 && fmt->bit_rate > audioBits)
        info->videoBitrate = clampBitrate(fmt->bit_rate - audioBits);

    // The grabber's result is not checked: without a picture the thumbnail stays null and the
    // probe still succeeds.
    if (thumbnail && info->hasVideo && thumbSize.isValid() && !thumbSize.isEmpty()) {
        const StreamGeometry g = StreamGeometry::of(fmt.get(), fmt->streams[videoIndex]);
        ThumbnailGrabber::grab(fmt.get(), videoIndex, g, info->duration, thumbSize, interrupt,
                               *thumbnail);
    }
    return true;
}

} // namespace mvengine
