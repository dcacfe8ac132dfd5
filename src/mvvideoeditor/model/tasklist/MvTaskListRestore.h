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

signals:
    void finished();

private:
    void onAddRequestFinished(int added, const QStringList& failedPaths, const QStringList& reasons,
                              quint64 requestId);
    void finish();
    void refuse(const QJsonObject& row, const QString& reason);
    // The next loaded item of that file, taken out of the pool; null when none is left.
    MvVideoModelItem* take(const QString& path);
    MvVideoModelItem* rebuild(const QJsonObject& row, QString& reason);
    MvVideoModelItem* rebuildSheet(const QJsonObject& row, QString& reason);

    QPointer<MvVideoModel> m_model;
    bool m_running = false;
    // The restore's own add request: other requests may end while it waits for it.
    quint64 m_requestId = 0;
    QList<QJsonObject> m_pending;
    QHash<QString, QList<MvVideoModelItem*>> m_loaded;
    QHash<QString, QString> m_loadFailures;
    QList<Refusal> m_refusals;
    QJsonArray m_notRestored;
    int m_restored = 0;
};
