#pragma once

#include "MvProfileChoice.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>

class MvAddFileProcessingDlg;
class MvCUEItem;
class MvFileInputFilter;
class MvLoadFilesThread;
class MvVideoItem;
class MvVideoModelItem;
class QDialog;
class QThread;
class QWidget;

// One request to add files and folders, with what its worker needs copied in.
struct MvAddRequest {
    QStringList files;
    bool requireAudio = false;
    QPointer<QWidget> parent;
    QList<MvProfileChoice> profiles; // one item per file and profile
    bool singleFile = false;
    bool outputNameWithProfileName = false;
    QSize thumbnailSize;                            // empty: no thumbnails
    const MvFileInputFilter* inputFilter = nullptr; // must outlive the request
};

// Runs the loaders of the task list on the GUI thread's behalf: it keeps the add requests in a
// queue and runs one at a time behind its progress dialog, owns the workers while they run and
// collects what they hand over. It knows no model: a finished request's items (built without a
// model) go out through itemsLoaded, and whoever takes them gives them their model, pictures
// and names and inserts them. Disc loads run their workers through runBehindDialog, so that
// an add request that arrives meanwhile waits for them instead of running inside their dialog.
// GUI thread only.
class MvLoaderService : public QObject {
    Q_OBJECT

public:
    explicit MvLoaderService(QObject* parent = nullptr);
    ~MvLoaderService() override;

    // Queues a request and returns its id (ids grow from 1); it runs from the event loop as
    // soon as no other load runs.
    quint64 queueAddRequest(const MvAddRequest& request);
    // The id the last queued request got, 0 before the first.
    quint64 lastRequestId() const { return m_lastId; }
    // An add request or a disc load is running.
    bool isBusy() const { return m_running > 0; }

    // Starts `worker`, runs the modal `dialog` until the worker has finished (the worker's
    // finished signal accepts it) and waits for the worker; what the worker posted to
    // `receiver` is delivered before this returns. The dialog may already be shown. Add
    // requests wait meanwhile.
    void runBehindDialog(QThread* worker, QDialog* dialog, QObject* receiver);

    // Keeps add requests waiting while it lives: a disc load holds one from its first question
    // to its last message, so that no request runs inside its dialogs.
    class BusyScope {
    public:
        explicit BusyScope(MvLoaderService* service);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        QPointer<MvLoaderService> m_service;
    };

    // Runs the next queued request now unless a load runs.
    void runNext();
    // The running request's worker results, as its worker reports them.
    void onFileStarted(const QString& path);
    void onFileResult(const QString& path, bool loaded, const QString& error, MvVideoItem* item);
    void onSheetLoaded(MvCUEItem* sheet);
    // Asks the running request's worker to stop after the file in work; nothing without one.
    void cancelRunning();
    // For an owner that is ending: cancels the running request, ends every later one at once
    // with nothing added, and shows no result dialog any more.
    void stopAll();

signals:
    // A request begins; itemsLoaded and requestFinished with the same id follow.
    void requestStarted(quint64 id, bool outputNameWithProfileName);
    // The items a request loaded, in load order, before its result dialog; the receiver takes
    // them over (sets their Qt parent or deletes them).
    void itemsLoaded(quint64 id, const QList<MvVideoModelItem*>& items);
    // A request has ended: the items it added (a CUE sheet counts once) and each path it
    // refused with its reason (parallel lists).
    void requestFinished(quint64 id, int added, const QStringList& failedPaths,
                         const QStringList& reasons);

private:
    void run(quint64 id, const MvAddRequest& request);
    void leave();

    struct Queued {
        quint64 id = 0;
        MvAddRequest request;
    };
    QList<Queued> m_queue;
    quint64 m_lastId = 0;
    int m_running = 0;
    bool m_stopped = false;

    // The running request.
    QPointer<MvAddFileProcessingDlg> m_dialog;
    MvLoadFilesThread* m_worker = nullptr;
    QList<MvVideoModelItem*> m_loaded;
    int m_succeeded = 0;
    int m_failed = 0;
    QStringList m_failedPaths;
    QStringList m_reasons;
};
