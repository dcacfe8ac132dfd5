/*
 * Plays one source for preview on a worker thread. The owner's methods check their arguments,
 * queue an operation and wake the worker; init() alone waits for the result. The worker carries
 * out operations one by one and, while playing, runs playStep between them: it reads the source,
 * onFrame sends frames through the video pipeline or the audio graph, and finished pictures wait
 * in a queue until the clock reaches them. m_mutex guards the operations, the owner's setup and
 * the error text, and m_pictureMutex guards the images handed out. The source, pipelines, queue
 * and phase belong to the worker. m_resync marks that the decoder no longer stands right behind
 * the shown picture, so a seek must come before playing or stepping on.
 */
#include "preview/PreviewSession.h"

#include "common/AvError.h"
#include "common/AvLog.h"
#include "convert/SourceReader.h"
#include "pipeline/AudioPipelineBuilder.h"
#include "pipeline/VideoPipelineBuilder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mvengine {

namespace {

constexpr size_t kPicturesAhead = 6; // rendered pictures kept ready while playing
constexpr size_t kPicturesMost = 48; // never more, even when the sound lags
constexpr double kAudioAhead = 0.3;  // seconds of sound kept ahead of the clock
constexpr double kSeekWindow = 0.25; // decoded frames this close before a target go through
                                     // the pipeline (a deinterlacer needs its neighbours)
constexpr std::chrono::milliseconds kIdleWait{20};
constexpr int kDecoderThreads = 2;

// onFrame takes 0 as picture and treats other values as sound.
int frameKind(SourceReader::Kind kind) {
    return kind == SourceReader::Kind::Video ? 0 : 1;
}

} // namespace

PreviewSession::PreviewSession(PreviewEvents& events)
    : m_events(events)
    , m_audioFrame(makeFrame()) {
    installAvLogRouting();
    // Started in the body, when the members are already constructed, because threadMain uses them
    // at once.
    m_thread = std::thread(&PreviewSession::threadMain, this);
}

PreviewSession::~PreviewSession() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Waiting operations are thrown away so that Quit is next, and m_abort makes a running
        // read or seek give up. The join below must finish before the members the worker uses are
        // destroyed.
        m_ops.clear();
        Op quit;
        quit.type = OpType::Quit;
        m_ops.push_back(quit);
        m_abort = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// ---- owner's side ----------------------------------------------------------------------

void PreviewSession::enqueue(Op op) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // seekTo compares this counter with the value its operation began with. Play, pause and
        // update leave it alone, so they wait until a running seek is done.
        if (op.type == OpType::Seek || op.type == OpType::Init || op.type == OpType::Stop)
            m_seekGeneration.fetch_add(1); // a seek on its way gives up for these
        if (op.type == OpType::Seek) {
            // Only the newest of seeks in a row is carried out; the others are answered.
            if (!m_ops.empty() && m_ops.back().type == OpType::Seek) {
                // The replaced seek is answered on the caller's thread with m_mutex held, so a
                // seekAnswered handler must not call a session method that takes this mutex.
                Op old = m_ops.back();
                m_ops.pop_back();
                if (old.answer)
                    m_events.seekAnswered(old.cookie);
            }
        } else if (op.type == OpType::Update) {
            // Dropping the earlier update loses nothing, because each update carries a complete
            // setup that was built on the one before.
            if (!m_ops.empty() && m_ops.back().type == OpType::Update)
                m_ops.pop_back();
        }
        m_ops.push_back(std::move(op));
    }
    // Woken after the lock is released, so the worker can take the mutex straight away.
    m_wake.notify_all();
}

bool PreviewSession::hasSetup() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_setup != nullptr;
}

// Blocks until the worker has opened the source or failed. It must not be called from an event
// handler running on the worker, which would then wait for itself.
bool PreviewSession::init(const PreviewSetup& setup) {
    Op op;
    op.type = OpType::Init;
    op.setup = std::make_shared<PreviewSetup>(setup);
    op.done = std::make_shared<std::promise<bool>>();
    // The future is taken before the operation is moved into the queue.
    std::future<bool> result = op.done->get_future();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_setup = op.setup;
    }
    enqueue(std::move(op));
    return result.get();
}

bool PreviewSession::play() {
    if (!hasSetup())
        return false;
    Op op;
    op.type = OpType::Play;
    enqueue(op);
    return true;
}

bool PreviewSession::pause() {
    if (!hasSetup() || state() == MvPreviewStopped)
        return false;
    Op op;
    op.type = OpType::Pause;
    enqueue(op);
    return true;
}

bool PreviewSession::pauseAfterPlay() {
    if (!hasSetup())
        return false;
    Op op;
    op.type = OpType::PauseAfterPlay;
    enqueue(op);
    return true;
}

bool PreviewSession::stop() {
    if (!hasSetup())
        return false;
    Op op;
    op.type = OpType::Stop;
    enqueue(op);
    return true;
}

bool PreviewSession::seekNext() {
    if (!hasSetup())
        return false;
    Op op;
    op.type = OpType::SeekNext;
    enqueue(op);
    return true;
}

