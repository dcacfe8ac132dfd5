#pragma once

#include "LxModalHook.h"
#include "MvAppOptions.h"
#include "MvQuestions.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class LxDialogBase;
class MvVideoModel;

// Answers the model's questions and every other modal box and dialog of the libraries while
// the command line converts, from the options, and says on the terminal what it answered. The
// refusals the model reports (files that could not be added, items that cannot be converted)
// are collected for the summary. Installed while the object lives (as the model's questions
// and as the modal hook); the answers in place before come back after.
class MvHeadlessAnswers : public QObject, public MvQuestions {
    Q_OBJECT

public:
    struct Refusal {
        QString path; // or the item's name, for items refused before converting
        QString reason;
    };

    MvHeadlessAnswers(MvOnConflict onConflict, MvVideoModel* model, QObject* parent = nullptr);
    ~MvHeadlessAnswers() override;

    QList<Refusal> refusals() const { return m_refusals; }

    // The answer to an existing output file, given on the terminal: y = replace it,
    // n = keep it and write a renamed file, a = replace this and all following, s = rename
    // this and all following, c = cancel the conversion. End of input cancels.
    static int askOnTerminal(const QString& message);

    // The model's questions.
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

signals:
    // An add request of the model has ended: its items are in the list and its refusals
    // collected.
    void addRequestFinished();

private:
    int answerDialog(LxDialogBase* dialog);
    QDialogButtonBox::StandardButton answerMessage(const LxModalHook::Message& message);
    int answerOverwrite(const QString& message);
    void collectRefusals(const QStringList& paths, const QStringList& reasons);

    MvOnConflict m_onConflict;
    QPointer<MvVideoModel> m_model;
    QList<Refusal> m_refusals;
    LxModalHook::MessageAnswer m_previousMessage;
    LxModalHook::DialogAnswer m_previousDialog;
};
