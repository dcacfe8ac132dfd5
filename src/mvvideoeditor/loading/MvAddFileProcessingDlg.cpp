/*
 * Shows which file is being loaded, its result and a progress bar, and reports cancel requests
 * without closing itself. The full path and the result are kept in members, and updateTexts()
 * rebuilds both labels from them whenever a text, the width or the language changes. Cancel,
 * reject() and the close button all lead to cancelByUser(), which may signal more than once, so
 * receivers must accept repeats.
 */
#include "MvAddFileProcessingDlg.h"

#include "ui_MvAddFileProcessingDlg.h"

#include "LxResourceMgr.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QResizeEvent>

MvAddFileProcessingDlg::MvAddFileProcessingDlg(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvAddFileProcessingDlg>()) {
    ui->setupUi(this);
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    setMinimumSize(qRound(width() * zoom), qRound(height() * zoom));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                     Qt::WindowSystemMenuHint));
    connect(ui->btnCancel, &QPushButton::clicked, this,
            &MvAddFileProcessingDlg::onBtnCancelClicked);
    // Replaces the form's initial label texts, with path and result still empty.
    updateTexts();
    postCreateDerivedDialog(true, false, nullptr);
}

MvAddFileProcessingDlg::~MvAddFileProcessingDlg() = default;

void MvAddFileProcessingDlg::setProcessingFilePath(QString strFilePath) {
    // The full path is kept because the label may hold a shortened form that could not be widened
    // again.
    m_filePath = strFilePath;
    updateTexts();
}

void MvAddFileProcessingDlg::setResultText(const QString& text) {
    m_resultText = text;
    updateTexts();
}

// Set this before reporting values: setProgressValue() cuts each value to the maximum in force at
// that moment, so with 3 a fifth result shows as 3.
void MvAddFileProcessingDlg::setProgressMaximum(int maximum) {
    ui->loadProgress->setMaximum(maximum);
}

void MvAddFileProcessingDlg::setProgressValue(int value) {
    // One file may yield several results (one per profile): the bar then stays full.
    ui->loadProgress->setValue(qMin(value, ui->loadProgress->maximum()));
}

void MvAddFileProcessingDlg::setPage(bool scanning) {
    ui->stackedWidget->setCurrentIndex(scanning ? 1 : 0);
}

void MvAddFileProcessingDlg::onBtnCancelClicked() {
    cancelByUser();
}

// The base version is not called, since it would hide the dialog while the load is still running.
void MvAddFileProcessingDlg::reject() {
    cancelByUser();
}

void MvAddFileProcessingDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    cancelByUser();
}

void MvAddFileProcessingDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Must follow retranslateUi(), which puts the form's own texts back into the labels.
        updateTexts();
    }
    LxDialogBase::changeEvent(event);
}

void MvAddFileProcessingDlg::resizeEvent(QResizeEvent* event) {
    LxDialogBase::resizeEvent(event);
    // The shortened path depends on the label's width, so it is worked out again from the full
    // path.
    updateTexts();
}

void MvAddFileProcessingDlg::cancelByUser() {
    // Set before the signal so that slots called directly find the flag already true.
    m_cancelled = true;
    emit userCancelProcess();
}

void MvAddFileProcessingDlg::updateTexts() {
    const QString path = tr("Processing:%1").arg(m_filePath);
    // Shortens prefix and path together at the right, so a long path loses its end, file name
    // included. The result text below is shown uncut.
    ui->lblProcessFilePath->setText(ui->lblProcessFilePath->fontMetrics().elidedText(
        path, Qt::ElideRight, ui->lblProcessFilePath->width()));
    ui->lblProcessResult->setText(tr("Result:%1").arg(m_resultText));
}
