/*
 * Converts one item by encoding its picture in several chunks side by side, with the sound as a
 * part of its own, and then joins the packets into one file. plan has to return true before run,
 * as it fills the output plan, the cuts and the kept streams that run uses. Each part is a
 * ConvertJob on its own thread that writes packets to a temporary spool, while the calling thread
 * supervises. Stopping goes through the shared m_abort flag, which a failed part, the user's stop
 * or the end of the run sets.
 */
#include "convert/ChunkedConvert.h"

#include "common/AvLog.h"
#include "common/CNumericLocale.h"
#include "common/CoreLedger.h"
#include "common/InputOpener.h"
#include "common/ThreadBudget.h"
#include "convert/ChunkPlan.h"
#include "convert/KeptStreams.h"
#include "convert/OutputWriter.h"
#include "convert/SourceReader.h"
#include "pipeline/VideoPipelineBuilder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace mvengine {

namespace {

std::atomic<int> g_defaultChunks{-1};

// An item shorter than this is converted in one piece unless a chunk count is asked for.
constexpr double kAutoMinimumSeconds = 60.0;
// Chunks left to choose are at least this long: each chunk's encoder starts afresh.
constexpr double kAutoChunkSeconds = 10.0;
constexpr int kMaxChunks = 16;
// Limits a count chosen here; a count asked for may go up to kMaxChunks.
constexpr int kMaxAutoChunks = 8;
constexpr std::chrono::milliseconds kPoll{20};

struct CodecParametersDeleter {
    void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); }
};
using CodecParametersPtr = std::unique_ptr<AVCodecParameters, CodecParametersDeleter>;

// Options that make the encoder aim at a bit rate over the whole item.
bool asksForBitRate(const ExtraParams& params) {
    // Options for the sound are passed over, because the sound is encoded in one piece and keeps
    // its rate whatever happens to the picture.
    static const char* const names[] = {"b", "maxrate", "minrate", "bufsize", "pass"};
    for (const ExtraParams::Option& o : params.options()) {
        if (o.stream == 'a')
            continue;
        for (const char* n : names) {
            if (o.name == n)
                return true;
        }
    }
    return false;
}

} // namespace

// One job with all it needs: what to convert, where its packets go and how it ended. It lives on
// the heap and stays at one address, since its thread, its sink and its host hold plain pointers
// into it.
struct ChunkedConvert::Part {
    ConvertPart part;
    PacketSpool spool;
    CodecParametersPtr parameters{avcodec_parameters_alloc()};
    std::unique_ptr<PartHost> host;
    std::thread thread;
    int cores = 1;           // the share its threads are sized by
    CoreLedger::Claim claim; // the cores it holds while it runs
    bool started = false;
    double startSeconds = 0.0; // output time where the chunk begins
    ConvertJob::Result result = ConvertJob::Result::Done;
    QString error;
    // Set by the thread after result and error, so whoever reads true here may read those two as
    // well.
    std::atomic<bool> finished{false};
};

// What a chunk's job sees of the session: its stop, pause and pictures, its own progress.
class ChunkedConvert::PartHost : public ConvertHost {
public:
    PartHost(ChunkedConvert& owner, int index)
        : m_owner(owner)
        , m_index(index) {}
    // The chunks watch the session's own flag and not the host's, so that one failed chunk can
    // stop the others without the user having stopped anything.
    const std::atomic<bool>& stopFlag() const override { return m_owner.m_abort; }
    void holdWhilePaused() override {
        m_owner.m_host.holdWhilePaused();
        // A stop that ended the pause ends every chunk at once.
        if (m_owner.m_host.stopFlag().load())
            m_owner.m_abort = true;
    }
    // Seconds count on the timeline of the whole output, not from the chunk's start;
    // superviseParts subtracts the start.
    void reportProgress(int seconds) override { progress = seconds; }
    // One chunk at a time delivers pictures, or the preview would jump between places of the item.
    bool previewWanted() const override {
        return m_owner.m_previewPart.load() == m_index && m_owner.m_host.previewWanted();
    }
    void deliverPicture(const QImage& picture) override { m_owner.m_host.deliverPicture(picture); }

