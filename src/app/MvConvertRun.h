#pragma once

#include "MvConvertStatusModel.h"
#include "MvRunProgress.h"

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
// readiness questions, createConvertItemList (every overwrite question is asked there,
// before anything starts), each converter told the total length once, then for each index
// setCurrentItem, onConvert and a wait for convertStopped. Several converters can work side
// by side, each on one index at a time: the one given, whose preview the window shows, and
// hidden ones the run makes for the others. Every entry's state goes into the status model;
// the total progress is the sum of the entries' work (MvRunProgress). Pause, continue and
// cancel go to every running converter; a cancel ends the running items and marks the rest
// cancelled, while skipping one entry ends only that one and the run goes on.
// Used by the window and by the command line alike. GUI thread only.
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

    // Items converted side by side from the next start on; 0 = as many as keep this
    // machine's cores busy, 1 = one after another.
    void setParallelJobs(int jobs);
    // What the next start uses (the automatic choice resolved).
    int parallelJobs() const;

    MvConvertStatusModel* statusModel() const { return m_status; }

    // Asks the readiness questions (their dialogs open on `dialogParent`), builds the convert
    // list for `outputFolder` (created when missing) and starts the first item from the event
    // loop. Anything but Started leaves nothing running.
    StartResult start(MvVideoModel* model, const QString& outputFolder, QWidget* dialogParent);
    // Why a start did not happen, for the user; empty for Started.
    static QString startResultText(StartResult result, const QString& outputFolder);

    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    // The first status row being converted, -1 between items and outside a run: the entry
    // whose progress and picture the window shows.
    int currentRow() const;
    // Every status row being converted, in row order.
    QList<int> currentRows() const;
    // The converter working on status row `row`; null when none is.
    MvVideoConverter* converterOfRow(int row) const;
    // Every converter of the run; the first is the one given to the constructor.
    QList<MvVideoConverter*> converters() const;
    // Entries being converted now, and entries that have ended (in any way).
    int runningCount() const;
    int finishedCount() const;
    // Seconds spent converting (pauses left out) and the seconds left at the run's rate so
    // far (-1 while there is none).
    int elapsedSeconds() const;
    int remainingSeconds() const;
    int totalPercent() const { return m_totalPercent; }

public slots:
    void pause();
    void resume();
    void cancel();
    // Ends status row `row` alone (running or waiting): it reads cancelled, and the run goes
    // on with the others.
    void skip(int row);

signals:
    void started(int entryCount);
    void entryStarted(int row);
    void entryProgress(int row, int percent);
    void entryFinished(int row);
    void totalProgress(int percent);
    void pausedChanged(bool paused);
    void finished(bool cancelled);
    // A converter was made for a run (one per item converted side by side).
    void converterAdded(MvVideoConverter* converter);

private slots:
    void convertNext();

private:
    // One index of the convert list; `row` is its status row, -1 for an item whose outputs
    // are rows of their own (it writes nothing itself).
    struct Step {
        QPersistentModelIndex index;
        int row = -1;
        double work = 0.0;    // seconds it converts
        bool skipped = false; // the user skipped it before its turn
    };

    // One converter and the index it works on.
    struct Lane {
        QPointer<MvVideoConverter> converter;
        bool owned = false;      // made by the run, deleted with it
        int step = -1;           // index into m_steps being converted, -1 when idle
        bool converting = false; // an onConvert waits for its convertStopped
        bool skipping = false;   // the user skipped its item: a cancel ends that alone
        QString failure;         // why the current item failed, as its converter said
    };

    void connectLane(int lane);
    void prepareLanes(int jobs, double totalTime);
    bool anyConverting() const;
    void startOn(int lane);
    void onConvertStarted(int lane);
    void onConvertStopped(int lane, bool bError, bool bCanceled);
    void onProgressChanged(int lane, int nProgress);
    void onOutputFileWritten(int lane, const QString& path);
    // Enters and leaves the paused state; the pause is not counted as time converting.
    void beginPause();
    void endPause();
    void finishStep(int lane, MvConvertStatusModel::State state, const QString& reason = QString());
    void finishRun();
    void updateTotal();
    void markRestNotStarted();
    QString failureReason(int lane) const;

    QList<Lane> m_lanes; // the first holds the converter given to the constructor
    int m_jobs = 0;
    MvConvertStatusModel* m_status = nullptr;
    QList<Step> m_steps;
    int m_next = 0;
    bool m_running = false;
    bool m_paused = false;
    bool m_cancelRequested = false;
    int m_totalPercent = 0;
    MvRunProgress m_progress;
};
