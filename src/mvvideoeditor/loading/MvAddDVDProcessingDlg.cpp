/*
 * Shows the progress of a disc load and turns attempts to dismiss the window into cancel requests.
 * The Cancel button, reject() and the close event meet in cancelByUser(), which records the
 * request and signals it but leaves the window open. setBDMode() swaps the progress bar for an
 * animation, or falls back to a busy bar when the movie cannot be used.
 */
#include "MvAddDVDProcessingDlg.h"

#include "ui_MvAddDVDProcessingDlg.h"

#include "LxResourceMgr.h"

#include <QCloseEvent>
#include <QMovie>

MvAddDVDProcessingDlg::MvAddDVDProcessingDlg(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvAddDVDProcessingDlg>()) {
    ui->setupUi(this);
    ui->labelIcon->hide();
    ui->labelBDInfo->hide();
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    setMinimumSize(qRound(width() * zoom), qRound(height() * zoom));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                     Qt::WindowSystemMenuHint));
    connect(ui->btnCancel, &QPushButton::clicked, this, &MvAddDVDProcessingDlg::onBtnCancelClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

MvAddDVDProcessingDlg::~MvAddDVDProcessingDlg() = default;

QString MvAddDVDProcessingDlg::infoText() const {
    return ui->labelInfo->text();
}

void MvAddDVDProcessingDlg::setAddDVDProcessingInfo(QString strInfo) {
    ui->labelInfo->setText(strInfo);
}

// Passing false clears the flag silently; passing true signals each time, even if the load is
// already cancelled.
void MvAddDVDProcessingDlg::setUserCanceled(bool bUserCanceled) {
    m_canceled = bUserCanceled;
    if (bUserCanceled)
        emit userCanceled();
}

void MvAddDVDProcessingDlg::onBtnCancelClicked() {
    cancelByUser();
}

void MvAddDVDProcessingDlg::reject() {
    cancelByUser();
}

void MvAddDVDProcessingDlg::setBDMode() {
    ui->lblScan->hide();
    // The tip about network and cloud calculation stays hidden: this engine reads the disc
    // here and has no online service.
    ui->labelBDInfo->hide();
    if (!m_movie)
        m_movie = new QMovie(this);
    // The path comes from the winMacGif property, which must be set before setBDMode() runs for
    // the animation to show.
    m_movie->setFileName(m_winMacGif);
    if (m_winMacGif.isEmpty() || !m_movie->isValid()) {
        // No animation in this look: the progress bar in its busy form shows the work.
        ui->progressBar->setRange(0, 0);
        ui->progressBar->show();
        return;
    }
    ui->progressBar->hide();
    ui->labelIcon->show();
    m_movie->setScaledSize(QSize(77, 71));
    ui->labelIcon->setMovie(m_movie);
    m_movie->start();
}

bool MvAddDVDProcessingDlg::showsBusyIndicator() const {
    const bool busyBar = ui->progressBar->isVisibleTo(this) && ui->progressBar->maximum() == 0;
    const bool movie =
        ui->labelIcon->isVisibleTo(this) && m_movie && m_movie->state() == QMovie::Running;
    return busyBar || movie;
}

void MvAddDVDProcessingDlg::closeEvent(QCloseEvent* event) {
    // Ignored on every path, so close() called from code cannot dismiss the dialog either. Closing
    // again after a cancel emits nothing more, unlike clicking Cancel again.
    event->ignore();
    if (!m_canceled)
        cancelByUser();
}

void MvAddDVDProcessingDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    LxDialogBase::changeEvent(event);
}

void MvAddDVDProcessingDlg::cancelByUser() {
    // Set before the signal, so that directly connected slots already read isUserCanceled() as
    // true.
    m_canceled = true;
    emit userCanceled();
}