    // Written by the chunk's thread and read by the supervising one; -1 until the first report.
    std::atomic<int> progress{-1};

private:
    ChunkedConvert& m_owner;
    int m_index;
};

void ChunkedConvert::setDefaultChunks(int chunks) {
    // The value is forced into -1 to 16: 40 becomes 16 and -5 becomes -1, which leaves the count
    // to be chosen.
    g_defaultChunks = std::clamp(chunks, -1, kMaxChunks);
}

int ChunkedConvert::defaultChunks() {
    return g_defaultChunks.load();
}

ChunkedConvert::ChunkedConvert(const ConvertTask& task, const ConvertSettings& settings,
                               QSize previewSize, ConvertHost& host)
    : m_task(task)
    , m_settings(settings)
    , m_previewSize(previewSize)
    , m_host(host) {}

ChunkedConvert::~ChunkedConvert() {
    // Without the flag the joins below would wait until each chunk had been encoded to its end.
    m_abort = true;
    for (auto& p : m_parts) {
        if (p->thread.joinable())
            p->thread.join();
    }
}

// The return value is false in each case, so plan can log the reason and give up in one statement.
bool ChunkedConvert::refuse(const QString& reason) {
    // Asked for chunks, the user learns why there are none; left to choose, it is a detail.
    engineLog(m_settings.chunks > 0 ? AV_LOG_INFO : AV_LOG_VERBOSE,
              ChunkedConvert::tr("Encoding in one piece: %1").arg(reason));
    return false;
}

// Returns a count below 2 when the item should stay in one piece. Left to choose, with 32 cores,
// libx264 and 65 seconds, the cores allow 8 chunks but the length allows 6, so 6 goes on to the
// memory check.
int ChunkedConvert::chooseChunkCount(int available) const {
    int chunks = m_settings.chunks;
    if (chunks < 0) {
        if (m_length < kAutoMinimumSeconds)
            return 1;
        chunks = std::min(kMaxAutoChunks, available / ChunkPlan::coresPerChunk(m_plan.videoCodec));
        chunks = std::min(chunks, int(m_length / kAutoChunkSeconds));
    }
    chunks = std::min(chunks, kMaxChunks);
    // Every chunk's encoder must fit in memory next to the others.
    const int64_t memory = ChunkPlan::availableMemory();
    if (memory > 0 && chunks > 1) {
        // Half of the available memory may go to encoders. With 16 cores, 4 chunks and a 1920x1080
        // picture each encoder gets 6 threads and is counted as 236 MB; with 1500 MB available,
        // 750 / 236 leaves 3 chunks. When the memory is unknown the count stays as it is.
        const int threads = ThreadBudget::forShare(std::max(1, available / chunks)).encoder;
        const int64_t each = ChunkPlan::encoderMemory(m_plan.videoCodec, m_plan.encodedWidth,
                                                      m_plan.encodedHeight, threads);
        chunks = int(std::min<int64_t>(chunks, std::max<int64_t>(1, memory / 2 / each)));
    }
    return chunks;
}

