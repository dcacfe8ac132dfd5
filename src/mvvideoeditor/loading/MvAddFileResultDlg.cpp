/*
 * Shows refused files in a two-column table and writes the same rows to a text file. The two
 * stored lists are the source for both: fillTable() rebuilds the table from them and exportTo()
 * reads them directly, so nothing is read back from the cells. A language change rebuilds the
 * table too, because its headers are set in code and not by the form.
 */
#include "MvAddFileResultDlg.h"

#include "ui_MvAddFileResultDlg.h"

#include "LxMessageBox.h"
#include "LxResourceMgr.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableWidgetItem>
#include <QTextStream>

MvAddFileResultDlg::MvAddFileResultDlg(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvAddFileResultDlg>()) {
    ui->setupUi(this);
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    setMinimumSize(qRound(minimumWidth() * zoom), qRound(minimumHeight() * zoom));
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnExport, &QPushButton::clicked, this, &MvAddFileResultDlg::onExport);
    // With both lists still empty this sets up just the headers, so the table looks right before
    // setFailedFiles() is called.
    fillTable();
    postCreateDerivedDialog(true, false, nullptr);
}

MvAddFileResultDlg::~MvAddFileResultDlg() = default;

void MvAddFileResultDlg::setInfoText(const QString& text) {
    ui->lblInfo->setText(text);
}

void MvAddFileResultDlg::setFailedFiles(const QStringList& paths, const QStringList& reasons) {
    m_paths = paths;
    m_reasons = reasons;
    fillTable();
}

void MvAddFileResultDlg::fillTable() {
    QTableWidget* table = ui->tblFailedFiles;
    // clear() drops the header labels as well as the cells, so the labels are set again each time,
    // after the column count they depend on.
    table->clear();
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
    table->setRowCount(m_paths.size());
    for (int row = 0; row < m_paths.size(); ++row) {
        // A reason list shorter than the path list leaves the cell empty; at() must not be called
        // past the end.
        const QString reason = row < m_reasons.size() ? m_reasons.at(row) : QString();
        const QString texts[2] = {m_paths.at(row), reason};
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            cell->setToolTip(texts[column]);
            table->setItem(row, column, cell);
        }
    }
    table->setColumnWidth(0, 200);
    table->horizontalHeader()->setStretchLastSection(true);
    // The row-number column grows with the count: 120 rows have 3 digits, which gives 38 pixels.
    const int digits = m_paths.isEmpty() ? 1 : QString::number(m_paths.size()).size();
    table->verticalHeader()->setMinimumWidth(10 * digits + 8);
}

bool MvAddFileResultDlg::exportTo(const QString& fileName, QString& error) const {
    // QSaveFile leaves an existing file of that name untouched until commit() succeeds.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    for (int row = 0; row < m_paths.size(); ++row)
        out << m_paths.at(row) << '\t' << m_reasons.value(row) << '\n';
    // The stream buffers text, so it must reach the file before the status is checked and the file
    // committed.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void MvAddFileResultDlg::onExport() {
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Save"), QStringLiteral("loadError.txt"), QString());
    if (fileName.isEmpty())
        return;
    QString error;
    if (!exportTo(fileName, error)) {
        LxMessageBox::warning(this, tr("Save"),
                              tr("The list could not be saved to \"%1\": %2").arg(fileName, error));
    }
}

void MvAddFileResultDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi() can put the form's own text back into the label, so the caller's text is
        // saved and restored around it.
        const QString info = ui->lblInfo->text();
        ui->retranslateUi(this);
        ui->lblInfo->setText(info);
        fillTable();
    }
    LxDialogBase::changeEvent(event);
}
