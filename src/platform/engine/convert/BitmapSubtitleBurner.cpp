/*
 * Decodes picture subtitles into timed YUV bitmaps with alpha and blends them into video frames.
 * open sets up the decoder and the canvas size and has to succeed before decode, which appends to
 * the list of bitmaps that burnInto searches by time. Times on both sides are seconds from the
 * start of the file. Colours are converted once at decoding, so blending a frame needs no more
 * than scaling and mixing.
 */
#include "convert/BitmapSubtitleBurner.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <QCoreApplication>

#include <algorithm>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BitmapSubtitleBurner", text);
}

// How long a subtitle that states no end stays on screen, in seconds.
constexpr double kOpenEnd = 5.0;

// BT.601 limited range, as DVD and most standard-definition pictures use.
void toYuv(uint32_t argb, uint8_t* out) {
    const int r = (argb >> 16) & 0xFF;
    const int g = (argb >> 8) & 0xFF;
    const int b = argb & 0xFF;
    // The weights are scaled by 256 and the 128 inside the brackets rounds. White gives 16 + 219 =
    // 235 for luma and black gives 16, the ends of the limited range.
    out[0] = static_cast<uint8_t>(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
    out[1] = static_cast<uint8_t>(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8));
    out[2] = static_cast<uint8_t>(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8));
    out[3] = static_cast<uint8_t>(argb >> 24);
}

// Adding 127 rounds the division to the nearest value. Alpha 0 returns under unchanged and alpha
// 255 returns over.
uint8_t mix(uint8_t under, uint8_t over, int alpha) {
    return static_cast<uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

} // namespace

bool BitmapSubtitleBurner::open(AVStream* st, int videoWidth, int videoHeight) {
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        return false;
    AvCodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), st->codecpar) < 0)
        return false;
    ctx->pkt_timebase = st->time_base;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return false;
    // Members change only from here on, once the decoder is open, so a failed open leaves the
    // burner as it was.
    m_canvasWidth = ctx->width > 0 ? ctx->width : videoWidth;
    m_canvasHeight = ctx->height > 0 ? ctx->height : videoHeight;
    m_decoder = std::move(ctx);
    m_stream = st;
    // Packets of a stream marked for discarding would not come out of the demuxer.
    st->discard = AVDISCARD_DEFAULT;
    return true;
}

void BitmapSubtitleBurner::decode(AVPacket* packet, int64_t origin) {
    AVSubtitle sub;
    int got = 0;
    if (avcodec_decode_subtitle2(m_decoder.get(), &sub, &got, packet) < 0 || !got)
        return;
    // A packet without a time counts as shown from the start of the file.
    const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts - origin : 0;
    const double at = pts * av_q2d(m_stream->time_base);
    const double start = at + sub.start_display_time / 1000.0;
    // A packet at 10 s with display times of 500 and 3000 ms is shown from 10.5 to 13 s. If its
    // end is 0 or the largest 32-bit value, it has no usable end and lasts until 15.5 s.
    const double end =
        sub.end_display_time > sub.start_display_time && sub.end_display_time != UINT32_MAX
            ? at + sub.end_display_time / 1000.0
            : start + kOpenEnd;
    // A new subtitle ends the ones before it.
    for (Shown& s : m_shown)
        s.end = std::min(s.end, start);
    // What would start at or after the new subtitle is dropped; earlier ones stay with their
    // shortened end, so frames before that moment still get them. This runs even for a subtitle
    // without rectangles, which is how a stream clears the screen.
    m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(),
                                 [](const Shown& s) { return s.end <= s.start; }),
                  m_shown.end());
    for (unsigned i = 0; i < sub.num_rects; ++i) {
        const AVSubtitleRect* r = sub.rects[i];
        // data[0] holds one palette index per pixel and data[1] the palette, so a bitmap lacking
        // either cannot be drawn.
        if (r->type != SUBTITLE_BITMAP || r->w <= 0 || r->h <= 0 || !r->data[0] || !r->data[1])
            continue;
        Shown s;
        s.start = start;
        s.end = end;
        s.x = r->x;
        s.y = r->y;
        s.width = r->w;
        s.height = r->h;
        s.yuva.resize(static_cast<size_t>(r->w) * r->h * 4);
        const uint32_t* palette = reinterpret_cast<const uint32_t*>(r->data[1]);
        for (int y = 0; y < r->h; ++y) {
            for (int x = 0; x < r->w; ++x) {
                const int index = r->data[0][y * r->linesize[0] + x];
                // An index beyond the palette becomes 0, whose alpha of 0 makes the pixel fully
                // transparent.
                const uint32_t argb = index < r->nb_colors ? palette[index] : 0;
                toYuv(argb, &s.yuva[(static_cast<size_t>(y) * r->w + x) * 4]);
            }
        }
        m_shown.push_back(std::move(s));
    }
    avsubtitle_free(&sub);
}

