#include "convert/OutputWriter.h"

#include "common/AvError.h"
#include "common/CNumericLocale.h"
#include "convert/EncoderInstructionSet.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace mvengine {

namespace {

QString streamName(const AVCodecContext* enc) {
    return enc->codec_type == AVMEDIA_TYPE_VIDEO ? OutputWriter::tr("video", "stream kind")
                                                 : OutputWriter::tr("audio", "stream kind");
}

} // namespace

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
    enc->framerate = plan.video.frameRate;
    enc->time_base = av_inv_q(plan.video.frameRate);
    enc->thread_count = threads;
    if (plan.videoBitRate > 0)
        enc->bit_rate = plan.videoBitRate;
    if (m_muxer->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ExtraParams::applyPreset(presetDir, params.videoPreset(), enc, m_log);
    if (applyParams)
        params.apply(enc, m_audio.get(), m_muxer.get(), m_log);
    return true;
}

bool OutputWriter::open(const QString& target, bool replaceExisting, const QString& format,
                        const OutputPlan& plan, const ExtraParams& params, const QString& presetDir,
                        int threads, const std::atomic<bool>* stop, const Log& log,
                        QString* error) {
    // Encoder and muxer options are parsed with '.' as the decimal point.
    const CNumericLocale numbers;
    m_log = log;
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
    if (raw->oformat->flags & AVFMT_NOFILE) {
        *error = OutputWriter::tr("the output format \"%1\" does not write a single file")
                     .arg(QString::fromLatin1(raw->oformat->name));
        return false;
    }
    if (!m_file.create(target, replaceExisting, error))
        return false;
    const QByteArray tempName = m_file.tempPath().toUtf8();
    av_freep(&raw->url);
    raw->url = av_strdup(tempName.constData());

    // Encoder contexts first, so that the extra parameters find every object they may name.
    if (plan.hasAudio) {
        m_audio.reset(avcodec_alloc_context3(plan.audioCodec));
        if (!m_audio) {
            *error = OutputWriter::tr("out of memory");
            return false;
        }
        AVCodecContext* enc = m_audio.get();
        enc->sample_rate = plan.audio.sampleRate;
        enc->sample_fmt = plan.audio.sampleFmt;
        av_channel_layout_from_string(&enc->ch_layout, plan.audio.channelLayout.c_str());
        enc->time_base = AVRational{1, plan.audio.sampleRate};
        enc->thread_count = threads;
        if (plan.audioBitRate > 0)
            enc->bit_rate = plan.audioBitRate;
        if (raw->oformat->flags & AVFMT_GLOBALHEADER)
            enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ExtraParams::applyPreset(presetDir, params.audioPreset(), enc, m_log);
    }
    if (plan.hasVideo) {
        if (!openVideo(plan.videoCodec, plan, params, presetDir, threads, true, error))
            return false;
        const AVCodec* codec = plan.videoCodec;
        EncoderInstructionSet::limit(m_video.get());
        ret = avcodec_open2(m_video.get(), codec, nullptr);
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
        params.apply(nullptr, m_audio.get(), raw, m_log);
    }
    if (m_audio) {
        ret = avcodec_open2(m_audio.get(), plan.audioCodec, nullptr);
        if (ret < 0) {
            *error = OutputWriter::tr("the audio encoder %1 refuses the settings (%2 Hz, %3): %4")
                         .arg(QString::fromLatin1(plan.audioCodec->name),
                              QString::number(plan.audio.sampleRate),
                              QString::fromStdString(plan.audio.channelLayout), avErrorText(ret));
            return false;
        }
    }

    for (AVCodecContext* enc : {m_video.get(), m_audio.get()}) {
        if (!enc)
            continue;
        AVStream* st = avformat_new_stream(raw, nullptr);
        if (!st) {
            *error = OutputWriter::tr("out of memory");
            return false;
        }
        ret = avcodec_parameters_from_context(st->codecpar, enc);
        if (ret < 0) {
            *error = OutputWriter::tr("the %1 stream cannot be set up: %2")
                         .arg(streamName(enc), avErrorText(ret));
            return false;
        }
        st->time_base = enc->time_base;
        if (enc == m_video.get()) {
            st->sample_aspect_ratio = enc->sample_aspect_ratio;
            st->avg_frame_rate = enc->framerate;
            m_videoStream = st;
        } else {
            m_audioStream = st;
        }
    }

    m_interrupt = std::make_unique<AvInterrupt>(std::chrono::milliseconds(0), stop);
    AVIOInterruptCB cb = m_interrupt->callback();
    ret = avio_open2(&raw->pb, tempName.constData(), AVIO_FLAG_WRITE, &cb, nullptr);
    if (ret < 0) {
        *error =
            OutputWriter::tr("cannot write \"%1\": %2").arg(m_file.tempPath(), avErrorText(ret));
        return false;
    }
    raw->interrupt_callback = cb;
    ret = avformat_write_header(raw, nullptr);
    if (ret < 0) {
        *error = OutputWriter::tr("the %1 format cannot hold these streams: %2")
                     .arg(QString::fromLatin1(raw->oformat->name), avErrorText(ret));
        return false;
    }
    m_headerWritten = true;
    return checkIo(error);
}