bool PreviewSession::seek(double seconds, void* cookie, bool answer) {
    // A NaN or infinite time would pass through the later clamping unpredictably, so it is refused
    // here. Negative times count as 0.
    if (!hasSetup() || !std::isfinite(seconds))
        return false;
    Op op;
    op.type = OpType::Seek;
    op.seconds = std::max(0.0, seconds);
    op.cookie = cookie;
    op.answer = answer;
    enqueue(op);
    return true;
}

bool PreviewSession::update(const std::function<void(PreviewSetup&)>& change) {
    Op op;
    op.type = OpType::Update;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_setup)
            return false;
        // The setup is copied, changed and swapped in, never edited in place, since the worker may
        // still be reading the old one through its own pointer. The change function runs with
        // m_mutex held and must not call back into the session.
        auto next = std::make_shared<PreviewSetup>(*m_setup);
        change(*next);
        m_setup = next;
        op.setup = next;
    }
    enqueue(op);
    return true;
}

bool PreviewSession::snap() {
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        // A snapshot needs a picture that has been rendered already; the worker falls back to that
        // one.
        if (m_render.isNull())
            return false;
    }
    Op op;
    op.type = OpType::Snap;
    enqueue(op);
    return true;
}

QString PreviewSession::errorString() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

void PreviewSession::setError(const QString& reason) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_error = reason;
}

bool PreviewSession::picture(Picture kind, QImage& image) const {
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    const QImage& p = kind == Picture::Render     ? m_render
                      : kind == Picture::Original ? m_original
                                                  : m_snapshot;
    if (p.isNull())
        return false;
    // QImage shares its pixels, so this copy is cheap and the caller's image stays intact when the
    // worker replaces the member.
    image = p;
    return true;
}

// ---- worker ----------------------------------------------------------------------------

bool PreviewSession::takeOp(Op* op, std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_ops.empty()) {
        // A negative wait sleeps until an operation comes, zero just looks, and a positive one
        // sleeps at most that long. The predicates guard against wake-ups without an operation.
        if (wait.count() < 0)
            m_wake.wait(lock, [this] { return !m_ops.empty(); });
        else if (wait.count() > 0)
            m_wake.wait_for(lock, wait, [this] { return !m_ops.empty(); });
    }
    if (m_ops.empty())
        return false;
    *op = std::move(m_ops.front());
    m_ops.pop_front();
    return true;
}

void PreviewSession::threadMain() {
    AvLogSinkScope logScope([this](int, const QString& line) { m_events.logLine(line); },
                            AV_LOG_WARNING);
    // Nothing can be played before the first operation, so the thread starts out sleeping without
    // a limit.
    std::chrono::milliseconds wait{-1};
    while (true) {
        Op op;
        if (takeOp(&op, wait)) {
            if (op.type == OpType::Quit)
                break;
            handle(op);
            // Zero makes the loop look for further operations without sleeping; once the queue is
            // empty, playStep runs at once.
            wait = std::chrono::milliseconds(0);
            continue;
        }
        wait = m_phase == Phase::Playing ? playStep() : std::chrono::milliseconds(-1);
    }
    closeSource();
    m_audio.close();
}

void PreviewSession::log(const QString& line) {
    engineLog(AV_LOG_WARNING, line);
}

double PreviewSession::itemTime(double fileSeconds) const {
    // Times told to the owner count from the item's timeOffset, not from its trim start: with an
    // offset of 60, file time 65 is reported as 5.
    return std::max(0.0, fileSeconds - std::max(0.0, m_work.input.timeOffset));
}

double PreviewSession::clampToRange(double fileSeconds) const {
    // Staying half a frame short of the end makes sure there is a picture to land on: with a range
    // end of 10 and 25 frames per second the latest target is 9.98. A range shorter than that
    // collapses to its start, which also keeps the bounds of the clamp in order.
    const double lastFrame = m_hasVideo ? m_video.frameDuration() / 2 : 0.0;
    double end = m_rangeEnd - lastFrame;
    if (end < m_rangeStart)
        end = m_rangeStart;
    return std::clamp(fileSeconds, m_rangeStart, end);
}

void PreviewSession::setPosition(double fileSeconds) {
    m_position = fileSeconds;
    const double item = itemTime(fileSeconds);
    m_positionMs = static_cast<int>(std::lround(item * 1000.0));
    // The small addition lets a position such as 2.9999999, left by rounding, count as second 3.
    const int whole = static_cast<int>(std::floor(item + 1e-6));
    // positionChanged is sent when the whole second changes, not for each picture. openSource sets
    // the last value to -1 so that the first position is reported.
    if (whole != m_lastProgress) {
        m_lastProgress = whole;
        m_events.positionChanged(whole);
    }
}

