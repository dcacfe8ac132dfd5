/*
 * Runs one preview session: passes transport calls and settings to it and re-emits its
 * notifications as this object's own signals. open() makes the session when needed and starts it
 * with an adjusted copy of the record. The setup and effect it stores are used again by later
 * setters, so a watermark sent afterwards is scaled like the first one. A serial raised whenever a
 * session is made or dropped tells a current notification from a late one.
 */
#include "MvPreviewController.h"

#include "MvPreviewGeometry.h"
#include "QFFPreviewWrapper.h"

#include <QAbstractSlider>
#include <QPointer>
#include <QTimer>

#include <cstring>

MvPreviewController::MvPreviewController(QObject* parent)
    : QObject(parent) {}

MvPreviewController::~MvPreviewController() {
    close();
}

bool MvPreviewController::hasSession() const {
    return m_session != nullptr;
}

// An existing session is kept, so open() can run again on it without connecting its signals twice.
void MvPreviewController::create() {
    if (m_session)
        return;
    m_session = new QFFPreviewWrapper(this);
    // Each handler keeps this number by value. The first session gets 1, closing it raises the
    // counter to 2 and the next session gets 3, so a late handler holding 1 no longer matches.
    const quint64 serial = ++m_sessionSerial;
    // Only the notifications of the session that is current go on; one of a deleted session
    // may still be on its way.
    QFFPreviewWrapper* s = m_session;
    const auto current = [this, serial] { return serial == m_sessionSerial && m_session; };
    connect(s, &QFFPreviewWrapper::previewStarted, this, [this, current] {
        if (current())
            emit started();
    });
    connect(s, &QFFPreviewWrapper::previewPaused, this, [this, current] {
        if (current())
            emit paused();
    });
    connect(s, &QFFPreviewWrapper::previewStopped, this, [this, current](bool error) {
        if (!current())
            return;
        // Copied before the signal goes out, because a receiver may close the session and
        // errorString() reads only this copy.
        if (error)
            m_error = m_session->errorString();
        emit stopped(error);
    });
    connect(s, &QFFPreviewWrapper::progressChanged, this, [this, current](int seconds) {
        if (current())
            emit progressChanged(seconds);
    });
    connect(s, &QFFPreviewWrapper::gotOutputOriginal, this, [this, current](double seconds) {
        if (current())
            emit originalReady(seconds);
    });
    connect(s, &QFFPreviewWrapper::gotOutputRender, this, [this, current](double seconds) {
        if (current())
            emit renderReady(seconds);
    });
    connect(s, &QFFPreviewWrapper::gotOutputPicture, this, [this, current](double seconds) {
        if (current())
            emit snapshotReady(seconds);
    });
    // The cookie is the serial seekForPicture() packed into a pointer; it is a number and must not
    // be dereferenced.
    connect(s, &QFFPreviewWrapper::seekDone, this, [this, current](void* cookie) {
        if (current())
            emit seekAnswered(quint64(reinterpret_cast<quintptr>(cookie)));
    });
    connect(s, &QFFPreviewWrapper::gotSeekPicture, this,
            [this, current](void* cookie, double seconds, const QImage& picture) {
                if (current())
                    emit seekPictureReady(quint64(reinterpret_cast<quintptr>(cookie)), seconds,
                                          picture);
            });
    connect(s, &QFFPreviewWrapper::gotOutputLog, this, [this, current](const QString& line) {
        if (current())
            emit logLine(line);
    });
}

void MvPreviewController::close() {
    if (!m_session)
        return;
    // The serial is raised and m_session cleared before Stop(), so whatever arrives while the
    // session stops already counts as stale.
    ++m_sessionSerial;
    QFFPreviewWrapper* session = m_session;
    m_session = nullptr;
    // A hold left over from this session would turn the first bar change of the next one into a
    // seek.
    m_userHoldsBar = false;
    disconnect(session, nullptr, this, nullptr);
    session->Stop();
    delete session;
}

void MvPreviewController::closeLater() {
    if (!m_session)
        return;
    ++m_sessionSerial;
    QFFPreviewWrapper* session = m_session;
    m_session = nullptr;
    m_userHoldsBar = false;
    disconnect(session, nullptr, this, nullptr);
    // The caller may be inside a signal of this session, so it must stay alive until control is
    // back in the event loop.
    session->deleteLater();
}

// Uses the setup of the last open(). With a space of 1920x1080 and a render view of 960x540, the
// rectangle 100,50 200x80 becomes 50,25 100x40.
AVWaterMark MvPreviewController::scaledWatermark(const AVWaterMark& watermark) const {
    AVWaterMark scaled = watermark;
    if (m_setup.watermarkSpace.isEmpty())
        return scaled;
    const QRect rect = MvPreviewGeometry::scaleToRender(
        QRect(watermark.left, watermark.top, watermark.width, watermark.height),
        m_setup.watermarkSpace, m_setup.renderView);
    scaled.left = rect.left();
    scaled.top = rect.top();
    scaled.width = rect.width();
    scaled.height = rect.height();
    return scaled;
}

int MvPreviewController::previewVolumeOf(int recordVolume) const {
    return MvPreviewGeometry::previewVolume(m_volumePercent, recordVolume, m_soundOn);
}