// False means the caller should convert in one piece, be it by choice or because chunks are
// impossible. Tests that need just the task come first, then those that need the opened source,
// and the picture times are asked for last.
bool ChunkedConvert::plan() {
    if (m_settings.chunks == 0)
        return false;
    if (m_task.inputs.size() != 1)
        return refuse(ChunkedConvert::tr("merged items are encoded as one stream"));
    const CIInput& input = m_task.inputs.front();
    if (m_settings.chunks < 0 && input.mediaInfo.duration > 0.0) {
        // Left to choose, an item the probe measured as short stays whole without another
        // look at its file: a short conversion starts as soon as it would without chunks.
        const SourceSpan span = sourceSpanOf(input);
        // Without a stated length the item runs from the span's start to the end of the source: a
        // source of 100 s started at 50 s counts as 50 s and stays whole.
        const double length =
            span.length > 0.0 ? span.length : input.mediaInfo.duration - span.start;
        if (length < kAutoMinimumSeconds)
            return false;
    }
    m_params = ExtraParams::parse(ffRecordText(m_task.output.extraParams));
    std::vector<std::unique_ptr<SourceReader>> readers;
    readers.push_back(std::make_unique<SourceReader>());
    SourceReader& reader = *readers.front();
    // This reader serves for looking at the streams and their times; the chunks' jobs do the
    // decoding with their own threads.
    reader.setDecoderThreads(1);
    reader.setKeep(KeptStreams::keepFor(input, m_params));
    const auto quiet = [](const QString&) {};
    QString why;
    if (!reader.open(input, &m_host.stopFlag(), quiet, &why))
        return false; // the conversion itself reports it
    std::vector<SourceSummary> summaries{ConvertJob::summaryOf(reader, input)};
    if (!planOutput(m_task.output, summaries, m_params, quiet, &m_plan, &why))
        return false;
    if (m_plan.hasVideo && reader.hasVideo()) {
        const QString target =
            InputOpener::localFilePath(QString::fromUtf8(ffRecordText(m_task.output.path)));
        const QString format = QString::fromLocal8Bit(ffRecordText(m_task.output.format)).trimmed();
        const AVOutputFormat* container = OutputWriter::formatFor(format, target);
        const int tracks =
            m_plan.hasAudio ? KeptStreams::audioTracksFor(reader, container, true) : 0;
        // What is collected here is kept until join, which hands it to the writer of the final
        // file.
        m_kept.collect(readers, m_task.inputs, container, tracks, quiet);
        // Tags and chapters go into the joined file as they are; further sound and subtitle
        // tracks would each need a pass over the source of their own.
        if (tracks > 1 || !m_kept.content().subtitles.empty())
            return refuse(ChunkedConvert::tr("the source's further tracks are kept"));
    }
    if (!m_plan.hasVideo || !reader.hasVideo())
        return refuse(ChunkedConvert::tr("the output has no picture from the source"));
    if (m_plan.videoFallback)
        return refuse(ChunkedConvert::tr("a hardware encoder works on one device"));
    if (!ChunkPlan::encoderJoins(m_plan.videoCodec))
        return refuse(ChunkedConvert::tr("chunks of %1 are not joined")
                          .arg(QString::fromLatin1(m_plan.videoCodec->name)));
    // A rate or size target is met by moving bits between scenes, and an encoder that sees just
    // its own chunk cannot balance them against the rest.
    if (m_plan.videoBitRate > 0 || asksForBitRate(m_params) || m_params.targetSizeMb() > 0.0)
        return refuse(ChunkedConvert::tr("a bit rate is kept over the whole item"));

    const SourceSpan span = sourceSpanOf(input);
    // The end lies on the source's timeline, as the key frames do, while m_length is the duration
    // of the output.
    const double end = span.length > 0.0 ? span.start + span.length : reader.durationSeconds();
    m_spanStart = span.start;
    m_length = end - span.start;
    // The chunks are shared out over the whole machine: those that find no idle cores wait
    // for the conversions beside them to give theirs back.
    m_available = ThreadBudget::cores();
    const int chunks = chooseChunkCount(m_available);
    if (chunks < 2)
        return m_settings.chunks > 0
                   ? refuse(ChunkedConvert::tr("there is not enough memory for chunks"))
                   : false;

    m_timeBase = reader.videoFormat().timeBase;
    const double tick = av_q2d(m_timeBase);
    const SourceReader::VideoTimes times = reader.videoTimes(&m_host.stopFlag());
    if (span.length > 0.0) {
        // The trim keeps the pictures shown within its length from the first one at or after
        // its start: where the last chunk ends.
        const int64_t startPts =
            av_rescale_q(std::llround(span.start * 1e6), AVRational{1, 1000000}, m_timeBase);
        // The binary search needs the picture times in rising order. With a 1/90000 time base, a
        // start of 1 s and the first picture at 90300, a length of 10 s ends at 990300 and not at
        // 990000.
        const auto first =
            std::lower_bound(times.pictures.cbegin(), times.pictures.cend(), startPts);
        if (first != times.pictures.cend())
            m_endPts = *first + av_rescale_q(std::llround(span.length * 1e6),
                                             AVRational{1, 1000000}, m_timeBase);
    }
    const std::vector<int64_t>& keys = times.keyframes;
    // A count asked for may go below the usual minimum, or short items could not be cut at all: 4
    // chunks over 16 s allow chunks of 2 s, half of an equal share.
    const double minimum = m_settings.chunks > 0
                               ? std::min(kAutoChunkSeconds, m_length / chunks / 2)
                               : kAutoChunkSeconds;
    // Seconds are turned into ticks of the video time base, the unit of the key frames. The
    // minimum is at least one tick, so two cuts cannot fall on the same key frame.
    m_starts =
        ChunkPlan::chunkStarts(keys, std::llround(span.start / tick), std::llround(end / tick),
                               chunks, std::max<int64_t>(1, std::llround(minimum / tick)));
    if (m_starts.empty())
        return refuse(ChunkedConvert::tr("the source has too few key frames to cut at"));
    engineLog(AV_LOG_INFO, ChunkedConvert::tr("Encoding the picture in %n chunk(s) side by side",
                                              "", chunkCount()));
    return true;
}