// Opens the reader and both pipelines and works out the range to play. On failure some members may
// already be set, so callers clean up through closeSource or finish.
bool PreviewSession::openSource(QString* error) {
    closeSource();
    auto reader = std::make_unique<SourceReader>();
    // A decoder on many threads holds back as many frames after every seek; a preview that
    // must answer a dragged bar at once keeps to a few.
    reader->setDecoderThreads(kDecoderThreads);
    if (!reader->open(
            m_work.input, &m_abort, [this](const QString& l) { log(l); }, error))
        return false;
    m_hasVideo = reader->hasVideo();
    m_hasAudio = reader->hasAudio();
    m_videoTimeBase = reader->videoFormat().timeBase;
    m_audioTimeBase = reader->audioFormat().timeBase;
    if (m_hasVideo && !m_video.configure(m_work, reader->videoFormat(), reader->subtitles(), error))
        return false;
    // The reader becomes a member before the sound is set up, because buildAudio asks m_reader for
    // the audio format.
    m_reader = std::move(reader);

    // The device is tried once, even if that fails, and stays open from one source to the next;
    // closeSource merely silences and empties it.
    if (m_hasAudio && !m_audioTried) {
        m_audioTried = true;
        QString why;
        if (!m_audio.open(m_work.audioDevice, &why))
            engineLog(AV_LOG_INFO, why);
    }
    if (m_hasAudio && m_audio.isOpen()) {
        if (!buildAudio(error)) {
            m_reader.reset();
            return false;
        }
    } else if (m_hasAudio && m_hasVideo) {
        // Without a device the sound is of no use: the picture keeps time by itself.
        m_reader->drop(SourceReader::Kind::Audio);
        m_hasAudio = false;
    }

    const SourceSpan span = sourceSpanOf(m_work.input);
    m_rangeStart = span.start;
    double fileEnd = m_reader->durationSeconds();
    if (fileEnd <= 0.0)
        fileEnd = std::max(0.0, m_work.input.timeOffset) + m_work.input.mediaInfo.duration;
    // A trim length wins over the end of the file: start 65 and length 25 give a range end of 90.
    m_rangeEnd = span.length > 0.0 ? span.start + span.length : fileEnd;
    if (m_rangeEnd <= m_rangeStart)
        m_rangeEnd = 1e12; // length unknown: until the source ends
    m_queue.clear();
    m_readerEnded = m_videoEnded = m_audioEnded = false;
    // Nothing has been decoded yet, so the first play or step has to seek.
    m_resync = true;
    m_shownAny = false;
    m_lastProgress = -1;
    setPosition(m_rangeStart);
    return true;
}

// Makes a fresh sound graph in the device's format. seekTo calls it again after a jump, because an
// old graph may hold samples from the former place or may already have been told its input ended.
bool PreviewSession::buildAudio(QString* error) {
    AudioTargetFormat target;
    target.sampleRate = m_audio.sampleRate();
    target.sampleFmt = m_audio.sampleFormat();
    target.channelLayout = m_audio.channelLayout();
    AudioPipelineOptions options; // the session keeps to the trim range itself
    const FilterGraphDesc desc =
        buildAudioPipeline(m_work.input, m_reader->audioFormat(), target, options);
    m_audioGraph = FilterGraph();
    QString why;
    if (!m_audioGraph.build(desc, &why)) {
        *error = PreviewSession::tr("the sound cannot be processed: %1").arg(why);
        return false;
    }
    return true;
}

void PreviewSession::closeSource() {
    m_reader.reset();
    m_shownSource.reset();
    // Assigning an empty graph drops the samples still inside it.
    m_audioGraph = FilterGraph();
    m_queue.clear();
    m_hasVideo = m_hasAudio = false;
    if (m_audio.isOpen()) {
        m_audio.setPlaying(false);
        m_audio.reset(0.0);
    }
}

// Opens the source again after a stop or an end. When it returns false after a failed open, finish
// has already reported the error, so callers simply return.
bool PreviewSession::ensureOpen() {
    if (m_phase != Phase::Closed)
        return true;
    if (!m_hasWork)
        return false;
    QString error;
    if (!openSource(&error)) {
        finish(true, error);
        return false;
    }
    m_phase = Phase::Ready;
    return true;
}

void PreviewSession::finish(bool error, const QString& reason) {
    if (error)
        setError(reason);
    if (!reason.isEmpty())
        log(PreviewSession::tr("Preview of \"%1\" stopped: %2")
                .arg(QString::fromUtf8(ffRecordText(m_work.input.path)), reason));
    // Sources are closed and the state is set before sessionStopped goes out, so a handler already
    // sees a stopped session. m_work and m_hasWork stay, which lets a later play reopen the same
    // item.
    closeSource();
    m_phase = Phase::Closed;
    m_clock.hold(m_position);
    m_state = MvPreviewStopped;
    m_events.sessionStopped(error);
}

