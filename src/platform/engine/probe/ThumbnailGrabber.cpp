#include "probe/ThumbnailGrabber.h"

#include "common/AvPtr.h"
#include "common/ThreadBudget.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace mvengine {

namespace {

// Bounds on the work for one thumbnail: packets read after the seek and frames decoded
// while walking from the keyframe to the wanted time.
constexpr int kMaxPackets = 1500;
constexpr int kMaxFrames = 300;
// Pictures of at least this many pixels (1920 x 1080) are decoded with slice threads.
constexpr int64_t kLargePicture = 1920 * 1080;
constexpr int kMaxSliceThreads = 8;
// How far after a stream's first picture the exact time is still decoded to, in µs.
constexpr int64_t kForwardLimitUs = 2000000;

AvCodecContextPtr openDecoder(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    AvCodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0)
        return {};
    ctx->pkt_timebase = stream->time_base;
    // One frame is wanted: frame threads would only add their start-up delay. Slice threads
    // share the decoding of a large picture; for a small one a thread pool costs more than
    // it gives.
    const bool large = int64_t(stream->codecpar->width) * stream->codecpar->height >= kLargePicture;
    ctx->thread_type = FF_THREAD_SLICE;
    ctx->thread_count = large ? std::min(kMaxSliceThreads, ThreadBudget::cores()) : 1;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return {};
    return ctx;
}

// Decodes from the current read position until a frame at or after targetPts (stream time
// base) appears, or the budget runs out; frame receives the last decoded frame.
bool decodeUntil(AVFormatContext* fmt, int videoStream, AVCodecContext* dec, int64_t targetPts,
                 AvInterrupt& interrupt, AVFrame* frame) {
    AvPacketPtr packet = makePacket();
    AvFramePtr decoded = makeFrame();
    if (!packet || !decoded)
        return false;
    bool haveFrame = false;
    int packets = 0;
    int frames = 0;
    bool draining = false;

    auto takeFrames = [&]() -> bool { // true = done
        while (avcodec_receive_frame(dec, decoded.get()) >= 0) {
            av_frame_unref(frame);
            av_frame_move_ref(frame, decoded.get());
            haveFrame = true;
            ++frames;
            const int64_t pts = frame->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE || targetPts == AV_NOPTS_VALUE || pts >= targetPts ||
                frames >= kMaxFrames)
                return true;
        }
        return false;
    };

    while (!draining && packets < kMaxPackets && !interrupt.expired()) {
        const int ret = av_read_frame(fmt, packet.get());
        if (ret < 0) {
            draining = true;
            avcodec_send_packet(dec, nullptr);
            break;
        }
        if (packet->stream_index == videoStream) {
            ++packets;
            const int sent = avcodec_send_packet(dec, packet.get());
            av_packet_unref(packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN))
                continue; // a damaged packet; the next one may decode
            if (takeFrames())
                return true;
        } else {
            av_packet_unref(packet.get());
        }
    }
    if (draining && takeFrames())
        return true;
    return haveFrame;
}

// The keyframe nearest to targetPts that the demuxer's index knows, AV_NOPTS_VALUE when the
// stream has no index (the seek then lands on the keyframe before).
int64_t nearestKeyframe(AVStream* stream, int64_t targetPts) {
    const AVIndexEntry* before =
        avformat_index_get_entry_from_timestamp(stream, targetPts, AVSEEK_FLAG_BACKWARD);
    const AVIndexEntry* after = avformat_index_get_entry_from_timestamp(stream, targetPts, 0);
    if (before && !(before->flags & AVINDEX_KEYFRAME))
        before = nullptr;
    if (after && !(after->flags & AVINDEX_KEYFRAME))
        after = nullptr;
    if (before && after)
        return (targetPts - before->timestamp <= after->timestamp - targetPts) ? before->timestamp
                                                                               : after->timestamp;
    if (before)
        return before->timestamp;
    if (after)
        return after->timestamp;
    return AV_NOPTS_VALUE;
}

// Converts a decoded frame to an RGB32 picture of width × height.
QImage toImage(const AVFrame* frame, int width, int height) {
    SwsContextPtr sws(sws_getContext(frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), width, height,
                                     AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!sws)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, dstStride) <= 0)
        return {};
    return image;
}

