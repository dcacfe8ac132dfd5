/*
 * Converts the sources of one task, one after another, into a single output stream of pictures and
 * sound. Each source gets a fresh Segment with its own filter graphs; decoded frames enter through
 * onFrame(), pass a graph, and leave through encodeVideo() or the sound queues to the writer. The
 * offsets, the last video timestamp and the sound queues outlive the segments, so timestamps run
 * on from one source to the next. Helpers report trouble by returning false or a negative code,
 * mostly with the reason in m_error, and run() ends through fail(), where a set stop flag turns
 * any failure into a cancel. With a ConvertPart the same path encodes one stretch or one kind of
 * stream, and the packets go to the part's sink.
 */
#include "convert/ConvertJob.h"

#include "common/AvError.h"
#include "common/AvLog.h"
#include "common/InputOpener.h"
#include "pipeline/AudioPipelineBuilder.h"
#include "pipeline/FrameGeometry.h"
#include "pipeline/VideoPipelineBuilder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace mvengine {

namespace {

constexpr std::chrono::milliseconds kPreviewInterval{100}; // at most ten pictures a second

void info(const QString& line) {
    engineLog(AV_LOG_INFO, line);
}

void warn(const QString& line) {
    engineLog(AV_LOG_WARNING, line);
}

} // namespace

// One sound track of the output while a source is converted.
struct ConvertJob::AudioLane {
    int track = 0; // the output's track, and the source's track that feeds it
    FilterGraph graph;
    // End of the last frame pushed, in timeBase. It stays AV_NOPTS_VALUE until a frame arrives,
    // which endInput() uses to choose how the graph is ended.
    int64_t end = AV_NOPTS_VALUE;
    AVRational timeBase{1, 1};
    // The graph makes silence by itself; the source has no such track, so no frame is ever pushed
    // and pullGenerated() has to pull the lane along.
    bool generated = false;
    // True until startAudio() has built the graph, so a lane that was not set up is not waited
    // for.
    bool done = true;
    // Samples queued since this source began, silence put into gaps included; seconds is the same
    // amount divided by the output rate.
    int64_t samples = 0;
    double seconds = 0.0;
};

// The state of the source being converted.
struct ConvertJob::Segment {
    size_t index = 0;
    SourceReader* reader = nullptr;
    const CIInput* input = nullptr;
    SourceSpan span;
    // How long a filled-in picture or silence lasts: the span's length, or what the source has
    // left after the span's start.
    double generatedLength = 0.0;

    FilterGraph video;
    VideoSourceFormat videoFormat;
    bool videoGenerated = false;
    bool videoDone = true;    // no (more) video frames come from this source
    // Closed comes before done: after its input has ended the graph can still hand out pictures,
    // and videoDone follows once it reports the end. onFrame() ignores pictures in either state.
    bool videoClosed = false; // the pipeline's input has ended
    int64_t videoFrames = 0;
    double videoSeconds = 0.0; // output time reached, seconds from the source's start

    int64_t videoEnd = AV_NOPTS_VALUE; // end of the last frame pushed, source time base

    std::vector<AudioLane> audio; // one per sound track of the output
    // The chosen sound track's progress, which a filled-in picture keeps pace with.
    double audioSeconds() const { return audio.empty() ? 0.0 : audio.front().seconds; }
    // With no lanes this is true, so an output without sound does not hold up the last loop of
    // runSegment().
    bool audioDone() const {
        return std::all_of(audio.begin(), audio.end(), [](const AudioLane& l) { return l.done; });
    }

    WatermarkPicture watermark;
    bool hasWatermark = false;
};

// A set core share decides the thread budget by itself; otherwise it comes from the thread count
// and the number of parallel jobs. A null part means the job writes the whole output.
ConvertJob::ConvertJob(const ConvertTask& task, const ConvertSettings& settings, QSize previewSize,
                       ConvertHost& host, ConvertPart* part)
    : m_task(task)
    , m_settings(settings)
    , m_budget(settings.coreShare > 0
                   ? ThreadBudget::forShare(settings.coreShare)
                   : ThreadBudget::forConversion(settings.threadCount, settings.parallelJobs))
    , m_host(host)
    , m_preview(previewSize, kPreviewInterval)
    , m_part(part)
    , m_filtered(makeFrame()) {}

// Defined here because Segment is complete only in this file, and the unique_ptr holding it needs
// the full type to delete it.
ConvertJob::~ConvertJob() = default;

// The stop flag is looked at before the reason: a stop also makes reads and waits fail, and those
// errors must not show up as a failed conversion. The output is abandoned either way.
ConvertJob::Result ConvertJob::fail(const QString& reason) {
    if (m_host.stopFlag().load()) {
        m_writer.abandon();
        return Result::Canceled;
    }
    m_error = reason;
    m_writer.abandon();
    return Result::Failed;
}