void PreviewSession::handle(Op& op) {
    switch (op.type) {
    case OpType::Init: {
        // A new source replaces the old one without a sessionStopped event.
        closeSource();
        m_phase = Phase::Closed;
        m_state = MvPreviewStopped;
        m_work = *op.setup;
        m_hasWork = true;
        QString error;
        setError(QString());
        const bool ok = openSource(&error);
        if (ok) {
            m_phase = Phase::Ready;
        } else {
            log(PreviewSession::tr("The preview cannot play \"%1\": %2")
                    .arg(QString::fromUtf8(ffRecordText(m_work.input.path)), error));
            closeSource();
            m_hasWork = false;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_error = error;
            // The owner waits for this answer, so no newer setup can have come meanwhile.
            if (m_setup == op.setup)
                m_setup.reset();
        }
        // Set last, since init() returns on it: by then the error text and the setup are settled
        // and the mutex is free.
        op.done->set_value(ok);
        return;
    }
    case OpType::Play:
        if (!ensureOpen())
            return;
        if (m_phase == Phase::Playing)
            return;
        startPlaying();
        return;
    case OpType::Pause:
        if (m_phase == Phase::Playing)
            enterPaused(true);
        return;
    case OpType::PauseAfterPlay: {
        if (m_phase == Phase::Playing) {
            enterPaused(true);
            return;
        }
        // From Closed or Ready the first picture has to be fetched and the session announced as
        // started; when already paused, the pause is merely reported again.
        const bool fresh = m_phase != Phase::Paused;
        if (!ensureOpen())
            return;
        if (fresh) {
            const uint64_t generation = m_seekGeneration.load();
            if (seekTo(m_rangeStart, generation) == SeekResult::Failed)
                return;
            m_events.picturesReady(itemTime(m_position), m_work.wantOriginal && m_hasVideo);
            m_state = MvPreviewPlaying;
            m_events.sessionStarted();
        }
        enterPaused(true);
        return;
    }
    case OpType::Stop:
        // A stop on a closed session is ignored, so sessionStopped is not sent twice.
        if (m_phase != Phase::Closed)
            finish(false);
        return;
    case OpType::SeekNext: {
        // The first step shows the picture at the start of the range and pauses there; it does not
        // move on to the second one.
        if (m_phase == Phase::Closed || m_phase == Phase::Ready) {
            if (!ensureOpen())
                return;
            if (seekTo(m_rangeStart, m_seekGeneration.load()) == SeekResult::Failed)
                return;
            m_events.picturesReady(itemTime(m_position), m_work.wantOriginal && m_hasVideo);
            m_state = MvPreviewPlaying;
            m_events.sessionStarted();
            enterPaused(true);
            return;
        }
        if (m_phase == Phase::Playing)
            enterPaused(true);
        // After a given-up seek or a changed picture the queue no longer follows the shown
        // picture, so the session first seeks back to it and then steps on by one.
        if (m_resync && seekTo(m_position, m_seekGeneration.load()) == SeekResult::Failed)
            return;
        showNextPicture();
        return;
    }
    case OpType::Seek: {
        const uint64_t generation = m_seekGeneration.load();
        // Remembered now because ensureOpen turns Closed into Ready and a failed seek closes the
        // session.
        const Phase before = m_phase;
        if (!ensureOpen()) {
            if (op.answer)
                m_events.seekAnswered(op.cookie);
            return;
        }
        // The owner's time counts from the item's offset: 5 seconds into an item at 60 is 65 in
        // the file. A seek without an answer is treated as dragging and may show a rough picture
        // on the way.
        const double target = std::max(0.0, m_work.input.timeOffset) + op.seconds;
        const SeekResult result = seekTo(clampToRange(target), generation, true, !op.answer);
        // The answer is sent for each outcome, including failure and giving up, so the owner can
        // release its cookie.
        if (op.answer)
            m_events.seekAnswered(op.cookie);
        if (result == SeekResult::Found) {
            // The seek's own picture comes right after its answer.
            m_events.picturesReady(itemTime(m_position), m_work.wantOriginal && m_hasVideo);
            if (op.answer && m_hasVideo) {
                QImage picture;
                {
                    std::lock_guard<std::mutex> lock(m_pictureMutex);
                    // Copied under the lock and sent after it is released, so that a handler may
                    // call picture() itself.
                    picture = m_render;
                }
                m_events.seekPicture(op.cookie, itemTime(m_position), picture);
            }
        }
        if (result != SeekResult::Found)
            return; // failed (and stopped), or given up for what came after it
        // Seeking in a session that was not running opens it paused at the target. A playing one
        // goes on from there with its clock and sound restarted, and a paused one stays paused.
        if (before == Phase::Closed || before == Phase::Ready) {
            m_state = MvPreviewPlaying;
            m_events.sessionStarted();
            enterPaused(true);
        } else if (m_phase == Phase::Playing) {
            startPlaying();
        }
        return;
    }
    case OpType::Update: {
        const PreviewSetup& next = *op.setup;
        // The revisions must be compared before m_work is overwritten below.
        const bool pictureSame = next.pictureRevision == m_work.pictureRevision;
        const bool soundSame = next.soundRevision == m_work.soundRevision;
        // Range and source stay as the session was opened with.
        CIInput input = next.input;
        input.trimStart = m_work.input.trimStart;
        input.trimLength = m_work.input.trimLength;
        m_work = next;
        m_work.input = input;
        // With no source open the new settings are just kept for the next open.
        if (m_phase == Phase::Closed)
            return;
        QString error;
        // Sound that is already in the device's buffer is still heard with the old settings; the
        // new graph takes effect from the next decoded frame.
        if (!soundSame && m_hasAudio && m_audio.isOpen() && !buildAudio(&error)) {
            finish(true, error);
            return;
        }
        if (pictureSame || !m_hasVideo)
            return;
        m_video.setSetup(m_work);
        if (m_phase == Phase::Ready) {
            if (!m_video.rebuild(&error))
                finish(true, error);
            return;
        }
        if (m_phase == Phase::Playing) {
            // Play goes on through a new pipeline; the few pictures made ahead with the old
            // settings are shown as they are.
            if (!m_video.rebuild(&error))
                finish(true, error);
            return;
        }
        if (m_shownSource) {
            // Paused: the picture shown is made again from its decoded frame at once (a user
            // dragging a rectangle sees it follow); play or a step later starts anew here.
            const QImage image = m_video.renderStill(m_shownSource.get(), m_work.renderView);
            if (!image.isNull()) {
                {
                    std::lock_guard<std::mutex> lock(m_pictureMutex);
                    m_render = image;
                }
                // The pictures waiting in the queue still carry the old settings, so they must not
                // be shown next.
                m_resync = true;
                m_events.picturesReady(itemTime(m_position), false);
                return;
            }
        }
        // The picture shown and those ahead are made again from the current position.
        m_resync = true;
        const SeekResult result = seekTo(m_position, m_seekGeneration.load());
        if (result == SeekResult::Found)
            m_events.picturesReady(itemTime(m_position), m_work.wantOriginal);
        if (result != SeekResult::Failed && m_phase == Phase::Playing)
            startPlaying();
        return;
    }
    case OpType::Snap:
        makeSnapshot();
        return;
    case OpType::Quit:
        return;
    }
}

