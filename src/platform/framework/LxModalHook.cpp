/*
 * Holds the process-wide answers that replace modal message boxes and dialogs. Code that would
 * block asks whether an answer is set, takes a copy and calls it. LxScopedModalAnswer installs a
 * pair of answers for its lifetime and then puts the previous pair back.
 */
#include "LxModalHook.h"

namespace {

struct HookState {
    LxModalHook::MessageAnswer message;
    LxModalHook::DialogAnswer dialog;
};

// Created on first use, so hooks can be set even during the start-up of other static objects.
HookState& state() {
    static HookState hooks;
    return hooks;
}

} // namespace

void LxModalHook::setMessageAnswer(MessageAnswer answer) {
    state().message = std::move(answer);
}

void LxModalHook::setDialogAnswer(DialogAnswer answer) {
    state().dialog = std::move(answer);
}

void LxModalHook::clear() {
    state().message = nullptr;
    state().dialog = nullptr;
}

bool LxModalHook::hasMessageAnswer() {
    return static_cast<bool>(state().message);
}

bool LxModalHook::hasDialogAnswer() {
    return static_cast<bool>(state().dialog);
}

LxModalHook::MessageAnswer LxModalHook::messageAnswer() {
    return state().message;
}

LxModalHook::DialogAnswer LxModalHook::dialogAnswer() {
    return state().dialog;
}

LxModalHook::MessageAnswer LxModalHook::answerWith(QDialogButtonBox::StandardButton button) {
    return [button](const Message&) { return button; };
}

// The previous answers are saved in the initializer list, before the body overwrites them. An
// empty argument switches that hook off for the scope.
LxScopedModalAnswer::LxScopedModalAnswer(LxModalHook::MessageAnswer message,
                                         LxModalHook::DialogAnswer dialog)
    : m_previousMessage(LxModalHook::messageAnswer())
    , m_previousDialog(LxModalHook::dialogAnswer()) {
    LxModalHook::setMessageAnswer(std::move(message));
    LxModalHook::setDialogAnswer(std::move(dialog));
}

// Nested scopes must end in reverse order, as block scopes do, or an outer pair would be restored
// too early.
LxScopedModalAnswer::~LxScopedModalAnswer() {
    LxModalHook::setMessageAnswer(std::move(m_previousMessage));
    LxModalHook::setDialogAnswer(std::move(m_previousDialog));
}
