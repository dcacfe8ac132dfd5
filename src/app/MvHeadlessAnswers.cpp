#include "MvHeadlessAnswers.h"

#include "LxDialogBase.h"
#include "MvAddFileProcessingDlg.h"
#include "MvAddFileResultDlg.h"
#include "MvConsole.h"
#include "MvConvertFileOverwriteDlg.h"
#include "MvFileCannotConvertDlg.h"

#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTimer>

namespace {

QString plainText(const QString& text) {
    if (Qt::mightBeRichText(text))
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text.trimmed();
}

QString buttonName(QDialogButtonBox::StandardButton button) {
    switch (button) {
    case QDialogButtonBox::Ok:
        return MvHeadlessAnswers::tr("OK");
    case QDialogButtonBox::Yes:
        return MvHeadlessAnswers::tr("Yes");
    case QDialogButtonBox::YesToAll:
        return MvHeadlessAnswers::tr("Yes to all");
    case QDialogButtonBox::No:
        return MvHeadlessAnswers::tr("No");
    case QDialogButtonBox::NoToAll:
        return MvHeadlessAnswers::tr("No to all");
    case QDialogButtonBox::Cancel:
        return MvHeadlessAnswers::tr("Cancel");
    case QDialogButtonBox::Close:
        return MvHeadlessAnswers::tr("Close");
    default:
        return MvHeadlessAnswers::tr("no button");
    }
}

// A question takes its default answer, or the most careful one; a notice is acknowledged.
QDialogButtonBox::StandardButton chooseButton(const LxModalHook::Message& message) {
    const QDialogButtonBox::StandardButtons buttons = message.buttons;
    if (message.kind == LxModalHook::Question || message.kind == LxModalHook::Instance) {
        if (message.defaultButton != QDialogButtonBox::NoButton &&
            buttons.testFlag(message.defaultButton))
            return message.defaultButton;
        for (QDialogButtonBox::StandardButton careful :
             {QDialogButtonBox::No, QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
            if (buttons.testFlag(careful))
                return careful;
        }
        return QDialogButtonBox::NoButton;
    }
    if (buttons.testFlag(QDialogButtonBox::Ok))
        return QDialogButtonBox::Ok;
    if (message.defaultButton != QDialogButtonBox::NoButton)
        return message.defaultButton;
    for (QDialogButtonBox::StandardButton any : {QDialogButtonBox::Close, QDialogButtonBox::Yes,
                                                 QDialogButtonBox::No, QDialogButtonBox::Cancel}) {
        if (buttons.testFlag(any))
            return any;
    }
    return QDialogButtonBox::NoButton;
}

} // namespace

MvHeadlessAnswers::MvHeadlessAnswers(MvOnConflict onConflict, QObject* parent)
    : QObject(parent)
    , m_onConflict(onConflict)
    , m_previousMessage(LxModalHook::messageAnswer())
    , m_previousDialog(LxModalHook::dialogAnswer()) {
    LxModalHook::setMessageAnswer(
        [this](const LxModalHook::Message& message) { return answerMessage(message); });
    LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) { return answerDialog(dialog); });
}

MvHeadlessAnswers::~MvHeadlessAnswers() {
    LxModalHook::setMessageAnswer(std::move(m_previousMessage));
    LxModalHook::setDialogAnswer(std::move(m_previousDialog));
}

QDialogButtonBox::StandardButton
MvHeadlessAnswers::answerMessage(const LxModalHook::Message& message) {
    const QDialogButtonBox::StandardButton answer = chooseButton(message);
    const QString line =
        tr("%1: %2 [answered: %3]").arg(message.title, plainText(message.text), buttonName(answer));
    if (message.kind == LxModalHook::Critical || message.kind == LxModalHook::Warning)
        MvConsole::err(line);
    else
        MvConsole::out(line);
    return answer;
}

int MvHeadlessAnswers::answerDialog(LxDialogBase* dialog) {
    if (auto* progress = qobject_cast<MvAddFileProcessingDlg*>(dialog)) {
        // The model collects the loader's results itself once this returns; the request has
        // ended when it destroys the dialog.
        connect(progress, &QObject::destroyed, this,
                [this] { QTimer::singleShot(0, this, &MvHeadlessAnswers::addRequestFinished); });
        return QDialog::Accepted;
    }
    if (auto* result = qobject_cast<MvAddFileResultDlg*>(dialog)) {
        if (auto* table = result->findChild<QTableWidget*>(QStringLiteral("tblFailedFiles"))) {
            for (int row = 0; row < table->rowCount(); ++row) {
                const QTableWidgetItem* path = table->item(row, 0);
                const QTableWidgetItem* reason = table->item(row, 1);
                m_refusals.append(
                    {path ? path->text() : QString(), reason ? reason->text() : QString()});
            }
        }
        return QDialog::Accepted;
    }
    if (auto* cannot = qobject_cast<MvFileCannotConvertDlg*>(dialog)) {
        const QStringList files = cannot->files();
        const QStringList reasons = cannot->reasons();
        for (int i = 0; i < files.size(); ++i)
            m_refusals.append({files.at(i), reasons.value(i)});
        return QDialog::Accepted;
    }
    if (auto* overwrite = qobject_cast<MvConvertFileOverwriteDlg*>(dialog))
        return answerOverwrite(plainText(overwrite->message()));
    MvConsole::err(tr("%1: closed without an answer.").arg(dialog->windowTitle()));
    return QDialog::Rejected;
}

int MvHeadlessAnswers::answerOverwrite(const QString& message) {
    switch (m_onConflict) {
    case MvOnConflict::Rename:
        MvConsole::out(
            tr("%1 [answered: No, a renamed file is written (--on-conflict rename)]").arg(message));
        return QDialogButtonBox::No;
    case MvOnConflict::Overwrite:
        MvConsole::out(
            tr("%1 [answered: Yes, the file is replaced (--on-conflict overwrite)]").arg(message));
        return QDialogButtonBox::Yes;
    case MvOnConflict::Ask:
        break;
    }
    return askOnTerminal(message);
}

int MvHeadlessAnswers::askOnTerminal(const QString& message) {
    MvConsole::out(message);
    while (true) {
        MvConsole::out(tr("[y] replace, [n] write a renamed file, [a] replace all, [s] rename "
                          "all, [c] cancel: "));
        QString line;
        if (!MvConsole::readLine(line))
            return QDialogButtonBox::Cancel;
        const QString answer = line.trimmed().toLower();
        if (answer == QLatin1String("y"))
            return QDialogButtonBox::Yes;
        if (answer == QLatin1String("n"))
            return QDialogButtonBox::No;
        if (answer == QLatin1String("a"))
            return QDialogButtonBox::YesToAll;
        if (answer == QLatin1String("s"))
            return QDialogButtonBox::NoToAll;
        if (answer == QLatin1String("c"))
            return QDialogButtonBox::Cancel;
    }
}
