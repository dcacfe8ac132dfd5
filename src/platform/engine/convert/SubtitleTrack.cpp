/*
 * Carries one subtitle stream into an output container, either by passing its packets on with new
 * times or by decoding them and encoding them again as text. open() settles which way is used and
 * fills the parameters and time base of the output stream. setSource() then names the stream that
 * the next packets come from, and convert() cuts each packet to the wanted span, moves it to its
 * output time and hands it to the write callback. A source that does not fit leaves the track
 * unusable, and convert() then drops its packets without an error.
 */
#include "convert/SubtitleTrack.h"

#include "common/AvError.h"

#include <QByteArray>

#include <cmath>
#include <cstring>
#include <limits>

namespace mvengine {

namespace {

// Size in bytes of the buffer one subtitle is encoded into; the packet is shrunk to the real size
// afterwards.
constexpr int kMaxEncodedSize = 1 << 20;
constexpr double kDefaultShowSeconds = 5.0; // a text subtitle that says no end

bool isText(AVCodecID id) {
    const AVCodecDescriptor* desc = avcodec_descriptor_get(id);
    return desc && (desc->props & AV_CODEC_PROP_TEXT_SUB);
}

// The text subtitle format of a container: timed text for the MP4 family (whose muxers name
// no default), otherwise the muxer's own default.
AVCodecID textFormatOf(const AVOutputFormat* format) {
    // The name can be a comma-separated list, so whole entries are compared rather than
    // substrings.
    const QByteArray names(format->name);
    for (const QByteArray& name : names.split(',')) {
        for (const char* mp4 : {"mp4", "mov", "ipod", "psp", "3gp", "3g2", "ismv", "f4v"}) {
            if (name == mp4)
                return AV_CODEC_ID_MOV_TEXT;
        }
    }
    // This can be AV_CODEC_ID_NONE or a picture format, so open() checks the result before looking
    // for an encoder.
    return format->subtitle_codec;
}

QString codecName(AVCodecID id) {
    return QString::fromLatin1(avcodec_get_name(id));
}

} // namespace

bool SubtitleTrack::openDecoder(const AVStream* stream) {
    // The old decoder goes first, so a failure below leaves none rather than one for another
    // stream.
    m_decoder.reset();
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    AvCodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0)
        return false;
    // Lets the decoder turn packet times into the AV_TIME_BASE times that convert() reads from
    // sub.pts.
    ctx->pkt_timebase = stream->time_base;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return false;
    m_decoder = std::move(ctx);
    m_sourceTimeBase = stream->time_base;
    return true;
}