bool MvPreviewController::open(const CIInput& record, const Setup& setup) {
    create();
    // Has to be stored before the watermark is scaled below, which reads its two sizes.
    m_setup = setup;
    m_error.clear();
    // Keeps the record's own volume, not the preview volume, so a later setVolume() starts from
    // the full value and does not reduce it twice.
    m_effect = record.effect;
    // The session gets a copy made for preview; the caller's record stays as it is.
    auto input = std::make_unique<CIInput>();
    // A byte copy is valid only while CIInput stays trivially copyable; a member with its own
    // constructor would break this.
    std::memcpy(input.get(), &record, sizeof(CIInput));
    input->effect.volume = previewVolumeOf(record.effect.volume);
    input->watermark = scaledWatermark(record.watermark);
    if (!setup.keepTrim) {
        input->trimStart = 0;
        input->trimLength = 0;
    }
    // Both the file's sound stream and the extra audio are switched off; clearing one would leave
    // the other.
    if (setup.silent) {
        input->audioStream = -1;
        input->hasExtraAudio = 0;
    }
    const bool ok = m_session->Init(setup.hasVideo, setup.originalView, setup.renderView,
                                    setup.outputFrame, false, setup.window, input.get());
    // A failed Init leaves the session in place, so hasSession() stays true until the controller
    // is closed.
    if (!ok)
        m_error = m_session->errorString();
    return ok;
}

QString MvPreviewController::errorString() const {
    return m_error;
}

MvPreviewState MvPreviewController::state() const {
    return m_session ? m_session->mvPreviewState() : MvPreviewStopped;
}

int MvPreviewController::position() const {
    int seconds = 0;
    if (m_session)
        m_session->GetProgress(&seconds);
    return seconds;
}

bool MvPreviewController::play() {
    return m_session && m_session->Play();
}

bool MvPreviewController::pause() {
    return m_session && m_session->Pause();
}

bool MvPreviewController::pauseAfterPlay() {
    return m_session && m_session->PauseAfterPlay();
}

bool MvPreviewController::step() {
    return m_session && m_session->SeekNext();
}

bool MvPreviewController::stop() {
    return m_session && m_session->Stop();
}

bool MvPreviewController::snap() {
    return m_session && m_session->Snap();
}

bool MvPreviewController::seek(int seconds) {
    return m_session && m_session->SeekPos(seconds);
}

quint64 MvPreviewController::seekForPicture(double seconds) {
    if (!m_session)
        return 0;
    // Counting starts at 1, which keeps 0 free for a refusal. A refused seek still uses up its
    // number, and the counter goes on across sessions.
    const quint64 serial = m_nextSeek++;
    if (!m_session->SeekPosWithCookie(seconds, reinterpret_cast<void*>(quintptr(serial))))
        return 0;
    return serial;
}

// A slider reports the user's action before its value changes, so the hold set here is found by
// barMoved() in the same step. Value changes made by the program report no action and cause no
// seek.
void MvPreviewController::userActedOnBar(int action, std::function<bool()> barsDown) {
    if (!m_session)
        return;
    if (action != QAbstractSlider::SliderNoAction)
        m_userHoldsBar = true;
    // A grab that moves nothing (a click on the handle, a step at the end of the range) is
    // followed by no value change; the hold must not keep the bars still after it.
    const QPointer<MvPreviewController> alive(this);
    // barsDown runs after this call has returned, so whatever it captures must still exist then.
    // Without it the hold is always released.
    QTimer::singleShot(0, this, [this, alive, barsDown] {
        if (alive && !(barsDown && barsDown()))
            m_userHoldsBar = false;
    });
}

// Each hold pays for one value change. A bar moved by a progress report finds no hold and is
// refused, otherwise playback would keep seeking to its own position.
bool MvPreviewController::barMoved(int seconds) {
    if (!m_session || !m_userHoldsBar)
        return false;
    m_userHoldsBar = false;
    m_session->SeekPos(seconds);
    return true;
}

void MvPreviewController::setVolume(bool soundOn, int percent) {
    if (soundOn == m_soundOn && percent == m_volumePercent)
        return;
    m_soundOn = soundOn;
    m_volumePercent = percent;
    // The volume travels inside the effect, so the whole last effect is sent again.
    if (m_session)
        setEffect(m_effect);
}

// Remembered even without a session, but the next open() replaces it with the effect of its
// record.
bool MvPreviewController::setEffect(const CIEffect& effect) {
    m_effect = effect;
    if (!m_session)
        return false;
    CIEffect sent = effect;
    // At 50 percent a volume of 256 is sent as 128 while m_effect keeps 256; raising the preview
    // volume to 100 then sends 256.
    sent.volume = previewVolumeOf(effect.volume);
    return m_session->SetEffect(&sent);
}

bool MvPreviewController::setCrop(const CICrop& crop, int zoomMode) {
    if (!m_session)
        return false;
    CICrop copy = crop;
    return m_session->SetCropAndZoom(&copy, zoomMode);
}

bool MvPreviewController::setWatermark(const AVWaterMark& watermark) {
    if (!m_session)
        return false;
    AVWaterMark scaled = scaledWatermark(watermark);
    return m_session->SetWaterMark(&scaled);
}

bool MvPreviewController::set3D(const AVVideo3D& video3D) {
    if (!m_session)
        return false;
    AVVideo3D copy = video3D;
    return m_session->SetV3D(&copy);
}

bool MvPreviewController::picture(Picture kind, QImage& image) const {
    if (!m_session)
        return false;
    switch (kind) {
    case Picture::Original:
        return m_session->retrieveOutputOriginal(image);
    case Picture::Render:
        return m_session->retrieveOutputRender(image);
    case Picture::Snapshot:
        return m_session->retrieveOutputPicture(image);
    }
    return false;
}
