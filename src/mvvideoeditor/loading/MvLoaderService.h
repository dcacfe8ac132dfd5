#pragma once

#include "MvItemLoader.h"

#include <QList>
#include <QPointer>

class MvAddDVDProcessingDlg;
class MvAddFileProcessingDlg;
class MvLoadFilesThread;
class QDialog;
class QThread;

// Runs the loaders of the task list on the GUI thread's behalf (see MvItemLoader): it keeps the
// add requests in a queue and runs one at a time behind its progress dialog, runs the disc
// workers behind the disc dialog, owns the workers while they run and collects what they hand
// over. All of them go through runBehindDialog, so that an add request that arrives meanwhile
// waits instead of running inside another load's dialog. GUI thread only.
class MvLoaderService : public MvItemLoader {
    Q_OBJECT

public:
    explicit MvLoaderService(QObject* parent = nullptr);
    ~MvLoaderService() override;

    quint64 queueAddRequest(const MvAddRequest& request) override;
    quint64 lastRequestId() const override { return m_lastId; }
    bool isBusy() const override { return m_running > 0; }
    void runNext() override;
    void onFileStarted(const QString& path) override;
    void onFileResult(const QString& path, bool loaded, const QString& error,
                      MvVideoItem* item) override;
    void onSheetLoaded(MvCUEItem* sheet) override;
    void cancelRunning() override;
    void stopAll() override;
    MvDiscLoadResult loadDvd(const MvDvdLoad& load,
                             const std::function<void(MvDVDItem*, QString)>& take) override;
    MvDiscLoadResult loadBd(const MvBdLoad& load, const std::function<bool()>& beforeRead,
                            const std::function<void(int, MvBDItem*, QString)>& take) override;
    bool
    walkFolderNow(MvAddFileProcessingDlg* dialog, const QString& folder,
                  const std::function<int(MvAddFileProcessingDlg*, const QString&)>& load) override;
    MvVideoItem* loadFileNow(MvAddFileProcessingDlg* dialog, const QString& path, bool requireAudio,
                             const MvFileInputFilter* inputFilter, const MvProfileChoice& profile,
                             QString& error) override;

    // Starts `worker`, runs the modal `dialog` until the worker has finished (the worker's
    // finished signal accepts it) and waits for the worker; what the worker posted to
    // `receiver` is delivered before this returns. The dialog may already be shown. Add
    // requests wait meanwhile.
    void runBehindDialog(QThread* worker, QDialog* dialog, QObject* receiver);

protected:
    void enterBusy() override { ++m_running; }
    void leaveBusy() override;

private:
    void run(quint64 id, const MvAddRequest& request);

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
