/*
 * Turns each question of the model into a modal dialog that lives for one call, and translates the
 * dialog's result code into the answer the caller expects. Callers reach the one shared object
 * through MvQuestions::dialogs(). Each function blocks until the user has answered.
 */
#include "MvDialogAnswers.h"

#include "LxMessageBox.h"
#include "MvConvertFileOverwriteDlg.h"
#include "MvDVDParserModeDlg.h"
#include "MvFileCannotConvertDlg.h"

#include <QPushButton>

// The object is built on the first call and lives until the program ends, so callers must not
// delete it.
MvQuestions& MvQuestions::dialogs() {
    static MvDialogAnswers answers;
    return answers;
}

MvQuestions::Overwrite MvDialogAnswers::askOverwrite(QWidget* parent, const QString& path) {
    MvConvertFileOverwriteDlg dialog(parent);
    dialog.setMessage(MvQuestions::overwriteText(path));
    // No maps to Rename, not to a refusal: the task goes on under another file name. The default
    // branch takes Cancel and also QDialog::Rejected, which a closed window returns.
    switch (dialog.exec()) {
    case QDialogButtonBox::Yes:
        return Overwrite::Replace;
    case QDialogButtonBox::YesToAll:
        return Overwrite::ReplaceAll;
    case QDialogButtonBox::No:
        return Overwrite::Rename;
    case QDialogButtonBox::NoToAll:
        return Overwrite::RenameAll;
    default:
        return Overwrite::Cancel;
    }
}

bool MvDialogAnswers::askDvdParseMode(QWidget* parent, int& mode, bool& showAgain) {
    MvDVDParserModeDlg dialog(parent);
    dialog.setMode(mode);
    // Both reference parameters are written only after acceptance, so a cancelled dialog leaves
    // the caller's values as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    mode = dialog.mode();
    showAgain = dialog.showAgain();
    return true;
}

void MvDialogAnswers::showRefusedRows(QWidget* parent, const QString& title, const QString& message,
                                      const QStringList& names, const QStringList& reasons) {
    MvFileCannotConvertDlg dialog(parent);
    // An empty title or message keeps the text the dialog already has.
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!message.isEmpty())
        dialog.setMessage(message);
    dialog.setFileList(names, reasons);
    dialog.exec();
}

bool MvDialogAnswers::askYesNo(QWidget* parent, const QString& title, const QString& text,
                               bool yesByDefault) {
    // Any result other than Yes counts as no.
    return LxMessageBox::question(parent, title, text, QDialogButtonBox::Yes | QDialogButtonBox::No,
                                  yesByDefault ? QDialogButtonBox::Yes : QDialogButtonBox::No) ==
           QDialogButtonBox::Yes;
}

void MvDialogAnswers::tell(QWidget* parent, Severity severity, const QString& title,
                           const QString& text) {
    switch (severity) {
    case Severity::Information:
        LxMessageBox::information(parent, title, text, QDialogButtonBox::Ok);
        break;
    case Severity::Warning:
        LxMessageBox::warning(parent, title, text, QDialogButtonBox::Ok);
        break;
    case Severity::Critical:
        LxMessageBox::critical(parent, title, text, QDialogButtonBox::Ok);
        break;
    }
}

bool MvDialogAnswers::offerAction(QWidget* parent, const QString& title, const QString& text,
                                  const QString& action) {
    LxMessageBox box(parent);
    box.setMsgTitle(title);
    box.setLabelInfo(text);
    box.setIcon(1);
    box.setButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Relabelling comes after setButtons, which decides the buttons the box has; a null button is
    // skipped and OK keeps its own text.
    if (QPushButton* ok = box.button(QDialogButtonBox::Ok))
        ok->setText(action);
    box.setDefaultButton(QDialogButtonBox::Ok);
    return box.exec() == QDialogButtonBox::Ok;
}