void PreviewSession::makeSnapshot() {
    // At the output frame's width with the view's shape; the view itself when that is not
    // larger.
    QImage snapshot;
    const QSize view = m_work.renderView;
    const QSize frame = m_work.outputFrame;
    const int width = frame.width();
    if (m_shownSource && !view.isEmpty() && width > view.width()) {
        // The height follows the view's shape and is made even: a 499x280 view at width 1280 gives
        // 718.
        int height =
            std::max(2, int(std::lround(double(width) * view.height() / view.width())) & ~1);
        // The view's size is rounded to whole pixels: when it has the frame's shape but for
        // that, the snapshot takes the frame's own size (1280 x 720, not 1280 x 718).
        const double viewAspect = double(view.width()) / view.height();
        const double frameAspect = frame.height() > 0 ? double(width) / frame.height() : 0.0;
        // Allows for an error of one and a half pixels on the view's shorter side. For 499x280
        // against 1280x720 the aspects differ by about 0.004 while about 0.0095 is allowed, so the
        // height becomes 720.
        const double onePixel = 1.5 / std::min(view.width(), view.height());
        if (frameAspect > 0.0 && std::abs(viewAspect - frameAspect) <= frameAspect * onePixel)
            height = std::max(2, frame.height() & ~1);
        snapshot = m_video.renderStill(m_shownSource.get(), QSize(width & ~1, height));
    }
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        // Without a separate rendering the picture on show serves as the snapshot.
        m_snapshot = snapshot.isNull() ? m_render : snapshot;
        if (m_snapshot.isNull())
            return;
    }
    m_events.snapshotReady(itemTime(m_position));
}

// Starts the clock and the sound together at the current picture, seeking first when nothing is
// shown yet or the decoder is out of step. Also used to go on after a seek while playing.
void PreviewSession::startPlaying() {
    if (m_phase == Phase::Ready || m_resync) {
        const double from = m_phase == Phase::Ready ? m_rangeStart : m_position;
        const SeekResult result = seekTo(from, m_seekGeneration.load());
        if (result == SeekResult::Failed)
            return;
        if (result == SeekResult::Found)
            m_events.picturesReady(itemTime(m_position), m_work.wantOriginal && m_hasVideo);
    }
    if (m_audio.isOpen() && m_hasAudio) {
        // The sound decoded on the way to the picture is kept from the picture on.
        m_audio.discardUntil(m_position);
        // m_audioUntil tells playStep how far the sound is decoded. It must not lie before the
        // position, even when the buffer is empty.
        m_audioUntil = std::max(m_position, m_audio.bufferedUntil());
        m_audio.setPlaying(true);
    }
    m_clock.start(m_position);
    // A seek during play comes through here as well and must not announce a second start.
    const bool announce = m_phase != Phase::Playing;
    m_phase = Phase::Playing;
    m_state = MvPreviewPlaying;
    if (announce)
        m_events.sessionStarted();
}