// Runs the whole conversion: prepare, then start, run and end a segment for each source, then
// flush the sound and finish the file. Each early exit goes through fail(), so the writer is
// abandoned whichever step gave up.
ConvertJob::Result ConvertJob::run() {
    // The shared frame is allocated in the constructor, which has no way to report a failure, so
    // the check is made here.
    if (!m_filtered)
        return fail(ConvertJob::tr("out of memory"));
    if (!prepare())
        return fail(m_error);
    // Comes after prepare() because a source without a set length is measured by its opened
    // reader.
    m_watchdog.setExpectedSeconds(expectedSeconds());
    for (size_t i = 0; i < m_task.inputs.size(); ++i) {
        if (m_host.stopFlag().load())
            return fail(QString());
        if (!startSegment(i))
            return fail(m_error);
        // Done once, between the first segment's start and its run: decoding needs the segment's
        // reader, and runSegment() needs the encoders and sound queues that openOutput() sets up.
        if (i == 0) {
            // The first pictures decode while the encoders start.
            startDecoding();
            if (!openOutput())
                return fail(m_error);
        }
        if (!runSegment() || !endSegment())
            return fail(m_error);
        m_readers[i].reset(); // close the source's files as soon as it is done
    }
    // A stop that arrives after the last source was read still cancels here, before the file is
    // finished.
    if (m_host.stopFlag().load())
        return fail(QString());
    // The sound is flushed once, after the last source. Flushing between sources would cut a short
    // frame into the middle of a track that has to run on.
    if (m_plan.hasAudio && !encodeAudio(true))
        return fail(m_error);
    m_writer.setProtectedPaths(sourcePathsOf(m_task));
    if (!m_writer.finish(&m_error))
        return fail(m_error);
    // A part's packets have gone to its sink, so there is no output file to name in the log or
    // report to the host.
    if (m_part)
        return Result::Done;
    const QString& written = m_writer.outputPath();
    if (written != m_writer.requestedPath())
        warn(ConvertJob::tr("\"%1\" was taken while the conversion ran; the output was saved "
                            "as \"%2\"")
                 .arg(m_writer.requestedPath(), written));
    info(ConvertJob::tr("Finished \"%1\"").arg(written));
    m_host.reportOutputFile(written);
    return Result::Done;
}

// Lists the local files the task reads: sources, extra sound files and watermarks. Sources that
// have no local path give an empty string, and those entries are removed at the end.
QStringList ConvertJob::sourcePathsOf(const ConvertTask& task) {
    QStringList paths;
    for (size_t i = 0; i < task.inputs.size(); ++i) {
        const CIInput& input = task.inputs[i];
        paths << InputOpener::localFilePath(QString::fromUtf8(ffRecordText(input.path)));
        // Keeps the loop within the eight entries it may read, whatever the count says: -1 reads
        // none, 12 reads eight.
        const int extra = std::clamp(input.extraAudioCount, 0, 8);
        for (int k = 0; k < extra; ++k)
            paths << InputOpener::localFilePath(
                QString::fromUtf8(ffRecordText(input.extraAudio[k].path)));
        if (i < task.watermarkFiles.size())
            paths << task.watermarkFiles[i];
    }
    paths.removeAll(QString());
    return paths;
}

// Length of the output as far as it can be known. One source of unknown length makes the whole sum
// 0, since a partial sum would be too short: 60 s plus an unknown length gives 0, not 60. A span
// starting at 10 s without a length in a source of 100 s counts 90.
double ConvertJob::expectedSeconds() const {
    double sum = 0.0;
    for (size_t i = 0; i < m_task.inputs.size() && i < m_readers.size(); ++i) {
        const SourceSpan span = sourceSpanOf(m_task.inputs[i]);
        const double length =
            span.length > 0.0 ? span.length : m_readers[i]->durationSeconds() - span.start;
        // Written as a negation so that a NaN length counts as unknown too.
        if (!(length > 0.0))
            return 0.0;
        sum += length;
    }
    return sum;
}

// Folds the counters of every stage into one number that changes when any of them moves. It has no
// order and is good only for comparing with an earlier value. Multiplying before each addition
// makes the position count: from 0, the parts 1 and 0 give 1000003, while 0 and 1 give 1.
int64_t ConvertJob::progressMarker() const {
    // Unsigned, because the products overflow by design and signed overflow would be undefined.
    uint64_t marker = static_cast<uint64_t>(m_lastVideoPts);
    const auto mix = [&marker](int64_t part) {
        marker = marker * 1000003u + static_cast<uint64_t>(part);
    };
    for (const auto& queue : m_audioQueues)
        mix(queue->samplesIn());
    mix(m_framesIn);
    if (m_seg)
        mix(m_seg->videoEnd);
    return static_cast<int64_t>(marker);
}

// False ends the reading loops, with the watchdog's reason in m_error.
bool ConvertJob::stillMoving() {
    return m_watchdog.stillMoving(progressMarker(), &m_error);
}

// Opens every source before planning, because the plan is made from the summaries of all of them.
// The readers stay open in m_readers, in the order of the task's inputs, until run() closes each
// one.
bool ConvertJob::prepare() {
    if (m_task.inputs.empty()) {
        m_error = ConvertJob::tr("the task has no source");
        return false;
    }
    const QString target =
        InputOpener::localFilePath(QString::fromUtf8(ffRecordText(m_task.output.path)));
    if (target.isEmpty()) {
        m_error = ConvertJob::tr("the output path \"%1\" is not a file path")
                      .arg(QString::fromUtf8(ffRecordText(m_task.output.path)));
        return false;
    }

    // Parsed before the readers open, since the parameters help decide which extra streams a
    // reader keeps.
    m_params = ExtraParams::parse(ffRecordText(m_task.output.extraParams));
    std::vector<SourceSummary> summaries;
    for (const CIInput& input : m_task.inputs) {
        auto reader = std::make_unique<SourceReader>();
        reader->setDecoderThreads(m_budget.decoder);
        if (!m_part) // a part's packets hold picture or sound only
            reader->setKeep(KeptStreams::keepFor(input, m_params));
        if (!reader->open(input, &m_host.stopFlag(), warn, &m_error))
            return false;
        // Taken before the reader is moved into the list; afterwards the local pointer is empty.
        summaries.push_back(summaryOf(*reader, input));
        m_readers.push_back(std::move(reader));
    }

    if (!planOutput(m_task.output, summaries, m_params, warn, &m_plan, &m_error))
        return false;
    // A part encodes one kind of stream; the plan stays that of the whole output.
    if (m_part) {
        // The part can switch a stream off but cannot add one that the plan lacks.
        m_plan.hasVideo = m_plan.hasVideo && m_part->video;
        m_plan.hasAudio = m_plan.hasAudio && m_part->audio;
        m_writer.setPacketSink(m_part->sink);
        return true;
    }
    const QString format = QString::fromLocal8Bit(ffRecordText(m_task.output.format)).trimmed();
    const AVOutputFormat* container = OutputWriter::formatFor(format, target);
    // The first source sets the number of sound tracks for the whole output. Later sources fill
    // missing tracks with silence, and their surplus tracks are dropped in startSegment().
    if (m_plan.hasAudio)
        m_plan.audioTracks =
            KeptStreams::audioTracksFor(*m_readers.front(), container, m_plan.hasVideo);
    // Has to follow the track count, because the bits of every sound track are taken off the
    // picture's share.
    if (m_params.targetSizeMb() > 0.0 && m_plan.hasVideo)
        aimAtTargetSize();
    m_kept.collect(m_readers, m_task.inputs, container, m_plan.hasAudio ? m_plan.audioTracks : 0,
                   info);
    return true;
}

