/*
 * Asks the user whether an existing output file may be replaced and turns the clicked button into
 * the dialog's result code. Each click passes through onButtonBoxClicked to a handler that calls
 * done(), and the Yes and No handlers first consult applyToFollowing() to choose between the
 * single and the "to all" code. The message lives only in the label, so a language change has to
 * carry it across the retranslation.
 */
#include "MvConvertFileOverwriteDlg.h"

#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "ui_MvConvertFileOverwriteDlg.h"

#include <QEvent>
#include <QPushButton>

MvConvertFileOverwriteDlg::MvConvertFileOverwriteDlg(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvConvertFileOverwriteDlg>()) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The setting is read once per dialog and counts as on when it is absent.
    const bool showApply =
        LxSettings::instance()
            ->applicationParam(QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing"), true)
            .toBool();
    ui->chkApplyToFollowing->setVisible(showApply);

    connect(ui->buttonBox, &QDialogButtonBox::clicked, this,
            &MvConvertFileOverwriteDlg::onButtonBoxClicked);
    // Yes becomes the default button with the focus, so pressing Enter straight away answers Yes.
    if (QPushButton* yes = ui->buttonBox->button(QDialogButtonBox::Yes)) {
        yes->setAutoDefault(true);
        yes->setDefault(true);
        yes->setFocus();
    }

    // The minimum size comes from setupUi, so scaling has to follow it: 400 pixels at a zoom of
    // 1.5 become 600.
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    const QSize minimum = minimumSize();
    setMinimumSize(qRound(minimum.width() * zoom), qRound(minimum.height() * zoom));
    postCreateDerivedDialog(true, false, nullptr);
}

MvConvertFileOverwriteDlg::~MvConvertFileOverwriteDlg() = default;

void MvConvertFileOverwriteDlg::setMessage(const QString& message) {
    ui->labelMessage->setText(message);
}

QString MvConvertFileOverwriteDlg::message() const {
    return ui->labelMessage->text();
}

void MvConvertFileOverwriteDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi may put the form's own text back into the label, so the message is saved
        // before it and restored after.
        const QString text = message();
        ui->retranslateUi(this);
        ui->labelMessage->setText(text);
    }
    LxDialogBase::changeEvent(event);
}

void MvConvertFileOverwriteDlg::onBtnYesClicked() {
    done(applyToFollowing() ? QDialogButtonBox::YesToAll : QDialogButtonBox::Yes);
}

void MvConvertFileOverwriteDlg::onBtnNoClicked() {
    done(applyToFollowing() ? QDialogButtonBox::NoToAll : QDialogButtonBox::No);
}

void MvConvertFileOverwriteDlg::onBtnCancelClicked() {
    done(QDialogButtonBox::Cancel);
}

void MvConvertFileOverwriteDlg::onButtonBoxClicked(QAbstractButton* button) {
    // A button other than these three is ignored and leaves the dialog open.
    switch (ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Yes:
        onBtnYesClicked();
        break;
    case QDialogButtonBox::No:
        onBtnNoClicked();
        break;
    case QDialogButtonBox::Cancel:
        onBtnCancelClicked();
        break;
    default:
        break;
    }
}

bool MvConvertFileOverwriteDlg::applyToFollowing() const {
    // A hidden box cannot have been ticked by the user.
    return !ui->chkApplyToFollowing->isHidden() && ui->chkApplyToFollowing->isChecked();
}
