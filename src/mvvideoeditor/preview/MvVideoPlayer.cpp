/*
 * Previews one list item in a frame with two sets of controls that share the same slots: its own,
 * and a control bar lent to the full-screen window. setCurrentItem chooses the item and borrows
 * its input record; the play button then creates a session in the preview controller if there is
 * none, opens it with that record and starts it. Buttons, row state and signals change when the
 * controller reports started, paused or stopped, and its picture signals feed the viewers. m_input
 * points into the item, so both are cleared together when the item is destroyed.
 */
#include "MvVideoPlayer.h"

#include "ui_MvVideoPlayer.h"

#include "FFRecords.h"
#include "LxPlaySeekingBar.h"
#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "LxSlider.h"
#include "LxVideoFullScreenViewer.h"
#include "LxVideoViewer.h"
#include "MvPlayerIcons.h"
#include "MvPreviewController.h"
#include "MvPreviewGeometry.h"
#include "MvVideoControlBar.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTime>
#include <QToolButton>
#include <QUrl>

#include <cstring>

namespace {

// Marks record paths that name a local file; only for these does failureMessage test whether the
// file still exists.
const char kFilePrefix[] = "ufile:";

// Turns a count of seconds into clock form for the two time labels: 3725 gives 01:02:05.
QString hms(int seconds) {
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

MvVideoPlayer::MvVideoPlayer(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui::MvVideoPlayer) {
    ui->setupUi(this);
    mvSetPlayerButtonIcons(this);
    ui->sliderPlayPos->setUsableRange(0, 100);

    m_preview = new MvPreviewController(this);
    connect(m_preview, &MvPreviewController::snapshotReady, this,
            &MvVideoPlayer::onGotOutputPicture);
    connect(m_preview, &MvPreviewController::originalReady, this,
            &MvVideoPlayer::onGotOutputOriginal);
    connect(m_preview, &MvPreviewController::renderReady, this, &MvVideoPlayer::onGotOutputRender);
    connect(m_preview, &MvPreviewController::started, this, &MvVideoPlayer::onPreviewStarted);
    connect(m_preview, &MvPreviewController::paused, this, &MvVideoPlayer::onPreviewPaused);
    connect(m_preview, &MvPreviewController::stopped, this, &MvVideoPlayer::onPreviewStopped);
    connect(m_preview, &MvPreviewController::progressChanged, this,
            &MvVideoPlayer::onProgressChanged);
    // The last line of the log that is not blank is kept, because failureMessage adds it to its
    // text as the reason.
    connect(m_preview, &MvPreviewController::logLine, this, [this](const QString& line) {
        if (!line.trimmed().isEmpty())
            m_lastLogLine = line.trimmed();
    });

    connect(ui->btnPlay, &QToolButton::clicked, this, &MvVideoPlayer::onBtnPlayClicked);
    connect(ui->btnPause, &QToolButton::clicked, this, &MvVideoPlayer::onBtnPauseClicked);
    connect(ui->btnStepFrame, &QToolButton::clicked, this, &MvVideoPlayer::onBtnStepFrameClicked);
    connect(ui->btnStop, &QToolButton::clicked, this, &MvVideoPlayer::onBtnStopClicked);
    connect(ui->btnSpeakerOn, &QToolButton::clicked, this, &MvVideoPlayer::onBtnSpeakerOnClicked);
    connect(ui->btnSpeakerOff, &QToolButton::clicked, this, &MvVideoPlayer::onBtnSpeakerOffClicked);
    connect(ui->previewVolume, &QSlider::valueChanged, this,
            &MvVideoPlayer::onPreviewVolumeChanged);
    connect(ui->btnSnapFolder, &QToolButton::clicked, this,
            &MvVideoPlayer::onBtnOpenSnapshotFolder);
    connect(ui->btnSnap, &QToolButton::clicked, this, &MvVideoPlayer::onBtnSnapClicked);
    connect(ui->btnThumbnail, &QToolButton::clicked, this, &MvVideoPlayer::onBtnThumbnailClicked);
    // Qt emits actionTriggered before the slider's value changes. The controller therefore hears
    // of the user's action first and can judge the valueChanged that follows in barMoved.
    connect(ui->sliderPlayPos, &QSlider::actionTriggered, this,
            &MvVideoPlayer::onPlaySeekingBarPlayPosPreChanged);
    connect(ui->sliderPlayPos, &QSlider::valueChanged, this,
            &MvVideoPlayer::onPlaySeekingBarPlayPosChanged);
    // Letting go of the handle is no slider action in Qt, so the end of a drag is passed on
    // separately, as SliderNoAction.
    connect(ui->sliderPlayPos, &QSlider::sliderReleased, this,
            [this] { onPlaySeekingBarPlayPosPreChanged(QAbstractSlider::SliderNoAction); });

    // Created without a parent, because the full-screen window only borrows it through
    // setControlBar; the destructor deletes it.
    m_controlBar = new MvVideoControlBar;
    connectControlBar();

    ui->wdgRender->installEventFilter(this);
    ui->wdgSource->installEventFilter(this);
    ui->wdgRender->setShowStaticPicture(true, LxResourceMgr::instance()->previewInitPictruePath());
}

// The order matters: the full-screen window gives the control bar back before the bar is deleted,
// and the session is closed while the widgets its notifications touch still exist. The controller
// itself is a child of this frame and is deleted later, by the base class.
MvVideoPlayer::~MvVideoPlayer() {
    destroyFullScreenViewer();
    dropSession();
    if (m_item)
        m_item->setPlayState(MvVideoModelItem::PlayState_Stopped);
    delete m_controlBar;
    m_controlBar = nullptr;
    delete ui;
    ui = nullptr;
}

// Brings the bar into the stopped state and only then connects it, so that setting the start
// values runs none of the player's slots. Its buttons lead to the same slots as the player's own,
// which is why those slots update both forms.
void MvVideoPlayer::connectControlBar() {
    MvVideoControlBar* bar = m_controlBar;
    LxPlaySeekingBar* seek = bar->sliderPlayPos();
    seek->setRange(0, 100);
    seek->setUsableRange(0, 100);
    seek->setValue(0);
    seek->setEnabled(false);
    bar->btnRestore()->setEnabled(true);
    bar->btnPlay()->setVisible(true);
    bar->btnPause()->setVisible(false);
    bar->btnStepFrame()->setEnabled(false);
    bar->btnStop()->setEnabled(false);
    bar->btnSpeakerOn()->setVisible(true);
    bar->btnSpeakerOff()->setVisible(false);
    bar->btnSnapFolder()->setEnabled(true);
    bar->btnSnap()->setEnabled(false);
    bar->btnThumbnail()->setEnabled(false);

    connect(bar->btnRestore(), &QToolButton::clicked, this, &MvVideoPlayer::hideFullScreenViewer);
    connect(bar->btnPlay(), &QToolButton::clicked, this, &MvVideoPlayer::onBtnPlayClicked);
    connect(bar->btnPause(), &QToolButton::clicked, this, &MvVideoPlayer::onBtnPauseClicked);
    connect(bar->btnStepFrame(), &QToolButton::clicked, this,
            &MvVideoPlayer::onBtnStepFrameClicked);
    connect(bar->btnStop(), &QToolButton::clicked, this, &MvVideoPlayer::onBtnStopClicked);
    connect(bar->btnSpeakerOn(), &QToolButton::clicked, this,
            &MvVideoPlayer::onBtnSpeakerOnClicked);
    connect(bar->btnSpeakerOff(), &QToolButton::clicked, this,
            &MvVideoPlayer::onBtnSpeakerOffClicked);
    connect(bar->btnSnap(), &QToolButton::clicked, this, &MvVideoPlayer::onBtnSnapClicked);
    connect(bar->btnSnapFolder(), &QToolButton::clicked, this,
            &MvVideoPlayer::onBtnOpenSnapshotFolder);
    connect(bar->btnThumbnail(), &QToolButton::clicked, this,
            &MvVideoPlayer::onBtnThumbnailClicked);
    connect(seek, &QSlider::actionTriggered, this,
            &MvVideoPlayer::onPlaySeekingBarPlayPosPreChanged);
    connect(seek, &QSlider::valueChanged, this, &MvVideoPlayer::onPlaySeekingBarPlayPosChanged);
    connect(seek, &QSlider::sliderReleased, this,
            [this] { onPlaySeekingBarPlayPosPreChanged(QAbstractSlider::SliderNoAction); });
    // Each volume slider follows the other; the player's range limits both.
    connect(bar->previewVolume(), &QSlider::valueChanged, ui->previewVolume, &QSlider::setValue);
    // The two connections do not loop, because QSlider emits valueChanged only for a real change:
    // moving the bar from 30 to 40 sets the player to 40, which sets the bar to 40 again and ends
    // there.
    connect(ui->previewVolume, &QSlider::valueChanged, bar->previewVolume(), &QSlider::setValue);
}

// ---- current item ----

bool MvVideoPlayer::setCurrentItem(const QModelIndex& index) {
    // An invalid index, or one of another kind of model, gives no item. The player is then emptied
    // and its play buttons stay disabled.
    const auto* model = qobject_cast<const MvVideoModel*>(index.model());
    MvVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;

    // The old session has to end while m_item and m_input still name the old item, since
    // onPreviewStopped sets the play state of that row to stopped.
    uninitMvPreview();
    // The former item must no longer reach onItemDestroyed: if it were deleted later, it would
    // empty a player that already shows another item.
    if (m_item)
        disconnect(m_item, &QObject::destroyed, this, &MvVideoPlayer::onItemDestroyed);
    m_item = item;
    if (item)
        connect(item, &QObject::destroyed, this, &MvVideoPlayer::onItemDestroyed);
    m_saveAsThumbnail = false;
    clearMessage();

    CIInput* input = item ? item->input() : nullptr;
    ui->btnPlay->setEnabled(input != nullptr);
    m_controlBar->btnPlay()->setEnabled(input != nullptr);
    // Borrowed, not copied: the record stays in the item. It is set before the calls below because
    // the picture, the duration and the play range are all read from it.
    m_input = input;
    showRowPicture();
    updatePlayPosition(0, duration());
    updatePlayRangeState();
    return true;
}

MvVideoModelItem* MvVideoPlayer::currentItem() const {
    return m_item;
}

void MvVideoPlayer::onItemDestroyed() {
    // The record lived in the item: nothing of it may be read from now on.
    m_input = nullptr;
    // Cleared before the session is closed, so that a stop reported meanwhile returns at the check
    // in onPreviewStopped. QObject emits destroyed from its own destructor, when the derived part
    // of the item is already gone, so setPlayState must not be called on it here.
    m_item = nullptr;
    hideFullScreenViewer();
    dropSession();
    m_started = false;
    setPlayingLook(false);
    ui->btnPlay->setEnabled(false);
    m_controlBar->btnPlay()->setEnabled(false);
    clearMessage();
    showStaticPictures(LxResourceMgr::instance()->previewInitPictruePath());
    updatePlayPosition(0, 0);
    updatePlayRangeState();
}

void MvVideoPlayer::updatePlayRangeState() {
    if (m_item && m_input) {
        const MvPreviewGeometry::PlayRange range = MvPreviewGeometry::playRange(*m_input);
        for (LxPlaySeekingBar* bar : {ui->sliderPlayPos, m_controlBar->sliderPlayPos()}) {
            // With signals on, the new value would arrive in onPlaySeekingBarPlayPosChanged as if
            // the bar had been moved.
            const QSignalBlocker block(bar);
            // The range comes before the value because a slider limits the value to its current
            // range: with a maximum of 30 left from the last item, a start of 50 would end up as
            // 30.
            bar->setRange(0, range.maximum);
            bar->setUsableRange(range.usableFrom, range.usableTo);
            bar->setValue(range.start);
        }
    } else {
        const QSignalBlocker block(ui->sliderPlayPos);
        ui->sliderPlayPos->setRange(0, 100);
        ui->sliderPlayPos->setUsableRange(0, 100);
        ui->sliderPlayPos->setValue(0);
    }
}

void MvVideoPlayer::updatePlayPosition(int current, int total) {
    ui->labelCurrentTime->setText(hms(current));
    ui->labelTotalTime->setText(hms(total));
}

// Whole seconds for the labels, with any fraction cut off, so 12.9 counts as 12. Without a record
// the result is 0.
int MvVideoPlayer::duration() const {
    return m_input ? static_cast<int>(m_input->mediaInfo.duration) : 0;
}

int MvVideoPlayer::trimStart() const {
    return m_input ? static_cast<int>(m_input->trimStart) : 0;
}

bool MvVideoPlayer::hasVideo() const {
    return m_input && m_input->mediaInfo.hasVideo != 0;
}

// ---- playing ----

void MvVideoPlayer::startPreview() {
    // The play button is enabled only for an item with an input record, so a call without one does
    // nothing.
    if (ui->btnPlay->isEnabled() && m_item)
        onBtnPlayClicked();
}

void MvVideoPlayer::pausePreview() {
    if (ui->btnPause->isEnabled())
        m_preview->pause();
}

void MvVideoPlayer::stopPreview() {
    uninitMvPreview();
}

// Any state of the controller other than playing or paused counts as stopped.
MvVideoPlayer::PlayerState MvVideoPlayer::playerState() const {
    switch (m_preview->state()) {
    case MvPreviewPlaying:
        return PlayerState_Playing;
    case MvPreviewPaused:
        return PlayerState_Paused;
    default:
        return PlayerState_Stopped;
    }
}

// Serves both starting and resuming. In the stopped state the session is opened with the current
// record first; in the paused state that part is skipped and play() simply goes on.
void MvVideoPlayer::onBtnPlayClicked() {
    if (!m_item || !m_input)
        return;
    if (!m_preview->hasSession())
        initFFPreview();
    const bool fresh = m_preview->state() == MvPreviewStopped;
    if (fresh) {
        clearMessage();
        // Emptied before the session is opened, since opening may already log; otherwise a failure
        // could be explained with a line from an earlier attempt.
        m_lastLogLine.clear();
        // An item the session cannot open is reported here, instead of playing a session
        // that was never initialised.
        if (!startFFPreview()) {
            onPreviewStopped(true);
            return;
        }
    }
    // A refused play() counts as a failed start only if the session was opened just now and has
    // not reported started. A refused resume leaves the player as it is.
    if (!m_preview->play() && fresh && !m_started)
        onPreviewStopped(true);
}

void MvVideoPlayer::initFFPreview() {
    m_preview->create();
}

// Collects view sizes, 3D packing and volume for the session and opens it. False means that there
// is no session, item, record or output, or that opening failed; onBtnPlayClicked turns that into
// a stop with an error.
bool MvVideoPlayer::startFFPreview() {
    if (!m_preview->hasSession() || !m_item || !m_input)
        return false;
    // An item without an output of its own is previewed with the first output of its parent item.
    const COOutput* output = m_item->output(0, false);
    if (!output && m_item->parentItem())
        output = m_item->parentItem()->output(0, false);
    if (!output)
        return false;

    const CIInput* input = m_input;
    const AVFileMediaInfo& info = input->mediaInfo;
    // Stays in place for items without picture; the render size is handed to the session in either
    // case.
    m_sourceSize = QSize(100, 100);
    m_renderSize = QSize(100, 100);
    MvPreviewController::Setup setup;
    const bool video = hasVideo();
    if (video) {
        const QSize sourceFrame(info.width, info.height);
        m_sourceSize = ui->wdgSource->calcVideoHint(sourceFrame, info.aspectNum, info.aspectDen);
        const MvPreviewGeometry::Packing3D in3D =
            MvPreviewGeometry::packing3D(input->video3D.sourceLayout);
        ui->wdgSource->setInputVideo(m_sourceSize, in3D.is3D, in3D.topBottom, in3D.half);

        QSize outputFrame(output->width, output->height);
        int aspectNum = output->aspectNum;
        int aspectDen = output->aspectDen;
        // An output without a full size takes frame and aspect from the source, all of them
        // together: for a 1920x1080 source, an output of 1280x0 is previewed as 1920x1080, not as
        // a mix of both.
        if (output->width <= 0 || output->height <= 0) {
            outputFrame = sourceFrame;
            aspectNum = info.aspectNum;
            aspectDen = info.aspectDen;
        }
        m_renderSize = ui->wdgRender->calcVideoHint(outputFrame, aspectNum, aspectDen);
        // The record can hold a 3D type while 3D editing is off, so the type counts only together
        // with its edit flag; otherwise 0 is used.
        const int outType = (input->editFlags & CIEditFlag_Video3D) ? input->video3D.type : 0;
        const MvPreviewGeometry::Packing3D out3D = MvPreviewGeometry::packing3D(outType);
        ui->wdgRender->setInputVideo(m_renderSize, out3D.is3D, out3D.topBottom, out3D.half);

        setup.outputFrame = MvPreviewGeometry::frameSize(info.width, info.height);
        // The session composes the watermark in the rendered picture's pixels.
        setup.watermarkSpace = outputFrame;
    }
    // Only the rendered picture is shown.
    setup.hasVideo = false;
    setup.originalView = QSize(0, 0);
    setup.renderView = m_renderSize;
    setup.window = window()->effectiveWinId();
    // A disabled volume slider means muted. isEnabledTo(this) looks no higher than the player, so
    // a disabled parent window does not mute the sound. Set before opening, so the session starts
    // with the right level.
    m_preview->setVolume(ui->previewVolume->isEnabledTo(this), ui->previewVolume->value());
    const bool ok = m_preview->open(*input, setup);

    // Also runs when opening failed; the caller's onPreviewStopped then puts the row's picture
    // back. The empty path switches the static picture off so that frames can show.
    if (video)
        showStaticPictures(QString());
    else
        showStaticPictures(LxResourceMgr::instance()->previewAudioPicturePath());
    return ok;
}

// Ends playing for a change of item or a stop asked for by the host, and makes sure that the stop
// is reported once even though the session is deleted.
void MvVideoPlayer::uninitMvPreview() {
    if (ui->btnStop->isEnabled())
        m_preview->stop();
    // Read after stop(), because stop() may already have led to onPreviewStopped, which clears
    // m_started. In that case the check below fails and previewStopped is not emitted a second
    // time.
    const bool wasPlaying = m_started;
    dropSession();
    // The deleted session reports nothing more: the row and the buttons go back to stopped
    // here.
    if (wasPlaying && m_started)
        onPreviewStopped(false);
}

void MvVideoPlayer::dropSession() {
    m_preview->close();
}

// ---- engine notifications ----

void MvVideoPlayer::setPlayingLook(bool playing) {
    // Step, snapshot and thumbnail need a picture, so they stay disabled for sound-only items even
    // while playing.
    const bool video = playing && hasVideo();
    // The buttons are looked up by object name in both forms and used without a check, so each
    // form must keep a QToolButton under every one of these names.
    for (QWidget* form : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_controlBar)}) {
        const auto button = [form](const char* name) {
            return form->findChild<QToolButton*>(QString::fromLatin1(name));
        };
        button("btnPlay")->setVisible(!playing);
        button("btnPause")->setVisible(playing);
        button("btnStop")->setEnabled(playing);
        button("btnStepFrame")->setEnabled(video);
        button("btnSnap")->setEnabled(video);
        button("btnThumbnail")->setEnabled(video);
    }
    ui->sliderPlayPos->setEnabled(playing);
    m_controlBar->sliderPlayPos()->setEnabled(playing);
}