// Gathers what planOutput() needs to know about one source, without reading any frames.
SourceSummary ConvertJob::summaryOf(const SourceReader& reader, const CIInput& input) {
    SourceSummary s;
    s.hasVideo = reader.hasVideo();
    s.video = reader.videoFormat();
    s.hasAudio = reader.hasAudio();
    s.audio = reader.audioFormat();
    if (s.hasAudio) {
        AVChannelLayout layout{};
        // The reader names the layout as text, so the channel count comes from parsing it. If that
        // fails, the summary keeps its default count; the zeroed layout can be released in both
        // cases.
        if (av_channel_layout_from_string(&layout, s.audio.channelLayout.c_str()) >= 0)
            s.channels = layout.nb_channels;
        av_channel_layout_uninit(&layout);
    }
    // The type counts only with the edit flag set and a valid value, so a leftover type of a
    // disabled edit has no effect.
    if ((input.editFlags & CIEditFlag_Video3D) && isVideo3DType(input.video3D.type))
        s.video3DType = input.video3D.type;
    return s;
}

// Only the first source starts its stage this early; readSource() takes it over, and makes the
// stage itself for later sources. startSegment() must be through by now, because its seek and its
// drops go directly to the reader the stage is about to use.
void ConvertJob::startDecoding() {
    if (m_settings.stagedDecoding && m_seg)
        m_startedStage = std::make_unique<DecodeStage>(*m_seg->reader, m_host.stopFlag());
}

bool ConvertJob::openOutput() {
    const QString target =
        InputOpener::localFilePath(QString::fromUtf8(ffRecordText(m_task.output.path)));
    const QString format = QString::fromLocal8Bit(ffRecordText(m_task.output.format)).trimmed();
    if (!m_writer.open(target, m_task.replaceExisting, format, m_plan, m_params,
                       m_settings.presetDir, m_budget.encoder, &m_host.stopFlag(), warn, &m_error,
                       m_kept.content()))
        return false;
    // One queue per output track. This follows the opening of the writer, because the number of
    // samples per frame is known from the opened encoder.
    for (int track = 0; m_plan.hasAudio && track < m_plan.audioTracks; ++track) {
        auto queue = std::make_unique<AudioFrameQueue>();
        if (!queue->init(m_plan.audio.sampleFmt, m_plan.audio.channelLayout,
                         m_plan.audio.sampleRate, m_writer.audioFrameSize())) {
            m_error = ConvertJob::tr("the audio buffer cannot be set up");
            return false;
        }
        m_audioQueues.push_back(std::move(queue));
    }
    // Hands the encoder's parameters and time base to the part's owner, for each kind it supplied
    // a place for. The summary line below is then skipped, so the log does not get one for every
    // part.
    if (m_part) {
        if (m_part->videoParameters)
            m_writer.encoderParameters(AVMEDIA_TYPE_VIDEO, m_part->videoParameters,
                                       &m_part->videoTimeBase);
        if (m_part->audioParameters)
            m_writer.encoderParameters(AVMEDIA_TYPE_AUDIO, m_part->audioParameters,
                                       &m_part->audioTimeBase);
        return true;
    }

    QString streams;
    if (m_plan.hasVideo)
        streams += ConvertJob::tr("video %1 %2x%3 %4 fps")
                       .arg(QString::fromLatin1(m_plan.videoCodec->name))
                       .arg(m_plan.encodedWidth)
                       .arg(m_plan.encodedHeight)
                       .arg(av_q2d(m_plan.video.frameRate), 0, 'f', 3);
    if (m_plan.hasAudio)
        streams += ConvertJob::tr("%1audio %2 %3 Hz %4")
                       .arg(streams.isEmpty() ? QString() : ConvertJob::tr(", "),
                            QString::fromLatin1(m_plan.audioCodec->name))
                       .arg(m_plan.audio.sampleRate)
                       .arg(QString::fromStdString(m_plan.audio.channelLayout));
    if (m_plan.hasAudio && m_plan.audioTracks > 1)
        streams += ConvertJob::tr(", %1 sound tracks").arg(m_plan.audioTracks);
    if (!m_kept.content().subtitles.empty())
        streams += ConvertJob::tr(", %1 subtitle track(s)").arg(m_kept.content().subtitles.size());
    if (!m_kept.content().chapters.empty())
        streams += ConvertJob::tr(", %1 chapter(s)").arg(m_kept.content().chapters.size());
    info(ConvertJob::tr("Converting %1 source(s) into \"%2\" (%3)")
             .arg(m_task.inputs.size())
             .arg(target, streams));
    return true;
}

