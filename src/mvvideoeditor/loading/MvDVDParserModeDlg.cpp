/*
 * Offers one of two pairs of radio buttons and translates between the checked button and the
 * engine's mode number. The product parameter read in the constructor fixes the pair, and
 * setMode() and mode() both branch on it, because the same number belongs to different buttons in
 * different pairs.
 */
#include "MvDVDParserModeDlg.h"

#include "ui_MvDVDParserModeDlg.h"

#include "LxProductInfo.h"
#include "LxResourceMgr.h"

MvDVDParserModeDlg::MvDVDParserModeDlg(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvDVDParserModeDlg>()) {
    ui->setupUi(this);
    m_type = LxProductInfo::instance()->extendParam(QStringLiteral("DVDLoadingModeType")).toInt();
    // A missing or non-numeric parameter converts to 0 and so falls back to type 1.
    if (m_type < 1 || m_type > 3)
        m_type = 1;
    const bool fastDeep = m_type == 2;
    ui->radNavMode->setVisible(!fastDeep);
    ui->radParserMode->setVisible(!fastDeep);
    ui->rBtnFastMode->setVisible(fastDeep);
    ui->rBtnDeepMode->setVisible(fastDeep);
    if (fastDeep)
        ui->rBtnFastMode->setChecked(true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->chkBoxHide, &QCheckBox::clicked, this, &MvDVDParserModeDlg::onChkBoxHideClicked);
    adjustSize();
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    // adjustSize() has to run first, so that width() and height() reflect the visible pair before
    // they are scaled.
    setMinimumSize(qRound(width() * zoom), qRound(height() * zoom));
    postCreateDerivedDialog(true, false, nullptr);
}

MvDVDParserModeDlg::~MvDVDParserModeDlg() = default;

void MvDVDParserModeDlg::setMode(int mode) {
    // Here 1 checks fast, and every other value, 2 included, checks deep.
    if (m_type == 2) {
        (mode == 1 ? ui->rBtnFastMode : ui->rBtnDeepMode)->setChecked(true);
        return;
    }
    (mode == 2 ? ui->radParserMode : ui->radNavMode)->setChecked(true);
}

int MvDVDParserModeDlg::mode() const {
    if (m_type == 2)
        return ui->rBtnFastMode->isChecked() ? 1 : 3;
    const int navigator = m_type == 3 ? 3 : 1;
    // Parser is returned just when its button alone is checked; with neither checked the navigator
    // wins. In type 3 setMode(3) checks the navigator button, and this gives 3 back.
    return (ui->radNavMode->isChecked() || !ui->radParserMode->isChecked()) ? navigator : 2;
}

void MvDVDParserModeDlg::onChkBoxHideClicked() {
    m_showAgain = !ui->chkBoxHide->isChecked();
}

void MvDVDParserModeDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    LxDialogBase::changeEvent(event);
}
