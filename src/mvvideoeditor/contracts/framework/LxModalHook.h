#pragma once

#include "MvPlatformExport.h"

#include <QDialogButtonBox>
#include <QString>

#include <climits>
#include <functional>

class LxDialogBase;
class QWidget;

// The one process-wide place through which every modal box and dialog of the framework runs.
// With no answer installed, LxMessageBox and LxDialogBase::exec() show the real modal box or
// dialog. With an answer installed (tests, the headless command line) the answer runs instead
// of the modal loop. GUI thread only.
class LX_FRAMEWORK_EXPORT LxModalHook {
public:
    enum Kind { Information, Question, Warning, Critical, Instance };

    // What a message box would show. `kind` is Instance for a box built with the instance form.
    struct Message {
        Kind kind;
        QWidget* parent;
        QString title;
        QString text;
        QDialogButtonBox::StandardButtons buttons;
        QDialogButtonBox::StandardButton defaultButton;
    };

    // Answers a message box without showing it; the returned button is what the box returns.
    using MessageAnswer = std::function<QDialogButtonBox::StandardButton(const Message&)>;

    // Runs instead of the modal loop, on a fully built dialog that may be inspected and
    // driven (click its buttons, tick its boxes). Its return value is what exec() returns;
    // returning UseDialogResult makes exec() return dialog->result(). The dialog is not shown
    // unless the answer shows it; it is hidden again when the answer returns.
    using DialogAnswer = std::function<int(LxDialogBase* dialog)>;
    static constexpr int UseDialogResult = INT_MIN;

    // Message boxes use the message answer when one is set, else the dialog answer (a message
    // box is an LxDialogBase whose result is the standard button pressed), else they are shown.
    static void setMessageAnswer(MessageAnswer answer);
    static void setDialogAnswer(DialogAnswer answer);
    static void clear();
    static bool hasMessageAnswer();
    static bool hasDialogAnswer();
    static MessageAnswer messageAnswer();
    static DialogAnswer dialogAnswer();

    // A message answer that always presses `button`.
    static MessageAnswer answerWith(QDialogButtonBox::StandardButton button);
};

// RAII for tests: installs answers, and in its destructor puts back what was installed before
// (nothing, in the usual case).
class LX_FRAMEWORK_EXPORT LxScopedModalAnswer {
public:
    LxScopedModalAnswer(LxModalHook::MessageAnswer message, LxModalHook::DialogAnswer dialog = {});
    ~LxScopedModalAnswer();
    LxScopedModalAnswer(const LxScopedModalAnswer&) = delete;
    LxScopedModalAnswer& operator=(const LxScopedModalAnswer&) = delete;

private:
    LxModalHook::MessageAnswer m_previousMessage;
    LxModalHook::DialogAnswer m_previousDialog;
};