// The only place that sets m_started. A click on play changes no button by itself; the look, the
// row and the host follow this report.
void MvVideoPlayer::onPreviewStarted() {
    if (!m_item || !m_input)
        return;
    m_started = true;
    clearMessage();
    setPlayingLook(true);
    m_item->setPlayState(MvVideoModelItem::PlayState_Playing);
    emit previewStarted();
}

void MvVideoPlayer::onPreviewPaused() {
    if (!m_item || !m_input)
        return;
    // Only play and pause change places. Stop, step, snapshot and the bars keep their state, so
    // the user can still step or seek while paused.
    for (QWidget* form : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_controlBar)}) {
        form->findChild<QToolButton*>(QStringLiteral("btnPause"))->setVisible(false);
        form->findChild<QToolButton*>(QStringLiteral("btnPlay"))->setVisible(true);
    }
    m_item->setPlayState(MvVideoModelItem::PlayState_Paused);
    emit previewPaused();
}

// Reached from the controller's signal, from a start that failed and from uninitMvPreview. The
// full-screen window is left even when the item is already gone; the rest needs the item and its
// record.
void MvVideoPlayer::onPreviewStopped(bool bError) {
    hideFullScreenViewer();
    if (!m_item || !m_input)
        return;
    m_started = false;
    m_preview->releaseBar();
    updatePlayPosition(0, duration());
    setPlayingLook(false);
    {
        // Both bars go back to the start of the trimmed part, for example to 30 if the first 30
        // seconds are cut. Blocked, so that this is not taken for seeking.
        const QSignalBlocker block(ui->sliderPlayPos);
        const QSignalBlocker blockBar(m_controlBar->sliderPlayPos());
        ui->sliderPlayPos->setValue(trimStart());
        m_controlBar->sliderPlayPos()->setValue(trimStart());
    }
    showRowPicture();
    m_item->setPlayState(MvVideoModelItem::PlayState_Stopped);
    if (bError)
        showMessage(failureMessage());
    // Emitted last, so that a receiver finds the buttons, the row and the message already in their
    // stopped state.
    emit previewStopped(bError);
}