ConvertJob::Result ChunkedConvert::run() {
    // However the run ends, the chunks' threads are done and their temporary files gone.
    struct Release {
        // Defined before the first return, so it runs on each way out. The flag comes first to
        // make the threads end, and the parts are cleared after the joins because the threads work
        // on them.
        std::vector<std::unique_ptr<Part>>& parts;
        std::atomic<bool>& abort;
        ~Release() {
            abort = true;
            for (auto& p : parts) {
                if (p->thread.joinable())
                    p->thread.join();
            }
            parts.clear();
        }
    } release{m_parts, m_abort};
    const QString target =
        InputOpener::localFilePath(QString::fromUtf8(ffRecordText(m_task.output.path)));
    const double tick = av_q2d(m_timeBase);
    const int chunks = chunkCount();
    // The index one past the last chunk stands for the sound. All parts are made before any thread
    // starts, so a failure in this loop has no running job to stop.
    for (int i = 0; i <= chunks; ++i) {
        const bool sound = i == chunks;
        if (sound && !m_plan.hasAudio)
            break;
        auto p = std::make_unique<Part>();
        ConvertPart& part = p->part;
        part.video = !sound;
        part.audio = sound;
        if (!sound) {
            // Each chunk ends at the tick where the next begins, so no picture is lost or encoded
            // twice. Cuts at 250 and 500 give one chunk up to 250, one from 250 to 500 and one
            // from 500 to m_endPts.
            part.fromPts = i > 0 ? m_starts[size_t(i) - 1] : AV_NOPTS_VALUE;
            part.toPts = i + 1 < chunks ? m_starts[size_t(i)] : m_endPts;
            part.endsAtToPts = i > 0;
            // Just past the key frame, so that the seek lands on it and not one before.
            part.seekSeconds = i > 0 ? part.fromPts * tick + 0.0005 : 0.0;
            // Taken relative to the start of the trim: a key frame at 70 s in an item trimmed from
            // 10 s lies at 60 s of the output.
            p->startSeconds = i > 0 ? std::max(0.0, part.fromPts * tick - m_spanStart) : 0.0;
            part.videoParameters = p->parameters.get();
            // Every chunk gets the same share, rounded up so that no core is left idle: the
            // encoders' stream headers name their thread counts, and must be the same.
            p->cores = std::max(1, (m_available + chunks - 1) / chunks);
            // The claim is rounded down where the thread share is rounded up. On 8 cores with 3
            // chunks, each is sized for 3 cores but claims 2, so all three claims fit at once.
            m_claimPerChunk = std::max(1, m_available / chunks);
        } else {
            part.audioParameters = p->parameters.get();
        }
        if (!p->parameters) {
            m_error = ChunkedConvert::tr("out of memory");
            return ConvertJob::Result::Failed;
        }
        if (!p->spool.create(target, &m_error))
            return ConvertJob::Result::Failed;
        PacketSpool* spool = &p->spool;
        // The sink captures the spool's address and not the unique pointer, which is moved into
        // m_parts below; the spool itself stays where it is.
        part.sink = [spool](AVMediaType, AVPacket* packet, AVRational, QString* error) {
            return spool->write(packet, error);
        };
        p->host = std::make_unique<PartHost>(*this, i);
        m_parts.push_back(std::move(p));
    }

    // The caller's log scope is read here, on the caller's thread, so that startPart can open one
    // with the same sink and level on each chunk's thread.
    const AvLogSinkScope* scope = AvLogSinkScope::current();
    m_logSink = scope ? scope->sink() : AvLogSink();
    m_logLevel = scope ? scope->maxLevel() : 0;
    // The sound and the first chunk start at once; asked for a number of chunks, all do.
    for (auto& p : m_parts) {
        if (!p->part.video)
            startPart(*p, CoreLedger::take(1));
    }
    for (auto& p : m_parts) {
        if (p->part.video && (m_settings.chunks > 0 || p == m_parts.front()))
            startPart(*p, CoreLedger::take(m_claimPerChunk));
    }
    // Comes back once all threads have ended, so the results below are read without locking.
    superviseParts();

    if (m_host.stopFlag().load())
        return ConvertJob::Result::Canceled;
    // Failures are looked for before cancellations: a failed chunk makes the others stop as
    // canceled, and taking those first would hide the reason.
    for (auto& p : m_parts) {
        if (p->result == ConvertJob::Result::Failed) {
            m_error = p->error;
            return ConvertJob::Result::Failed;
        }
    }
    for (auto& p : m_parts) {
        if (p->result == ConvertJob::Result::Canceled)
            return ConvertJob::Result::Canceled;
    }
    // join returns false both for an error and for a stop, and the host's flag tells which it was.
    if (!join())
        return m_host.stopFlag().load() ? ConvertJob::Result::Canceled : ConvertJob::Result::Failed;
    return ConvertJob::Result::Done;
}

