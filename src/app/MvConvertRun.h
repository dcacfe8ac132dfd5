#pragma once

#include "MvConvertStatusModel.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

class MvVideoConverter;
class MvVideoModel;
class MvVideoModelItem;
class QWidget;

// One conversion run over the task list, the way the library's host drives it: the model's
// readiness questions, createConvertItemList, the converter told the total length once, then
// for each index setCurrentItem, onConvert and a wait for convertStopped. Every entry's state
// goes into the status model. Pause, continue and cancel go to the converter; a cancel ends
// the current item and marks the rest cancelled. Used by the window and by the command line
// alike. GUI thread only.
class MvConvertRun : public QObject {
    Q_OBJECT

public:
    enum StartResult {
        Started,
        AlreadyRunning,
        NothingToConvert, // no checked item with a checked output
        NotConvertible,   // an item refused; the model showed which and why
        MissingCodecs,    // a needed system codec is missing and the user declined
        ListRefused,      // preparing an output was refused or cancelled
        FolderUnusable,   // the output folder cannot be created or written
    };
    Q_ENUM(StartResult)

    explicit MvConvertRun(MvVideoConverter* converter, QObject* parent = nullptr);
    ~MvConvertRun() override;

    MvConvertStatusModel* statusModel() const { return m_status; }

    // Asks the readiness questions (their dialogs open on `dialogParent`), builds the convert
    // list for `outputFolder` (created when missing) and starts the first item from the event
    // loop. Anything but Started leaves nothing running.
    StartResult start(MvVideoModel* model, const QString& outputFolder, QWidget* dialogParent);
    // Why a start did not happen, for the user; empty for Started.
    static QString startResultText(StartResult result, const QString& outputFolder);

    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    // The status row being converted, -1 between items and outside a run.
    int currentRow() const { return m_currentRow; }
    // Seconds spent converting (pauses left out) and an estimate of the seconds left from the
    // total progress (-1 while there is none).
    int elapsedSeconds() const;
    int remainingSeconds() const;
    int totalPercent() const { return m_totalPercent; }

public slots:
    void pause();
    void resume();
    void cancel();

signals:
    void started(int entryCount);
    void entryStarted(int row);
    void entryProgress(int row, int percent);
    void entryFinished(int row);
    void totalProgress(int percent);
    void pausedChanged(bool paused);
    void finished(bool cancelled);

private slots:
    void convertNext();
    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(int nProgress);
    void onTotalProgressChanged(int nProgress);
    void onOutputLog(QString strLog);
    void onOutputFileWritten(const QString& path);

private:
    // One index of the convert list; `row` is its status row, -1 for an item whose outputs
    // are rows of their own (it writes nothing itself).
    struct Step {
        QPersistentModelIndex index;
        int row = -1;
    };

    // Leaves the paused state, counting the pause out of the elapsed time.
    void endPause();
    void finishStep(MvConvertStatusModel::State state, const QString& reason = QString());
    void finishRun();
    void markRestCancelled();
    QString failureReason() const;

    QPointer<MvVideoConverter> m_converter;
    MvConvertStatusModel* m_status = nullptr;
    QList<Step> m_steps;
    int m_next = 0;
    int m_currentRow = -1;
    bool m_converting = false; // an onConvert waits for its convertStopped
    bool m_running = false;
    bool m_paused = false;
    bool m_cancelRequested = false;
    int m_totalPercent = 0;
    QStringList m_log; // the current item's last log lines
    QElapsedTimer m_clock;
    qint64 m_pausedMs = 0;
    QElapsedTimer m_pauseClock;
};
