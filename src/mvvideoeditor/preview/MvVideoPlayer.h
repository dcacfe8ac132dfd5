#pragma once

#include "MvVideoEditorExport.h"

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QSize>

class LxVideoFullScreenViewer;
class MvVideoControlBar;
class MvPreviewController;
class MvVideoModelItem;
struct CIInput;

namespace Ui {
class MvVideoPlayer;
}

// The preview pane beside the task list. It plays the current task item through a preview
// session of the media engine with the item's edit settings (effects, watermark, 3D output,
// trim range), shows the rendered picture, the play position with the current and total time,
// play, pause, step-frame and stop, sound on and off with the volume, and snapshots. A
// parentless control bar serves the full-screen viewer that shows the same pictures.
//
// The player does not follow the task list by itself: the host calls setCurrentItem when the
// current row changes and startPreview / pausePreview / stopPreview when the list asks for it.
// The player tells the item its play state, which the list shows as the row's pause button.
// Times are whole seconds. GUI thread only.
class MVVIDEOEDITOR_EXPORT MvVideoPlayer : public QFrame {
    Q_OBJECT

public:
    enum PlayerState { PlayerState_Stopped = 0, PlayerState_Playing = 1, PlayerState_Paused = 2 };
    Q_ENUM(PlayerState)

    explicit MvVideoPlayer(QWidget* parent = nullptr);
    ~MvVideoPlayer() override;

    // Makes the index's item current (none for an invalid index). A running session is
    // stopped and deleted; the new item starts from its trim start. Always true.
    bool setCurrentItem(const QModelIndex& index);
    // The current item, null without one.
    MvVideoModelItem* currentItem() const;

    // Sets the volume slider (0 … 100), then switches the sound on or off.
    void setPreviewVolume(bool soundOn, int volume);
    // volume = the slider's value; true when the sound is on.
    bool previewVolume(int& volume);

    // Stopped without a session; otherwise the engine's playing or paused state.
    PlayerState playerState() const;

    // Why the current item could not be played; empty while nothing went wrong.
    QString errorMessage() const;

    // Whether the full-screen viewer is on the screen.
    bool isFullScreenShown() const;

public slots:
    // Plays the current item (or continues it) when the play button is enabled.
    void startPreview();
    void pausePreview();
    // Stops playing and deletes the session.
    void stopPreview();
    // Shows the rendered picture over the whole screen of the player, with the control bar;
    // only while a session exists.
    void showRenderVideoFullScreen();

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);

protected slots:
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnStopClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onBtnOpenSnapshotFolder();
    void onBtnSnapClicked();
    void onBtnThumbnailClicked();
    void onPlaySeekingBarPlayPosPreChanged(int nAction);
    void onPlaySeekingBarPlayPosChanged(int nPlayPos);
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void onGotOutputPicture();
    void onGotOutputOriginal();
    void onGotOutputRender();
    void hideFullScreenViewer();

protected:
    // Creates the session and connects its signals.
    void initFFPreview();
    // Initialises the session for the current item; false when it cannot play it.
    bool startFFPreview();
    // Stops a running session and deletes it.
    void uninitMvPreview();
    // Range, usable (trim) range and value of both play-position bars for the current item.
    void updatePlayRangeState();
    // The time labels as "hh:mm:ss".
    void updatePlayPosition(int current, int total);
    void createFullScreenViewer();
    void destroyFullScreenViewer();
    // The source picture full screen. The session is initialised without source pictures
    // (only the rendered one is shown), so this is for a subclass that asks for them.
    void showSourceVideoFullScreen();
    // How a 3D type packs its two pictures: side by side or top and bottom, full or half.
    void getInput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& half) const;
    void getOutput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& half) const;
    void retranslateUi();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onItemDestroyed();

private:
    void connectControlBar();
    // The same state on both forms' buttons.
    void setPlayingLook(bool playing);
    void showStaticPictures(const QString& path);
    // Outside play: the row's own picture (its thumbnail) at its shape; the film picture for a
    // row without one, the sound picture for a row without video.
    void showRowPicture();
    // The bars' value while the user does not hold either of them.
    void setBarsValue(int value);
    void showMessage(const QString& text);
    void clearMessage();
    // The reason the current item could not be played.
    QString failureMessage() const;
    // Play could not start: the stopped look, the message, previewStopped(true).
    void reportStartFailure();
    void dropSession();
    int duration() const;
    int trimStart() const;
    bool hasVideo() const;

    Ui::MvVideoPlayer* ui = nullptr;
    // The preview session: its life, transport, the user's hold on a bar, the volume.
    MvPreviewController* m_preview = nullptr;
    QPointer<MvVideoModelItem> m_item;
    CIInput* m_input = nullptr;
    bool m_saveAsThumbnail = false;
    // Between previewStarted and previewStopped of the session.
    bool m_started = false;
    LxVideoFullScreenViewer* m_fullScreenViewer = nullptr;
    MvVideoControlBar* m_controlBar = nullptr;
    QSize m_sourceSize{-1, -1};
    QSize m_renderSize{-1, -1};
    bool m_fullScreenSource = false;
    bool m_fullScreenRender = false;
    bool m_volumeTipSet = false;
    QString m_lastLogLine;
    QString m_error;
};