// The claim moves into the part and is held until superviseParts sees the job finished.
void ChunkedConvert::startPart(Part& part, CoreLedger::Claim claim) {
    part.claim = std::move(claim);
    part.started = true;
    ConvertSettings settings = m_settings;
    // The job is sized by the part's share, which is the same for each chunk, and not by the
    // claim, which may be smaller.
    settings.coreShare = part.cores;
    // The job must not split its chunk again.
    settings.chunks = 0;
    Part* p = &part;
    part.thread = std::thread([this, p, settings, sink = m_logSink, level = m_logLevel] {
        const CNumericLocale numbers;
        std::unique_ptr<AvLogSinkScope> log;
        if (sink)
            log = std::make_unique<AvLogSinkScope>(sink, level);
        ConvertJob job(m_task, settings, m_previewSize, *p->host, &p->part);
        p->result = job.run();
        p->error = job.error();
        p->finished = true;
    });
}

// Returns true when it started a chunk, so the caller repeats it until no chunk is left or no
// cores are free.
bool ChunkedConvert::startWaitingPart() {
    // The next chunk in order, on cores nobody uses, or on the ones of the last chunk that
    // ended when no chunk runs any more.
    Part* next = nullptr;
    bool running = false;
    for (auto& p : m_parts) {
        if (!p->part.video)
            continue;
        // The sound is left out of this count, so a running sound part does not hold back the next
        // chunk.
        if (p->started && !p->finished.load())
            running = true;
        if (!p->started && !next)
            next = p.get();
    }
    if (!next)
        return false;
    CoreLedger::Claim claim = CoreLedger::takeIfIdle(m_claimPerChunk);
    if (claim.cores() == 0 && running)
        return false;
    // With no chunk running, nothing of this item would give cores back later, so the next chunk
    // starts even on a busy machine. Otherwise the conversion could wait for good.
    startPart(*next, claim.cores() > 0 ? std::move(claim) : CoreLedger::take(m_claimPerChunk));
    return true;
}