// Sets the video bit rate that makes the file come out near the wanted size. For 100 MB, 600 s and
// one track at 128000 bit/s: 792,000,000 bits / 600 s = 1,320,000, less 128,000 leaves 1,192,000
// bit/s for the picture.
void ConvertJob::aimAtTargetSize() {
    // The length converted, and the bits the picture may have after the sound and about 1 %
    // of container overhead.
    double seconds = 0.0;
    for (size_t i = 0; i < m_task.inputs.size(); ++i) {
        const SourceSpan span = sourceSpanOf(m_task.inputs[i]);
        seconds += span.length > 0.0 ? span.length
                                     : std::max(0.0, m_readers[i]->durationSeconds() - span.start);
    }
    if (seconds <= 0.0) {
        warn(ConvertJob::tr("The length is unknown; the target size cannot be kept"));
        return;
    }
    const double bits = m_params.targetSizeMb() * 1e6 * 8.0 * 0.99;
    // A sound rate that is not set counts as 128000 bit/s per track, so two such tracks take
    // 256000.
    const double audio =
        m_plan.hasAudio
            ? double(m_plan.audioBitRate > 0 ? m_plan.audioBitRate : 128000) * m_plan.audioTracks
            : 0.0;
    // The picture gets at least 32000 bit/s. 1 MB over 600 s allows 13,200 bit/s, less than the
    // sound alone takes; the floor then applies and the file grows past the target.
    const double video = std::max(32000.0, bits / seconds - audio);
    m_plan.videoBitRate = static_cast<int64_t>(video);
    info(ConvertJob::tr("%1 MB in %2 s: the picture is encoded at %3 kbit/s")
             .arg(QString::number(m_params.targetSizeMb()), QString::number(seconds, 'f', 1),
                  QString::number(m_plan.videoBitRate / 1000)));
}

// Builds the graph for pictures of the given format, at the start of a source and again when its
// pictures change midway. The new graph replaces the old one in the segment, so the caller must
// have drained the old one first.
bool ConvertJob::buildVideoGraph(const VideoSourceFormat& format, double from) {
    Segment& s = *m_seg;
    VideoPipelineOptions options;
    // With a span from 10 s lasting 30 s and a change of format at 25 s, the new graph gets 30 -
    // (25 - 10) = 15 s.
    options.span = s.span;
    // The trim of a new pipeline counts its length from its own first picture.
    if (from > s.span.start && s.span.length > 0.0)
        options.span.length = s.span.length - (from - s.span.start);
    options.generated = s.videoGenerated;
    options.encodedWidth = m_plan.encodedWidth;
    options.encodedHeight = m_plan.encodedHeight;
    // No source stream ends a filled-in picture, so its length has to be given.
    if (s.videoGenerated)
        options.span.length = s.generatedLength;
    // onFrame() cuts such a part by timestamp, so the graph's own limit is taken off; a length of
    // 0 means none. It stands after the other settings of the length so that it overrides them.
    if (m_part && m_part->endsAtToPts)
        options.span.length = 0.0;
    if (s.hasWatermark) {
        options.watermarkWidth = s.watermark.width();
        options.watermarkHeight = s.watermark.height();
    }
    if (!s.videoGenerated)
        options.subtitles = s.reader->subtitles();
    const FilterGraphDesc desc = buildVideoPipeline(*s.input, format, m_plan.video, options);
    QString why;
    s.video.setThreads(m_budget.filter);
    if (!s.video.build(desc, &why)) {
        m_error = ConvertJob::tr("the picture of \"%1\" cannot be processed: %2")
                      .arg(s.reader->filePath(), why);
        return false;
    }
    // The watermark is a single picture pushed once into this graph. A rebuilt graph starts
    // without it, so it is pushed again on each build.
    if (s.hasWatermark) {
        AvFramePtr picture = s.watermark.frame();
        if (!picture || s.video.pushPicture(picture.get()) < 0) {
            m_error = ConvertJob::tr("the watermark cannot be applied");
            return false;
        }
    }
    // Recorded only once the graph works: onFrame() compares each picture with this format, and
    // videoDone = false makes the draining loops wait for this graph.
    s.videoFormat = format;
    s.videoDone = false;
    s.videoClosed = false;
    engineLog(AV_LOG_VERBOSE,
              QStringLiteral("Video pipeline: %1").arg(QString::fromStdString(desc.describe())));
    return true;
}

// Sets up everything for one source before any of its frames are read: the position, the picture
// graph, one sound lane per output track, and the place of kept streams in the output.
bool ConvertJob::startSegment(size_t index) {
    m_seg = std::make_unique<Segment>();
    Segment& s = *m_seg;
    s.index = index;
    s.reader = m_readers[index].get();
    s.input = &m_task.inputs[index];
    s.span = sourceSpanOf(*s.input);
    // Held at zero for a span that starts behind the end of the source.
    const double rest = std::max(0.0, s.reader->durationSeconds() - s.span.start);
    s.generatedLength = s.span.length > 0.0 ? s.span.length : rest;

    // A part starts at its own position, but not before the span: with a span from 10 s,
    // seekSeconds 95 gives 95 and seekSeconds 0 gives 10.
    const double from = m_part ? std::max(s.span.start, m_part->seekSeconds) : s.span.start;
    if (from > 0.0)
        s.reader->seek(from);

    if (m_plan.hasVideo) {
        s.videoGenerated = !s.reader->hasVideo();
        const QString& mark = m_task.watermarkFiles[index];
        // The mark goes on real pictures only; filled-in black stays plain.
        if (!s.videoGenerated && (s.input->editFlags & CIEditFlag_WaterMark) && !mark.isEmpty()) {
            if (!s.watermark.load(mark, s.input->watermark.width, s.input->watermark.height,
                                  s.input->watermark.transparency, &m_error))
                return false;
            s.hasWatermark = true;
        }
        if (!buildVideoGraph(s.videoGenerated ? VideoSourceFormat() : s.reader->videoFormat()))
            return false;
    } else if (s.reader->hasVideo()) {
        // An output without picture has no graph for these frames, so the reader is told to leave
        // them out.
        dropSource(SourceReader::Kind::Video);
    }

    const int tracks = m_plan.hasAudio ? m_plan.audioTracks : 0;
    s.audio.resize(static_cast<size_t>(tracks));
    for (int track = 0; track < tracks; ++track) {
        if (!startAudio(s.audio[static_cast<size_t>(track)], track))
            return false;
    }
    // Sound tracks of the source that the output does not write.
    for (int track = tracks; track < s.reader->audioTrackCount(); ++track)
        dropSource(SourceReader::Kind::Audio, track);

    const AVRational tb = m_writer.videoTimeBase();
    // Where this source begins in the output, in seconds, for shifting the streams that are kept.
    // The picture's offset counts when there is one, else the sound's: 250 ticks of 1/25 s are 10
    // s, as are 480000 samples at 48000 Hz.
    const double offset = m_plan.hasVideo ? m_videoOffset * av_q2d(tb)
                          : m_plan.hasAudio
                              ? static_cast<double>(m_audioOffset) / m_plan.audio.sampleRate
                              : 0.0;
    m_kept.startSource(index, *s.reader, s.span, offset);
    if (s.videoGenerated)
        info(tr("\"%1\" has no picture; black is filled in").arg(s.reader->filePath()));
    if (!s.audio.empty() && s.audio.front().generated)
        info(tr("\"%1\" has no sound; silence is filled in").arg(s.reader->filePath()));
    return true;
}

