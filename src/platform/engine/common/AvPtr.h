#pragma once

// Owning handles for FFmpeg objects: every AV type the engine uses has a unique_ptr alias
// whose deleter calls the matching free function, so nothing is freed by hand.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace mvengine {

// Owner of the state behind a custom AVIOContext (its opaque pointer): a source that is not
// a file, such as a DVD title or a Blu-ray playlist.
class CustomIoOwner {
public:
    virtual ~CustomIoOwner() = default;
};

// Frees a custom AVIOContext whose opaque is a CustomIoOwner: the owner, the buffer, the
// context.
inline void freeCustomIo(AVIOContext* io) {
    if (!io)
        return;
    delete static_cast<CustomIoOwner*>(io->opaque);
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// An input context over a custom AVIOContext (AVFMT_FLAG_CUSTOM_IO) owns it too:
// avformat_close_input leaves it open, so it is freed after the context.
struct AvInputFormatContextDeleter {
    void operator()(AVFormatContext* ctx) const {
        AVIOContext* custom = (ctx && (ctx->flags & AVFMT_FLAG_CUSTOM_IO)) ? ctx->pb : nullptr;
        avformat_close_input(&ctx);
        freeCustomIo(custom);
    }
};

// An output context owns its AVIOContext when the muxer needs a file: closed first, then
// the context is freed.
struct AvOutputFormatContextDeleter {
    void operator()(AVFormatContext* ctx) const {
        if (!ctx)
            return;
        if (ctx->oformat && !(ctx->oformat->flags & AVFMT_NOFILE))
            avio_closep(&ctx->pb);
        avformat_free_context(ctx);
    }
};

struct AvCodecContextDeleter {
    void operator()(AVCodecContext* ctx) const { avcodec_free_context(&ctx); }
};

struct AvFrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

struct AvPacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

struct AvFilterGraphDeleter {
    void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
};

struct AvFilterInOutDeleter {
    void operator()(AVFilterInOut* inout) const { avfilter_inout_free(&inout); }
};

struct SwsContextDeleter {
    void operator()(SwsContext* ctx) const { sws_freeContext(ctx); }
};

struct SwrContextDeleter {
    void operator()(SwrContext* ctx) const { swr_free(&ctx); }
};

struct AvDictionaryDeleter {
    void operator()(AVDictionary* dict) const { av_dict_free(&dict); }
};

// Memory from av_malloc and friends.
struct AvMemDeleter {
    void operator()(void* p) const { av_free(p); }
};

using AvInputFormatContextPtr = std::unique_ptr<AVFormatContext, AvInputFormatContextDeleter>;
using AvOutputFormatContextPtr = std::unique_ptr<AVFormatContext, AvOutputFormatContextDeleter>;
using AvCodecContextPtr = std::unique_ptr<AVCodecContext, AvCodecContextDeleter>;
using AvFramePtr = std::unique_ptr<AVFrame, AvFrameDeleter>;
using AvPacketPtr = std::unique_ptr<AVPacket, AvPacketDeleter>;
using AvFilterGraphPtr = std::unique_ptr<AVFilterGraph, AvFilterGraphDeleter>;
using AvFilterInOutPtr = std::unique_ptr<AVFilterInOut, AvFilterInOutDeleter>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextDeleter>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextDeleter>;
using AvDictionaryPtr = std::unique_ptr<AVDictionary, AvDictionaryDeleter>;
template <typename T>
using AvMemPtr = std::unique_ptr<T, AvMemDeleter>;

inline AvFramePtr makeFrame() {
    return AvFramePtr(av_frame_alloc());
}

inline AvPacketPtr makePacket() {
    return AvPacketPtr(av_packet_alloc());
}

} // namespace mvengine