void ChunkedConvert::superviseParts() {
    int reported = -1;
    while (true) {
        while (!m_abort.load() && startWaitingPart()) {
        }
        bool all = true;
        double done = 0.0;
        int firstRunning = -1;
        for (size_t i = 0; i < m_parts.size(); ++i) {
            Part& p = *m_parts[i];
            // A chunk that has no thread cannot report its own end; unless it is marked here, the
            // loop would go on waiting for it after a stop.
            if (!p.started && m_abort.load()) {
                p.result = ConvertJob::Result::Canceled;
                p.finished = true;
            }
            const bool finished = p.finished.load();
            if (finished)
                p.claim = CoreLedger::Claim(); // its cores go back
            all = all && finished;
            if (finished && p.result != ConvertJob::Result::Done)
                m_abort = true; // one chunk failed: the others stop
            if (!p.part.video)
                continue;
            if (p.started && !finished && firstRunning < 0)
                firstRunning = int(i);
            const int seconds = p.host->progress.load();
            // A finished chunk counts with its full planned length, not with the last whole second
            // it reported. With chunks at 0 and 62.4 s, the first one done and the second at 70 s,
            // the sum is 62.4 + 7.6 = 70.
            if (finished && p.result == ConvertJob::Result::Done) {
                const double next = i + 1 < m_parts.size() && m_parts[i + 1]->part.video
                                        ? m_parts[i + 1]->startSeconds
                                        : m_length;
                done += std::max(0.0, next - p.startSeconds);
            } else if (seconds >= 0) {
                done += std::max(0.0, seconds - p.startSeconds);
            }
        }
        // The preview follows the earliest chunk still running and moves on when that one ends.
        if (firstRunning >= 0)
            m_previewPart = firstRunning;
        // The chunks do not see the host's stop directly; it reaches them from here within one
        // poll, or through holdWhilePaused.
        if (m_host.stopFlag().load())
            m_abort = true;
        // The small addition keeps a sum such as 59.9999999 from being shown as 59. The host hears
        // of a value just when the whole second changes.
        const int whole = int(std::floor(std::min(done, m_length) + 1e-6));
        if (whole != reported && !m_abort.load()) {
            reported = whole;
            m_host.reportProgress(whole);
        }
        if (all)
            break;
        std::this_thread::sleep_for(kPoll);
    }
    for (auto& p : m_parts) {
        if (p->thread.joinable())
            p->thread.join();
    }
}

