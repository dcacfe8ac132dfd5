/*
 * Connects the Qt object the application uses to a PreviewSession, and carries calls and reports
 * between them. Calls go down to the session: Init and the setters first refuse null records and
 * copy the rest, and each setter gives update() a function that edits the PreviewSetup and raises
 * the revision of the picture or the sound. Reports come back from the session's worker through
 * WrapperEvents, which queues them to the wrapper's thread and emits them there as signals. The
 * output signals carry just a time, so a receiver fetches the image itself with the matching
 * retrieve method.
 */
#include "QFFPreviewWrapper.h"

#include "pipeline/FrameGeometry.h"
#include "preview/PreviewSession.h"
#include "preview/PreviewSetup.h"

#include <QMediaDevices>
#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <cstring>

using mvengine::PreviewSession;
using mvengine::PreviewSetup;

namespace {

// Forwards the session's reports from its worker to the wrapper's thread. Pictures are
// announced newest-wins: while one announcement waits, later pictures only move its time.
class WrapperEvents : public mvengine::PreviewEvents {
public:
    explicit WrapperEvents(QFFPreviewWrapper* owner)
        : m_owner(owner) {}

    void sessionStarted() override {
        post([](QFFPreviewWrapper* q) { emit q->previewStarted(); });
    }
    void sessionPaused() override {
        post([](QFFPreviewWrapper* q) { emit q->previewPaused(); });
    }
    void sessionStopped(bool error) override {
        post([error](QFFPreviewWrapper* q) { emit q->previewStopped(error); });
    }
    void positionChanged(int seconds) override {
        post([seconds](QFFPreviewWrapper* q) { emit q->progressChanged(seconds); });
    }
    void seekAnswered(void* cookie) override {
        // A picture after an answer is announced after it, never folded into an earlier
        // announcement.
        m_picturePending = false;
        post([cookie](QFFPreviewWrapper* q) { emit q->seekDone(cookie); });
    }
    void seekPicture(void* cookie, double seconds, const QImage& picture) override {
        post([cookie, seconds, picture](QFFPreviewWrapper* q) {
            emit q->gotSeekPicture(cookie, seconds, picture);
        });
    }
    void logLine(const QString& line) override {
        post([line](QFFPreviewWrapper* q) { emit q->gotOutputLog(line); });
    }
    // If pictures at 1.00, 1.04 and 1.08 are reported before the wrapper's thread gets to run, the
    // first one queues the call, the other two only store their time, and a single
    // gotOutputRender(1.08) is emitted.
    void picturesReady(double seconds, bool original) override {
        m_pictureTime = seconds;
        // Set but never cleared here, so an original that came with one of several merged pictures
        // is still announced.
        if (original)
            m_pictureOriginal = true;
        // Time and flag are stored before this exchange, so a call that is already waiting finds
        // the new values.
        if (m_picturePending.exchange(true))
            return;
        post([this](QFFPreviewWrapper* q) {
            // Cleared before the time is read: a picture arriving from here on queues its own
            // call. Clearing it afterwards could lose a picture reported between the read and the
            // clear.
            m_picturePending = false;
            const double t = m_pictureTime.load();
            const bool withOriginal = m_pictureOriginal.exchange(false);
            // A receiver may delete the session from its slot: nothing of it is touched
            // after that.
            const QPointer<QFFPreviewWrapper> alive(q);
            emit q->gotOutputRender(t);
            if (withOriginal && alive)
                emit q->gotOutputOriginal(t);
        });
    }
    void snapshotReady(double seconds) override {
        post([seconds](QFFPreviewWrapper* q) { emit q->gotOutputPicture(seconds); });
    }

private:
    template <typename F>
    void post(F f) {
        QFFPreviewWrapper* q = m_owner;
        // The wrapper is the context object, so Qt runs the call in its thread and drops it once
        // the wrapper is destroyed. That also keeps the captured this of picturesReady valid, as
        // the events object belongs to the wrapper.
        QMetaObject::invokeMethod(
            q, [q, f] { f(q); }, Qt::QueuedConnection);
    }

    QFFPreviewWrapper* m_owner;
    // Atomic because the worker writes these while the wrapper's thread reads and resets them.
    std::atomic<bool> m_picturePending{false};
    std::atomic<bool> m_pictureOriginal{false};
    std::atomic<double> m_pictureTime{0.0};
};

} // namespace

// The order of the members matters: events is built first because the session is given it, and
// destroyed last.
struct QFFPreviewWrapper::Private {
    explicit Private(QFFPreviewWrapper* q)
        : events(q)
        , session(events) {}
    WrapperEvents events; // outlives the session, whose worker calls it
    PreviewSession session;
};

QFFPreviewWrapper::QFFPreviewWrapper(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this)) {}

// Defined here because deleting Private needs its complete type.
QFFPreviewWrapper::~QFFPreviewWrapper() = default;

