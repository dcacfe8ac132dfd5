#pragma once

#include "LxDialogBase.h"

#include <QString>

#include <memory>

namespace Ui {
class MvAddFileProcessingDlg;
}

// The progress dialog of an add-files request: a scanning page (busy bar) while the files are
// counted, then a progress page with the file in work, the last result and files done of
// files counted. The user cannot close it: Cancel, Escape and the window's close button only
// set the cancelled flag and emit userCancelProcess(); whoever runs the request closes it.
class MvAddFileProcessingDlg : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvAddFileProcessingDlg(QWidget* parent = nullptr);
    ~MvAddFileProcessingDlg() override;

    // "Result:%1" with `text`.
    void setResultText(const QString& text);
    void setProgressMaximum(int maximum);
    void setProgressValue(int value);
    // The scanning page when true, the progress page when false.
    void setPage(bool scanning);
    bool isCancelled() const { return m_cancelled; }

signals:
    void userCancelProcess();

public slots:
    // "Processing:%1" with the path, elided at the right to the label's width.
    void setProcessingFilePath(QString strFilePath);
    void onBtnCancelClicked();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cancelByUser();
    void updateTexts();

    std::unique_ptr<Ui::MvAddFileProcessingDlg> ui;
    bool m_cancelled = false;
    QString m_filePath;
    QString m_resultText;
};