void PreviewSession::enterPaused(bool announce) {
    if (m_audio.isOpen())
        m_audio.setPlaying(false);
    // The clock is held at the time of the shown picture, not at the time it had run to, so play
    // resumes from what the user sees.
    m_clock.hold(m_position);
    m_phase = Phase::Paused;
    m_state = MvPreviewPaused;
    if (announce)
        m_events.sessionPaused();
}

// Receives the decoded frames from the reader's step; a null frame marks the end of that stream.
// Returns 0 to go on, also for frames it drops, or a negative AVERROR with the reason in
// m_frameError.
int PreviewSession::onFrame(int kind, AVFrame* frame) {
    if (kind == 0) {
        if (m_videoEnded)
            return 0;
        if (!frame) {
            // Pushing null makes the filters give out the pictures they still hold back, so the
            // queue must be drained once more.
            if (!m_video.push(nullptr, &m_frameError))
                return AVERROR(EINVAL);
            drainVideo();
            m_videoEnded = true;
            return 0;
        }
        const double at = frame->pts * av_q2d(m_videoTimeBase);
        m_lastDecoded = at;
        // The first frame at or past the range end closes the video input like a real end of
        // stream.
        if (at >= m_rangeEnd) {
            m_video.push(nullptr, &m_frameError);
            drainVideo();
            m_videoEnded = true;
            return 0;
        }
        if (m_seekTarget >= 0.0 && at < m_seekTarget - kSeekWindow) {
            if (m_quickPending)
                showOnTheWay(frame);
            return 0; // long before the target: decoded only to get there
        }
        if (!m_video.push(frame, &m_frameError))
            return AVERROR(EINVAL);
        drainVideo();
        return 0;
    }
    if (m_audioEnded)
        return 0;
    if (!frame) {
        if (m_audio.isOpen()) {
            m_audioGraph.push(nullptr);
            drainAudio();
        }
        m_audioEnded = true;
        return 0;
    }
    const double at = frame->pts * av_q2d(m_audioTimeBase);
    // The sample rate is kept at 1 or more to avoid dividing by zero.
    const double end =
        at + static_cast<double>(frame->nb_samples) / std::max(1, frame->sample_rate);
    if (at >= m_rangeEnd) {
        m_audioEnded = true;
        return 0;
    }
    // Only sound that ends before the target is dropped: for a target of 10.0 a frame from 9.99 to
    // 10.01 is kept.
    if (m_seekTarget >= 0.0 && end <= m_seekTarget)
        return 0;
    if (!m_audio.isOpen()) {
        m_audioUntil = end; // no device: sound only paces a source without picture
        return 0;
    }
    const int ret = m_audioGraph.push(frame);
    if (ret < 0 && ret != AVERROR_EOF) {
        m_frameError =
            PreviewSession::tr("the sound cannot be processed: %1").arg(avErrorText(ret));
        return ret;
    }
    drainAudio();
    return 0;
}

// Moves finished pictures from the pipeline to the queue. The pipeline may hold several or none
// after one frame, so this runs after each push.
void PreviewSession::drainVideo() {
    QString error;
    while (true) {
        RenderedPicture picture;
        const int ret = m_video.pull(&picture, &error);
        if (ret <= 0)
            break;
        if (picture.seconds >= m_rangeEnd)
            continue;
        m_queue.push_back(std::move(picture));
    }
}

void PreviewSession::drainAudio() {
    AVFrame* frame = m_audioFrame.get();
    while (m_audioGraph.built() && m_audioGraph.pull(frame) >= 0) {
        // Sound without a timestamp is placed right behind what is already buffered.
        const double at = frame->pts != AV_NOPTS_VALUE
                              ? frame->pts * av_q2d(m_audioGraph.sinkTimeBase())
                              : m_audio.bufferedUntil();
        const double end = at + static_cast<double>(frame->nb_samples) / m_audio.sampleRate();
        if (end > m_rangeEnd) {
            // Cuts the block that crosses the range end: 24000 samples at 9.75 with an end of 10
            // and 48000 per second keep 12000.
            const int keep = static_cast<int>((m_rangeEnd - at) * m_audio.sampleRate());
            if (keep > 0)
                m_audio.push(frame->data[0], keep, at);
        } else if (m_seekTarget < 0.0 || end > m_seekTarget) {
            m_audio.push(frame->data[0], frame->nb_samples, at);
        }
        m_audioUntil = std::min(end, m_rangeEnd);
        // The same frame object is used for each pull, so its buffers are released before the next
        // one.
        av_frame_unref(frame);
    }
}