bool ConvertJob::startAudio(AudioLane& lane, int track) {
    Segment& s = *m_seg;
    lane.track = track;
    // A source with fewer sound tracks than the first one fills the rest with silence.
    lane.generated = track >= s.reader->audioTrackCount();
    AudioPipelineOptions options;
    options.span = s.span;
    options.generated = lane.generated;
    // Silence has no source stream to end it, so it gets the same length as a filled-in picture
    // would.
    if (lane.generated)
        options.span.length = s.generatedLength;
    const AudioSourceFormat format = s.reader->audioFormat(track);
    lane.timeBase = format.timeBase;
    const FilterGraphDesc desc = buildAudioPipeline(*s.input, format, m_plan.audio, options);
    QString why;
    lane.graph.setThreads(1);
    if (!lane.graph.build(desc, &why)) {
        m_error = ConvertJob::tr("the sound of \"%1\" cannot be processed: %2")
                      .arg(s.reader->filePath(), why);
        return false;
    }
    // From here on the lane has to be drained to its end before the segment can finish; if the
    // build fails it stays done.
    lane.done = false;
    engineLog(AV_LOG_VERBOSE, QStringLiteral("Audio pipeline %1: %2")
                                  .arg(track)
                                  .arg(QString::fromStdString(desc.describe())));
    return true;
}

// Reads the source to its end and passes each item on. True means the end was reached; a stop, a
// stall and an error all give false, and fail() tells a stop from the rest.
bool ConvertJob::readSource() {
    // Demuxing and decoding run on a stage of their own while this thread filters and
    // encodes; the frames arrive in the order the reader made them.
    Segment& s = *m_seg;
    if (!m_settings.stagedDecoding)
        return readSourceInline();
    std::unique_ptr<DecodeStage> started = std::move(m_startedStage);
    if (!started)
        started = std::make_unique<DecodeStage>(*s.reader, m_host.stopFlag());
    DecodeStage& stage = *started;
    m_stage = &stage;
    // Declared after the stage's owner, so it is destroyed first: m_stage is cleared before the
    // stage goes away, and dropSource() cannot reach a dead one, whichever return is taken.
    struct Detach {
        DecodeStage*& stage;
        ~Detach() { stage = nullptr; }
    } detach{m_stage};
    while (true) {
        // Time spent in a pause is kept out of the watchdog's count; otherwise a long pause would
        // look like a stall.
        m_watchdog.excluding([this] { m_host.holdWhilePaused(); });
        if (m_host.stopFlag().load() || !stillMoving())
            return false;
        DecodeStage::Output out;
        if (!stage.next(out))
            return false;
        switch (out.item) {
        case DecodeStage::Item::Frame:
        case DecodeStage::Item::Packet: {
            const int ret = out.item == DecodeStage::Item::Frame
                                ? onFrame(out.kind, out.track, out.frame.get())
                                : onPacket(out.track, out.packet.get());
            out.frame.reset();
            out.packet.reset();
            // The deepest call has usually set a precise message already, so the text for the
            // error code is used only when there is none.
            if (ret < 0) {
                if (m_error.isEmpty())
                    m_error = avErrorText(ret);
                return false;
            }
            break;
        }
        // Filled-in streams have no frames of their own to drive them, so they are moved on after
        // each step of the reader, at the same point as in readSourceInline().
        case DecodeStage::Item::StepEnd:
            if (!pullGenerated())
                return false;
            break;
        case DecodeStage::Item::End:
            return true;
        case DecodeStage::Item::Failed:
            if (m_error.isEmpty())
                m_error = out.error;
            return false;
        }
    }
}

// The same contract as readSource(), with demuxing and decoding on the calling thread: the reader
// calls back into onFrame() and onPacket() from within stepTracks().
bool ConvertJob::readSourceInline() {
    Segment& s = *m_seg;
    auto handler = [this](SourceReader::Kind kind, int track, AVFrame* frame) {
        return onFrame(kind, track, frame);
    };
    auto packets = [this](int subtitle, AVPacket* packet) { return onPacket(subtitle, packet); };
    while (true) {
        m_watchdog.excluding([this] { m_host.holdWhilePaused(); });
        if (m_host.stopFlag().load() || !stillMoving())
            return false;
        QString why;
        const int ret = s.reader->stepTracks(handler, packets, &why);
        // The end of the source is the normal way out and no error.
        if (ret == AVERROR_EOF)
            return true;
        if (ret < 0) {
            if (m_error.isEmpty())
                m_error = why.isEmpty() ? avErrorText(ret) : why;
            return false;
        }
        if (!pullGenerated())
            return false;
    }
}

// While a stage runs, the reader is in use on its thread, so the request has to go through the
// stage. Before and after that it goes straight to the reader. The track matters only for sound.
void ConvertJob::dropSource(SourceReader::Kind kind, int track) {
    if (m_stage)
        m_stage->drop(kind, track);
    else if (kind == SourceReader::Kind::Video)
        m_seg->reader->drop(kind);
    else
        m_seg->reader->dropTrack(track);
}

