#pragma once

#include "LxDialogBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class MvFileCannotConvertDlg;
}

// Lists files with the reason each cannot be converted (or cannot take a profile), and can
// export the list as tab-separated text.
class MvFileCannotConvertDlg : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvFileCannotConvertDlg(QWidget* parent = nullptr);
    ~MvFileCannotConvertDlg() override;

    // Replaces the text above the table.
    void setMessage(const QString& message);
    // Fills the table: one row per file, with its reason (an empty reason when the lists
    // differ in length).
    void setFileList(const QStringList& files, const QStringList& reasons);

    QStringList files() const { return m_files; }
    QStringList reasons() const { return m_reasons; }

    // Writes one line per file, "file<TAB>reason", replacing the file's content. False when
    // the file cannot be written.
    bool exportTo(const QString& path) const;

protected:
    void changeEvent(QEvent* event) override;
    // Asks for the export file; an empty result means the user cancelled.
    virtual QString askExportFileName();

private slots:
    void onExport();

private:
    void setHeaderLabels();

    std::unique_ptr<Ui::MvFileCannotConvertDlg> ui;
    QStringList m_files;
    QStringList m_reasons;
    QString m_message; // empty: the form's own text
};