// Lets the reader take one step, which calls onFrame for the frames it yields. AVERROR_EOF is an
// ordinary result that callers must tell apart from failures.
int PreviewSession::readOnce(QString* error) {
    if (m_readerEnded)
        return AVERROR_EOF;
    m_frameError.clear();
    auto handler = [this](SourceReader::Kind kind, AVFrame* frame) {
        return onFrame(frameKind(kind), frame);
    };
    const int ret = m_reader->step(handler, error);
    if (ret == AVERROR_EOF) {
        m_readerEnded = true;
        // Flushes the video pipeline in case its end was not delivered as a null frame, so that
        // the last pictures are not lost.
        if (!m_videoEnded && m_hasVideo) {
            m_video.push(nullptr, &m_frameError);
            drainVideo();
            m_videoEnded = true;
        }
        m_audioEnded = true;
        return ret;
    }
    if (ret < 0 && m_abort.load())
        return 0; // interrupted for a stop that is on its way: no failure
    // The reason stored by onFrame is more telling than the bare error code, so it is preferred
    // when the reader gave no text.
    if (ret < 0 && error->isEmpty())
        *error = m_frameError.isEmpty() ? avErrorText(ret) : m_frameError;
    return ret;
}

void PreviewSession::showOnTheWay(AVFrame* frame) {
    // Cleared before rendering, so one seek makes a single attempt, and a newer seek may take over
    // from then on even if the rendering fails.
    m_quickPending = false;
    const QImage image = m_video.renderStill(frame, m_work.renderView);
    if (image.isNull())
        return;
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        m_render = image;
    }
    m_events.picturesReady(itemTime(frame->pts * av_q2d(m_videoTimeBase)), false);
}

// Decodes up to target and shows the picture on screen at that time. Found means position and
// picture are set, Superseded that it was given up, and Failed that finish has already closed the
// session, so the caller must not touch the source again.
PreviewSession::SeekResult PreviewSession::seekTo(double target, uint64_t generation,
                                                  bool mayContinue, bool quickFirst) {
    const double frame = m_hasVideo ? m_video.frameDuration() : 0.0;
    // A target a little ahead is reached by decoding on from where the decoder stands,
    // when that is no further than from the keyframe before the target.
    const double keyframe = mayContinue ? m_reader->keyframeBefore(target) : -1.0;
    // With the decoder at 12 and keyframes at 10 and 15, a target of 13 is reached by decoding on,
    // while a target of 16 restarts from keyframe 15. A restart is also needed when the position
    // is out of step or a stream has ended.
    const bool onward = mayContinue && !m_resync && m_hasVideo && !m_readerEnded && !m_videoEnded &&
                        m_lastDecoded >= 0.0 && target > m_position + frame / 2 &&
                        keyframe >= 0.0 && keyframe <= m_lastDecoded + 1e-3;
    QString error;
    if (!onward) {
        // After a jump the pipelines are rebuilt as well, since they may hold frames of the old
        // place and cannot take more input once ended.
        m_reader->restart(target);
        m_readerEnded = m_videoEnded = m_audioEnded = false;
        m_queue.clear();
        m_lastDecoded = -1.0;
        if (m_hasVideo && !m_video.rebuild(&error)) {
            finish(true, error);
            return SeekResult::Failed;
        }
        if (m_hasAudio && m_audio.isOpen() && !buildAudio(&error)) {
            finish(true, error);
            return SeekResult::Failed;
        }
    }
    if (m_hasAudio && m_audio.isOpen())
        m_audio.reset(target);
    m_audioUntil = target;
    // While this is not negative, onFrame and drainAudio drop what lies before it. It has to be
    // set back to -1 on each way out of the loop, or normal play would lose frames.
    m_seekTarget = target;
    m_reader->setSkipVideoBefore(target - kSeekWindow);
    m_quickPending = quickFirst && m_hasVideo;
    RenderedPicture last; // the last picture before the target, for a target past the end
    SeekResult result = SeekResult::Found;
    while (true) {
        // While the user drags, each seek shows a picture before the next one takes over.
        if (m_seekGeneration.load() != generation && !m_quickPending) {
            // A newer request ends this seek unless its quick picture is still owed; m_abort ends
            // it regardless.
            result = SeekResult::Superseded;
            break;
        }
        if (m_abort.load()) {
            result = SeekResult::Superseded;
            break;
        }
        // Pictures before the target are dropped; the first that is on screen at the
        // target is the one.
        while (!m_queue.empty() && m_queue.front().seconds + frame * 0.9 <= target) {
            // At 25 pictures per second and a target of 10.0, the picture at 9.96 is over (9.96 +
            // 0.036) and dropped, while one at 9.98 is still on screen. Using 0.9 of a frame
            // absorbs rounded timestamps.
            last = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (!m_queue.empty() || (!m_hasVideo && m_audioUntil >= target))
            break;
        if (m_videoEnded || !m_hasVideo) {
            if (m_readerEnded || (!m_hasVideo && m_audioEnded))
                break;
        }
        const int ret = readOnce(&error);
        if (ret < 0 && ret != AVERROR_EOF) {
            m_seekTarget = -1.0;
            m_reader->setSkipVideoBefore(-1.0);
            finish(true, error);
            return SeekResult::Failed;
        }
        if (ret == AVERROR_EOF && m_queue.empty())
            break;
    }
    m_seekTarget = -1.0;
    m_quickPending = false;
    m_reader->setSkipVideoBefore(-1.0);
    if (result == SeekResult::Superseded) {
        m_resync = true; // the decoder stands somewhere on the way
        return result;
    }
    if (m_hasVideo) {
        // The target lay behind the last picture, so that last one is shown instead of failing.
        if (m_queue.empty() && last.render)
            m_queue.push_back(std::move(last));
        if (m_queue.empty()) {
            finish(true, PreviewSession::tr("no picture could be decoded"));
            return SeekResult::Failed;
        }
        RenderedPicture picture = std::move(m_queue.front());
        m_queue.pop_front();
        show(picture);
    } else {
        setPosition(target);
    }
    m_resync = false;
    return SeekResult::Found;
}

void PreviewSession::show(RenderedPicture& picture) {
    // av_frame_clone makes a new reference without copying the pixels. The decoded frame is kept
    // so that a changed setting or a snapshot can be rendered from it again.
    m_shownSource.reset(picture.source ? av_frame_clone(picture.source.get()) : nullptr);
    QImage render = m_video.renderImage(picture);
    QImage original = m_work.wantOriginal ? m_video.originalImage(picture) : QImage();
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        m_render = render;
        // When no original was made, the previous one stays available.
        if (!original.isNull())
            m_original = original;
    }
    m_shownAny = true;
    // The position becomes the picture's own time, which after a seek can differ slightly from the
    // target.
    setPosition(picture.seconds);
}

