#pragma once

#include "LxDialogBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class MvAddFileResultDlg;
}

// Lists the files an add request refused, each with its reason, and exports the list as
// tab-separated text.
class MvAddFileResultDlg : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvAddFileResultDlg(QWidget* parent = nullptr);
    ~MvAddFileResultDlg() override;

    void setInfoText(const QString& text);
    // Stores both lists (parallel, one entry per file) and fills the table.
    void setFailedFiles(const QStringList& paths, const QStringList& reasons);

    // Writes one line per failure: the path, a tab, the reason. False with `error` filled
    // when the file cannot be written.
    bool exportTo(const QString& fileName, QString& error) const;

public slots:
    // Asks for a file name and exports there; a failed write is reported in a message box.
    void onExport();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillTable();

    std::unique_ptr<Ui::MvAddFileResultDlg> ui;
    QStringList m_paths;
    QStringList m_reasons;
};