// Reads the source, ends the inputs that are still open, then drains until every stream is done.
// Filled-in streams usually finish in the last loop, as they have no input to end.
bool ConvertJob::runSegment() {
    Segment& s = *m_seg;
    if (!readSource())
        return false;
    // End of the source: whatever the pipelines still hold comes out now.
    if (!s.videoDone && !s.videoGenerated) {
        // onFrame() may have ended the input already, when the stream or the part was over; it
        // must not be ended twice.
        if (!s.videoClosed)
            endInput(s.video, s.videoEnd);
        s.videoClosed = true;
        if (!drainVideo())
            return false;
    }
    for (AudioLane& lane : s.audio) {
        if (!lane.done && !lane.generated) {
            endInput(lane.graph, lane.end);
            if (!drainAudio(lane))
                return false;
        }
    }
    const auto samplesOut = [&s] {
        int64_t sum = 0;
        for (const AudioLane& lane : s.audio)
            sum += lane.samples;
        return sum;
    };
    // Nothing new goes into the pipelines any more, so a graph that reports neither data nor its
    // end would keep the loop going forever. Three passes in a row without a new picture or sample
    // count as a failure.
    int idle = 0;
    while (!s.videoDone || !s.audioDone()) {
        if (m_host.stopFlag().load())
            return false;
        const int64_t frames = s.videoFrames;
        const int64_t samples = samplesOut();
        if ((!s.videoDone && !drainVideo()) || !drainAllAudio())
            return false;
        idle = (frames == s.videoFrames && samples == samplesOut()) ? idle + 1 : 0;
        if (idle > 2) {
            m_error = ConvertJob::tr("the pipeline of \"%1\" stopped delivering")
                          .arg(s.reader->filePath());
            return false;
        }
    }
    return true;
}

// Passes a subtitle packet on to the kept streams. The error code only signals failure; the reason
// is in m_error.
int ConvertJob::onPacket(int subtitle, AVPacket* packet) {
    return m_kept.onPacket(subtitle, packet, m_writer, &m_error) ? 0 : AVERROR(EINVAL);
}

// Takes each decoded frame; a null frame means its stream has ended. Frames that are not needed
// return 0 so that reading goes on, and a negative result stops it.
int ConvertJob::onFrame(SourceReader::Kind kind, int track, AVFrame* frame) {
    Segment& s = *m_seg;
    // Counted before any early return, so frames that are skipped, such as those before a part's
    // start, still show the watchdog that the job is moving.
    ++m_framesIn;
    if (kind == SourceReader::Kind::Video) {
        if (s.videoDone || s.videoClosed)
            return 0;
        if (m_part && frame) {
            // A part takes the pictures shown from its start up to the next part's start.
            if (m_part->fromPts != AV_NOPTS_VALUE && frame->pts < m_part->fromPts)
                return 0;
            if (m_part->toPts != AV_NOPTS_VALUE && frame->pts >= m_part->toPts) {
                // The first picture past the part acts as the end of the stream. The recorded end
                // is the boundary itself, so the last picture taken lasts up to it, and the null
                // frame leads into the closing branch below.
                s.videoEnd = m_part->toPts;
                frame = nullptr;
            }
        }
        if (frame &&
            (frame->width != s.videoFormat.width || frame->height != s.videoFormat.height ||
             frame->format != s.videoFormat.pixFmt)) {
            // The stream changed its picture: finish the old pipeline, start a new one.
            warn(ConvertJob::tr("The picture of \"%1\" changes to %2x%3; adapting")
                     .arg(s.reader->filePath(), QString::number(frame->width),
                          QString::number(frame->height)));
            endInput(s.video, s.videoEnd);
            // The old graph's end is not the source's end, so drainVideo() is told not to drop the
            // stream, whose pictures are still needed.
            if (!drainVideo(false))
                return AVERROR(EINVAL);
            // Starts as a copy, because the time base and frame rate stay those of the stream; the
            // frame itself supplies size and pixel format.
            VideoSourceFormat format = s.videoFormat;
            format.width = frame->width;
            format.height = frame->height;
            format.pixFmt = static_cast<AVPixelFormat>(frame->format);
            const double at = frame->pts * av_q2d(s.videoFormat.timeBase);
            if (s.span.length > 0.0 && at >= s.span.start + s.span.length) {
                // The part to convert ended before this picture.
                s.videoDone = true;
                dropSource(SourceReader::Kind::Video);
                return 0;
            }
            if (!buildVideoGraph(format, at))
                return AVERROR(EINVAL);
        }
        if (!frame) {
            endInput(s.video, s.videoEnd);
            s.videoClosed = true;
            return drainVideo() ? 0 : AVERROR(EINVAL);
        }
        int64_t duration = frame->pkt_duration;
        // Without a duration of its own a picture lasts one frame at the stream's rate: at 25 fps
        // in a time base of 1/90000 that is 3600. With no rate known it stays 0.
        if (duration <= 0 && s.videoFormat.frameRate.num > 0)
            duration = av_rescale_q(1, av_inv_q(s.videoFormat.frameRate), s.videoFormat.timeBase);
        s.videoEnd = frame->pts + std::max<int64_t>(duration, 0);
        const int ret = s.video.push(frame);
        // AVERROR_EOF says that the graph wants no more input, for instance because its trim is
        // complete. It is no error; the drain that follows meets the end and sets videoDone.
        if (ret < 0 && ret != AVERROR_EOF) {
            m_error = ConvertJob::tr("the picture of \"%1\" cannot be processed: %2")
                          .arg(s.reader->filePath(), avErrorText(ret));
            return ret;
        }
        return drainVideo() ? 0 : AVERROR(EINVAL);
    }
    // Tracks beyond the output's have no lane. Their frames are ignored, including any decoded
    // before the drop took effect.
    if (track < 0 || track >= static_cast<int>(s.audio.size()))
        return 0;
    AudioLane& lane = s.audio[static_cast<size_t>(track)];
    if (lane.done)
        return 0;
    if (!frame) {
        endInput(lane.graph, lane.end);
        return drainAudio(lane) ? 0 : AVERROR(EINVAL);
    }
    // The number of samples converted to the stream's time base: 1024 samples at 48000 Hz are 1920
    // ticks of 1/90000.
    lane.end = frame->pts +
               av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, lane.timeBase);
    const int ret = lane.graph.push(frame);
    if (ret < 0 && ret != AVERROR_EOF) {
        m_error = ConvertJob::tr("the sound of \"%1\" cannot be processed: %2")
                      .arg(s.reader->filePath(), avErrorText(ret));
        return ret;
    }
    return drainAudio(lane) ? 0 : AVERROR(EINVAL);
}

