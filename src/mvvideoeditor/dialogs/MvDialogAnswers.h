#pragma once

#include "MvQuestions.h"

// Answers the model's questions with the library's dialogs: the overwrite dialog, the DVD
// parse-mode dialog, the cannot-convert list and the framework's message boxes. Each dialog
// runs modally through LxDialogBase::exec, so a process-wide modal hook still sees it.
class MVVIDEOEDITOR_EXPORT MvDialogAnswers : public MvQuestions {
public:
    Overwrite askOverwrite(QWidget* parent, const QString& path) override;
    bool askDvdParseMode(QWidget* parent, int& mode, bool& showAgain) override;
    void showRefusedRows(QWidget* parent, const QString& title, const QString& message,
                         const QStringList& names, const QStringList& reasons) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                  bool yesByDefault) override;
    void tell(QWidget* parent, Severity severity, const QString& title,
              const QString& text) override;
    bool offerAction(QWidget* parent, const QString& title, const QString& text,
                     const QString& action) override;
};
