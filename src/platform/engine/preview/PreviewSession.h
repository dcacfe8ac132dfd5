#pragma once

#include "FFRecords.h"
#include "common/AvPtr.h"
#include "pipeline/FilterGraph.h"
#include "preview/PreviewAudioOutput.h"
#include "preview/PreviewClock.h"
#include "preview/PreviewSetup.h"
#include "preview/PreviewVideo.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mvengine {

class SourceReader;

// What a preview session tells its owner. Called on the session's worker thread; the
// owner forwards each call to its own thread.
class PreviewEvents {
public:
    virtual ~PreviewEvents() = default;
    virtual void sessionStarted() = 0;
    virtual void sessionPaused() = 0;
    virtual void sessionStopped(bool error) = 0;
    virtual void positionChanged(int seconds) = 0;
    // New pictures are ready (fetch them with PreviewSession::picture); seconds is their
    // time on the item's timeline.
    virtual void picturesReady(double seconds, bool original) = 0;
    virtual void seekAnswered(void* cookie) = 0;
    // The picture a seek with an answer found, with that seek's cookie: the picture itself,
    // not the newest one at the time the owner looks.
    virtual void seekPicture(void* cookie, double seconds, const QImage& picture) = 0;
    // The snapshot asked for is ready (fetch it with PreviewSession::picture).
    virtual void snapshotReady(double seconds) = 0;
    virtual void logLine(const QString& line) = 0;
};

// The inside of a QFFPreviewWrapper: a worker thread that opens the source, decodes,
// runs the frames through the conversion's pipeline, keeps time and hands pictures over.
// Public calls come from the owner's thread and only queue work (init waits for the
// source to open); the worker never waits for the owner.
//
// Times given and reported are seconds on the item's timeline (0 = the item's start in
// its file). A trim range limits play: play starts at its start and stops at its end.
class PreviewSession {
    Q_DECLARE_TR_FUNCTIONS(PreviewSession)

public:
    enum class Picture { Render, Original, Snapshot };

    explicit PreviewSession(PreviewEvents& events);
    // Ends the worker and waits for it; the source is closed.
    ~PreviewSession();
    PreviewSession(const PreviewSession&) = delete;
    PreviewSession& operator=(const PreviewSession&) = delete;

    // Opens the source for setup (closing whatever was open). False, with a log line and
    // errorString(), when it cannot be played; the session then refuses every call but
    // another init, so nothing tries to open the source again behind the owner's back.
    bool init(const PreviewSetup& setup);
    bool play();
    bool pause();
    bool pauseAfterPlay();
    bool stop();
    bool seekNext();
    bool seek(double seconds, void* cookie, bool answer);
    // Makes a snapshot of the picture now shown, at the output frame's width; false when
    // none is shown.
    bool snap();
    // Changes the setup of the running session: the picture is rebuilt at the current
    // position without reopening the source.
    bool update(const std::function<void(PreviewSetup&)>& change);

    MvPreviewState state() const { return static_cast<MvPreviewState>(m_state.load()); }
    int positionSeconds() const { return m_positionMs.load() / 1000; }
    double positionExact() const { return m_positionMs.load() / 1000.0; }
    bool picture(Picture kind, QImage& image) const;
    // Why the last init failed or the session last stopped on an error; empty otherwise.
    QString errorString() const;

private:
    enum class OpType {
        Init,
        Play,
        Pause,
        PauseAfterPlay,
        Stop,
        SeekNext,
        Seek,
        Update,
        Snap,
        Quit
    };
    struct Op {
        OpType type = OpType::Play;
        double seconds = 0.0;
        void* cookie = nullptr;
        bool answer = false;
        std::shared_ptr<PreviewSetup> setup;
        std::shared_ptr<std::promise<bool>> done;
    };
    enum class Phase { Closed, Ready, Playing, Paused };
    enum class SeekResult { Found, Superseded, Failed };

    void enqueue(Op op);
    bool hasSetup() const;
    void threadMain();
    void handle(Op& op);
    bool takeOp(Op* op, std::chrono::milliseconds wait);

    // Worker side.
    bool openSource(QString* error);
    void closeSource();
    bool ensureOpen();
    bool buildAudio(QString* error);
    // Shows the picture on screen at fileSeconds. mayContinue: a target ahead may be reached
    // by decoding on (a user's seek); otherwise the pipeline is always made anew.
    // quickFirst (a seek of the user's, who may be dragging a bar): the first frame decoded
    // on the way is shown at once, and a newer seek takes over only after it.
    SeekResult seekTo(double fileSeconds, uint64_t generation, bool mayContinue = false,
                      bool quickFirst = false);
    // Shows a frame decoded on the way to a target as a still, at once.
    void showOnTheWay(AVFrame* frame);
    bool showNextPicture();
    void show(RenderedPicture& picture);
    void makeSnapshot();
    int readOnce(QString* error);
    int onFrame(int kind, AVFrame* frame);
    void drainVideo();
    void drainAudio();
    std::chrono::milliseconds playStep();
    void startPlaying();
    void enterPaused(bool announce);
    void finish(bool error, const QString& reason = QString());
    void setError(const QString& reason);
    void setPosition(double fileSeconds);
    double itemTime(double fileSeconds) const;
    double clampToRange(double fileSeconds) const;
    void log(const QString& line);

    PreviewEvents& m_events;
    std::thread m_thread;
    mutable std::mutex m_mutex; // guards m_ops, m_setup, m_error
    std::condition_variable m_wake;
    std::deque<Op> m_ops;
    std::shared_ptr<PreviewSetup> m_setup; // the newest setup asked for (owner's view)
    QString m_error;
    std::atomic<uint64_t> m_seekGeneration{0};
    std::atomic<bool> m_abort{false};
    std::atomic<int> m_state{MvPreviewStopped};
    std::atomic<int> m_positionMs{0};

    mutable std::mutex m_pictureMutex; // guards the pictures
    QImage m_render;
    QImage m_original;
    QImage m_snapshot;

    // Worker thread only.
    PreviewSetup m_work;
    bool m_hasWork = false;
    Phase m_phase = Phase::Closed;
    std::unique_ptr<SourceReader> m_reader;
    PreviewVideo m_video;
    bool m_hasVideo = false;
    bool m_hasAudio = false;
    AVRational m_videoTimeBase{1, 1};
    AVRational m_audioTimeBase{1, 1};
    FilterGraph m_audioGraph;
    AvFramePtr m_audioFrame;
    PreviewAudioOutput m_audio;
    bool m_audioTried = false;
    PreviewClock m_clock;
    std::deque<RenderedPicture> m_queue; // rendered, not yet shown
    AvFramePtr m_shownSource;            // the decoded frame of the picture shown
    double m_rangeStart = 0.0;
    double m_rangeEnd = 0.0;
    double m_position = 0.0; // file seconds of what is shown
    double m_audioUntil = 0.0;
    double m_seekTarget = -1.0;
    double m_lastDecoded = -1.0; // file seconds of the newest decoded picture
    bool m_readerEnded = false;
    bool m_videoEnded = false;
    bool m_audioEnded = false;
    bool m_resync = false; // the pictures ahead were made with an older setup
    bool m_shownAny = false;
    bool m_quickPending = false; // a picture on the way to the target is still to be shown
    int m_lastProgress = -1;
    QString m_frameError;
};

} // namespace mvengine
