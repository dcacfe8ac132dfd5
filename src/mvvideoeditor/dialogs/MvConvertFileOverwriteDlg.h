#pragma once

#include "LxDialogBase.h"

#include <memory>

class QAbstractButton;

namespace Ui {
class MvConvertFileOverwriteDlg;
}

// Asks whether an existing output file may be replaced. exec() returns the standard button
// code of the answer: Yes, No or Cancel, or YesToAll / NoToAll when "Apply to followings" is
// ticked; closing the window otherwise returns QDialog::Rejected (treat it as Cancel).
// The check box shows only while the setting "Edit/OverwriteDlgShowApplyToFollowing" is on.
class MvConvertFileOverwriteDlg : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvConvertFileOverwriteDlg(QWidget* parent = nullptr);
    ~MvConvertFileOverwriteDlg() override;

    void setMessage(const QString& message);
    QString message() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onBtnYesClicked();
    void onBtnNoClicked();
    void onBtnCancelClicked();
    void onButtonBoxClicked(QAbstractButton* button);

private:
    bool applyToFollowing() const;

    std::unique_ptr<Ui::MvConvertFileOverwriteDlg> ui;
};