// Reads on until one more picture is ready and shows it regardless of the clock. False means the
// end was reached or the session was closed by a failure.
bool PreviewSession::showNextPicture() {
    QString error;
    while (m_queue.empty() && !m_videoEnded) {
        const int ret = readOnce(&error);
        if (ret < 0 && ret != AVERROR_EOF) {
            finish(true, error);
            return false;
        }
        if (ret == AVERROR_EOF)
            break;
    }
    if (m_queue.empty())
        return false; // at the end: nothing further to show
    RenderedPicture picture = std::move(m_queue.front());
    m_queue.pop_front();
    show(picture);
    m_events.picturesReady(itemTime(m_position), m_work.wantOriginal);
    return true;
}

// One round of play: show what is due, check for the end, then read at most one step ahead.
// Returns how long the worker may sleep: 0 when there may be more to read, -1 once the session has
// stopped.
std::chrono::milliseconds PreviewSession::playStep() {
    // A negative time tells the clock to run by the system time.
    const double heard = m_audio.isOpen() && m_hasAudio ? m_audio.playedTime() : -1.0;
    const double now = m_clock.now(heard);

    if (m_hasVideo) {
        // The newest picture that is due is shown; older due ones are dropped.
        RenderedPicture* due = nullptr;
        // At 1.10 with pictures at 1.00, 1.04, 1.08 and 1.12 queued, the first two are dropped and
        // 1.08 is shown.
        while (m_queue.size() > 1 && m_queue[1].seconds <= now)
            m_queue.pop_front();
        if (!m_queue.empty() && m_queue.front().seconds <= now)
            due = &m_queue.front();
        if (due) {
            RenderedPicture picture = std::move(*due);
            m_queue.pop_front();
            show(picture);
            m_events.picturesReady(itemTime(m_position), m_work.wantOriginal);
        }
    } else {
        setPosition(std::min(now, m_rangeEnd));
    }

    // The end of the range, or of the source.
    bool done = now >= m_rangeEnd;
    // The last picture alone does not end play: sound that is still to be heard runs out first.
    if (m_hasVideo)
        done = done || (m_videoEnded && m_queue.empty() &&
                        (!m_hasAudio || m_audioEnded || now >= m_audioUntil));
    else
        done = done || (m_audioEnded && now >= m_audioUntil);
    if (done) {
        setPosition(std::min(std::max(now, m_position), m_rangeEnd));
        finish(false);
        return std::chrono::milliseconds(-1);
    }

    // Reading for sound can bring pictures along, so the queue may grow past kPicturesAhead;
    // kPicturesMost stops it from growing without limit.
    const bool needVideo = m_hasVideo && !m_videoEnded && m_queue.size() < kPicturesAhead;
    const bool needAudio = m_hasAudio && !m_audioEnded && m_audioUntil < now + kAudioAhead;
    if ((needVideo || needAudio) && !m_readerEnded && m_queue.size() < kPicturesMost) {
        QString error;
        const int ret = readOnce(&error);
        if (ret < 0 && ret != AVERROR_EOF) {
            finish(true, error);
            return std::chrono::milliseconds(-1);
        }
        // Returning after a single read lets a waiting pause or seek be taken before the next one.
        return std::chrono::milliseconds(0);
    }
    if (!m_queue.empty()) {
        // The sleep is held between 1 and 20 milliseconds: 35 becomes 20 so that the clock is
        // checked again in time, and 0.4 becomes 1 so that the loop does not spin.
        const double wait = (m_queue.front().seconds - now) * 1000.0;
        return std::chrono::milliseconds(std::clamp(static_cast<int>(wait), 1, 20));
    }
    return kIdleWait;
}

} // namespace mvengine
