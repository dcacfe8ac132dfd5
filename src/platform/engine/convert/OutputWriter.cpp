/*
 * Encodes frames, or copies packets encoded elsewhere, into one output file through a libavformat
 * muxer. open() creates the muxer, then the encoders, then the streams, and writes the header
 * last; from there frames pass through encode(), which rescales each packet's times and hands it
 * to write(). With a packet sink set, the same encoders run but their packets go to the sink and
 * no file or header is made. With copied streams set, there are no encoders and writePacket()
 * feeds the muxer. finish() flushes what is open, and for a file also writes the trailer, closes
 * and commits it.
 */
#include "convert/OutputWriter.h"

#include "common/AvError.h"
#include "common/CNumericLocale.h"
#include "convert/EncoderInstructionSet.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>

namespace mvengine {

namespace {

// Names the stream kind for error messages; a context that is not video counts as audio, as this
// writer opens no other encoders.
QString streamName(const AVCodecContext* enc) {
    return enc->codec_type == AVMEDIA_TYPE_VIDEO ? OutputWriter::tr("video", "stream kind")
                                                 : OutputWriter::tr("audio", "stream kind");
}

} // namespace

// Fills a new video context from the plan but leaves it unopened, so open() can still change it
// before avcodec_open2. Calling it again replaces the earlier context, which is how the fallback
// encoder takes over. m_muxer must exist already, as its format flags are read here.
bool OutputWriter::openVideo(const AVCodec* codec, const OutputPlan& plan,
                             const ExtraParams& params, const QString& presetDir, int threads,
                             bool applyParams, QString* error) {
    m_video.reset(avcodec_alloc_context3(codec));
    if (!m_video) {
        *error = OutputWriter::tr("out of memory");
        return false;
    }
    AVCodecContext* enc = m_video.get();
    enc->width = plan.encodedWidth;
    enc->height = plan.encodedHeight;
    enc->pix_fmt = plan.video.pixFmt;
    enc->sample_aspect_ratio = plan.video.sampleAspect;
    enc->chroma_sample_location = plan.chromaLocation;
    enc->color_primaries = plan.video.primaries;
    enc->color_trc = plan.video.transfer;
    enc->colorspace = plan.video.matrix;
    enc->framerate = plan.video.frameRate;
    // One tick per frame: 25/1 fps gives a time base of 1/25, 30000/1001 gives 1001/30000, so
    // frame pts simply count up by one.
    enc->time_base = av_inv_q(plan.video.frameRate);
    enc->thread_count = threads;
    if (plan.videoBitRate > 0)
        enc->bit_rate = plan.videoBitRate;
    // Containers with this flag want the codec headers once in the stream parameters instead of in
    // the packets. The encoder reads the flag when it opens, so it must be set before that.
    if (m_muxer->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ExtraParams::applyPreset(presetDir, params.videoPreset(), enc, m_log);
    // Applied after the preset, and to the first audio context and the muxer as well, which is why
    // openAudio() has to run before this. False is for the fallback encoder: the other two objects
    // have had their parameters by then.
    if (applyParams)
        params.apply(enc, m_audio.empty() ? nullptr : m_audio.front().get(), m_muxer.get(), m_log);
    return true;
}

// Builds one unopened context per sound track, all from the same plan values. They are opened
// later in open(), once the extra parameters have been applied to them.
bool OutputWriter::openAudio(const OutputPlan& plan, const ExtraParams& params,
                             const QString& presetDir, int threads, QString* error) {
    // At least one encoder is made: audioTracks of 0 still gives one, 3 gives three.
    for (int i = 0; i < std::max(1, plan.audioTracks); ++i) {
        AvCodecContextPtr ctx(avcodec_alloc_context3(plan.audioCodec));
        if (!ctx) {
            *error = OutputWriter::tr("out of memory");
            return false;
        }
        AVCodecContext* enc = ctx.get();
        enc->sample_rate = plan.audio.sampleRate;
        enc->sample_fmt = plan.audio.sampleFmt;
        av_channel_layout_from_string(&enc->ch_layout, plan.audio.channelLayout.c_str());
        // Audio times count samples: at 48000 Hz a frame of 1024 samples advances pts by 1024.
        enc->time_base = AVRational{1, plan.audio.sampleRate};
        enc->thread_count = threads;
        if (plan.audioBitRate > 0)
            enc->bit_rate = plan.audioBitRate;
        if (m_muxer->oformat->flags & AVFMT_GLOBALHEADER)
            enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // Every track gets the same preset, so only the first one logs; otherwise each message
        // would appear once per track.
        ExtraParams::applyPreset(
            presetDir, params.audioPreset(), enc, i == 0 ? m_log : [](const QString&) {});
        m_audio.push_back(std::move(ctx));
    }
    return true;
}

// Creates the muxer's streams in a fixed order: picture, sound tracks, subtitles. With a picture
// and two sound tracks, the first subtitle gets stream index 3. m_audioStreams ends up parallel to
// m_audio, which writeAudio() and finish() rely on when they use one index for both.
bool OutputWriter::addStreams(const KeptContent& kept, QString* error) {
    AVFormatContext* raw = m_muxer.get();
    std::vector<AVCodecContext*> encoders;
    if (m_video)
        encoders.push_back(m_video.get());
    for (AvCodecContextPtr& enc : m_audio)
        encoders.push_back(enc.get());
    for (AVCodecContext* enc : encoders) {
        AVStream* st = avformat_new_stream(raw, nullptr);
        if (!st) {
            *error = OutputWriter::tr("out of memory");
            return false;
        }
        // Needs the encoders opened already, since codec headers (extradata) are produced by
        // avcodec_open2 and are copied into the stream here.
        const int ret = avcodec_parameters_from_context(st->codecpar, enc);
        if (ret < 0) {
            *error = OutputWriter::tr("the %1 stream cannot be set up: %2")
                         .arg(streamName(enc), avErrorText(ret));
            return false;
        }
        // Only a wish: avformat_write_header may pick another time base, so packets are rescaled
        // to st->time_base when they are written, not to this value.
        st->time_base = enc->time_base;
        if (enc == m_video.get()) {
            st->sample_aspect_ratio = enc->sample_aspect_ratio;
            st->avg_frame_rate = enc->framerate;
            if (kept.videoTags)
                av_dict_copy(&st->metadata, kept.videoTags, 0);
            m_videoStream = st;
        } else {
            // The number of audio streams added so far is the index of this track: 0 for the first
            // one. audioTags may be shorter than the list of tracks; the tracks beyond it get no
            // tags.
            const size_t track = m_audioStreams.size();
            if (track < kept.audioTags.size() && kept.audioTags[track])
                av_dict_copy(&st->metadata, kept.audioTags[track], 0);
            // The chosen sound track is the one players start with.
            st->disposition = track == 0 && m_audio.size() > 1 ? AV_DISPOSITION_DEFAULT : 0;
            m_audioStreams.push_back(st);
        }
    }
    for (const KeptContent::Subtitle& sub : kept.subtitles) {
        AVStream* st = avformat_new_stream(raw, nullptr);
        if (!st || avcodec_parameters_copy(st->codecpar, sub.track->parameters()) < 0) {
            *error = OutputWriter::tr("out of memory");
            return false;
        }
        st->time_base = sub.track->timeBase();
        st->disposition = sub.disposition;
        if (sub.tags)
            av_dict_copy(&st->metadata, sub.tags, 0);
        m_subtitleStreams.push_back(st);
        // Kept apart from the stream's own time base, which the header may change; writeSubtitle()
        // needs the source's one to rescale from.
        m_subtitleTimeBases.push_back(sub.track->timeBase());
    }
    return true;
}

// Follows the same rule as open(): a name given wins and the target's suffix is not looked at;
// only a blank name leads to a guess from the file name.
const AVOutputFormat* OutputWriter::formatFor(const QString& format, const QString& target) {
    const QByteArray name = format.trimmed().toLatin1();
    const QByteArray file = target.toUtf8();
    return name.isEmpty() ? av_guess_format(nullptr, file.constData(), nullptr)
                          : av_guess_format(name.constData(), nullptr, nullptr);
}

// Each failure sets error and returns false, leaving what was built so far to abandon() or the
// destructor. The sink or the copied streams have to be set before the call, as they decide which
// of the steps below run.
bool OutputWriter::open(const QString& target, bool replaceExisting, const QString& format,
                        const OutputPlan& plan, const ExtraParams& params, const QString& presetDir,
                        int threads, const std::atomic<bool>* stop, const Log& log, QString* error,
                        const KeptContent& kept) {
    // Encoder and muxer options are parsed with '.' as the decimal point.
    const CNumericLocale numbers;
    m_log = log;
    // One packet is reused by every encode() call, so it is allocated once here.
    m_packet = makePacket();
    if (!m_packet) {
        *error = OutputWriter::tr("out of memory");
        return false;
    }
    const QByteArray formatName = format.trimmed().toLatin1();
    const QByteArray targetName = target.toUtf8();
    AVFormatContext* raw = nullptr;
    int ret = avformat_alloc_output_context2(
        &raw, nullptr, formatName.isEmpty() ? nullptr : formatName.constData(),
        targetName.constData());
    if (ret < 0 || !raw) {
        *error = formatName.isEmpty()
                     ? OutputWriter::tr("no output format is known for \"%1\"").arg(target)
                     : OutputWriter::tr("the output format \"%1\" is not available")
                           .arg(QString::fromLatin1(formatName));
        return false;
    }
    m_muxer.reset(raw);
    // Such formats do their own output and ignore the AVIO context that openFile() opens. They are
    // refused before m_file.create(), so no temporary file is made for them.
    if (raw->oformat->flags & AVFMT_NOFILE) {
        *error = OutputWriter::tr("the output format \"%1\" does not write a single file")
                     .arg(QString::fromLatin1(raw->oformat->name));
        return false;
    }
    if (!m_sink) {
        if (!m_file.create(target, replaceExisting, error))
            return false;
        // The muxer was created with the target's name, but the data goes to the temporary file.
        // Muxers that reopen their own output, such as mov with faststart, go by this url. The
        // context frees it with av_free, hence av_strdup.
        av_freep(&raw->url);
        raw->url = av_strdup(m_file.tempPath().toUtf8().constData());
    }
    if (m_copiedVideo.parameters || m_copiedAudio.parameters) {
        if (!addCopiedStreams(plan, params, kept, error))
            return false;
        return openFile(stop, kept, error);
    }

    // Encoder contexts first, so that the extra parameters find every object they may name.
    if (plan.hasAudio && !openAudio(plan, params, presetDir, threads, error))
        return false;
    AVCodecContext* firstAudio = m_audio.empty() ? nullptr : m_audio.front().get();
    if (plan.hasVideo) {
        if (!openVideo(plan.videoCodec, plan, params, presetDir, threads, true, error))
            return false;
        const AVCodec* codec = plan.videoCodec;
        // Has to come between openVideo() and avcodec_open2, and again for the fallback, because
        // that one is a new context.
        EncoderInstructionSet::limit(m_video.get());
        ret = avcodec_open2(m_video.get(), codec, nullptr);
        // A context whose open failed is not used again: openVideo() builds a fresh one for the
        // software encoder. codec follows along, so that an error further down names the encoder
        // that was really tried last.
        if (ret < 0 && plan.videoFallback) {
            m_log(OutputWriter::tr("The hardware encoder %1 cannot start (%2); encoding with %3")
                      .arg(QString::fromLatin1(plan.videoCodec->name), avErrorText(ret),
                           QString::fromLatin1(plan.videoFallback->name)));
            if (!openVideo(plan.videoFallback, plan, params, presetDir, threads, false, error))
                return false;
            // Only the video encoder is new: give it the parameters meant for it.
            params.apply(m_video.get(), nullptr, nullptr, [](const QString&) {});
            codec = plan.videoFallback;
            EncoderInstructionSet::limit(m_video.get());
            ret = avcodec_open2(m_video.get(), codec, nullptr);
        }
        if (ret < 0) {
            *error =
                OutputWriter::tr("the video encoder %1 refuses the settings (%2x%3, %4 fps): "
                                 "%5")
                    .arg(QString::fromLatin1(codec->name), QString::number(plan.encodedWidth),
                         QString::number(plan.encodedHeight),
                         QString::number(av_q2d(plan.video.frameRate), 'f', 3), avErrorText(ret));
            return false;
        }
    } else {
        // Without a picture, openVideo() does not run, so the first audio context and the muxer
        // get their parameters here instead. Either way they get them once.
        params.apply(nullptr, firstAudio, raw, m_log);
    }
    // Every further sound track is encoded as the first one is.
    for (size_t i = 1; i < m_audio.size(); ++i)
        params.apply(nullptr, m_audio[i].get(), nullptr, [](const QString&) {});
    // The audio encoders open this late because most options only count before avcodec_open2, and
    // the first track's are set together with the video's above.
    for (AvCodecContextPtr& enc : m_audio) {
        ret = avcodec_open2(enc.get(), plan.audioCodec, nullptr);
        if (ret < 0) {
            *error = OutputWriter::tr("the audio encoder %1 refuses the settings (%2 Hz, %3): %4")
                         .arg(QString::fromLatin1(plan.audioCodec->name),
                              QString::number(plan.audio.sampleRate),
                              QString::fromStdString(plan.audio.channelLayout), avErrorText(ret));
            return false;
        }
    }
    if (!addStreams(kept, error))
        return false;
    // With a sink no header is written: m_muxer then serves only as a source of format flags and
    // streams, and its pb stays null.
    return m_sink ? true : openFile(stop, kept, error);
}

// Sets up the muxer for packets encoded elsewhere: at most one picture and one sound stream, the
// picture first. A stream whose parameters are null is left out.
bool OutputWriter::addCopiedStreams(const OutputPlan& plan, const ExtraParams& params,
                                    const KeptContent& kept, QString* error) {
    // The options meant for the encoders find contexts of their codecs here, so that only
    // the muxer's take effect (the encoders were given theirs where they ran).
    AvCodecContextPtr video(plan.hasVideo ? avcodec_alloc_context3(plan.videoCodec) : nullptr);
    AvCodecContextPtr audio(plan.hasAudio ? avcodec_alloc_context3(plan.audioCodec) : nullptr);
    params.apply(video.get(), audio.get(), m_muxer.get(), [](const QString&) {});
    for (const CopiedStream* copied : {&m_copiedVideo, &m_copiedAudio}) {
        if (!copied->parameters)
            continue;
        AVStream* st = avformat_new_stream(m_muxer.get(), nullptr);
        if (!st || avcodec_parameters_copy(st->codecpar, copied->parameters) < 0) {
            *error = OutputWriter::tr("out of memory");
            return false;
        }
        st->codecpar->codec_tag = 0; // the muxer picks the tag its container uses
        st->time_base = copied->timeBase;
        const AVDictionary* tags = nullptr;
        // The address tells which of the two streams this is, since CopiedStream itself does not
        // carry its type.
        if (copied == &m_copiedVideo) {
            st->sample_aspect_ratio = copied->parameters->sample_aspect_ratio;
            st->avg_frame_rate = plan.video.frameRate;
            m_videoStream = st;
            tags = kept.videoTags;
        } else {
            m_audioStreams.push_back(st);
            tags = kept.audioTags.empty() ? nullptr : kept.audioTags.front();
        }
        if (tags)
            av_dict_copy(&st->metadata, tags, 0);
    }
    return true;
}

// Opens the temporary file and writes the header. Tags and chapters have to be on the context
// before avformat_write_header, as many formats store them there.
bool OutputWriter::openFile(const std::atomic<bool>* stop, const KeptContent& kept,
                            QString* error) {
    AVFormatContext* raw = m_muxer.get();
    const QByteArray tempName = m_file.tempPath().toUtf8();
    // The callback refers to this object, so it is a member and outlives the muxer. It goes to
    // avio_open2 for the file itself and to the context for whatever the muxer opens on its own.
    m_interrupt = std::make_unique<AvInterrupt>(std::chrono::milliseconds(0), stop);
    AVIOInterruptCB cb = m_interrupt->callback();
    int ret = avio_open2(&raw->pb, tempName.constData(), AVIO_FLAG_WRITE, &cb, nullptr);
    if (ret < 0) {
        *error =
            OutputWriter::tr("cannot write \"%1\": %2").arg(m_file.tempPath(), avErrorText(ret));
        return false;
    }
    raw->interrupt_callback = cb;
    if (kept.fileTags)
        av_dict_copy(&raw->metadata, kept.fileTags, 0);
    if (!setChapters(raw, kept.chapters)) {
        *error = OutputWriter::tr("out of memory");
        return false;
    }
    ret = avformat_write_header(raw, nullptr);
    if (ret < 0) {
        *error = OutputWriter::tr("the %1 format cannot hold these streams: %2")
                     .arg(QString::fromLatin1(raw->oformat->name), avErrorText(ret));
        return false;
    }
    // From here on the stream time bases are final; writePacket() and finish() check this flag
    // before they touch the muxer.
    m_headerWritten = true;
    return checkIo(error);
}

// 1/25 is only a placeholder for an output without a video encoder, so that callers never divide
// by zero.
AVRational OutputWriter::videoTimeBase() const {
    return m_video ? m_video->time_base : AVRational{1, 25};
}

// Encoders that take any number of samples, such as PCM with its frame_size of 0, are fed 1024 at
// a time. One with a fixed size of 1152 gets 1152.
int OutputWriter::audioFrameSize() const {
    if (m_audio.empty())
        return 0;
    const AVCodecContext* enc = m_audio.front().get();
    if (enc->frame_size <= 0 || (enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
        return 1024;
    return enc->frame_size;
}

// Writes are buffered, so a full disk may show up only in pb->error after a muxer call that
// succeeded. The error stays set, which is why one check after a batch of packets is enough. With
// no file open, as with a sink, this returns true.
bool OutputWriter::checkIo(QString* error) {
    if (m_muxer && m_muxer->pb && m_muxer->pb->error < 0) {
        *error = OutputWriter::tr("writing \"%1\" failed: %2")
                     .arg(m_file.targetPath(), avErrorText(m_muxer->pb->error));
        return false;
    }
    return true;
}

// Sends one frame and drains every packet the encoder has ready. A null frame starts the flush,
// after which the encoder accepts no more frames.
bool OutputWriter::encode(AVCodecContext* enc, AVStream* st, AVFrame* frame, QString* error) {
    int ret = avcodec_send_frame(enc, frame);
    // Flushing an encoder that was flushed before returns AVERROR_EOF, which is not a failure.
    if (ret < 0 && !(ret == AVERROR_EOF && !frame)) {
        *error = OutputWriter::tr("the %1 encoder %2 failed: %3")
                     .arg(streamName(enc), QString::fromLatin1(enc->codec->name), avErrorText(ret));
        return false;
    }
    AVPacket* pkt = m_packet.get();
    // One frame can yield no packet or several. EAGAIN means the encoder wants more input, EOF
    // that a flush has delivered everything.
    while (true) {
        ret = avcodec_receive_packet(enc, pkt);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            break;
        if (ret < 0) {
            *error =
                OutputWriter::tr("the %1 encoder %2 failed: %3")
                    .arg(streamName(enc), QString::fromLatin1(enc->codec->name), avErrorText(ret));
            return false;
        }
        if (m_sink) {
            const bool taken = m_sink(enc->codec_type, pkt, enc->time_base, error);
            // Released whether or not the sink took it, so a sink has to copy or reference the
            // data it wants to keep.
            av_packet_unref(pkt);
            if (!taken)
                return false;
            continue;
        }
        // With an encoder base of 1/25 and a stream base of 1/90000, pts 3 becomes 10800. Without
        // this the file would play at the wrong speed.
        av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
        pkt->stream_index = st->index;
        if (!write(pkt, error))
            return false;
    }
    return checkIo(error);
}

// Any type but video goes to the first sound stream. A packet with no stream to go to, or one that
// comes before the header, is dropped and counts as success; it is released here because write()
// would otherwise have consumed it.
bool OutputWriter::writePacket(AVMediaType type, AVPacket* packet, AVRational timeBase,
                               QString* error) {
    AVStream* st = type == AVMEDIA_TYPE_VIDEO ? m_videoStream
                   : m_audioStreams.empty()   ? nullptr
                                              : m_audioStreams.front();
    if (!st || !m_headerWritten) {
        av_packet_unref(packet);
        return true;
    }
    av_packet_rescale_ts(packet, timeBase, st->time_base);
    packet->stream_index = st->index;
    return write(packet, error) && checkIo(error);
}

// Call it after open(), when the parameters include the codec headers. timeBase is set only on
// success.
bool OutputWriter::encoderParameters(AVMediaType type, AVCodecParameters* out,
                                     AVRational* timeBase) const {
    const AVCodecContext* enc = type == AVMEDIA_TYPE_VIDEO ? m_video.get()
                                : m_audio.empty()          ? nullptr
                                                           : m_audio.front().get();
    if (!enc || avcodec_parameters_from_context(out, enc) < 0)
        return false;
    *timeBase = enc->time_base;
    return true;
}

// The muxer may hold packets back to interleave the streams by dts. It takes over the packet's
// reference even on failure and leaves it blank, so callers can reuse the AVPacket without
// unreferencing it.
bool OutputWriter::write(AVPacket* packet, QString* error) {
    const int ret = av_interleaved_write_frame(m_muxer.get(), packet); // takes the data
    if (ret < 0) {
        *error = OutputWriter::tr("writing \"%1\" failed: %2")
                     .arg(m_file.targetPath(), avErrorText(ret));
        return false;
    }
    return true;
}

// An index without a subtitle stream counts as success and leaves the packet untouched with the
// caller.
bool OutputWriter::writeSubtitle(int index, AVPacket* packet, QString* error) {
    if (index < 0 || index >= static_cast<int>(m_subtitleStreams.size()))
        return true;
    AVStream* st = m_subtitleStreams[static_cast<size_t>(index)];
    av_packet_rescale_ts(packet, m_subtitleTimeBases[static_cast<size_t>(index)], st->time_base);
    packet->stream_index = st->index;
    return write(packet, error) && checkIo(error);
}

bool OutputWriter::writeVideo(AVFrame* frame, QString* error) {
    return m_video ? encode(m_video.get(), m_videoStream, frame, error) : true;
}

// Tracks the output does not have are ignored, so a caller may offer sound to an output without
// any.
bool OutputWriter::writeAudio(AVFrame* frame, QString* error, int track) {
    if (track < 0 || track >= static_cast<int>(m_audio.size()))
        return true;
    const size_t i = static_cast<size_t>(track);
    return encode(m_audio[i].get(), m_audioStreams[i], frame, error);
}

// Can succeed once per file: the muxer is gone afterwards, and a second call reports that the
// output was not started.
bool OutputWriter::finish(QString* error) {
    if (m_sink) {
        if (m_video && !encode(m_video.get(), m_videoStream, nullptr, error))
            return false;
        for (size_t i = 0; i < m_audio.size(); ++i) {
            if (!encode(m_audio[i].get(), m_audioStreams[i], nullptr, error))
                return false;
        }
        return true;
    }
    if (!m_muxer || !m_headerWritten) {
        *error = OutputWriter::tr("the output was not started");
        return false;
    }
    // The encoders still hold delayed frames, and their last packets must reach the muxer before
    // the trailer closes the stream data.
    if (m_video && !encode(m_video.get(), m_videoStream, nullptr, error))
        return false;
    for (size_t i = 0; i < m_audio.size(); ++i) {
        if (!encode(m_audio[i].get(), m_audioStreams[i], nullptr, error))
            return false;
    }
    // Also writes out the packets still held for interleaving, so pb has to be open until this is
    // done.
    int ret = av_write_trailer(m_muxer.get());
    if (ret < 0) {
        *error = OutputWriter::tr("finishing \"%1\" failed: %2")
                     .arg(m_file.targetPath(), avErrorText(ret));
        return false;
    }
    if (!checkIo(error))
        return false;
    // Closing flushes the last buffered bytes and can itself fail. The result is checked before
    // commit(), so an incomplete file does not replace the target.
    ret = avio_closep(&m_muxer->pb);
    if (ret < 0) {
        *error = OutputWriter::tr("closing \"%1\" failed: %2")
                     .arg(m_file.targetPath(), avErrorText(ret));
        return false;
    }
    m_muxer.reset();
    return m_file.commit(error);
}

// Encoders go first, then the muxer, then the file; none of them is flushed, so no trailer is
// written.
void OutputWriter::abandon() {
    m_video.reset();
    m_audio.clear();
    m_muxer.reset(); // closes the file before it is removed
    m_file.discard();
}

} // namespace mvengine