// Merges the spools into the final file without encoding again: the chunks one after the other,
// interleaved with the sound by decoding time.
bool ChunkedConvert::join() {
    std::vector<Part*> video;
    Part* sound = nullptr;
    for (auto& p : m_parts) {
        if (p->part.video)
            video.push_back(p.get());
        else
            sound = p.get();
    }
    // The joined stream carries one header, the first chunk's. Packets of a chunk with another
    // header could not be decoded with it, so the headers must agree byte for byte.
    const AVCodecParameters* first = video.front()->parameters.get();
    for (Part* p : video) {
        const AVCodecParameters* par = p->parameters.get();
        if (par->extradata_size != first->extradata_size ||
            (par->extradata_size > 0 &&
             std::memcmp(par->extradata, first->extradata, size_t(par->extradata_size)) != 0)) {
            m_error = ChunkedConvert::tr("the chunks' stream headers differ");
            return false;
        }
    }

    const QString target =
        InputOpener::localFilePath(QString::fromUtf8(ffRecordText(m_task.output.path)));
    const QString format = QString::fromLocal8Bit(ffRecordText(m_task.output.format)).trimmed();
    auto warn = [](const QString& line) { engineLog(AV_LOG_WARNING, line); };
    OutputWriter writer;
    // The writer takes the finished streams' parameters and time bases instead of setting up
    // encoders; without sound the second pair is null.
    writer.setCopiedStreams({first, video.front()->part.videoTimeBase},
                            {sound ? sound->parameters.get() : nullptr,
                             sound ? sound->part.audioTimeBase : AVRational{0, 1}});
    if (!writer.open(target, m_task.replaceExisting, format, m_plan, m_params, m_settings.presetDir,
                     1, &m_host.stopFlag(), warn, &m_error, m_kept.content()))
        return false;

    // The spools stand at their end after writing and are set back for reading before the first
    // packet is taken.
    for (Part* p : video) {
        if (!p->spool.rewind(&m_error))
            return false;
    }
    if (sound && !sound->spool.rewind(&m_error))
        return false;

    // The first chunk's time base is used for the packets of all chunks. The sound's is copied now
    // because the sound pointer is cleared when its spool runs out.
    const AVRational vtb = video.front()->part.videoTimeBase;
    const AVRational atb = sound ? sound->part.audioTimeBase : AVRational{1, 1};
    AvPacketPtr vpkt = makePacket();
    AvPacketPtr apkt = makePacket();
    if (!vpkt || !apkt) {
        m_error = ChunkedConvert::tr("out of memory");
        return false;
    }
    size_t chunk = 0;
    bool haveVideo = false;
    bool haveAudio = false;
    int64_t lastDts = AV_NOPTS_VALUE;
    while (true) {
        if (m_host.stopFlag().load())
            return false;
        // Moves on to the next chunk as soon as a spool is used up, and passes over one without
        // packets. A read that returns false is the end of the spool if m_error is empty, and a
        // failure otherwise.
        while (!haveVideo && chunk < video.size()) {
            haveVideo = video[chunk]->spool.read(vpkt.get(), &m_error);
            if (!m_error.isEmpty())
                return false;
            if (!haveVideo)
                ++chunk;
        }
        if (!haveAudio && sound) {
            haveAudio = sound->spool.read(apkt.get(), &m_error);
            if (!m_error.isEmpty())
                return false;
            // Clearing the pointer stops further reads, while the rest of the picture goes on
            // being written.
            if (!haveAudio)
                sound = nullptr;
        }
        if (!haveVideo && !haveAudio)
            break;
        // At most one packet of each kind is held, and the one with the lower decoding time goes
        // out first. The two time bases differ, so the values are compared through av_compare_ts;
        // on a tie the picture goes first.
        const bool takeVideo =
            haveVideo && (!haveAudio || av_compare_ts(vpkt->dts, vtb, apkt->dts, atb) <= 0);
        if (takeVideo) {
            // Chunks follow each other without overlap: the decoding order goes on rising.
            if (lastDts != AV_NOPTS_VALUE && vpkt->dts <= lastDts) {
                m_error = ChunkedConvert::tr("the chunks overlap at a join");
                return false;
            }
            // Kept across chunks, so the test above also covers the first packet after each join.
            lastDts = vpkt->dts;
            haveVideo = false;
            if (!writer.writePacket(AVMEDIA_TYPE_VIDEO, vpkt.get(), vtb, &m_error))
                return false;
        } else {
            haveAudio = false;
            if (!writer.writePacket(AVMEDIA_TYPE_AUDIO, apkt.get(), atb, &m_error))
                return false;
        }
    }
    writer.setProtectedPaths(ConvertJob::sourcePathsOf(m_task));
    // The output counts as written only if finish succeeds, which is why the host is told the path
    // after it.
    if (!writer.finish(&m_error))
        return false;
    const QString& written = writer.outputPath();
    if (written != writer.requestedPath())
        engineLog(AV_LOG_WARNING,
                  ConvertJob::tr("\"%1\" was taken while the conversion ran; the output was saved "
                                 "as \"%2\"")
                      .arg(writer.requestedPath(), written));
    engineLog(AV_LOG_INFO, ConvertJob::tr("Finished \"%1\"").arg(written));
    m_host.reportOutputFile(written);
    return true;
}

} // namespace mvengine