void MvVideoPlayer::onProgressChanged(int nProgress) {
    // While the user holds or has just moved a bar, the position is theirs; after a stop a
    // late report must not move the bar away from the start.
    if (m_preview->isUserHoldingBar() || !m_started || ui->sliderPlayPos->isSliderDown() ||
        m_controlBar->sliderPlayPos()->isSliderDown())
        return;
    setBarsValue(nProgress);
    updatePlayPosition(nProgress, duration());
}

// Moves both bars together without signals; otherwise every progress report would come back
// through onPlaySeekingBarPlayPosChanged.
void MvVideoPlayer::setBarsValue(int value) {
    for (LxPlaySeekingBar* bar : {ui->sliderPlayPos, m_controlBar->sliderPlayPos()}) {
        const QSignalBlocker block(bar);
        bar->setValue(value);
    }
}

void MvVideoPlayer::onGotOutputOriginal() {
    QImage picture;
    if (!m_preview->picture(MvPreviewController::Picture::Original, picture))
        return;
    ui->wdgSource->onUpdateVideo(picture);
    // At most one of the two full-screen flags is set, so the viewer gets the frames of one
    // picture only.
    if (m_fullScreenSource && m_fullScreenViewer)
        m_fullScreenViewer->onUpdateVideo(picture);
}

