#pragma once

#include "MvVideoEditorExport.h"

#include <QFrame>

class LxPlaySeekingBar;
class QSlider;
class QToolButton;

namespace Ui {
class MvVideoControlBar;
}

// The control bar of the full-screen picture: play position, play, pause, step frame, stop,
// sound, snapshots and the button back to the embedded player. It has no behaviour of its own;
// the player that creates it sets its states and connects its controls.
class MVVIDEOEDITOR_EXPORT MvVideoControlBar : public QFrame {
    Q_OBJECT

public:
    explicit MvVideoControlBar(QWidget* parent = nullptr);
    ~MvVideoControlBar() override;

    LxPlaySeekingBar* sliderPlayPos() const;
    QToolButton* btnRestore() const;
    QToolButton* btnPlay() const;
    QToolButton* btnPause() const;
    QToolButton* btnStepFrame() const;
    QToolButton* btnStop() const;
    QToolButton* btnSpeakerOn() const;
    QToolButton* btnSpeakerOff() const;
    QSlider* previewVolume() const;
    QToolButton* btnSnapFolder() const;
    QToolButton* btnSnap() const;
    QToolButton* btnThumbnail() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::MvVideoControlBar* ui = nullptr;
};