AVRational OutputWriter::videoTimeBase() const {
    return m_video ? m_video->time_base : AVRational{1, 25};
}

int OutputWriter::audioFrameSize() const {
    if (!m_audio)
        return 0;
    if (m_audio->frame_size <= 0 ||
        (m_audio->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
        return 1024;
    return m_audio->frame_size;
}

bool OutputWriter::checkIo(QString* error) {
    if (m_muxer && m_muxer->pb && m_muxer->pb->error < 0) {
        *error = OutputWriter::tr("writing \"%1\" failed: %2")
                     .arg(m_file.targetPath(), avErrorText(m_muxer->pb->error));
        return false;
    }
    return true;
}

bool OutputWriter::encode(AVCodecContext* enc, AVStream* st, AVFrame* frame, QString* error) {
    int ret = avcodec_send_frame(enc, frame);
    if (ret < 0 && !(ret == AVERROR_EOF && !frame)) {
        *error = OutputWriter::tr("the %1 encoder %2 failed: %3")
                     .arg(streamName(enc), QString::fromLatin1(enc->codec->name), avErrorText(ret));
        return false;
    }
    AVPacket* pkt = m_packet.get();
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
        av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
        pkt->stream_index = st->index;
        ret = av_interleaved_write_frame(m_muxer.get(), pkt); // takes the packet's data
        if (ret < 0) {
            *error = OutputWriter::tr("writing \"%1\" failed: %2")
                         .arg(m_file.targetPath(), avErrorText(ret));
            return false;
        }
    }
    return checkIo(error);
}

bool OutputWriter::writeVideo(AVFrame* frame, QString* error) {
    return m_video ? encode(m_video.get(), m_videoStream, frame, error) : true;
}

bool OutputWriter::writeAudio(AVFrame* frame, QString* error) {
    return m_audio ? encode(m_audio.get(), m_audioStream, frame, error) : true;
}

bool OutputWriter::finish(QString* error) {
    if (!m_muxer || !m_headerWritten) {
        *error = OutputWriter::tr("the output was not started");
        return false;
    }
    if (m_video && !encode(m_video.get(), m_videoStream, nullptr, error))
        return false;
    if (m_audio && !encode(m_audio.get(), m_audioStream, nullptr, error))
        return false;
    int ret = av_write_trailer(m_muxer.get());
    if (ret < 0) {
        *error = OutputWriter::tr("finishing \"%1\" failed: %2")
                     .arg(m_file.targetPath(), avErrorText(ret));
        return false;
    }
    if (!checkIo(error))
        return false;
    ret = avio_closep(&m_muxer->pb);
    if (ret < 0) {
        *error = OutputWriter::tr("closing \"%1\" failed: %2")
                     .arg(m_file.targetPath(), avErrorText(ret));
        return false;
    }
    m_muxer.reset();
    return m_file.commit(error);
}

void OutputWriter::abandon() {
    m_video.reset();
    m_audio.reset();
    m_muxer.reset(); // closes the file before it is removed
    m_file.discard();
}

} // namespace mvengine
