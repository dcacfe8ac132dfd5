/*
 * Finds out whether a hardware encoder works on this machine by opening it and encoding one grey
 * picture, since an encoder can be built into FFmpeg while the driver or the device is absent.
 * Both probes share allocEncoder for the settings and encodesOneFrame for the final test. One
 * hands over a frame in system memory; the other first creates a device and a frame pool and
 * uploads the picture. Any failing step gives false, and the smart pointers release whatever was
 * made before it.
 */
#include "caps/HardwareEncoderProbe.h"

#include "common/AvError.h"
#include "common/AvLog.h"
#include "common/AvPtr.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/hwcontext.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <memory>

namespace mvengine {

namespace {

// Hardware encoders refuse very small pictures; this is above every known minimum.
constexpr int kWidth = 256;
// Both sizes must stay even, because the chroma planes have half as many rows as the picture.
constexpr int kHeight = 256;

// av_buffer_unref drops one reference and clears the pointer it is given, here the local copy.
struct BufferRefDeleter {
    void operator()(AVBufferRef* ref) const { av_buffer_unref(&ref); }
};
using BufferRefPtr = std::unique_ptr<AVBufferRef, BufferRefDeleter>;

AvCodecContextPtr allocEncoder(const AVCodec* codec, AVPixelFormat format) {
    AvCodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        return {};
    // These must be set before avcodec_open2, which checks them. The time base is one frame at 25
    // frames per second, so a pts of 0 is the first frame.
    ctx->width = kWidth;
    ctx->height = kHeight;
    ctx->pix_fmt = format;
    ctx->time_base = AVRational{1, 25};
    ctx->framerate = AVRational{25, 1};
    ctx->bit_rate = 500000;
    return ctx;
}

// Sends one frame and the end of stream; true when a packet comes out.
bool encodesOneFrame(AVCodecContext* ctx, AVFrame* frame) {
    frame->pts = 0;
    // The null frame marks the end of the stream. Without it an encoder that holds frames back for
    // look-ahead could ask for more input instead of giving a packet.
    if (avcodec_send_frame(ctx, frame) < 0 || avcodec_send_frame(ctx, nullptr) < 0)
        return false;
    AvPacketPtr packet = makePacket();
    return packet && avcodec_receive_packet(ctx, packet.get()) >= 0 && packet->size > 0;
}

void logRefusal(const char* encoderName, const char* step, int err) {
    // Verbose lines go to the debug output of the category, so a machine without the hardware
    // shows no warning by default.
    engineLog(AV_LOG_VERBOSE,
              QStringLiteral("hardware encoder %1 not usable (%2): %3")
                  .arg(QLatin1String(encoderName), QLatin1String(step), avErrorText(err)));
}

} // namespace

bool HardwareEncoderProbe::trySoftwareFed(const char* encoderName) {
    installAvLogRouting();
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec)
        return false;
    AvCodecContextPtr ctx = allocEncoder(codec, AV_PIX_FMT_YUV420P);
    if (!ctx)
        return false;
    int err = avcodec_open2(ctx.get(), codec, nullptr);
    if (err < 0) {
        logRefusal(encoderName, "open", err);
        return false;
    }
    AvFramePtr frame = makeFrame();
    if (!frame)
        return false;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = kWidth;
    frame->height = kHeight;
    if ((err = av_frame_get_buffer(frame.get(), 0)) < 0) {
        logRefusal(encoderName, "frame", err);
        return false;
    }
    for (int plane = 0; plane < 3; ++plane) {
        // In YUV 4:2:0 the two chroma planes have half the rows: 256 for plane 0, 128 for planes 1
        // and 2. Filling whole lines by linesize covers the padding too.
        const int rows = plane == 0 ? kHeight : kHeight / 2;
        for (int y = 0; y < rows; ++y)
            std::fill_n(frame->data[plane] + y * frame->linesize[plane], frame->linesize[plane],
                        static_cast<uint8_t>(128));
    }
    return encodesOneFrame(ctx.get(), frame.get());
}

bool HardwareEncoderProbe::tryDeviceFed(const char* encoderName, AVHWDeviceType deviceType) {
    installAvLogRouting();
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec)
        return false;
    AVBufferRef* rawDevice = nullptr;
    int err = av_hwdevice_ctx_create(&rawDevice, deviceType, nullptr, nullptr, 0);
    if (err < 0) {
        logRefusal(encoderName, "device", err);
        return false;
    }
    // Takes ownership only after creation succeeded, so every later return releases the device.
    BufferRefPtr device(rawDevice);
    BufferRefPtr frames(av_hwframe_ctx_alloc(device.get()));
    if (!frames)
        return false;
    auto* framesCtx = reinterpret_cast<AVHWFramesContext*>(frames->data);
    // The encoder's first listed format is taken as its hardware format, with VA-API's when it
    // lists none. sw_format is the layout of the pixels inside the surfaces and must suit the NV12
    // picture uploaded below.
    framesCtx->format = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_VAAPI;
    framesCtx->sw_format = AV_PIX_FMT_NV12;
    framesCtx->width = kWidth;
    framesCtx->height = kHeight;
    framesCtx->initial_pool_size = 4;
    if ((err = av_hwframe_ctx_init(frames.get())) < 0) {
        logRefusal(encoderName, "frames", err);
        return false;
    }
    AvCodecContextPtr ctx = allocEncoder(codec, framesCtx->format);
    if (!ctx)
        return false;
    // The context gets a reference of its own, which it frees itself; frames keeps the other for
    // the upload. It must be set before the encoder is opened.
    ctx->hw_frames_ctx = av_buffer_ref(frames.get());
    if ((err = avcodec_open2(ctx.get(), codec, nullptr)) < 0) {
        logRefusal(encoderName, "open", err);
        return false;
    }
    AvFramePtr soft = makeFrame();
    AvFramePtr hard = makeFrame();
    if (!soft || !hard)
        return false;
    soft->format = AV_PIX_FMT_NV12;
    soft->width = kWidth;
    soft->height = kHeight;
    if (av_frame_get_buffer(soft.get(), 0) < 0)
        return false;
    std::fill_n(soft->data[0], soft->linesize[0] * kHeight, static_cast<uint8_t>(128));
    // NV12 holds both chroma parts interleaved in one plane, with full line length and half the
    // rows.
    std::fill_n(soft->data[1], soft->linesize[1] * (kHeight / 2), static_cast<uint8_t>(128));
    // The surface must come from the pool before the picture can be copied into it. The pool also
    // sets its format and size, which is why hard is not filled in by hand.
    if ((err = av_hwframe_get_buffer(frames.get(), hard.get(), 0)) < 0 ||
        (err = av_hwframe_transfer_data(hard.get(), soft.get(), 0)) < 0) {
        logRefusal(encoderName, "upload", err);
        return false;
    }
    return encodesOneFrame(ctx.get(), hard.get());
}

} // namespace mvengine
