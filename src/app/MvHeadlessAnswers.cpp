/*
 * Stands in for the user while the command line converts. Questions arrive by two routes: the
 * modal hook, for message boxes and dialogs, and the MvQuestions calls of the model. Boxes, yes/no
 * questions, notices and offers end in answerMessage, which picks a button and prints the text
 * with its answer. An existing output file ends in answerOverwrite by either route, and on the
 * terminal if the options leave the choice open. Refusals from the model's signals gather in one
 * list that only grows, so a position in it stays valid.
 */
#include "MvHeadlessAnswers.h"

#include "LxDialogBase.h"
#include "MvConsole.h"
#include "MvDialogQuestion.h"
#include "MvVideoModel.h"

#include <QTextDocumentFragment>

namespace {

// Box texts may hold markup, which would be noise on a terminal. Qt's guess decides whether the
// text is parsed as HTML or only trimmed.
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
        // The default counts only if the box really offers it: with a default of Yes but only No
        // and Cancel as buttons, the loop below answers No.
        if (message.defaultButton != QDialogButtonBox::NoButton &&
            buttons.testFlag(message.defaultButton))
            return message.defaultButton;
        // The order is the rule: No refuses one thing, Cancel may end more, and Ok is taken only
        // when neither is offered.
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

// The answers in place are saved in the initializer list, before the body replaces them; read any
// later, they would be this object's own. The lambdas hold a bare this, so they must not outlive
// the object.
MvHeadlessAnswers::MvHeadlessAnswers(MvOnConflict onConflict, MvVideoModel* model, QObject* parent)
    : QObject(parent)
    , m_onConflict(onConflict)
    , m_model(model)
    , m_previousMessage(LxModalHook::messageAnswer())
    , m_previousDialog(LxModalHook::dialogAnswer()) {
    LxModalHook::setMessageAnswer(
        [this](const LxModalHook::Message& message) { return answerMessage(message); });
    LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) { return answerDialog(dialog); });
    connect(model, &MvVideoModel::addRequestFinished, this,
            [this](int, const QStringList& paths, const QStringList& reasons) {
                // The refusals go into the list before the signal is passed on, so whoever waits
                // for addRequestFinished can read them at once.
                collectRefusals(paths, reasons);
                emit addRequestFinished();
            });
    connect(model, &MvVideoModel::convertRefused, this, &MvHeadlessAnswers::collectRefusals);
    connect(model, &MvVideoModel::discEntriesRefused, this, &MvHeadlessAnswers::collectRefusals);
    model->setQuestions(this);
}

MvHeadlessAnswers::~MvHeadlessAnswers() {
    // The model may have been destroyed first; the QPointer is null then and there is nothing to
    // detach from.
    if (m_model)
        m_model->setQuestions(nullptr);
    LxModalHook::setMessageAnswer(std::move(m_previousMessage));
    LxModalHook::setDialogAnswer(std::move(m_previousDialog));
}

QDialogButtonBox::StandardButton
MvHeadlessAnswers::answerMessage(const LxModalHook::Message& message) {
    // The title, text and button go into one arg call: a "%2" inside a file name in the title
    // stays as it is and is not taken for a placeholder. Warnings and critical boxes go to the
    // error stream, the rest to the standard output.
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
    switch (MvDialogQuestion::kind(dialog)) {
    case MvDialogQuestion::AddProgress:
        // The request goes on without the dialog's loop; the model reports its end.
    case MvDialogQuestion::AddResult:
    case MvDialogQuestion::CannotConvert:
        // What these list reaches the summary through the model's signals.
        return QDialog::Accepted;
    // The result here is a button value such as QDialogButtonBox::Yes, not Accepted or Rejected as
    // in the other cases, since an overwrite dialog has more than two outcomes.
    case MvDialogQuestion::Overwrite:
        return answerOverwrite(MvDialogQuestion::overwriteMessage(dialog));
    case MvDialogQuestion::Other:
        break;
    }
    // A dialog nobody foresaw is rejected and named on the error stream, so the run goes on
    // without waiting for a user.
    MvConsole::err(tr("%1: closed without an answer.").arg(dialog->windowTitle()));
    return QDialog::Rejected;
}

void MvHeadlessAnswers::collectRefusals(const QStringList& paths, const QStringList& reasons) {
    // value() gives an empty reason where the reasons are fewer than the paths; at() would be out
    // of range there.
    for (int i = 0; i < paths.size(); ++i)
        m_refusals.append({paths.at(i), reasons.value(i)});
}

// A choice fixed by the options answers just this one file with No or Yes and prints a line for
// each conflict. The "to all" buttons can come only from the terminal.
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
    // An empty line or any other word asks again; case and surrounding blanks do not matter, so "
    // Y " means y. End of input has to leave the loop, or it would ask forever.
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

// Translates the button into the model's own terms, where No means writing a renamed file rather
// than skipping this one. Whatever is not one of the four buttons cancels.
MvQuestions::Overwrite MvHeadlessAnswers::askOverwrite(QWidget*, const QString& path) {
    switch (answerOverwrite(MvQuestions::overwriteText(path))) {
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

bool MvHeadlessAnswers::askDvdParseMode(QWidget*, int& mode, bool& showAgain) {
    // The disc is read the way proposed; the choice is not taken away from the window.
    MvConsole::out(tr("DVD parse mode: %1 [answered: as proposed]").arg(mode));
    showAgain = true;
    return true;
}

void MvHeadlessAnswers::showRefusedRows(QWidget*, const QString&, const QString&,
                                        const QStringList&, const QStringList&) {
    // What the list shows reaches the summary through the model's signals.
}

// Both buttons are offered and one of them is the default, so chooseButton returns exactly that
// default: yesByDefault false gives No, and the result is false.
bool MvHeadlessAnswers::askYesNo(QWidget* parent, const QString& title, const QString& text,
                                 bool yesByDefault) {
    return answerMessage({LxModalHook::Question, parent, title, text,
                          QDialogButtonBox::Yes | QDialogButtonBox::No,
                          yesByDefault ? QDialogButtonBox::Yes : QDialogButtonBox::No}) ==
           QDialogButtonBox::Yes;
}

// Ok is the only button, so the answer is known and dropped; the call is made for the printed
// line. A severity other than Critical or Warning is printed as information on the standard
// output.
void MvHeadlessAnswers::tell(QWidget* parent, Severity severity, const QString& title,
                             const QString& text) {
    const LxModalHook::Kind kind = severity == Severity::Critical  ? LxModalHook::Critical
                                   : severity == Severity::Warning ? LxModalHook::Warning
                                                                   : LxModalHook::Information;
    answerMessage({kind, parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok});
}

bool MvHeadlessAnswers::offerAction(QWidget* parent, const QString& title, const QString& text,
                                    const QString&) {
    // Nobody is there to follow the offer up.
    answerMessage(
        {LxModalHook::Critical, parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok});
    return false;
}