void MvVideoPlayer::onGotOutputRender() {
    QImage picture;
    if (!m_preview->picture(MvPreviewController::Picture::Render, picture))
        return;
    ui->wdgRender->onUpdateVideo(picture);
    if (m_fullScreenRender && m_fullScreenViewer)
        m_fullScreenViewer->onUpdateVideo(picture);
}

void MvVideoPlayer::onGotOutputPicture() {
    if (!m_item)
        return;
    QImage picture;
    if (!m_preview->picture(MvPreviewController::Picture::Snapshot, picture))
        return;
    // Taken and reset before saving, so the request holds for this one picture and the next
    // snapshot is an ordinary one.
    const bool asThumbnail = m_saveAsThumbnail;
    m_saveAsThumbnail = false;
    // The item names the file; the one that was not there before is where the picture went.
    const QDir folder(LxSettings::instance()->snapshotDir());
    const QStringList before = folder.entryList(QDir::Files);
    m_item->saveSnapshotPicture(picture, asThumbnail);
    // Names present before are taken out: with a.png before and a.png and b.png after, b.png
    // remains and is named in the message.
    QStringList added = folder.entryList(QDir::Files);
    for (const QString& name : before)
        added.removeOne(name);
    // Exactly one new name counts as success. None, or more than one, leads to the other message.
    if (added.size() == 1)
        showMessage(tr("Snapshot saved as \"%1\".")
                        .arg(QDir::toNativeSeparators(folder.filePath(added.first()))));
    else
        showMessage(tr("The snapshot could not be saved in \"%1\".")
                        .arg(QDir::toNativeSeparators(folder.path())));
    // The items store new pictures without telling the list; the row repaints with them.
    if (asThumbnail && m_item && m_item->model())
        m_item->model()->itemDataChanged(m_item, MvVideoModelItem::mvvideo_column_name);
}