bool QFFPreviewWrapper::Init(bool hasVideo, QSize originalView, QSize renderView, QSize outputFrame,
                             bool, WId, const CIInput* input) {
    if (!input)
        return false;
    PreviewSetup setup;
    mvengine::copyInput(setup, *input);
    setup.originalView = originalView;
    setup.renderView = renderView;
    setup.outputFrame = outputFrame;
    // The original is only wanted with a video and a view that has an area; a view of 320 x 0
    // turns it off.
    setup.wantOriginal = hasVideo && originalView.width() > 0 && originalView.height() > 0;
    // The sound device is looked up here, on the owner's thread, and only for sound.
    if (input->audioStream >= 0 || input->hasExtraAudio)
        setup.audioDevice = QMediaDevices::defaultAudioOutput();
    return d->session.init(setup);
}

bool QFFPreviewWrapper::Play() {
    return d->session.play();
}

bool QFFPreviewWrapper::Pause() {
    return d->session.pause();
}

bool QFFPreviewWrapper::PauseAfterPlay() {
    return d->session.pauseAfterPlay();
}

bool QFFPreviewWrapper::Stop() {
    return d->session.stop();
}

bool QFFPreviewWrapper::SeekNext() {
    return d->session.seekNext();
}

bool QFFPreviewWrapper::SeekPos(int seconds) {
    return d->session.seek(seconds, nullptr, false);
}

// The cookie comes back unchanged in the seek signals. SeekPos passes null, which a caller may
// pass here too, so the last argument is what tells the two kinds of seek apart.
bool QFFPreviewWrapper::SeekPosWithCookie(double seconds, void* cookie) {
    return d->session.seek(seconds, cookie, true);
}

bool QFFPreviewWrapper::Snap() {
    return d->session.snap();
}

bool QFFPreviewWrapper::SetEffect(CIEffect* effect) {
    if (!effect)
        return false;
    const CIEffect copy = *effect;
    return d->session.update([copy](PreviewSetup& s) {
        // The volume alone is the sound's; everything else of the effect is the picture's.
        CIEffect pictureOld = s.input.effect;
        CIEffect pictureNew = copy;
        // With the volume equal on both sides, memcmp sees only the picture's part. A change of
        // volume from 100 to 50 alone leaves pictureRevision as it is and raises soundRevision by
        // one.
        pictureOld.volume = pictureNew.volume = 0;
        // Without the flag no effect was in force yet, so the first one raises both revisions even
        // if its values equal the stored ones.
        if (std::memcmp(&pictureOld, &pictureNew, sizeof(CIEffect)) != 0 ||
            !(s.input.editFlags & CIEditFlag_Effect))
            ++s.pictureRevision;
        if (s.input.effect.volume != copy.volume || !(s.input.editFlags & CIEditFlag_Effect))
            ++s.soundRevision;
        // Stored last, since the comparisons above need the old effect.
        s.input.effect = copy;
        s.input.editFlags |= CIEditFlag_Effect;
    });
}

bool QFFPreviewWrapper::SetCropAndZoom(CICrop* crop, int zoomMode) {
    if (!crop)
        return false;
    const CICrop copy = *crop;
    return d->session.update([copy, zoomMode](PreviewSetup& s) {
        ++s.pictureRevision;
        s.input.crop = copy;
        s.input.zoomMode = zoomMode;
        s.input.editFlags |= CIEditFlag_Crop;
    });
}

// A null record is refused, but a record with a null or empty file is valid and switches the
// watermark off.
bool QFFPreviewWrapper::SetWaterMark(AVWaterMark* watermark) {
    if (!watermark)
        return false;
    AVWaterMark copy = *watermark;
    const QString file = copy.file ? QString::fromUtf8(copy.file) : QString();
    // Cleared only after the path was taken as text, so the setup never holds the caller's
    // pointer.
    copy.file = nullptr;
    return d->session.update([copy, file](PreviewSetup& s) {
        ++s.pictureRevision;
        s.input.watermark = copy;
        s.watermarkFile = file;
        if (file.isEmpty())
            s.input.editFlags &= ~CIEditFlag_WaterMark;
        else
            s.input.editFlags |= CIEditFlag_WaterMark;
    });
}

bool QFFPreviewWrapper::SetV3D(AVVideo3D* video3D) {
    if (!video3D)
        return false;
    const AVVideo3D copy = *video3D;
    return d->session.update([copy](PreviewSetup& s) {
        ++s.pictureRevision;
        s.input.video3D = copy;
        // The record is stored either way; its type alone decides whether 3D is on, so a type that
        // is not a 3D one switches it off.
        if (mvengine::isVideo3DType(copy.type))
            s.input.editFlags |= CIEditFlag_Video3D;
        else
            s.input.editFlags &= ~CIEditFlag_Video3D;
    });
}

bool QFFPreviewWrapper::retrieveOutputPicture(QImage& image) {
    return d->session.picture(PreviewSession::Picture::Snapshot, image);
}

bool QFFPreviewWrapper::retrieveOutputOriginal(QImage& image) {
    return d->session.picture(PreviewSession::Picture::Original, image);
}

bool QFFPreviewWrapper::retrieveOutputRender(QImage& image) {
    return d->session.picture(PreviewSession::Picture::Render, image);
}

QString QFFPreviewWrapper::errorString() const {
    return d->session.errorString();
}

MvPreviewState QFFPreviewWrapper::mvPreviewState() const {
    return d->session.state();
}

// seconds may be null when only the state is wanted.
MvPreviewState QFFPreviewWrapper::GetProgress(int* seconds) const {
    if (seconds)
        *seconds = d->session.positionSeconds();
    return d->session.state();
}