bool SubtitleTrack::open(const AVStream* stream, const AVOutputFormat* format, QString* why) {
    const AVCodecID id = stream->codecpar->codec_id;
    m_sourceCodec = id;
    m_sourceTimeBase = stream->time_base;
    m_parameters.reset(avcodec_parameters_alloc());
    if (!m_parameters) {
        *why = SubtitleTrack::tr("out of memory");
        return false;
    }
    // Only a clear yes (1) leads to copying; "no" and "unknown" both go on to the conversion to
    // text.
    if (avformat_query_codec(format, id, FF_COMPLIANCE_NORMAL) == 1) {
        if (avcodec_parameters_copy(m_parameters.get(), stream->codecpar) < 0) {
            *why = SubtitleTrack::tr("out of memory");
            return false;
        }
        // The tag belongs to the source container; 0 lets the muxer choose its own.
        m_parameters->codec_tag = 0;
        m_timeBase = stream->time_base;
        return true;
    }
    const QString formatName = QString::fromLatin1(format->name);
    if (!isText(id)) {
        *why = SubtitleTrack::tr("the %1 format cannot hold subtitles made of pictures (%2)")
                   .arg(formatName, codecName(id));
        return false;
    }
    const AVCodecID target = textFormatOf(format);
    const AVCodec* encoder =
        target != AV_CODEC_ID_NONE && isText(target) ? avcodec_find_encoder(target) : nullptr;
    if (!encoder) {
        *why = SubtitleTrack::tr("the %1 format holds no text subtitles").arg(formatName);
        return false;
    }
    if (!openDecoder(stream)) {
        *why = SubtitleTrack::tr("the %1 subtitles cannot be read").arg(codecName(id));
        return false;
    }
    AvCodecContextPtr enc(avcodec_alloc_context3(encoder));
    if (!enc) {
        *why = SubtitleTrack::tr("out of memory");
        return false;
    }
    enc->time_base = AV_TIME_BASE_Q;
    // The decoder's header holds the styles its text lines refer to, and the encoder needs it
    // before it is opened. The extra zeroed byte ends it as a string, and the encoder context owns
    // the copy.
    if (m_decoder->subtitle_header && m_decoder->subtitle_header_size > 0) {
        enc->subtitle_header = static_cast<uint8_t*>(
            av_mallocz(static_cast<size_t>(m_decoder->subtitle_header_size) + 1));
        if (!enc->subtitle_header) {
            *why = SubtitleTrack::tr("out of memory");
            return false;
        }
        std::memcpy(enc->subtitle_header, m_decoder->subtitle_header,
                    static_cast<size_t>(m_decoder->subtitle_header_size));
        enc->subtitle_header_size = m_decoder->subtitle_header_size;
    }
    if (format->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int ret = avcodec_open2(enc.get(), encoder, nullptr);
    if (ret < 0 || avcodec_parameters_from_context(m_parameters.get(), enc.get()) < 0) {
        *why = SubtitleTrack::tr("the %1 subtitle encoder cannot start: %2")
                   .arg(QString::fromLatin1(encoder->name), avErrorText(ret));
        return false;
    }
    m_encoder = std::move(enc);
    m_timeBase = AVRational{1, 1000};
    return true;
}

bool SubtitleTrack::setSource(const AVStream* stream) {
    // Copied packets must match the codec described to the muxer in open(), whereas conversion
    // accepts any text codec that has a decoder.
    if (copies()) {
        m_usable = stream->codecpar->codec_id == m_sourceCodec;
        m_sourceTimeBase = stream->time_base;
    } else {
        m_usable = isText(stream->codecpar->codec_id) && openDecoder(stream);
    }
    return m_usable;
}

bool SubtitleTrack::convert(const AVPacket* packet, const SourceSpan& span, double offset,
                            const Write& write, QString* error) {
    if (!m_usable || packet->pts == AV_NOPTS_VALUE)
        return true;
    const double from = span.start;
    // A length of zero or less means the span has no end.
    const double to =
        span.length > 0.0 ? span.start + span.length : std::numeric_limits<double>::infinity();
    const double tb = av_q2d(m_sourceTimeBase);
    double begin = packet->pts * tb;
    // A negative end means that the packet does not say how long it is shown.
    double end = packet->duration > 0 ? begin + packet->duration * tb : -1.0;

    AVSubtitle sub{};
    const bool decoded = !copies();
    if (decoded) {
        int got = 0;
        if (avcodec_decode_subtitle2(m_decoder.get(), &sub, &got, const_cast<AVPacket*>(packet)) <
                0 ||
            !got)
            return true; // an unreadable line is skipped, the rest goes on
        // Freed by hand, because the guard that frees sub is only set up further down.
        if (sub.num_rects == 0) {
            avsubtitle_free(&sub);
            return true;
        }
        // Display times are milliseconds relative to sub.pts. Without a usable end there, the
        // packet's own duration stands, and failing that the default length.
        const double base = sub.pts != AV_NOPTS_VALUE ? sub.pts / double(AV_TIME_BASE) : begin;
        begin = base + sub.start_display_time / 1000.0;
        if (sub.end_display_time > sub.start_display_time &&
            sub.end_display_time != std::numeric_limits<uint32_t>::max())
            end = base + sub.end_display_time / 1000.0;
        else if (end < begin)
            end = begin + kDefaultShowSeconds;
    }
    struct Free {
        AVSubtitle* sub;
        bool on;
        ~Free() {
            if (on)
                avsubtitle_free(sub);
        }
    } freeSub{&sub, decoded};

    // With a span of 10 to 15 s, a subtitle from 8 to 12 s is kept and one from 8 to 10 s is
    // dropped. When the end is unknown, only a start inside the span counts.
    if (begin >= to || (end >= 0.0 ? end <= from : begin < from))
        return true;
    const double shownFrom = std::max(begin, from);
    const double shownTo = end >= 0.0 ? std::min(end, to) : -1.0;

    AvPacketPtr out = makePacket();
    if (!out) {
        *error = SubtitleTrack::tr("out of memory");
        return false;
    }
    if (decoded) {
        // The encoder takes only a length counted from zero; the start goes into the packet's pts
        // below.
        sub.pts = 0;
        sub.start_display_time = 0;
        sub.end_display_time = static_cast<uint32_t>(std::llround((shownTo - shownFrom) * 1000.0));
        if (av_new_packet(out.get(), kMaxEncodedSize) < 0) {
            *error = SubtitleTrack::tr("out of memory");
            return false;
        }
        const int size = avcodec_encode_subtitle(m_encoder.get(), out->data, kMaxEncodedSize, &sub);
        if (size <= 0)
            return true; // nothing the format can show
        av_shrink_packet(out.get(), size);
    } else if (av_packet_ref(out.get(), packet) < 0) {
        *error = SubtitleTrack::tr("out of memory");
        return false;
    }
    const double scale = 1.0 / av_q2d(m_timeBase);
    // For a span starting at 10 s and an offset of 20 s, a subtitle from 8 to 12 s is shown from
    // 10 to 12 s, which in milliseconds gives pts 20000 and duration 2000.
    out->pts = std::llround((shownFrom - from + offset) * scale);
    out->dts = out->pts;
    out->duration = shownTo >= 0.0 ? std::llround((shownTo - shownFrom) * scale) : 0;
    // The byte position in the source file means nothing in the output.
    out->pos = -1;
    out->flags |= AV_PKT_FLAG_KEY;
    return write(out.get(), error);
}

} // namespace mvengine
