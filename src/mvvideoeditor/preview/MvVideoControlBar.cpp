/*
 * Builds the bar from its designer form, sets the button icons and exposes the controls through
 * plain accessors, so that the owner can wire them up.
 */
#include "MvVideoControlBar.h"

#include "ui_MvVideoControlBar.h"

#include "LxPlaySeekingBar.h"
#include "MvPlayerIcons.h"

#include <QEvent>

MvVideoControlBar::MvVideoControlBar(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui::MvVideoControlBar) {
    ui->setupUi(this);
    // Must follow setupUi(): the icons are assigned by searching for child buttons, which do not
    // exist before it.
    mvSetPlayerButtonIcons(this);
}

MvVideoControlBar::~MvVideoControlBar() {
    delete ui;
}

// This and the following accessors return widgets that the bar owns; the pointers must not be
// deleted or used after the bar is gone.
LxPlaySeekingBar* MvVideoControlBar::sliderPlayPos() const {
    return ui->sliderPlayPos;
}

QToolButton* MvVideoControlBar::btnRestore() const {
    return ui->btnRestore;
}

QToolButton* MvVideoControlBar::btnPlay() const {
    return ui->btnPlay;
}

QToolButton* MvVideoControlBar::btnPause() const {
    return ui->btnPause;
}

QToolButton* MvVideoControlBar::btnStepFrame() const {
    return ui->btnStepFrame;
}

QToolButton* MvVideoControlBar::btnStop() const {
    return ui->btnStop;
}

QToolButton* MvVideoControlBar::btnSpeakerOn() const {
    return ui->btnSpeakerOn;
}

QToolButton* MvVideoControlBar::btnSpeakerOff() const {
    return ui->btnSpeakerOff;
}

QSlider* MvVideoControlBar::previewVolume() const {
    return ui->previewVolume;
}

QToolButton* MvVideoControlBar::btnSnapFolder() const {
    return ui->btnSnapFolder;
}

QToolButton* MvVideoControlBar::btnSnap() const {
    return ui->btnSnap;
}

QToolButton* MvVideoControlBar::btnThumbnail() const {
    return ui->btnThumbnail;
}

void MvVideoControlBar::changeEvent(QEvent* event) {
    // Renews the form's texts in place when a translator is installed or removed; the controls and
    // their connections stay.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
