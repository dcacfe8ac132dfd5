#pragma once

#include "LxDialogBase.h"

#include <QString>

#include <memory>

namespace Ui {
class MvAddDVDProcessingDlg;
}
class QMovie;

// The progress dialog of a DVD or Blu-ray load: the worker's progress texts over a busy
// indicator and Cancel. The user cannot close it: Cancel, Escape and the window's close
// button only set the cancelled flag and emit userCanceled(); the load closes it when its
// worker has finished.
class MvAddDVDProcessingDlg : public LxDialogBase {
    Q_OBJECT
    // Path of the animated picture of the Blu-ray look; set from the style sheet.
    Q_PROPERTY(QString winMacGif READ winMacGif WRITE setWinMacGif)

public:
    explicit MvAddDVDProcessingDlg(QWidget* parent = nullptr);
    ~MvAddDVDProcessingDlg() override;

    QString winMacGif() const { return m_winMacGif; }
    void setWinMacGif(const QString& path) { m_winMacGif = path; }
    bool isUserCanceled() const { return m_canceled; }
    QString infoText() const;
    // The busy bars or the animated picture show (to the dialog, shown or not yet).
    bool showsBusyIndicator() const;

signals:
    void userCanceled();

public slots:
    void setAddDVDProcessingInfo(QString strInfo);
    void setUserCanceled(bool bUserCanceled);
    void onBtnCancelClicked();
    void reject() override;
    // The Blu-ray look: the animated picture in place of the busy bars.
    void setBDMode();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void cancelByUser();

    std::unique_ptr<Ui::MvAddDVDProcessingDlg> ui;
    QMovie* m_movie = nullptr;
    QString m_winMacGif;
    bool m_canceled = false;
};
