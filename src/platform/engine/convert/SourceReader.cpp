/*
 * Opens a conversion source and turns its packets into decoded pictures and sound whose timestamps
 * count from the start of the file. open() fills m_demuxers, with the main file at index 0 and an
 * extra audio file at index 1, and attaches a decoder to each chosen stream. Each stepTracks()
 * call then reads one packet from the file that lags behind and routes it to the subtitle burner,
 * the packet handler or a decoder, whose frames receive() passes to the caller's handler. One
 * packet and one frame object are shared by all reads and decodes. seek() is for a source not yet
 * read to its end, while restart() also revives a finished one.
 */
#include "convert/SourceReader.h"

#include "MvItemPath.h"
#include "common/AvError.h"
#include "common/InputOpener.h"
#include "common/StreamGeometry.h"
#include "convert/BitmapSubtitleBurner.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace mvengine {

namespace {

// Covers opening only; openDemuxer() gives the same interrupt the longer read limit once the file
// is open.
constexpr std::chrono::milliseconds kOpenTimeout{15000};
// Counts per read or seek, not for the whole run, as the interrupt is restarted before each of
// them.
constexpr std::chrono::milliseconds kReadTimeout{30000};
// How far (seconds) a picture subtitle's packet may lie behind the pictures it is shown on
// in the file: the pictures are held back that long, so that it is decoded in time.
constexpr double kSubtitleLead = 1.0;

// Cover art is stored as a video stream too, marked as an attached picture; it must not be taken
// for the film.
bool isPlainVideo(const AVStream* st) {
    return st && st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
           !(st->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// Replaces a layout without a standard channel order by the default one for its channel count: 6
// channels become 5.1, and a count of 0 is taken as stereo. The count is read before the uninit,
// which clears it along with any channel map the layout owns.
void normaliseLayout(AVChannelLayout* layout) {
    if (layout->order == AV_CHANNEL_ORDER_UNSPEC || layout->order == AV_CHANNEL_ORDER_CUSTOM) {
        const int channels = layout->nb_channels > 0 ? layout->nb_channels : 2;
        av_channel_layout_uninit(layout);
        av_channel_layout_default(layout, channels);
    }
}

// Cuts the first count samples off an audio frame. False when memory runs out.
bool dropLeadingSamples(AVFrame* frame, int count) {
    // The kept samples go into a new buffer. Format, rate, layout and sample count must be set
    // before av_frame_get_buffer(), which sizes the buffer from them. count has to be below
    // nb_samples; receive() discards frames that are overlapped entirely before it gets here.
    AvFramePtr rest = makeFrame();
    if (!rest)
        return false;
    rest->format = frame->format;
    rest->sample_rate = frame->sample_rate;
    rest->nb_samples = frame->nb_samples - count;
    if (av_channel_layout_copy(&rest->ch_layout, &frame->ch_layout) < 0 ||
        av_frame_get_buffer(rest.get(), 0) < 0 || av_frame_copy_props(rest.get(), frame) < 0)
        return false;
    // Reads from offset count and writes from offset 0: with 1024 samples and a count of 300,
    // samples 300 to 1023 become the 724 of the new frame.
    av_samples_copy(rest->extended_data, frame->extended_data, 0, count, rest->nb_samples,
                    frame->ch_layout.nb_channels, static_cast<AVSampleFormat>(frame->format));
    // av_frame_move_ref() overwrites its destination without releasing it, so the old buffer has
    // to be let go first.
    av_frame_unref(frame);
    av_frame_move_ref(frame, rest.get());
    return true;
}

} // namespace

SourceReader::SourceReader()
    : m_packet(makePacket())
    , m_frame(makeFrame()) {}

SourceReader::~SourceReader() = default;

// Adds to m_demuxers only on success, so an index there always belongs to an open file. The order
// of calls fixes the indices: open() calls this for the main file first, then for an extra audio
// file.
bool SourceReader::openDemuxer(const QString& itemPath, const std::atomic<bool>* stop,
                               QString* error) {
    Demuxer d;
    d.file = InputOpener::localFilePath(itemPath);
    d.path = d.file.isEmpty() ? itemPath : d.file;
    // Only a local file can be checked beforehand, which gives a plainer message than the
    // demuxer's. Its size is kept so that fileIntact() can later tell a true end from a file cut
    // short.
    if (!d.file.isEmpty()) {
        const QFileInfo info(d.file);
        if (!info.isFile()) {
            *error = SourceReader::tr("the file \"%1\" does not exist").arg(d.path);
            return false;
        }
        if (!info.isReadable()) {
            *error = SourceReader::tr("the file \"%1\" cannot be read").arg(d.path);
            return false;
        }
        d.sizeAtOpen = info.size();
    }
    // Held by pointer, so the interrupt keeps its address when d is moved into m_demuxers below.
    d.interrupt = std::make_unique<AvInterrupt>(kOpenTimeout, stop);
    QString why;
    if (!InputOpener::open(itemPath, *d.interrupt, d.ctx, &why)) {
        *error = SourceReader::tr("\"%1\" cannot be read: %2").arg(d.path, why);
        return false;
    }
    d.interrupt->setTimeout(kReadTimeout);
    AVFormatContext* fmt = d.ctx.get();
    // All streams start switched off, so that the demuxer drops packets nobody asked for.
    // openDecoder() and openMoreStreams() switch on the ones they need.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        fmt->streams[i]->discard = AVDISCARD_ALL;
    m_demuxers.push_back(std::move(d));
    return true;
}

// dec is filled in only after the last step that can fail. On failure it stays as it was and the
// stream stays switched off, which lets openMoreStreams() skip a track and go on.
bool SourceReader::openDecoder(Decoder& dec, int demuxer, int streamIndex, QString* error) {
    AVFormatContext* fmt = m_demuxers[static_cast<size_t>(demuxer)].ctx.get();
    AVStream* st = fmt->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    const QString& path = m_demuxers[static_cast<size_t>(demuxer)].path;
    if (!codec) {
        *error = SourceReader::tr("no decoder for the %1 stream of \"%2\" (%3)")
                     .arg(st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? "video" : "audio", path,
                          QString::fromUtf8(avcodec_get_name(st->codecpar->codec_id)));
        return false;
    }
    AvCodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx) {
        *error = SourceReader::tr("out of memory");
        return false;
    }
    int ret = avcodec_parameters_to_context(ctx.get(), st->codecpar);
    if (ret >= 0) {
        // Tells the decoder the unit of the packet timestamps it will be given.
        ctx->pkt_timebase = st->time_base;
        if (codec->type == AVMEDIA_TYPE_VIDEO) {
            // Frame threading holds back some pictures inside the decoder; endOfFile() fetches
            // them by sending a null packet.
            ctx->thread_count = m_decoderThreads;
            ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        }
        ret = avcodec_open2(ctx.get(), codec, nullptr);
    }
    if (ret < 0) {
        *error = SourceReader::tr("the decoder %1 for \"%2\" cannot start: %3")
                     .arg(QString::fromUtf8(codec->name), path, avErrorText(ret));
        return false;
    }
    if (codec->type == AVMEDIA_TYPE_AUDIO)
        normaliseLayout(&ctx->ch_layout);
    // A DVD title's sound stream may be one its IFO declares past the probe, whose packets
    // the demuxer does not split into frames: it is split here (packets already split pass
    // through unchanged).
    if (codec->type == AVMEDIA_TYPE_AUDIO && path.startsWith(MvItemPath::dvdPrefix()))
        dec.parser.reset(av_parser_init(codec->id));
    // Only now that the decoder runs are the stream's packets worth reading.
    st->discard = AVDISCARD_DEFAULT;
    dec.ctx = std::move(ctx);
    dec.stream = st;
    dec.demuxer = demuxer;
    // The zero point for this stream's times is the start of the file, not of the stream, so sound
    // that begins later than the picture keeps its delay. A start_time of 1400000 microseconds is
    // 126000 in a time base of 1/90000.
    dec.origin = fmt->start_time != AV_NOPTS_VALUE
                     ? av_rescale_q(fmt->start_time, AV_TIME_BASE_Q, st->time_base)
                     : 0;
    return true;
}

// A negative stream number means that kind is not wanted. A video or main-file audio number that
// names no fitting stream is replaced by the best one, or by none, with a log line; a chosen
// stream whose decoder cannot start makes open() fail.
bool SourceReader::open(const CIInput& input, const std::atomic<bool>* stop, const Log& log,
                        QString* error) {
    m_log = log;
    const QString itemPath = QString::fromUtf8(ffRecordText(input.path));
    if (!openDemuxer(itemPath, stop, error))
        return false;
    m_path = m_demuxers[0].path;
    AVFormatContext* fmt = m_demuxers[0].ctx.get();
    const int streams = static_cast<int>(fmt->nb_streams);

    if (input.videoStream >= 0) {
        int index = input.videoStream;
        if (index >= streams || !isPlainVideo(fmt->streams[index])) {
            // The best stream can itself be cover art, hence the second check. A negative index
            // then means converting without picture.
            index = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
            if (index >= 0 && !isPlainVideo(fmt->streams[index]))
                index = -1;
            log(SourceReader::tr("Video stream %1 of \"%2\" is not a video stream; %3")
                    .arg(input.videoStream)
                    .arg(m_path, index >= 0 ? SourceReader::tr("using stream %1").arg(index)
                                            : SourceReader::tr("converting without picture")));
        }
        if (index >= 0 && !openDecoder(m_video, 0, index, error))
            return false;
    }

    if (input.hasExtraAudio) {
        const int count = std::clamp(input.extraAudioCount, 0, 8);
        if (count > 0) {
            // With extra audio, audioStream picks an entry of the list and is not a stream number.
            // Of 2 entries, 1 picks the second, while 5 or a negative value falls back to the
            // first.
            const int entry =
                (input.audioStream >= 0 && input.audioStream < count) ? input.audioStream : 0;
            const ExtraAudioInput& extra = input.extraAudio[entry];
            if (!openDemuxer(QString::fromUtf8(ffRecordText(extra.path)), stop, error))
                return false;
            const QString& path = m_demuxers[1].path;
            AVFormatContext* afmt = m_demuxers[1].ctx.get();
            // The recorded stream id is used as an index only if it fits the file as it is now;
            // otherwise the best audio stream is taken.
            int index = extra.info.audioCount > 0 ? extra.info.audio[0].id : -1;
            if (index < 0 || index >= static_cast<int>(afmt->nb_streams) ||
                afmt->streams[index]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
                index = av_find_best_stream(afmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
            // Unlike a main file without sound, which is only logged, an extra file named for its
            // sound must have some.
            if (index < 0) {
                *error = SourceReader::tr("the extra audio file \"%1\" has no sound").arg(path);
                return false;
            }
            if (!openDecoder(m_audio, 1, index, error))
                return false;
        } else {
            log(SourceReader::tr("The source \"%1\" names no extra audio file; converting "
                                 "without sound")
                    .arg(m_path));
        }
    } else if (input.audioStream >= 0) {
        int index = input.audioStream;
        if (index >= streams || fmt->streams[index]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) {
            index = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
            log(SourceReader::tr("Audio stream %1 of \"%2\" is not an audio stream; %3")
                    .arg(input.audioStream)
                    .arg(m_path, index >= 0 ? SourceReader::tr("using stream %1").arg(index)
                                            : SourceReader::tr("converting without sound")));
        }
        if (index >= 0 && !openDecoder(m_audio, 0, index, error))
            return false;
    }

    if (input.subtitleStream >= 0) {
        const int index = input.subtitleStream;
        if (index < streams && fmt->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            // The subtitle's place among the subtitle streams alone: with video 0, audio 1 and
            // subtitles 2 and 3, index 3 gives ordinal 1.
            int ordinal = 0;
            for (int i = 0; i < index; ++i) {
                if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
                    ++ordinal;
            }
            const AVCodecDescriptor* desc =
                avcodec_descriptor_get(fmt->streams[index]->codecpar->codec_id);
            // Text subtitles are only noted here by file and ordinal. Picture subtitles are
            // decoded during reading by the burner, which also delays the pictures they are drawn
            // on.
            if (desc && (desc->props & AV_CODEC_PROP_TEXT_SUB)) {
                m_subtitles.file = m_path.toStdString();
                m_subtitles.index = ordinal;
            } else if (!openBurner(fmt->streams[index])) {
                log(SourceReader::tr("Subtitle stream %1 of \"%2\" holds pictures, which cannot "
                                     "be burned in; it is left out")
                        .arg(index)
                        .arg(m_path));
            }
        } else {
            log(SourceReader::tr("Subtitle stream %1 of \"%2\" does not exist; no subtitles are "
                                 "burned in")
                    .arg(index)
                    .arg(m_path));
        }
    }

    // Streams left out above may leave nothing to convert, even though the file itself opened.
    if (!hasVideo() && !hasAudio()) {
        *error = SourceReader::tr("\"%1\" has no picture or sound to convert").arg(m_path);
        return false;
    }
    openMoreStreams(input, error);
    return true;
}

// Adds the further sound tracks and the subtitle streams to be passed on undecoded. It runs after
// the main sound is open, because that stream is track 0 already and has to be skipped here. A
// track whose decoder fails is logged and left out, and the source stays usable.
void SourceReader::openMoreStreams(const CIInput& input, QString* error) {
    AVFormatContext* fmt = m_demuxers[0].ctx.get();
    // Further sound tracks come from the main file only: a source whose sound is an extra
    // file has the one track it names.
    if (m_keep.allAudio && !input.hasExtraAudio && m_audio.ctx) {
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            AVStream* st = fmt->streams[i];
            if (st->codecpar->codec_type != AVMEDIA_TYPE_AUDIO || st == m_audio.stream)
                continue;
            Decoder dec;
            // Kept apart from error, since a track that is left out does not make open() fail.
            QString why;
            if (openDecoder(dec, 0, static_cast<int>(i), &why))
                m_moreAudio.push_back(std::move(dec));
            else if (m_log)
                m_log(SourceReader::tr("Sound track %1 of \"%2\" is left out: %3")
                          .arg(i)
                          .arg(m_path, why));
        }
    }
    if (m_keep.subtitles != Keep::Subtitles::None) {
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            AVStream* st = fmt->streams[i];
            if (st->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE)
                continue;
            if (m_keep.subtitles == Keep::Subtitles::One && st->index != m_keep.subtitleId)
                continue;
            // The position in m_subtitleStreams, in file order, is the number the packet handler
            // gets with each packet.
            st->discard = AVDISCARD_DEFAULT;
            m_subtitleStreams.push_back(st);
        }
    }
    Q_UNUSED(error);
}

// Track 0 is m_audio and track n is m_moreAudio[n - 1]. Further tracks are opened only beside a
// main one, so without m_audio the count is 0.
int SourceReader::audioTrackCount() const {
    return m_audio.ctx ? 1 + static_cast<int>(m_moreAudio.size()) : 0;
}

// Gives null for a track number out of range.
const AVStream* SourceReader::audioStream(int track) const {
    if (track == 0)
        return m_audio.stream;
    if (track > 0 && track <= static_cast<int>(m_moreAudio.size()))
        return m_moreAudio[static_cast<size_t>(track - 1)].stream;
    return nullptr;
}

const AVFormatContext* SourceReader::mainFormat() const {
    return m_demuxers.empty() ? nullptr : m_demuxers[0].ctx.get();
}

// In units of AV_TIME_BASE (microseconds), and 0 when the file states no start; callers rescale it
// to the time base of their stream.
int64_t SourceReader::mainStartTime() const {
    const AVFormatContext* fmt = mainFormat();
    return fmt && fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0;
}

// Includes decoders that were never opened, so callers test ctx. The pointers lead into the
// members and into m_moreAudio, and would dangle if that vector grew; it grows only in
// openMoreStreams().
std::vector<SourceReader::Decoder*> SourceReader::decoders() {
    std::vector<Decoder*> all{&m_video, &m_audio};
    for (Decoder& dec : m_moreAudio)
        all.push_back(&dec);
    return all;
}

std::vector<const SourceReader::Decoder*> SourceReader::decoders() const {
    std::vector<const Decoder*> all{&m_video, &m_audio};
    for (const Decoder& dec : m_moreAudio)
        all.push_back(&dec);
    return all;
}

// Found by address. The result is 0 for the main sound and for the video alike, so it means
// something only together with the kind.
int SourceReader::trackOf(const Decoder* dec) const {
    for (size_t i = 0; i < m_moreAudio.size(); ++i) {
        if (dec == &m_moreAudio[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Gives a default format when there is no video decoder.
VideoSourceFormat SourceReader::videoFormat() const {
    VideoSourceFormat f;
    if (!m_video.ctx)
        return f;
    f.width = m_video.ctx->width;
    f.height = m_video.ctx->height;
    f.pixFmt = m_video.ctx->pix_fmt;
    f.timeBase = m_video.stream->time_base;
    // The decoder's aspect ratio goes before the container's, and square pixels are assumed when
    // neither is usable.
    f.sampleAspect = m_video.ctx->sample_aspect_ratio.num > 0 ? m_video.ctx->sample_aspect_ratio
                                                              : m_video.stream->sample_aspect_ratio;
    if (f.sampleAspect.num <= 0 || f.sampleAspect.den <= 0)
        f.sampleAspect = AVRational{1, 1};
    // Falls back from the average rate to the stream's base rate, then to 25 per second, so that
    // later divisions by the rate never meet a zero.
    f.frameRate = m_video.stream->avg_frame_rate;
    if (f.frameRate.num <= 0 || f.frameRate.den <= 0)
        f.frameRate = m_video.stream->r_frame_rate;
    if (f.frameRate.num <= 0 || f.frameRate.den <= 0)
        f.frameRate = AVRational{25, 1};
    f.rotation = StreamGeometry::of(m_demuxers[0].ctx.get(), m_video.stream).rotation;
    f.primaries = m_video.ctx->color_primaries;
    f.transfer = m_video.ctx->color_trc;
    f.matrix = m_video.ctx->colorspace;
    f.chromaLocation = m_video.ctx->chroma_sample_location;
    return f;
}

AudioSourceFormat SourceReader::audioFormat() const {
    return audioFormat(0);
}

// A track that does not exist or is not open gives a default format. The layout is described as
// text, such as "stereo".
AudioSourceFormat SourceReader::audioFormat(int track) const {
    AudioSourceFormat f;
    const Decoder* dec = track == 0 ? &m_audio
                         : track > 0 && track <= static_cast<int>(m_moreAudio.size())
                             ? &m_moreAudio[static_cast<size_t>(track - 1)]
                             : nullptr;
    if (!dec || !dec->ctx)
        return f;
    f.sampleRate = dec->ctx->sample_rate;
    f.sampleFmt = dec->ctx->sample_fmt;
    char layout[128] = {};
    av_channel_layout_describe(&dec->ctx->ch_layout, layout, sizeof(layout));
    f.channelLayout = layout;
    f.timeBase = dec->stream->time_base;
    return f;
}

// Taken from the main file alone; 0 stands for an unknown length.
double SourceReader::durationSeconds() const {
    if (m_demuxers.empty() || m_demuxers[0].ctx->duration == AV_NOPTS_VALUE)
        return 0.0;
    return std::max(0.0, m_demuxers[0].ctx->duration / static_cast<double>(AV_TIME_BASE));
}

// start counts from the beginning of the file, so each file's own start time is added: 10 s in a
// file starting at 1.4 s seeks to 11400000. As the target is also the upper limit, reading resumes
// at or before it, and frames earlier than start can come out. The end marks are left alone,
// unlike in restart().
void SourceReader::seek(double start) {
    if (start <= 0.0)
        return;
    for (Demuxer& d : m_demuxers) {
        int64_t ts = static_cast<int64_t>(start * AV_TIME_BASE);
        if (d.ctx->start_time != AV_NOPTS_VALUE)
            ts += d.ctx->start_time;
        d.interrupt->restart();
        const int ret = avformat_seek_file(d.ctx.get(), -1, INT64_MIN, ts, ts, 0);
        if (ret < 0 && m_log) {
            m_log(SourceReader::tr("Seeking in \"%1\" failed (%2); reading from the start")
                      .arg(d.path, avErrorText(ret)));
        }
    }
    for (Decoder* dec : decoders()) {
        if (dec->ctx) {
            // Frames from before the jump must not come out after it. A parser cannot be flushed,
            // so a new one takes the place of the old.
            avcodec_flush_buffers(dec->ctx.get());
            if (dec->parser)
                dec->parser.reset(av_parser_init(dec->ctx->codec_id));
            dec->nextPts = AV_NOPTS_VALUE;
        }
    }
}

// Moves to seconds and makes the source readable again even after its end or after videoTimes().
// Held pictures and burner state belong to the old position and are dropped first. Streams given
// up by drop() stay dropped, as wanted is not touched.
void SourceReader::restart(double seconds) {
    if (m_burner)
        m_burner->clear();
    m_held.clear();
    for (Demuxer& d : m_demuxers) {
        int64_t ts = static_cast<int64_t>(std::max(0.0, seconds) * AV_TIME_BASE);
        if (d.ctx->start_time != AV_NOPTS_VALUE)
            ts += d.ctx->start_time;
        d.interrupt->restart();
        const int ret = avformat_seek_file(d.ctx.get(), -1, INT64_MIN, ts, ts, 0);
        if (ret < 0 && m_log) {
            m_log(SourceReader::tr("Seeking in \"%1\" failed (%2); reading from the start")
                      .arg(d.path, avErrorText(ret)));
            avformat_seek_file(d.ctx.get(), -1, INT64_MIN, INT64_MIN, INT64_MIN, 0);
        }
        d.eof = false;
        // Lower than any real position, so stepTracks() treats the file as the one furthest behind
        // until a packet gives its true place.
        d.lastSeconds = -1e9;
    }
    for (Decoder* dec : decoders()) {
        if (dec->ctx) {
            avcodec_flush_buffers(dec->ctx.get());
            if (dec->parser)
                dec->parser.reset(av_parser_init(dec->ctx->codec_id));
            // After a jump backwards an old value would make receive() take all the new sound for
            // overlap and discard it.
            dec->nextPts = AV_NOPTS_VALUE;
            // Left set, it would make stepTracks() throw away each packet of this stream.
            dec->ended = false;
        }
    }
}

// Looks only in the demuxer's index and does not move the reading position. With a time base of
// 1/1000 and origin 0, 12.5 s becomes 12500; if the nearest earlier key frame is at 12000, the
// result is 12.0. Returns -1 when there is no video or no matching entry.
double SourceReader::keyframeBefore(double seconds) const {
    AVStream* st = m_video.stream;
    if (!st || st->time_base.num <= 0)
        return -1.0;
    const int64_t ts = m_video.origin + static_cast<int64_t>(seconds / av_q2d(st->time_base));
    const int index = av_index_search_timestamp(st, ts, AVSEEK_FLAG_BACKWARD);
    const AVIndexEntry* entry = index >= 0 ? avformat_index_get_entry(st, index) : nullptr;
    if (!entry)
        return -1.0;
    return (entry->timestamp - m_video.origin) * av_q2d(st->time_base);
}

// Reads the main file through without decoding and collects its picture times in stream ticks
// counted from the origin. The file counts as ended afterwards, so restart() is needed before any
// further step. When stop is set or a read fails, the lists hold what was found so far.
SourceReader::VideoTimes SourceReader::videoTimes(const std::atomic<bool>* stop) {
    VideoTimes times;
    if (!m_video.ctx || m_video.demuxer != 0)
        return times;
    Demuxer& d = m_demuxers[0];
    // The sound is not needed for this pass; it is switched on again below only if it has not been
    // dropped.
    if (m_audio.stream && m_audio.demuxer == 0)
        m_audio.stream->discard = AVDISCARD_ALL;
    AVPacket* pkt = m_packet.get();
    while (!(stop && stop->load())) {
        d.interrupt->restart();
        const int ret = av_read_frame(d.ctx.get(), pkt);
        if (ret == AVERROR(EAGAIN))
            continue;
        if (ret < 0)
            break;
        const int64_t pts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        if (pkt->stream_index == m_video.stream->index && pts != AV_NOPTS_VALUE) {
            times.pictures.push_back(pts - m_video.origin);
            if (pkt->flags & AV_PKT_FLAG_KEY)
                times.keyframes.push_back(pts - m_video.origin);
        }
        av_packet_unref(pkt);
    }
    if (m_audio.stream && m_audio.demuxer == 0 && m_audio.wanted)
        m_audio.stream->discard = AVDISCARD_DEFAULT;
    d.eof = true;
    // Packets arrive in decoding order, which differs from display order where pictures refer to
    // later ones, hence the sorting. Duplicates are removed so that each time stands once.
    for (std::vector<int64_t>* list : {&times.pictures, &times.keyframes}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return times;
}

// The decoder stays open, but its packets are no longer read or decoded. Handlers may call this in
// the middle of a step, which is why receive() and endOfFile() look at wanted again after handler
// calls.
void SourceReader::drop(Kind kind) {
    Decoder& dec = kind == Kind::Video ? m_video : m_audio;
    dec.wanted = false;
    if (dec.stream)
        dec.stream->discard = AVDISCARD_ALL;
}

void SourceReader::dropTrack(int track) {
    if (track == 0) {
        drop(Kind::Audio);
        return;
    }
    if (track < 1 || track > static_cast<int>(m_moreAudio.size()))
        return;
    Decoder& dec = m_moreAudio[static_cast<size_t>(track - 1)];
    dec.wanted = false;
    if (dec.stream)
        dec.stream->discard = AVDISCARD_ALL;
}

// Includes frames decoded after the stream was dropped, as receive() counts before it checks
// wanted. For sound it covers track 0 only.
int64_t SourceReader::decodedFrames(Kind kind) const {
    return kind == Kind::Video ? m_video.frames : m_audio.frames;
}

// Moves the picture out of the shared frame, leaving that empty for the next decode, and lets go
// of those far enough behind. With reading at 12.0 s, pictures up to 11.0 s go out.
int SourceReader::holdForSubtitles(Decoder& dec, const TrackFrameHandler& handler, AVFrame* frame) {
    AvFramePtr held = makeFrame();
    if (!held)
        return AVERROR(ENOMEM);
    av_frame_move_ref(held.get(), frame);
    m_held.push_back(std::move(held));
    return releaseHeld(handler,
                       m_demuxers[static_cast<size_t>(dec.demuxer)].lastSeconds - kSubtitleLead);
}

// Hands out held pictures in the order they came and stops at the first one later than until.
// Their pts already count from the origin. m_burner is used only inside the loop; without a burner
// nothing is ever held, so endOfFile() can call this for any video.
int SourceReader::releaseHeld(const TrackFrameHandler& handler, double until) {
    const double unit = m_video.stream ? av_q2d(m_video.stream->time_base) : 0.0;
    while (!m_held.empty()) {
        AVFrame* frame = m_held.front().get();
        const double seconds = frame->pts * unit;
        if (seconds > until)
            break;
        if (!m_burner->burnInto(frame, seconds))
            return AVERROR(ENOMEM);
        const int ret = handler(Kind::Video, 0, frame);
        m_held.pop_front();
        if (ret < 0)
            return ret;
    }
    return 0;
}

// Needs the video decoder first, as the burner is opened for its picture size. m_burner is set
// only on success, so a non-null burner is always an opened one.
bool SourceReader::openBurner(AVStream* st) {
    auto burner = std::make_unique<BitmapSubtitleBurner>();
    if (!m_video.ctx || !burner->open(st, m_video.ctx->width, m_video.ctx->height))
        return false;
    m_burner = std::move(burner);
    return true;
}

// Stream numbers repeat between the two files, so the file must match as well as the stream.
SourceReader::Decoder* SourceReader::decoderFor(int demuxer, int streamIndex) {
    for (Decoder* dec : decoders()) {
        if (dec->ctx && dec->demuxer == demuxer && dec->stream->index == streamIndex)
            return dec;
    }
    return nullptr;
}

// Growth is accepted; only a file that is gone or smaller than at opening fails.
bool SourceReader::fileIntact(const Demuxer& d) const {
    if (d.file.isEmpty())
        return true; // not a single file (a disc playlist)
    const QFileInfo info(d.file);
    return info.exists() && info.size() >= d.sizeAtOpen;
}

// Hands on all frames the decoder has ready and returns 0 when it wants more input or is finished.
// A frame that fails to decode also gives 0, so damage does not stop the conversion; a negative
// result means a handler failed or memory ran out.
int SourceReader::receive(Decoder& dec, const TrackFrameHandler& handler, QString* error) {
    const Kind kind = kindOf(&dec);
    const int track = trackOf(&dec);
    AVFrame* frame = m_frame.get();
    while (true) {
        int ret = avcodec_receive_frame(dec.ctx.get(), frame);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0) {
            // The count is shared with noteSendResult(), so a badly damaged stream gives at most
            // five messages per decoder.
            if (++dec.errors <= 5 && m_log)
                m_log(SourceReader::tr("Decoding \"%1\" failed for one frame: %2")
                          .arg(m_path, avErrorText(ret)));
            return 0;
        }
        // A frame without a timestamp starts where the previous one ended, or at the origin if it
        // is the first.
        int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            pts = dec.nextPts != AV_NOPTS_VALUE ? dec.nextPts : dec.origin;
        if (kind == Kind::Audio && dec.nextPts != AV_NOPTS_VALUE && pts < dec.nextPts) {
            // Sound that overlaps what was already decoded (the parts of a disc title
            // joined where their clocks broke): the overlap is played once.
            const int64_t overlap = av_rescale_q(dec.nextPts - pts, dec.stream->time_base,
                                                 AVRational{1, frame->sample_rate});
            // Overlaps of up to one millisecond are let through, as rounding between time bases
            // can cause them: at 48000 Hz, 48 samples pass and 49 are cut. A 1024-sample frame
            // overlapping by 300 keeps its last 724, while an overlap of 1024 or more drops it
            // whole.
            if (overlap * 1000 > frame->sample_rate) {
                if (overlap >= frame->nb_samples) {
                    av_frame_unref(frame);
                    continue;
                }
                if (!dropLeadingSamples(frame, static_cast<int>(overlap)))
                    return AVERROR(ENOMEM);
                // What is left begins exactly where the earlier sound ended.
                pts = dec.nextPts;
            }
        }
        int64_t duration = 0;
        if (kind == Kind::Audio) {
            // Sound length comes from the samples left after any cut: 1024 at 48000 Hz are 1920
            // ticks of 1/90000.
            duration = av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate},
                                    dec.stream->time_base);
            if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                normaliseLayout(&frame->ch_layout);
        } else {
            duration = frame->pkt_duration;
        }
        // nextPts stays on the stream's own clock, to be compared with the next raw timestamp;
        // only the frame handed out is shifted to the origin.
        dec.nextPts = pts + std::max<int64_t>(duration, 0);
        frame->pts = pts - dec.origin;
        ++dec.frames;
        if (!dec.wanted) {
            av_frame_unref(frame);
            continue;
        }
        if (m_burner && kind == Kind::Video) {
            ret = holdForSubtitles(dec, handler, frame);
            if (ret < 0)
                return ret;
            continue;
        }
        // The frame is emptied right after the call, so a handler that wants to keep it must take
        // its own reference.
        ret = handler(kind, track, frame);
        av_frame_unref(frame);
        if (ret < 0)
            return ret;
    }
}

// Empties each decoder fed by this file: first what the parser holds, then the decoder's delayed
// frames, then held pictures, and last a null frame that tells the handler the stream is over. The
// size is checked first, so a file cut short is reported as an error and not finished as a shorter
// output.
int SourceReader::endOfFile(int demuxer, const TrackFrameHandler& handler, QString* error) {
    Demuxer& d = m_demuxers[static_cast<size_t>(demuxer)];
    d.eof = true;
    if (!fileIntact(d)) {
        *error = SourceReader::tr("the file \"%1\" was removed or cut short while it was being "
                                  "converted")
                     .arg(d.path);
        return AVERROR(EIO);
    }
    for (Decoder* dec : decoders()) {
        if (!dec->ctx || dec->demuxer != demuxer || dec->ended)
            continue;
        // Marked before draining, so that no stream is ended twice.
        dec->ended = true;
        if (!dec->wanted)
            continue;
        int ret = dec->parser ? sendParsed(*dec, nullptr, handler, error) : 0;
        if (ret < 0)
            return ret;
        // A null packet puts the decoder into draining mode, in which it gives out the frames it
        // had kept back.
        avcodec_send_packet(dec->ctx.get(), nullptr);
        ret = receive(*dec, handler, error);
        // No more subtitles can arrive, so nothing has to wait any longer.
        if (ret >= 0 && dec == &m_video)
            ret = releaseHeld(handler, std::numeric_limits<double>::infinity());
        if (ret >= 0 && dec->wanted)
            ret = handler(kindOf(dec), trackOf(dec), nullptr);
        if (ret < 0)
            return ret;
    }
    return 0;
}

// For callers with one sound track: frames of further tracks are ignored, and the empty packet
// handler lets subtitle packets fall away.
int SourceReader::step(const FrameHandler& handler, QString* error) {
    const auto chosen = [&handler](Kind kind, int track, AVFrame* frame) {
        return track == 0 ? handler(kind, frame) : 0;
    };
    return stepTracks(chosen, PacketHandler(), error);
}

// Handles at most one packet and returns 0 even when no frame came out of it, so it is called in a
// loop. AVERROR_EOF means that no file with a wanted stream is left; other negative values are
// failures.
int SourceReader::stepTracks(const TrackFrameHandler& handler, const PacketHandler& packets,
                             QString* error) {
    // The file that lags behind is read next, so the two files of a source with extra
    // audio are read in step.
    int next = -1;
    for (size_t i = 0; i < m_demuxers.size(); ++i) {
        const Demuxer& d = m_demuxers[i];
        if (d.eof)
            continue;
        // A file whose streams were all dropped is not read on, so the end comes as soon as the
        // remaining streams are done.
        bool needed = false;
        for (const Decoder* dec : decoders()) {
            if (dec->ctx && dec->demuxer == static_cast<int>(i) && dec->wanted)
                needed = true;
        }
        if (!needed)
            continue;
        // With the main file at 4.0 s and the extra audio at 3.2 s, the audio file is next; on a
        // tie the main file goes first.
        if (next < 0 || d.lastSeconds < m_demuxers[static_cast<size_t>(next)].lastSeconds)
            next = static_cast<int>(i);
    }
    if (next < 0)
        return AVERROR_EOF;

    Demuxer& d = m_demuxers[static_cast<size_t>(next)];
    d.interrupt->restart();
    AVPacket* pkt = m_packet.get();
    int ret = av_read_frame(d.ctx.get(), pkt);
    if (ret == AVERROR(EAGAIN))
        return 0;
    if (ret == AVERROR_EOF)
        return endOfFile(next, handler, error);
    if (ret < 0) {
        *error = SourceReader::tr("reading \"%1\" failed: %2")
                     .arg(d.path, d.interrupt->timedOut() ? SourceReader::tr("no data arrived")
                                                          : avErrorText(ret));
        return ret;
    }
    // Comes before the block below, which shifts the packet's timestamps and releases it; the same
    // stream may be both burned in and passed on.
    if (next == 0 && m_burner && pkt->stream_index == m_burner->streamIndex()) {
        m_burner->decode(pkt, av_rescale_q(mainStartTime(), AV_TIME_BASE_Q,
                                           d.ctx->streams[pkt->stream_index]->time_base));
    }
    if (next == 0 && !m_subtitleStreams.empty()) {
        for (size_t i = 0; i < m_subtitleStreams.size(); ++i) {
            if (m_subtitleStreams[i]->index != pkt->stream_index)
                continue;
            ret = 0;
            if (packets) {
                // Shifts the packet by the file's start, as receive() does for frames, so
                // subtitles stay in line with picture and sound.
                const int64_t origin =
                    av_rescale_q(mainStartTime(), AV_TIME_BASE_Q, m_subtitleStreams[i]->time_base);
                if (pkt->pts != AV_NOPTS_VALUE)
                    pkt->pts -= origin;
                if (pkt->dts != AV_NOPTS_VALUE)
                    pkt->dts -= origin;
                ret = packets(static_cast<int>(i), pkt);
            }
            av_packet_unref(pkt);
            return ret < 0 ? ret : 0;
        }
    }
    Decoder* dec = decoderFor(next, pkt->stream_index);
    if (!dec || !dec->wanted || dec->ended) {
        av_packet_unref(pkt);
        return 0;
    }
    // Decoding times rise steadily through the file, while display times jump back and forth, so
    // dts is the better measure of how far reading has come.
    const int64_t ts = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
    if (ts != AV_NOPTS_VALUE)
        d.lastSeconds = (ts - dec->origin) * av_q2d(dec->stream->time_base);
    if (dec == &m_video) {
        const int64_t shown = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : ts;
        const bool early =
            m_skipVideoBefore >= 0.0 && shown != AV_NOPTS_VALUE &&
            (shown - dec->origin) * av_q2d(dec->stream->time_base) < m_skipVideoBefore;
        // Pictures before the wanted start are decoded only as far as later ones need them: those
        // that no other picture refers to are skipped. The others still reach the handler. A
        // negative m_skipVideoBefore turns this off.
        dec->ctx->skip_frame = early ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    }
    if (dec->parser)
        return sendParsed(*dec, pkt, handler, error);
    ret = avcodec_send_packet(dec->ctx.get(), pkt);
    av_packet_unref(pkt);
    noteSendResult(*dec, ret);
    return receive(*dec, handler, error);
}

// A packet the decoder refuses is logged and passed over. EAGAIN and AVERROR_EOF describe the
// decoder's state, not damaged data, and are not counted.
void SourceReader::noteSendResult(Decoder& dec, int ret) {
    if (ret < 0 && ret != AVERROR(EAGAIN) && ret != AVERROR_EOF) {
        if (++dec.errors <= 5 && m_log)
            m_log(SourceReader::tr("Decoding \"%1\" failed for one packet: %2")
                      .arg(m_path, avErrorText(ret)));
    }
}

// Splits a packet into whole codec frames and decodes each in turn. It takes over the packet's
// contents and releases them on success and on failure alike.
int SourceReader::sendParsed(Decoder& dec, AVPacket* pkt, const TrackFrameHandler& handler,
                             QString* error) {
    // pkt is null at the end: what the parser still holds comes out.
    const uint8_t* data = pkt ? pkt->data : nullptr;
    int size = pkt ? pkt->size : 0;
    int64_t pts = pkt ? pkt->pts : AV_NOPTS_VALUE;
    int64_t dts = pkt ? pkt->dts : AV_NOPTS_VALUE;
    const int64_t pos = pkt ? pkt->pos : -1;
    AvPacketPtr piece = makePacket();
    int ret = piece ? 0 : AVERROR(ENOMEM);
    // At the end there is no data, so size alone would never start the loop; parsing zero bytes
    // makes the parser give up its last frame.
    const bool flushing = !pkt;
    while (ret >= 0 && (size > 0 || flushing)) {
        uint8_t* out = nullptr;
        int outSize = 0;
        const int used = av_parser_parse2(dec.parser.get(), dec.ctx.get(), &out, &outSize, data,
                                          size, pts, dts, pos);
        if (used < 0)
            break;
        data += used;
        size -= used;
        // The timestamps belong to the packet's first bytes and are given to the parser once;
        // repeating them would stamp later frames with the same time.
        pts = dts = AV_NOPTS_VALUE;
        if (outSize <= 0) {
            // Without output, and with no input used or left to come, another round would change
            // nothing and the loop would not end.
            if (flushing || used == 0)
                break;
            continue;
        }
        // Gives the piece a buffer of its own, including the padding that decoders may read past
        // the end of the data.
        if (av_new_packet(piece.get(), outSize) < 0) {
            ret = AVERROR(ENOMEM);
            break;
        }
        std::memcpy(piece->data, out, static_cast<size_t>(outSize));
        piece->pts = dec.parser->pts;
        piece->dts = dec.parser->dts;
        noteSendResult(dec, avcodec_send_packet(dec.ctx.get(), piece.get()));
        av_packet_unref(piece.get());
        // Draining after each piece makes room in the decoder for the next one; a negative result
        // ends the loop and goes to the caller.
        ret = receive(dec, handler, error);
    }
    if (pkt)
        av_packet_unref(pkt);
    return ret;
}

} // namespace mvengine
