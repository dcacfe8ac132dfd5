#pragma once

#include "MvAppOptions.h"
#include "MvConvertRun.h"
#include "MvHeadlessAnswers.h"

#include <QList>
#include <QObject>
#include <QVector>

// mvconvert --convert: adds every path through the model's normal add request, builds the
// convert list and converts it through MvVideoConverter without showing a window; prints one
// line per item as it goes and a summary at the end. No modal dialog ever waits: the modal
// hook answers them from the options.
class MvHeadlessConvert : public QObject {
    Q_OBJECT

public:
    explicit MvHeadlessConvert(const MvAppOptions& options, QObject* parent = nullptr);

    // Runs to the end; the exit status (MvExitCode).
    int exec();

private:
    void onEntryStarted(int row);
    void onEntryProgress(int row, int percent);
    void onEntryFinished(int row);
    void printSummary(const QList<MvHeadlessAnswers::Refusal>& refusals) const;
    QString entryLabel(int row) const;

    MvAppOptions m_options;
    MvConvertRun* m_run = nullptr;
    QVector<int> m_printedPercent;
};