// ---- buttons ----

void MvVideoPlayer::onBtnPauseClicked() {
    m_preview->pause();
}

void MvVideoPlayer::onBtnStepFrameClicked() {
    m_preview->step();
}

void MvVideoPlayer::onBtnStopClicked() {
    m_preview->stop();
}

void MvVideoPlayer::onBtnSnapClicked() {
    m_preview->snap();
}

void MvVideoPlayer::onBtnThumbnailClicked() {
    // Without a session no picture would come, and the flag would stay set and turn a later
    // ordinary snapshot into a thumbnail.
    if (!m_preview->hasSession())
        return;
    // Set before snap(), because onGotOutputPicture reads it when the picture arrives.
    m_saveAsThumbnail = true;
    m_preview->snap();
}

void MvVideoPlayer::onBtnOpenSnapshotFolder() {
    const QString folder = LxSettings::instance()->snapshotDir();
    // The folder may not exist before the first snapshot; mkpath does nothing if it is already
    // there.
    QDir().mkpath(folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        showMessage(tr("No file manager could show the snapshot folder \"%1\".")
                        .arg(QDir::toNativeSeparators(folder)));
}

// ---- seeking ----

void MvVideoPlayer::onPlaySeekingBarPlayPosPreChanged(int nAction) {
    // Passed as a function instead of a value, so the controller learns whether a handle is held
    // at the moment it asks. Either bar counts, the player's or the full-screen one.
    m_preview->userActedOnBar(nAction, [this] {
        return ui->sliderPlayPos->isSliderDown() || m_controlBar->sliderPlayPos()->isSliderDown();
    });
}

void MvVideoPlayer::onPlaySeekingBarPlayPosChanged(int nPlayPos) {
    // When the controller does not accept the move, labels and the other bar stay as they are.
    // Otherwise both bars are brought to the same position.
    if (!m_preview->barMoved(nPlayPos))
        return;
    setBarsValue(nPlayPos);
    updatePlayPosition(nPlayPos, duration());
}

// ---- sound ----

void MvVideoPlayer::onBtnSpeakerOnClicked() {
    // This button is the one visible while the sound is on, so a click on it mutes;
    // onBtnSpeakerOffClicked is the way back.
    for (QWidget* form : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_controlBar)}) {
        form->findChild<QToolButton*>(QStringLiteral("btnSpeakerOn"))->setVisible(false);
        form->findChild<QToolButton*>(QStringLiteral("btnSpeakerOff"))->setVisible(true);
    }
    // The enabled state of this slider is the mute flag: previewVolume, startFFPreview and
    // onPreviewVolumeChanged all read it. The slider keeps its value, so the old level returns
    // with the sound.
    ui->previewVolume->setEnabled(false);
    m_controlBar->previewVolume()->setEnabled(false);
    // Called directly, because disabling a slider emits no valueChanged and the controller would
    // not hear of the mute.
    onPreviewVolumeChanged();
}