QImage fitOnCanvas(const AVFrame* frame, const StreamGeometry& geometry, QSize size) {
    // Displayed proportions: the frame's own size, sample aspect and rotation.
    const bool quarterTurn = geometry.rotation == 90 || geometry.rotation == 270;
    AVRational sar = frame->sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0)
        sar = quarterTurn ? AVRational{geometry.sar.den, geometry.sar.num} : geometry.sar;
    double displayW = frame->width;
    const double displayH = frame->height;
    if (sar.num > 0 && sar.den > 0)
        displayW = displayW * sar.num / sar.den;
    double w = quarterTurn ? displayH : displayW;
    double h = quarterTurn ? displayW : displayH;
    if (w <= 0 || h <= 0)
        return {};

    const double scale = std::min(size.width() / w, size.height() / h);
    const int fitW = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int fitH = std::max(1, static_cast<int>(std::lround(h * scale)));
    // Scale the stored picture to the size that becomes fitW × fitH once turned upright.
    QImage picture = toImage(frame, quarterTurn ? fitH : fitW, quarterTurn ? fitW : fitH);
    if (picture.isNull())
        return {};
    if (geometry.rotation != 0)
        picture = picture.transformed(QTransform().rotate(geometry.rotation));

    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2,
                      picture);
    painter.end();
    return canvas;
}

} // namespace

bool ThumbnailGrabber::grab(AVFormatContext* fmt, int videoStream, const StreamGeometry& geometry,
                            double durationSeconds, QSize size, AvInterrupt& interrupt,
                            QImage& image) {
    image = QImage();
    if (!fmt || videoStream < 0 || videoStream >= static_cast<int>(fmt->nb_streams) ||
        size.width() <= 0 || size.height() <= 0)
        return false;
    AVStream* stream = fmt->streams[videoStream];
    AvCodecContextPtr dec = openDecoder(stream);
    if (!dec)
        return false;
    // Only the video stream is wanted from here on.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        fmt->streams[i]->discard =
            static_cast<int>(i) == videoStream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    const int64_t startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    int64_t targetPts = AV_NOPTS_VALUE;
    if (durationSeconds > 0) {
        const double offset = durationSeconds * 0.10;
        targetPts = startPts + av_rescale_q(static_cast<int64_t>(offset * AV_TIME_BASE),
                                            AV_TIME_BASE_Q, stream->time_base);
    }

    AvFramePtr frame = makeFrame();
    if (!frame)
        return false;
    interrupt.restart();
    bool ok = false;
    if (targetPts != AV_NOPTS_VALUE) {
        // The keyframe nearest to 10 % is the picture: one frame decoded, not the walk from
        // the keyframe before to the exact time. Only when that keyframe is the stream's
        // first picture (often black) and the wanted time lies close after it, the frames
        // up to that time are decoded too.
        const int64_t keyframe = nearestKeyframe(stream, targetPts);
        const int64_t seekPts = keyframe != AV_NOPTS_VALUE ? keyframe : targetPts;
        if (av_seek_frame(fmt, videoStream, seekPts, AVSEEK_FLAG_BACKWARD) >= 0) {
            avcodec_flush_buffers(dec.get());
            ok = decodeUntil(fmt, videoStream, dec.get(), AV_NOPTS_VALUE, interrupt, frame.get());
            const int64_t got = frame->best_effort_timestamp;
            const int64_t nearby =
                av_rescale_q(kForwardLimitUs, AVRational{1, 1000000}, stream->time_base);
            if (ok && got != AV_NOPTS_VALUE && got <= startPts && targetPts > got &&
                targetPts - got <= nearby)
                decodeUntil(fmt, videoStream, dec.get(), targetPts, interrupt, frame.get());
        }
    }
    if (!ok) {
        // No seeking possible, or nothing decodable after the seek: take the first frame.
        interrupt.restart();
        if (av_seek_frame(fmt, videoStream, startPts, AVSEEK_FLAG_BACKWARD) < 0)
            avformat_seek_file(fmt, -1, INT64_MIN, 0, INT64_MAX, 0);
        avcodec_flush_buffers(dec.get());
        ok = decodeUntil(fmt, videoStream, dec.get(), AV_NOPTS_VALUE, interrupt, frame.get());
    }
    if (!ok || frame->width <= 0 || frame->height <= 0)
        return false;
    image = fitOnCanvas(frame.get(), geometry, size);
    return !image.isNull();
}

} // namespace mvengine
