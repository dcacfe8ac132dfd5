/*
 * Shows a two-column table of files and reasons and writes the same list to a text file on
 * request. setFileList keeps both lists as members besides filling the table, and exportTo reads
 * those members rather than the cells. The custom message is stored too, because a language change
 * rewrites the form's texts.
 */
#include "MvFileCannotConvertDlg.h"

#include "LxMessageBox.h"
#include "LxResourceMgr.h"
#include "ui_MvFileCannotConvertDlg.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QTextStream>

MvFileCannotConvertDlg::MvFileCannotConvertDlg(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvFileCannotConvertDlg>()) {
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnExport, &QPushButton::clicked, this, &MvFileCannotConvertDlg::onExport);
    // The columns must exist before setHeaderLabels, since the table only labels columns it
    // already has.
    ui->tableErrorFiles->setColumnCount(2);
    setHeaderLabels();

    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    const QSize minimum = minimumSize();
    setMinimumSize(qRound(minimum.width() * zoom), qRound(minimum.height() * zoom));
    postCreateDerivedDialog(true, false, nullptr);
}

MvFileCannotConvertDlg::~MvFileCannotConvertDlg() = default;

void MvFileCannotConvertDlg::setMessage(const QString& message) {
    // The copy lets changeEvent restore the message after retranslateUi.
    m_message = message;
    ui->label->setText(message);
}

void MvFileCannotConvertDlg::setFileList(const QStringList& files, const QStringList& reasons) {
    m_files = files;
    m_reasons = reasons;
    QTableWidget* table = ui->tableErrorFiles;
    // Old cells are deleted first, so a second call leaves nothing from the previous list.
    table->clearContents();
    table->setColumnCount(2);
    table->setRowCount(int(files.size()));
    table->setColumnWidth(0, 200);
    table->horizontalHeader()->setStretchLastSection(true);
    setHeaderLabels();
    for (int row = 0; row < files.size(); ++row) {
        // value() returns an empty string past the end of the list, where at() would fail; surplus
        // reasons get no row.
        const QString texts[2] = {files.at(row), reasons.value(row)};
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            cell->setToolTip(texts[column]);
            // The table takes ownership of the cell and deletes it.
            table->setItem(row, column, cell);
        }
    }
}

bool MvFileCannotConvertDlg::exportTo(const QString& path) const {
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (int i = 0; i < m_files.size(); ++i)
        out << m_files.at(i) << '\t' << m_reasons.value(i) << '\n';
    // The stream buffers its output, so a write error may surface only on flushing; the checks
    // below must come after it. The file was truncated on opening, so a failure here does not
    // bring its old content back.
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

void MvFileCannotConvertDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setHeaderLabels();
        // With no custom message, the freshly translated form text stays.
        if (!m_message.isEmpty())
            ui->label->setText(m_message);
    }
    LxDialogBase::changeEvent(event);
}

QString MvFileCannotConvertDlg::askExportFileName() {
    return QFileDialog::getSaveFileName(this, tr("Save"), QStringLiteral("CannotConvert.txt"));
}

void MvFileCannotConvertDlg::onExport() {
    const QString path = askExportFileName();
    if (path.isEmpty())
        return;
    // The user asked for a file: say so when it could not be written.
    if (!exportTo(path))
        LxMessageBox::warning(this, tr("Save"),
                              tr("The list could not be written to \"%1\".").arg(path),
                              QDialogButtonBox::Ok);
}

// Called again after each retranslation, so that the tr() texts are looked up in the current
// language.
void MvFileCannotConvertDlg::setHeaderLabels() {
    ui->tableErrorFiles->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
}