void MvVideoPlayer::onBtnSpeakerOffClicked() {
    for (QWidget* form : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_controlBar)}) {
        form->findChild<QToolButton*>(QStringLiteral("btnSpeakerOn"))->setVisible(true);
        form->findChild<QToolButton*>(QStringLiteral("btnSpeakerOff"))->setVisible(false);
    }
    ui->previewVolume->setEnabled(true);
    m_controlBar->previewVolume()->setEnabled(true);
    onPreviewVolumeChanged();
}

void MvVideoPlayer::onPreviewVolumeChanged() {
    const int value = ui->previewVolume->value();
    m_preview->setVolume(ui->previewVolume->isEnabledTo(this), value);
    // Tells retranslateUi that the tooltip now shows a percentage and has to be written again
    // after a change of language.
    m_volumeTipSet = true;
    const QString tip = tr("%1%").arg(value);
    ui->previewVolume->setToolTip(tip);
    m_controlBar->previewVolume()->setToolTip(tip);
}

void MvVideoPlayer::setPreviewVolume(bool soundOn, int volume) {
    // The level is set first. The speaker slot below then hands level and mute state to the
    // controller together, even if the value was already the same and emitted nothing.
    ui->previewVolume->setValue(volume);
    if (soundOn)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

bool MvVideoPlayer::previewVolume(int& volume) {
    // The level is filled in even when muted; the return value says whether the sound is on.
    volume = ui->previewVolume->value();
    return ui->previewVolume->isEnabledTo(this);
}

// ---- pictures and messages ----

void MvVideoPlayer::showRowPicture() {
    // Shows what stands for the item while nothing plays: its thumbnail, the sound picture for a
    // record without video, or the initial picture when there is no record or the thumbnail is
    // missing.
    const QImage picture =
        m_item && m_input && m_input->mediaInfo.hasVideo ? m_item->thumbnail() : QImage();
    if (picture.isNull()) {
        showStaticPictures(m_input && !m_input->mediaInfo.hasVideo
                               ? LxResourceMgr::instance()->previewAudioPicturePath()
                               : LxResourceMgr::instance()->previewInitPictruePath());
        return;
    }
    showStaticPictures(QString());
    // The thumbnail has the source's shape; no earlier session's view shapes it.
    for (LxVideoViewer* viewer : {ui->wdgSource, ui->wdgRender}) {
        viewer->setInputVideo(QSize(), false, false, false);
        viewer->onUpdateVideo(picture);
    }
}

void MvVideoPlayer::showStaticPictures(const QString& path) {
    // An empty path switches the static picture off in all viewers, including the full-screen one
    // if it exists.
    const bool on = !path.isEmpty();
    ui->wdgSource->setShowStaticPicture(on, path);
    ui->wdgRender->setShowStaticPicture(on, path);
    if (m_fullScreenViewer)
        m_fullScreenViewer->setShowStaticPicture(on, path);
}

QString MvVideoPlayer::errorMessage() const {
    return m_error;
}

void MvVideoPlayer::showMessage(const QString& text) {
    // Holds whatever was shown last, so errorMessage can also return a note such as the one about
    // a saved snapshot.
    m_error = text;
    ui->labelMessage->setText(text);
    ui->labelMessage->setVisible(!text.isEmpty());
}

void MvVideoPlayer::clearMessage() {
    showMessage(QString());
}

QString MvVideoPlayer::failureMessage() const {
    const QString name = m_item ? m_item->name() : QString();
    if (m_input) {
        // The length is bounded because a path that fills all 512 bytes has no terminating zero to
        // stop at.
        const QString path = QString::fromUtf8(m_input->path, int(strnlen(m_input->path, 512)));
        if (path.startsWith(QLatin1String(kFilePrefix))) {
            // sizeof counts the terminating zero as well: 7 - 1 = 6 characters are cut, so
            // "ufile:/a/b.mp4" becomes "/a/b.mp4".
            const QString file = path.mid(int(sizeof(kFilePrefix)) - 1);
            // A missing file is the clearest reason, so it goes before the log line. Both names
            // are passed in one arg call, so a "%2" inside the item's name is not replaced by the
            // file.
            if (!QFileInfo::exists(file))
                return tr("\"%1\" cannot be played: the file \"%2\" no longer exists.")
                    .arg(name, QDir::toNativeSeparators(file));
        }
    }
    QString text = tr("\"%1\" cannot be played.").arg(name);
    if (!m_lastLogLine.isEmpty())
        text += QLatin1Char('\n') + m_lastLogLine;
    return text;
}

// ---- full screen ----

void MvVideoPlayer::createFullScreenViewer() {
    // Made at the first use and then kept; leaving full screen only hides it.
    if (m_fullScreenViewer)
        return;
    m_fullScreenViewer = new LxVideoFullScreenViewer;
    m_fullScreenViewer->installEventFilter(this);
    // It never keeps the application running once the window with the player is closed.
    m_fullScreenViewer->setAttribute(Qt::WA_QuitOnClose, false);
    // Escape or a double click there leaves it.
    connect(m_fullScreenViewer, &LxVideoFullScreenViewer::leaveRequested, this,
            &MvVideoPlayer::hideFullScreenViewer);
    m_fullScreenViewer->setControlBar(m_controlBar);
    m_fullScreenViewer->hide();
    if (QScreen* screen = this->screen())
        m_fullScreenViewer->setGeometry(screen->geometry());
}

void MvVideoPlayer::destroyFullScreenViewer() {
    if (!m_fullScreenViewer)
        return;
    m_fullScreenViewer->hide();
    // The bar is the player's and is taken back before the viewer is deleted; it is needed again
    // for the next viewer or deleted by the destructor.
    m_fullScreenViewer->setControlBar(nullptr);
    delete m_fullScreenViewer;
    m_fullScreenViewer = nullptr;
    m_fullScreenSource = false;
    m_fullScreenRender = false;
}

void MvVideoPlayer::showSourceVideoFullScreen() {
    createFullScreenViewer();
    if (!m_preview->hasSession())
        return;
    m_fullScreenViewer->setInputVideo(m_sourceSize, false, false, false);
    m_fullScreenViewer->setShowStaticPicture(ui->wdgSource->isShowStaticPicture(),
                                             ui->wdgSource->staticPicturePath());
    // Hands over the frame shown now, because a paused preview may bring no new one. Later frames
    // follow through onGotOutputOriginal once the flag below is set.
    m_fullScreenViewer->onUpdateVideo(ui->wdgSource->currentFrame());
    m_fullScreenSource = true;
    m_fullScreenRender = false;
    m_fullScreenViewer->showOnScreenOf(this);
}

void MvVideoPlayer::showRenderVideoFullScreen() {
    createFullScreenViewer();
    if (!m_preview->hasSession())
        return;
    m_fullScreenViewer->setInputVideo(m_renderSize, false, false, false);
    m_fullScreenViewer->setShowStaticPicture(ui->wdgRender->isShowStaticPicture(),
                                             ui->wdgRender->staticPicturePath());
    m_fullScreenViewer->onUpdateVideo(ui->wdgRender->currentFrame());
    // Setting one flag and clearing the other also switches a viewer that was showing the source
    // picture.
    m_fullScreenRender = true;
    m_fullScreenSource = false;
    m_fullScreenViewer->showOnScreenOf(this);
}

void MvVideoPlayer::hideFullScreenViewer() {
    // Cleared even without a viewer, so that no more frames are passed on to a hidden window.
    m_fullScreenSource = false;
    m_fullScreenRender = false;
    if (m_fullScreenViewer)
        m_fullScreenViewer->hide();
}

bool MvVideoPlayer::isFullScreenShown() const {
    return m_fullScreenViewer && m_fullScreenViewer->isVisible();
}

void MvVideoPlayer::getInput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& half) const {
    const MvPreviewGeometry::Packing3D packing = MvPreviewGeometry::packing3D(type);
    is3D = packing.is3D;
    topBottom = packing.topBottom;
    half = packing.half;
}