// With a known end the graph is closed at that time, which accounts for the length of the last
// frame. If no frame was pushed there is no such time, and a null frame ends the input.
void ConvertJob::endInput(FilterGraph& graph, int64_t end) {
    if (end != AV_NOPTS_VALUE)
        graph.close(end);
    else
        graph.push(nullptr);
}

bool ConvertJob::pullGenerated() {
    // A filled-in stream keeps pace with the source's real one.
    Segment& s = *m_seg;
    if (s.videoGenerated && !s.videoDone) {
        // The filled-in stream may run half a second ahead: with the sound at 4.0 s, black is
        // pulled until it passes 4.5 s. A round that brings no new picture leaves the loop, which
        // would otherwise spin on an empty graph.
        while (!s.videoDone && s.videoSeconds <= s.audioSeconds() + 0.5) {
            const int64_t before = s.videoFrames;
            if (!drainVideo())
                return false;
            if (s.videoFrames == before)
                break;
        }
    }
    for (AudioLane& lane : s.audio) {
        if (!lane.generated)
            continue;
        // The same lead for silence, measured against the picture.
        while (!lane.done && lane.seconds <= s.videoSeconds + 0.5) {
            const int64_t before = lane.samples;
            if (!drainAudio(lane))
                return false;
            if (lane.samples == before)
                break;
        }
    }
    return true;
}

// Lanes that are done are passed over, since their graphs have already reported the end.
bool ConvertJob::drainAllAudio() {
    for (AudioLane& lane : m_seg->audio) {
        if (!lane.done && !drainAudio(lane))
            return false;
    }
    return true;
}

// Pulls pictures until the graph needs more input, ends, or the budget is used up; all three
// return true, and videoDone tells the end apart. The frame is shared with drainAudio(), so it is
// released after every picture.
bool ConvertJob::drainVideo(bool sourceEnds) {
    Segment& s = *m_seg;
    AVFrame* frame = m_filtered.get();
    // A generated picture is pulled a few frames at a time so it keeps pace.
    int budget = s.videoGenerated ? 8 : 1 << 30;
    while (budget-- > 0) {
        const int ret = s.video.pull(frame);
        if (ret == AVERROR(EAGAIN))
            return true;
        if (ret == AVERROR_EOF) {
            s.videoDone = true;
            // The graph can end before the source does, when the span is over. Dropping the stream
            // then saves decoding the rest.
            if (!s.videoGenerated && sourceEnds)
                dropSource(SourceReader::Kind::Video);
            return true;
        }
        if (ret < 0) {
            m_error = ConvertJob::tr("the picture of \"%1\" cannot be processed: %2")
                          .arg(s.reader->filePath(), avErrorText(ret));
            return false;
        }
        const bool ok = encodeVideo(frame);
        av_frame_unref(frame);
        if (!ok)
            return false;
    }
    return true;
}

// Moves a picture from the graph's time to the output's, then encodes it. Previews are made here,
// so they show the filtered picture.
bool ConvertJob::encodeVideo(AVFrame* frame) {
    Segment& s = *m_seg;
    const AVRational tb = m_writer.videoTimeBase();
    int64_t pts = frame->pts != AV_NOPTS_VALUE
                      ? av_rescale_q(frame->pts, s.video.sinkTimeBase(), tb) + m_videoOffset
                      : m_lastVideoPts + 1;
    // Timestamps must rise strictly for the encoder. Rescaling can put two pictures on one tick:
    // if the last was 41 and this one is 41 again, it becomes 42.
    if (pts <= m_lastVideoPts)
        pts = m_lastVideoPts + 1;
    m_lastVideoPts = pts;
    frame->pts = pts;
    // The source's picture types are no orders for the encoder.
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    ++s.videoFrames;
    // End of this picture, counted from the source's start: with offset 250, pts 274 and 1/25 s
    // per tick, (274 + 1 - 250) / 25 = 1.0 s.
    s.videoSeconds = (pts + 1 - m_videoOffset) * av_q2d(tb);

    if (m_host.previewWanted() && m_preview.due()) {
        const QImage picture = m_preview.make(frame);
        if (!picture.isNull())
            m_host.deliverPicture(picture);
    }
    if (!m_writer.writeVideo(frame, &m_error) ||
        !m_watchdog.outputReached((pts + 1) * av_q2d(tb), &m_error))
        return false;
    // The timestamp includes the offset, so progress counts over all sources and does not restart
    // with each one.
    progress((pts + 1) * av_q2d(tb));
    return true;
}

