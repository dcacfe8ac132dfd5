#pragma once

#include "LxModalHook.h"
#include "MvAppOptions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class LxDialogBase;
class MvVideoModel;

// Answers every modal box and dialog of the libraries while the command line converts, from
// the options, and says on the terminal what it answered. The refusals the model reports
// (files that could not be added, items that cannot be converted) are collected for the
// summary. Installed while the object lives; the answers in place before come back after.
class MvHeadlessAnswers : public QObject {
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
    QList<Refusal> m_refusals;
    LxModalHook::MessageAnswer m_previousMessage;
    LxModalHook::DialogAnswer m_previousDialog;
};