// Output types are unpacked by the same table as input types.
void MvVideoPlayer::getOutput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& half) const {
    getInput3DScreenInfo(type, is3D, topBottom, half);
}

bool MvVideoPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (m_fullScreenViewer && watched == m_fullScreenViewer) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_F11) {
                hideFullScreenViewer();
            } else if (key == Qt::Key_Space) {
                // The window's shortcuts do not reach the full-screen window.
                if (playerState() == PlayerState_Playing)
                    onBtnPauseClicked();
                else
                    onBtnPlayClicked();
            }
        } else if (event->type() == QEvent::Hide) {
            // Also covers a viewer that was hidden in another way than through
            // hideFullScreenViewer.
            m_fullScreenSource = false;
            m_fullScreenRender = false;
        }
    }
    // Handled keys are passed on too: the filter acts on them but does not swallow them.
    return QFrame::eventFilter(watched, event);
}

// ---- language ----

void MvVideoPlayer::retranslateUi() {
    ui->retranslateUi(this);
    // The generated retranslateUi sets the form's own texts again, so a percentage tooltip shown
    // before is put back in the new language.
    if (m_volumeTipSet) {
        const QString tip = tr("%1%").arg(ui->previewVolume->value());
        ui->previewVolume->setToolTip(tip);
        m_controlBar->previewVolume()->setToolTip(tip);
    }
}

void MvVideoPlayer::hideEvent(QHideEvent* event) {
    // The full-screen picture belongs to the player on the screen.
    hideFullScreenViewer();
    QFrame::hideEvent(event);
}

void MvVideoPlayer::changeEvent(QEvent* event) {
    // ui is null once the destructor has deleted it, and retranslateUi would use it unchecked.
    if (event->type() == QEvent::LanguageChange && ui)
        retranslateUi();
    QFrame::changeEvent(event);
}