// Moves sound from a lane's graph into its queue, then encodes what the queues can give. Running
// dry and reaching the end leave the loop instead of returning, so what was queued before still
// gets encoded.
bool ConvertJob::drainAudio(AudioLane& lane) {
    const Segment& s = *m_seg;
    AVFrame* frame = m_filtered.get();
    AudioFrameQueue& queue = *m_audioQueues[static_cast<size_t>(lane.track)];
    int budget = lane.generated ? 8 : 1 << 30;
    const int rate = m_plan.audio.sampleRate;
    while (budget-- > 0) {
        const int ret = lane.graph.pull(frame);
        if (ret == AVERROR(EAGAIN))
            break;
        if (ret == AVERROR_EOF) {
            lane.done = true;
            if (!lane.generated)
                dropSource(SourceReader::Kind::Audio, lane.track);
            break;
        }
        if (ret < 0) {
            m_error = ConvertJob::tr("the sound of \"%1\" cannot be processed: %2")
                          .arg(s.reader->filePath(), avErrorText(ret));
            return false;
        }
        // Sound that starts late or has holes gets silence in between, so it stays with
        // the picture.
        if (frame->pts != AV_NOPTS_VALUE) {
            const int64_t at =
                m_audioOffset + av_rescale_q(frame->pts, lane.graph.sinkTimeBase(), {1, rate});
            // Distance from the samples queued so far to where this frame belongs. More than 1/20
            // s is filled, which is 2400 samples at 48000 Hz: a queue at 48000 and a frame due at
            // 52800 get 4800 samples of silence. Smaller gaps and overlaps are left, and the frame
            // is appended directly.
            const int64_t gap = at - queue.samplesIn();
            if (gap > rate / 20 && !queue.pushSilence(gap)) {
                av_frame_unref(frame);
                m_error = ConvertJob::tr("out of memory for the sound");
                return false;
            }
        }
        const bool pushed = queue.push(frame);
        av_frame_unref(frame);
        if (!pushed) {
            m_error = ConvertJob::tr("out of memory for the sound");
            return false;
        }
        // Taken from the queue, not from the frame, so the silence just inserted counts too.
        lane.samples = queue.samplesIn() - m_audioOffset;
        lane.seconds = static_cast<double>(lane.samples) / rate;
    }
    return encodeAudio(false);
}

// Encodes the waiting frames of every track, whichever lane was drained last. With flush set, the
// queues also give out the rest that is left at the end.
bool ConvertJob::encodeAudio(bool flush) {
    for (size_t track = 0; track < m_audioQueues.size(); ++track) {
        AudioFrameQueue& queue = *m_audioQueues[track];
        while (AvFramePtr frame = queue.pop(flush)) {
            const double end =
                static_cast<double>(frame->pts + frame->nb_samples) / queue.sampleRate();
            if (!m_writer.writeAudio(frame.get(), &m_error, static_cast<int>(track)) ||
                !m_watchdog.outputReached(end, &m_error))
                return false;
            // Sound drives the progress only when there is no picture, and then through the first
            // track alone, so the tracks do not report against each other.
            if (!m_plan.hasVideo && track == 0)
                progress(end);
        }
    }
    return true;
}

// Checks that the source gave something, then sets where the next one starts. Decoding nothing and
// decoding only frames outside the span are told apart by the reader's count of decoded frames.
bool ConvertJob::endSegment() {
    Segment& s = *m_seg;
    const QString path = s.reader->filePath();
    if (m_plan.hasVideo && !s.videoGenerated && s.videoFrames == 0) {
        m_error =
            s.reader->decodedFrames(SourceReader::Kind::Video) == 0
                ? ConvertJob::tr("no picture could be decoded from \"%1\"").arg(path)
                : ConvertJob::tr("no picture of \"%1\" lies in the part to convert").arg(path);
        return false;
    }
    const AudioLane* chosen = s.audio.empty() ? nullptr : &s.audio.front();
    // Missing sound is an error only in an output without picture; beside a picture it is
    // accepted.
    if (chosen && !chosen->generated && chosen->samples == 0 && !m_plan.hasVideo) {
        m_error = s.reader->decodedFrames(SourceReader::Kind::Audio) == 0
                      ? ConvertJob::tr("no sound could be decoded from \"%1\"").arg(path)
                      : ConvertJob::tr("no sound of \"%1\" lies in the part to convert").arg(path);
        return false;
    }
    // The next source starts where the longer of picture and sound of this one ended.
    const AVRational tb = m_writer.videoTimeBase();
    double end = 0.0;
    if (m_plan.hasVideo)
        end = std::max(end, (m_lastVideoPts + 1) * av_q2d(tb));
    for (const auto& queue : m_audioQueues)
        end = std::max(end, static_cast<double>(queue->samplesIn()) / m_plan.audio.sampleRate);
    // After the last source nothing has to be lined up, so its shorter stream is not padded.
    if (s.index + 1 < m_task.inputs.size()) {
        if (m_plan.hasVideo)
            m_videoOffset = std::max<int64_t>(
                m_lastVideoPts + 1, static_cast<int64_t>(std::ceil(end / av_q2d(tb) - 1e-6)));
        if (m_plan.hasAudio) {
            // Every sound track starts the next source at the same sample.
            int64_t target = std::llround(end * m_plan.audio.sampleRate);
            // Rounding could put the target just below the longest queue. Raising it to that queue
            // keeps each amount of silence at zero or more.
            for (const auto& queue : m_audioQueues)
                target = std::max(target, queue->samplesIn());
            for (const auto& queue : m_audioQueues) {
                if (!queue->pushSilence(target - queue->samplesIn())) {
                    m_error = ConvertJob::tr("out of memory for the sound");
                    return false;
                }
            }
            m_audioOffset = target;
            if (!encodeAudio(false))
                return false;
        }
    }
    // The segment points to the reader, so it goes first; run() closes the reader right after.
    m_seg.reset();
    return true;
}

// Called for each encoded picture or sound frame, but passes on a second only when it changes. The
// small addition lets 2.9999999 count as 3.
void ConvertJob::progress(double seconds) {
    const int whole = static_cast<int>(std::floor(seconds + 1e-6));
    if (whole != m_lastProgress) {
        m_lastProgress = whole;
        m_host.reportProgress(whole);
    }
}

} // namespace mvengine
