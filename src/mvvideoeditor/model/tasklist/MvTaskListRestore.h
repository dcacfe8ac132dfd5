#pragma once

#include "MvVideoEditorExport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class MvVideoModel;
class MvVideoModelItem;
class QWidget;

// Puts a saved task list back into a model: every source is loaded again through the model's
// add request (so its probe is fresh), then each row is rebuilt with the model's own
// operations and given its saved outputs, check states and edit settings, in the saved order
// after the rows already there. A row whose source is gone, has changed or cannot be loaded
// is not restored: it is reported with the reason, and its record is kept (notRestored()).
// A row whose sources the load did not reach (the user cancelled it, the program is ending)
// is no failure: its record stays as it was, to be restored next time (notReached()).
class MVVIDEOEDITOR_EXPORT MvTaskListRestore : public QObject {
    Q_OBJECT

public:
    struct Refusal {
        QString name;   // the row's name when it was saved
        QString reason; // why it is not restored
    };

    explicit MvTaskListRestore(MvVideoModel* model, QObject* parent = nullptr);

    // Starts with a parsed document (MvTaskListCodec::parse); finished() follows, also when
    // there is nothing to load. False when a restore is running already.
    bool start(const QJsonObject& document, QWidget* dialogParent);
    bool isRunning() const { return m_running; }

    int restoredRows() const { return m_restored; }
    QList<Refusal> refusals() const { return m_refusals; }
    // The records of the rows not restored, each with its reason ("reason"), together with
    // those the document had kept aside already.
    QJsonArray notRestored() const { return m_notRestored; }
    // The records of the rows whose sources were not loaded because the load was stopped
    // before it reached them, unchanged and in their saved order.
    QJsonArray notReached() const { return m_notReached; }
    // For a host that is ending: stops the load of the sources (MvVideoModel::stopAdding);
    // the rows it did not reach end in notReached(), and nothing more is asked of the user.
    void stop();

signals:
    void finished();

private:
    void onAddRequestFinished(int added, const QStringList& failedPaths, const QStringList& reasons,
                              quint64 requestId);
    void finish();
    void refuse(const QJsonObject& row, const QString& reason);
    // The next loaded item of that file, taken out of the pool; null when none is left.
    MvVideoModelItem* take(const QString& path);
    // The rebuilt row, or null with `reason`; null with `unreached` set when the load did
    // not reach one of its sources.
    MvVideoModelItem* rebuild(const QJsonObject& row, QString& reason, bool& unreached);
    MvVideoModelItem* rebuildSheet(const QJsonObject& row, QString& reason, bool& unreached);
    // Takes a row this restore built out of the list again.
    void removeRow(MvVideoModelItem* item);
    // Whether the load stopped before it had answered for every file (cancelled, or the
    // program is ending).
    bool loadStopped() const { return m_answers < m_requested; }
    // The items of a rebuilt row that have outputs of their own, with their saved outputs.
    void noteOutputs(MvVideoModelItem* item, const QJsonArray& outputs);

    QPointer<MvVideoModel> m_model;
    bool m_running = false;
    // The restore's own add request: other requests may end while it waits for it.
    quint64 m_requestId = 0;
    QList<QJsonObject> m_pending;
    QHash<QString, QList<MvVideoModelItem*>> m_loaded;
    QHash<QString, QString> m_loadFailures;
    QList<Refusal> m_refusals;
    QJsonArray m_notRestored;
    QJsonArray m_notReached;
    QList<QPair<QPointer<MvVideoModelItem>, QJsonArray>> m_outputNames;
    int m_restored = 0;
    int m_requested = 0; // files the load was asked for
    int m_answers = 0;   // files it loaded or refused
};