bool BitmapSubtitleBurner::burnInto(AVFrame* frame, double seconds) {
    // Looking for a match first spares frames without a subtitle the format test and a possible
    // copy of their buffers. The end time is exclusive, so a subtitle and its successor do not
    // both show at the moment of change.
    bool any = false;
    for (const Shown& s : m_shown)
        any = any || (seconds >= s.start && seconds < s.end);
    if (!any)
        return true;
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    if (!desc || (desc->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_RGB)) ||
        !(desc->flags & AV_PIX_FMT_FLAG_PLANAR) || desc->nb_components < 3 ||
        desc->comp[0].depth != 8) {
        if (!m_formatLogged)
            engineLog(AV_LOG_WARNING,
                      tr("Subtitles cannot be burned into pictures of the format %1.")
                          .arg(QString::fromUtf8(desc ? desc->name : "?")));
        m_formatLogged = true;
        return true;
    }
    // The decoder or another holder may share the frame's buffers, and blending into them would
    // change their pictures too.
    if (av_frame_make_writable(frame) < 0)
        return false;
    for (const Shown& s : m_shown) {
        if (seconds >= s.start && seconds < s.end)
            blend(frame, s);
    }
    return true;
}

void BitmapSubtitleBurner::blend(AVFrame* frame, const Shown& s) const {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    const int cw = desc->log2_chroma_w;
    const int ch = desc->log2_chroma_h;
    // With a canvas 720 wide and a frame 1440 wide, sx is 2: a bitmap at x 100 with width 50
    // covers the frame columns 200 to 299. Walking the frame and looking back into the bitmap
    // leaves no gaps when scaling up.
    const double sx = m_canvasWidth > 0 ? double(frame->width) / m_canvasWidth : 1.0;
    const double sy = m_canvasHeight > 0 ? double(frame->height) / m_canvasHeight : 1.0;
    const int x0 = std::max(0, static_cast<int>(s.x * sx));
    const int y0 = std::max(0, static_cast<int>(s.y * sy));
    const int x1 = std::min(frame->width, static_cast<int>((s.x + s.width) * sx));
    const int y1 = std::min(frame->height, static_cast<int>((s.y + s.height) * sy));
    for (int y = y0; y < y1; ++y) {
        // Rounding can put the position just outside the bitmap at its edges; this limit and the
        // max with 0 below keep the index inside.
        const int sy0 = std::min(s.height - 1, static_cast<int>((y / sy) - s.y));
        for (int x = x0; x < x1; ++x) {
            const int sx0 = std::min(s.width - 1, static_cast<int>((x / sx) - s.x));
            const uint8_t* p =
                &s.yuva[(static_cast<size_t>(std::max(0, sy0)) * s.width + std::max(0, sx0)) * 4];
            if (p[3] == 0)
                continue;
            uint8_t* luma = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0] + x;
            *luma = mix(*luma, p[0], p[3]);
            // Chroma once for each chroma sample: at its top-left picture position.
            if ((x & ((1 << cw) - 1)) == 0 && (y & ((1 << ch) - 1)) == 0) {
                // In 4:2:0 both shifts are 1, so picture position (6, 4) writes chroma sample (3,
                // 2) and odd positions write none. Each plane has its own line size.
                const ptrdiff_t at =
                    static_cast<ptrdiff_t>(y >> ch) * frame->linesize[1] + (x >> cw);
                const ptrdiff_t at2 =
                    static_cast<ptrdiff_t>(y >> ch) * frame->linesize[2] + (x >> cw);
                frame->data[1][at] = mix(frame->data[1][at], p[1], p[3]);
                frame->data[2][at2] = mix(frame->data[2][at2], p[2], p[3]);
            }
        }
    }
}

} // namespace mvengine
