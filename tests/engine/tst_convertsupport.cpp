/*
 * Builds the records that describe a conversion, runs them through a real converter session and
 * measures the resulting file by decoding it. A test gets its input from inputFor or inputOfProbed
 * and its output from outputFor, hands both to convert, and then passes the output path to
 * inspect, frameAt or audioRms. Those readers share openFile, openDecoder and decodeStream, whose
 * owning pointers release the libav objects on early returns. No state survives a call: a reader
 * opens the file anew, because decodeStream moves the demuxer forward and does not rewind it.
 */
#include "tst_convertsupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cmath>
#include <cstring>
#include <memory>

namespace convtest {

namespace {

// The libav free functions take the address of a pointer and set it to null. In these four
// deleters that is the by-value parameter, so the unique_ptr's own pointer is not written to while
// it is being reset.
struct FormatCloser {
    void operator()(AVFormatContext* ctx) const { avformat_close_input(&ctx); }
};
struct CodecCloser {
    void operator()(AVCodecContext* ctx) const { avcodec_free_context(&ctx); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// Returns null when the file cannot be opened or its streams cannot be analysed.
Format openFile(const QString& path) {
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return nullptr;
    // Ownership starts only here: a failed avformat_open_input has already freed the context
    // itself.
    Format fmt(raw);
    // Reads ahead to fill in stream parameters that the header lacks. The packets read on the way
    // are buffered and come out of av_read_frame again, so frame counts stay complete.
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return nullptr;
    return fmt;
}

// Returns an opened decoder for the stream, or null when there is no decoder for its codec or the
// decoder refuses the parameters.
Codec openDecoder(AVStream* st) {
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        return nullptr;
    Codec ctx(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(ctx.get(), st->codecpar) < 0)
        return nullptr;
    // The codec parameters carry no time base, so the decoder has to be told the unit of the
    // packet timestamps separately.
    ctx->pkt_timebase = st->time_base;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return nullptr;
    return ctx;
}

// Decodes every frame of stream index and calls onFrame; stops when it returns false.
void decodeStream(AVFormatContext* fmt, int index, AVCodecContext* dec,
                  const std::function<bool(AVFrame*)>& onFrame) {
    // One packet and one frame serve the whole stream, hence the unref after each use. onFrame
    // must copy what it wants to keep, because the frame's buffers are released when it returns.
    Packet pkt(av_packet_alloc());
    Frame frame(av_frame_alloc());
    bool go = true;
    // One packet may give no frame or several, so this reads until the decoder wants more input,
    // ends or fails, which are all negative results. Emptying it after each packet also keeps the
    // next send from being refused for a full decoder.
    auto drain = [&] {
        while (go && avcodec_receive_frame(dec, frame.get()) >= 0) {
            go = onFrame(frame.get());
            av_frame_unref(frame.get());
        }
    };
    while (go && av_read_frame(fmt, pkt.get()) >= 0) {
        // A packet the decoder rejects is skipped and reading goes on, so damage shows up as a
        // lower frame count and not as an early end.
        if (pkt->stream_index == index && avcodec_send_packet(dec, pkt.get()) >= 0)
            drain();
        av_packet_unref(pkt.get());
    }
    if (go) {
        // The null packet makes the decoder hand out the frames it still holds for reordering.
        // Without it the last pictures of a stream with B-frames would be missing. It is skipped
        // when onFrame has already asked to stop.
        avcodec_send_packet(dec, nullptr);
        drain();
    }
}

} // namespace

// Opens nothing and relies on info alone. The item path is stored as given, without the "ufile:"
// prefix that inputFor adds, and the crop and trim fields stay zero.
CIInput inputOfProbed(const QString& itemPath, const AVFileMediaInfo& info, int audioStream) {
    CIInput in;
    std::memset(&in, 0, sizeof(in));
    ffSetRecordText(in.path, itemPath.toUtf8());
    in.editFlags = CIEditFlag_Default;
    in.effect.volume = 256;
    in.zoomMode = 1;
    in.watermark.transparency = 50;
    in.mediaInfo = info;
    in.videoStream = info.videoStreamId;
    in.audioStream = audioStream;
    // Stream index 0 is a real stream, so the zero fill cannot stand for "none".
    in.subtitleStream = -1;
    return in;
}

// qFail marks the test as failed but does not leave it. The caller therefore still gets a filled
// record, with no streams and a duration of zero, and carries on.
CIInput inputFor(const QString& path) {
    CIInput in;
    std::memset(&in, 0, sizeof(in));
    ffSetRecordText(in.path, QByteArray("ufile:") + path.toUtf8());
    in.editFlags = CIEditFlag_Default;
    in.effect.volume = 256;
    in.zoomMode = 1;
    in.watermark.transparency = 50;
    // Set before the file is opened, so that the early return and a file lacking one kind of
    // stream both leave -1 behind. Subtitles are not searched for at all.
    in.videoStream = in.audioStream = in.subtitleStream = -1;
    Format fmt = openFile(path);
    if (!fmt) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read %1").arg(path)), __FILE__, __LINE__);
        return in;
    }
    // The container's duration is in microseconds: 10000000 becomes 10.0 s. An unknown duration is
    // a negative value and becomes 0.
    in.mediaInfo.duration = fmt->duration > 0 ? fmt->duration / double(AV_TIME_BASE) : 0.0;
    in.trimLength = in.mediaInfo.duration;
    const int v = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (v >= 0) {
        const AVCodecParameters* par = fmt->streams[v]->codecpar;
        in.videoStream = v;
        in.mediaInfo.hasVideo = 1;
        in.mediaInfo.videoStreamId = v;
        // The displayed size, as the engine's probe reports it.
        int width = par->width;
        int height = par->height;
        if (const uint8_t* m =
                av_stream_get_side_data(fmt->streams[v], AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
            // The angle lies between -180 and 180 degrees. A 1920x1080 stream turned by -90 gives
            // 90 % 180 == 90 and is reported as 1080x1920, while a turn of 180 gives 0 and keeps
            // its size. Rounding absorbs the small error of the matrix's fixed-point numbers.
            const double turn = av_display_rotation_get(reinterpret_cast<const int32_t*>(m));
            if (std::lround(std::fabs(turn)) % 180 == 90)
                std::swap(width, height);
        }
        in.mediaInfo.width = width;
        in.mediaInfo.height = height;
        in.mediaInfo.interlaced =
            par->field_order != AV_FIELD_UNKNOWN && par->field_order != AV_FIELD_PROGRESSIVE;
        in.effect.deinterlace = in.mediaInfo.interlaced;
        // Covers the whole picture as displayed, so it has to come after the swap of width and
        // height.
        in.crop = CICrop{0, 0, width, height};
    }
    const int a = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (a >= 0)
        in.audioStream = a;
    // Counts the entries filled, which are packed without gaps: with video in stream 0 and audio
    // in streams 1 and 2, audio[0].id is 1, audio[1].id is 2 and the count is 2. Audio streams
    // beyond the 64th are left out.
    int audioCount = 0;
    for (unsigned i = 0; i < fmt->nb_streams && audioCount < 64; ++i) {
        const AVCodecParameters* par = fmt->streams[i]->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        AudioStreamInfo& info = in.mediaInfo.audio[audioCount++];
        info.id = static_cast<int32_t>(i);
        info.sampleRate = par->sample_rate;
        info.channels = par->ch_layout.nb_channels;
    }
    in.mediaInfo.audioCount = audioCount;
    return in;
}

COOutput outputFor(const QString& path, const char* format, const char* videoCodec,
                   const char* audioCodec, int width, int height) {
    COOutput out;
    std::memset(&out, 0, sizeof(out));
    ffSetRecordText(out.path, QByteArray("ufile:") + path.toUtf8());
    ffSetRecordText(out.format, QByteArray(format));
    ffSetRecordText(out.videoCodec, QByteArray(videoCodec));
    ffSetRecordText(out.audioCodec, QByteArray(audioCodec));
    out.width = width;
    out.height = height;
    out.frameRate = -1;
    return out;
}

// Turns the asynchronous session into a blocking call. A failed Init, a failed Start and a timeout
// all return with stopped still false and the reason as the last log line, so look at stopped
// before trusting error or canceled.
RunResult convert(const COOutput& output, std::vector<CIInput> inputs,
                  const std::function<void(QFFConverterWrapper&, RunResult&)>& control,
                  int timeoutMs, bool preview, const QString& presetDir) {
    RunResult r;
    QFFConverterWrapper session;
    QThread* const gui = QThread::currentThread();
    // The connections below name no receiver object, so their lambdas run in whatever thread emits
    // the signal. That is what gives this comparison its meaning: with a receiver, Qt would move
    // the call to the receiver's thread first.
    auto onGui = [&r, gui] {
        if (QThread::currentThread() != gui)
            r.allOnGuiThread = false;
    };
    QObject::connect(&session, &QFFConverterWrapper::convertStarted, [&] {
        onGui();
        ++r.started;
    });
    QObject::connect(&session, &QFFConverterWrapper::convertPaused, [&] {
        onGui();
        ++r.paused;
    });
    QObject::connect(&session, &QFFConverterWrapper::progressChanged, [&](int s) {
        onGui();
        r.progress << s;
    });
    QObject::connect(&session, &QFFConverterWrapper::gotOutputPicture, [&] {
        onGui();
        QImage image;
        if (session.retrieveOutputPicture(image) && !image.isNull())
            ++r.pictures;
    });
    QObject::connect(&session, &QFFConverterWrapper::gotOutputLog, [&](const QString& line) {
        onGui();
        r.log << line;
    });
    QObject::connect(&session, &QFFConverterWrapper::outputFileWritten, [&](const QString& path) {
        onGui();
        r.written = path;
    });
    // Has to be listening before Start(), or the stop of a very short conversion could be missed.
    // Its first argument is the error flag, the second the canceled flag.
    QSignalSpy stopped(&session, &QFFConverterWrapper::convertStopped);
    if (!session.Init(presetDir, preview, QSize(160, 120), 0)) {
        r.log << QStringLiteral("Init failed");
        return r;
    }
    if (inputs.size() == 1)
        session.AddTask(&output, inputs.data());
    else
        session.AddMergeTask(&output, static_cast<int>(inputs.size()), inputs.data());
    inputs.clear(); // the session keeps its own copies
    if (!session.Start()) {
        r.log << QStringLiteral("Start failed");
        return r;
    }
    if (control)
        control(session, r);
    // wait() returns true only for a new emission. If the stop already came while control ran an
    // event loop, waiting would use up the whole timeout, hence the look at the list first.
    if (stopped.isEmpty() && !stopped.wait(timeoutMs)) {
        r.log << QStringLiteral("no convertStopped in time");
        return r;
    }
    QCoreApplication::processEvents(); // deliver what was queued before the stop
    r.stopped = true;
    r.error = stopped.first().at(0).toBool();
    r.canceled = stopped.first().at(1).toBool();
    return r;
}

// The stream counts cover the whole file, but the details come from the first video and the first
// audio stream. ok is set at the very end, so a missing decoder leaves it false with the facts
// gathered so far.
MediaFacts inspect(const QString& path) {
    MediaFacts facts;
    Format fmt = openFile(path);
    if (!fmt)
        return facts;
    facts.format = QString::fromLatin1(fmt->iformat->name);
    int v = -1;
    int a = -1;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVCodecParameters* par = fmt->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++facts.videoStreams;
            if (v < 0)
                v = static_cast<int>(i);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++facts.audioStreams;
            if (a < 0)
                a = static_cast<int>(i);
        } else if (par->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            ++facts.subtitleStreams;
        }
    }
    if (v >= 0) {
        AVStream* st = fmt->streams[v];
        facts.videoCodec = QString::fromLatin1(avcodec_get_name(st->codecpar->codec_id));
        facts.width = st->codecpar->width;
        facts.height = st->codecpar->height;
        const AVRational sar = av_guess_sample_aspect_ratio(fmt.get(), st, nullptr);
        // An unknown aspect ratio comes back as 0/1 and is taken as square pixels.
        facts.sar = sar.num > 0 ? av_q2d(sar) : 1.0;
        const AVRational rate = av_guess_frame_rate(fmt.get(), st, nullptr);
        facts.frameRate = rate.num > 0 ? av_q2d(rate) : 0.0;
        Codec dec = openDecoder(st);
        if (!dec)
            return facts;
        decodeStream(fmt.get(), v, dec.get(), [&](AVFrame*) {
            ++facts.videoFrames;
            return true;
        });
        // Based on frames really decoded, not on what the container claims: 250 frames at 25 per
        // second give 10.0 s.
        facts.videoDuration = facts.frameRate > 0 ? facts.videoFrames / facts.frameRate : 0.0;
    }
    if (a >= 0) {
        // Counting the video frames has read the first context to its end, so the audio needs a
        // fresh one.
        Format again = openFile(path);
        AVStream* st = again->streams[a];
        facts.audioCodec = QString::fromLatin1(avcodec_get_name(st->codecpar->codec_id));
        facts.sampleRate = st->codecpar->sample_rate;
        facts.channels = st->codecpar->ch_layout.nb_channels;
        Codec dec = openDecoder(st);
        if (!dec)
            return facts;
        int64_t samples = 0;
        decodeStream(again.get(), a, dec.get(), [&](AVFrame* f) {
            samples += f->nb_samples;
            return true;
        });
        // nb_samples counts per channel, so there is no division by channels: 441000 samples at
        // 44100 Hz are 10.0 s, mono or stereo.
        facts.audioDuration = facts.sampleRate > 0 ? double(samples) / facts.sampleRate : 0.0;
    }
    facts.ok = true;
    return facts;
}

// Decodes from the beginning instead of seeking, which is slower but does not depend on keyframes
// or an index. Returns a null image when the stream ends before seconds.
QImage frameAt(const QString& path, double seconds) {
    Format fmt = openFile(path);
    if (!fmt)
        return QImage();
    const int v = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (v < 0)
        return QImage();
    AVStream* st = fmt->streams[v];
    Codec dec = openDecoder(st);
    if (!dec)
        return QImage();
    QImage image;
    const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    decodeStream(fmt.get(), v, dec.get(), [&](AVFrame* f) {
        const double t = (f->best_effort_timestamp - start) * av_q2d(st->time_base);
        // The millisecond of slack covers rounded timestamps. At 30 frames a second a container
        // with millisecond ticks stores frame 1 as 0.033, slightly before 1/30. Without the slack
        // a request for 1/30 would return frame 2.
        if (t + 1e-3 < seconds)
            return true;
        // Source and target have the same size, so this converts the pixel format and does no
        // scaling of the picture.
        SwsContext* sws =
            sws_getContext(f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                           AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
        image = QImage(f->width, f->height, QImage::Format_RGB32);
        uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
        int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
        sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
        sws_freeContext(sws);
        return false;
    });
    return image;
}

// Returns -1.0 when there is nothing to measure, which keeps a failure apart from silence, whose
// value is 0.0.
double audioRms(const QString& path) {
    Format fmt = openFile(path);
    if (!fmt)
        return -1.0;
    const int a = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (a < 0)
        return -1.0;
    Codec dec = openDecoder(fmt->streams[a]);
    if (!dec)
        return -1.0;
    double sum = 0.0;
    int64_t count = 0;
    decodeStream(fmt.get(), a, dec.get(), [&](AVFrame* f) {
        // A new resampler per frame follows that frame's own layout and format. Input and output
        // rates are equal, so no samples are held back when it is freed.
        SwrContext* swr = nullptr;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, f->sample_rate, &f->ch_layout,
                            AVSampleFormat(f->format), f->sample_rate, 0, nullptr);
        // Take the first channel only, whatever the layout.
        double matrix[64] = {0};
        // One output row with a weight of 1 for channel 0 and 0 for the others. The default mono
        // mix would blend the channels, so a silent right channel would lower the result. The
        // matrix has to be set before swr_init().
        matrix[0] = 1.0;
        swr_set_matrix(swr, matrix, f->ch_layout.nb_channels);
        swr_init(swr);
        std::vector<float> out(static_cast<size_t>(f->nb_samples) + 64);
        uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.data())};
        const int n = swr_convert(swr, dst, f->nb_samples + 64,
                                  const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        // A failed conversion gives a negative n, and the frame then adds nothing.
        for (int i = 0; i < n; ++i) {
            sum += double(out[size_t(i)]) * out[size_t(i)];
            ++count;
        }
        swr_free(&swr);
        return true;
    });
    return count > 0 ? std::sqrt(sum / count) : -1.0;
}

// The rectangle is clipped to the picture first. When nothing is left the result is an invalid
// QColor, which also keeps n from being zero in the division.
QColor meanColor(const QImage& image, const QRect& rect) {
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty())
        return QColor();
    qint64 red = 0, green = 0, blue = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
            ++n;
        }
    }
    return QColor(int(red / n), int(green / n), int(blue / n));
}

// Channels are judged one by one, not summed: with a tolerance of 40, (100, 100, 100) and (130,
// 60, 140) are near, but a blue of 141 is not. An invalid colour compares as black.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Gives the raw 32-byte digest, not hex text. Two unreadable files have equal, empty hashes, so a
// comparison should also check that the hash is not empty.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace convtest
