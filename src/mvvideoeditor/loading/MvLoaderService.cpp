/*
 * Runs the add-file, DVD and Blu-ray loads on worker threads while the calling thread keeps
 * serving events behind a modal dialog. An add request goes from the queue through runNext to run,
 * which counts the files, starts the worker, gathers items through the onFile and onSheet slots
 * and hands them on with itemsLoaded. The disc loads pass their items straight to the caller's
 * callback instead. These loads share runBehindDialog and the m_running counter, and queued
 * requests start only when that counter is back at zero. The two "Now" methods work synchronously
 * and leave queue and counter alone.
 */
#include "MvLoaderService.h"

#include "MvAddDVDProcessingDlg.h"
#include "MvAddFileProcessingDlg.h"
#include "MvAddFileResultDlg.h"
#include "MvBDItem.h"
#include "MvCUEItem.h"
#include "MvDVDItem.h"
#include "MvFileInputFilter.h"
#include "MvFolderWalker.h"
#include "MvLoadBDThread.h"
#include "MvLoadDVDThread.h"
#include "MvLoadFilesThread.h"
#include "MvSourceProbe.h"
#include "MvThreadCheck.h"
#include "MvVideoItem.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Counts the files a request will process: every file below each folder, each existing file
// and each "apple:" source. False when the user cancelled while folders were counted.
bool countAddWork(const QStringList& paths, MvAddFileProcessingDlg* dialog, int& count) {
    // A folder with three files, one existing file and one missing path give 4: the missing path
    // adds nothing and is not an error here.
    count = 0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const bool finished = MvFolderWalker::walk(
                path, [&count](const QString&) { ++count; },
                [dialog] {
                    // The count runs on the dialog's own thread, so a click on cancel is noticed
                    // only because events are served here.
                    QCoreApplication::processEvents();
                    return !dialog->isCancelled();
                });
            if (!finished)
                return false;
        } else if (info.isFile() || MvSourceProbe::isAppleSource(path)) {
            ++count;
        }
    }
    // Covers a cancel that no folder walk reported, for example when the request names files only.
    return !dialog->isCancelled();
}

// Runs `work` on a thread of its own and serves the event loop until it is done, so that a
// probe made for the synchronous variant never freezes the interface.
void runOffGuiThread(const std::function<void()>& work) {
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    // The loop lives in the calling thread, so the quit arrives as a queued event; connecting
    // before start() means that the signal cannot be missed.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(); // a finish that came first is already queued and ends the loop at once
    // The finished signal comes shortly before the thread has really ended, and a QThread must not
    // be destroyed while it still runs.
    thread->wait();
}

} // namespace

MvItemLoader* MvItemLoader::create(QObject* parent) {
    return new MvLoaderService(parent);
}

MvLoaderService::MvLoaderService(QObject* parent)
    : MvItemLoader(parent) {}

MvLoaderService::~MvLoaderService() {
    // A request cut short by the end of its owner: its worker stops and its items die here.
    delete m_worker;
    // Holds only items not yet passed on: run() empties the list before it emits itemsLoaded, so
    // nothing the receivers own is deleted here.
    qDeleteAll(m_loaded);
}

quint64 MvLoaderService::queueAddRequest(const MvAddRequest& request) {
    MV_ASSERT_OWN_THREAD(this);
    // Ids start at 1 and rise by one, so a lastRequestId() of 0 means that nothing was queued yet.
    m_queue.append({++m_lastId, request});
    // The delay lets the caller have the id before requestStarted is emitted for it. If the
    // service is busy when the timer fires, runNext returns and the request stays queued until
    // leaveBusy.
    QTimer::singleShot(1, this, &MvLoaderService::runNext);
    return m_lastId;
}

void MvLoaderService::runBehindDialog(QThread* worker, QDialog* dialog, QObject* receiver) {
    MV_ASSERT_OWN_THREAD(this);
    // The counter nests: an add request already holds 1 from runNext, goes to 2 here and back to
    // 1, so the next request cannot start before run() has returned.
    ++m_running;
    QPointer<QDialog> guard = dialog;
    connect(worker, &QThread::finished, dialog, &QDialog::accept);
    bool finished = false;
    // The dialog can close for other reasons than the worker's end, so its return proves nothing;
    // this flag does.
    const QMetaObject::Connection done =
        connect(worker, &QThread::finished, this, [&finished] { finished = true; });
    worker->start(QThread::InheritPriority);
    dialog->exec();
    // Should the dialog's loop end early (an answer installed by a host or a test), the
    // worker still finishes first: its hand-over arrives through this thread's events.
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The lambda refers to a local variable and must not outlive this call.
    disconnect(done);
    worker->wait();
    // Delivers hand-overs still waiting in the receiver's event queue, so that the caller has the
    // items before it reads the results and deletes the worker.
    QCoreApplication::sendPostedEvents(receiver);
    leaveBusy();
}

void MvLoaderService::leaveBusy() {
    --m_running;
    // Requests that arrived meanwhile run now.
    if (m_running == 0 && !m_queue.isEmpty())
        QTimer::singleShot(1, this, &MvLoaderService::runNext);
}

MvDiscLoadResult MvLoaderService::loadDvd(const MvDvdLoad& load,
                                          const std::function<void(MvDVDItem*, QString)>& take) {
    MV_ASSERT_OWN_THREAD(this);
    QPointer<MvAddDVDProcessingDlg> dialog = new MvAddDVDProcessingDlg(load.parent);
    dialog->adjustSize();
    dialog->setModal(true);

    auto* worker = new MvLoadDVDThread(this);
    worker->setLoadParams(load.discRoot, load.parseMode, load.ifoPaths, load.reader, load.profile);
    // With the service as context, the callback runs on this thread, and its queued calls are
    // among those runBehindDialog flushes for the receiver it is given, which is also the service.
    connect(worker, &MvLoadDVDThread::loadDVDItem, this, take);
    connect(worker, &MvLoadDVDThread::dvdParserInfo, dialog,
            &MvAddDVDProcessingDlg::setAddDVDProcessingInfo);
    connect(dialog, &MvAddDVDProcessingDlg::userCanceled, worker, &MvLoadDVDThread::userCanceled,
            Qt::DirectConnection);
    runBehindDialog(worker, dialog, this);
    // The QPointer is null if the dialog was destroyed meanwhile, and deleting null does nothing.
    delete dialog.data();

    MvDiscLoadResult result;
    // The worker has ended and been waited for, so its plain members can be read without a lock.
    result.succeeded = worker->isSucceeded();
    result.errorText = worker->errorText();
    result.readerKept = worker->isReaderKept();
    result.encrypted = worker->isDiscEncrypted();
    result.refusals = worker->refusals();
    delete worker;
    return result;
}

MvDiscLoadResult MvLoaderService::loadBd(const MvBdLoad& load,
                                         const std::function<bool()>& beforeRead,
                                         const std::function<void(int, MvBDItem*, QString)>& take) {
    MV_ASSERT_OWN_THREAD(this);
    QPointer<MvAddDVDProcessingDlg> dialog = new MvAddDVDProcessingDlg(load.parent);
    dialog->setWindowTitle(tr("Loading Blu-ray..."));
    dialog->setAddDVDProcessingInfo(tr("Analyzing Blu-ray..."));
    dialog->setBDMode();
    dialog->adjustSize();
    dialog->setModal(true);
    // Shown before beforeRead, which runs on this thread and would otherwise leave the user
    // without any sign of progress.
    dialog->show();
    QCoreApplication::processEvents();

    MvDiscLoadResult result;
    // An empty beforeRead counts as consent. When it returns false no worker is created and `take`
    // is not called.
    if (beforeRead && !beforeRead()) {
        delete dialog.data();
        result.errorText = QString();
        return result;
    }
    auto* worker = new MvLoadBDThread();
    worker->setLoadParams(load.volumeLabel, load.discPath, load.loadMode, load.profile);
    connect(worker, &MvLoadBDThread::LoadBDFinish, this, take);
    connect(worker, &MvLoadBDThread::BDParserInfo, dialog,
            &MvAddDVDProcessingDlg::setAddDVDProcessingInfo);
    connect(dialog, &MvAddDVDProcessingDlg::userCanceled, worker, &MvLoadBDThread::userCanceled,
            Qt::DirectConnection);
    runBehindDialog(worker, dialog, this);
    delete dialog.data();

    result.succeeded = worker->isSucceeded();
    result.errorText = worker->errorText();
    result.versionFailure = worker->isVersionFailure();
    result.encrypted = worker->isDiscEncrypted();
    result.refusals = worker->refusals();
    delete worker;
    return result;
}

void MvLoaderService::runNext() {
    MV_ASSERT_OWN_THREAD(this);
    // A running load takes the next request from the queue when it ends.
    if (m_running > 0 || m_queue.isEmpty())
        return;
    // Taken out by copy before it runs, because new requests may be appended to the queue while
    // the dialogs serve events.
    const Queued next = m_queue.takeFirst();
    // Raised before requestStarted, so a receiver already sees the service as busy.
    ++m_running;
    emit requestStarted(next.id, next.request.outputNameWithProfileName);
    run(next.id, next.request);
    leaveBusy();
}

// Each way out emits itemsLoaded and then requestFinished, with empty lists if nothing ran, so a
// receiver can pair them with requestStarted by id.
void MvLoaderService::run(quint64 id, const MvAddRequest& request) {
    m_succeeded = 0;
    m_failed = 0;
    m_failedPaths.clear();
    m_reasons.clear();
    m_loaded.clear();
    // m_stopped is not reset, so after stopAll the requests still queued end here one by one
    // without a dialog.
    if (m_stopped) {
        emit itemsLoaded(id, {});
        emit requestFinished(id, 0, {}, {});
        return;
    }

    QPointer<MvAddFileProcessingDlg> dialog = new MvAddFileProcessingDlg(request.parent);
    m_dialog = dialog;
    dialog->setModal(true);
    dialog->setPage(true);
    if (request.singleFile)
        dialog->setWindowTitle(tr("Add File"));
    dialog->adjustSize();
    dialog->show();
    QCoreApplication::processEvents();

    int count = 0;
    // The events served above may have destroyed the dialog, hence the null test before it is used
    // for counting.
    if (!dialog || !countAddWork(request.files, dialog, count)) {
        delete dialog.data();
        emit itemsLoaded(id, {});
        emit requestFinished(id, 0, {}, {});
        return;
    }
    dialog->setPage(false);
    dialog->setProgressMaximum(count);

    auto* worker = new MvLoadFilesThread(nullptr);
    m_worker = worker;
    worker->setLoadParams(request.files, request.requireAudio, request.thumbnailSize,
                          request.inputFilter, request.profiles, request.outputNameWithProfileName);
    connect(dialog, &MvAddFileProcessingDlg::userCancelProcess, this,
            &MvLoaderService::cancelRunning);
    // These signals come from the worker's thread and are queued to this one, so the slots change
    // the lists and counters without a lock.
    connect(worker, &MvLoadFilesThread::startLoadSingleFile, this, &MvLoaderService::onFileStarted);
    connect(worker, &MvLoadFilesThread::loadFileResult, this, &MvLoaderService::onFileResult);
    connect(worker, &MvLoadFilesThread::loadedCUEFile, this, &MvLoaderService::onSheetLoaded);
    // Stopped while the dialog came up or the files were counted: the worker stops at once.
    if (m_stopped)
        worker->userCanceled();
    runBehindDialog(worker, dialog, this);
    // Cleared before the delete so that cancelRunning and the destructor cannot reach a dead
    // worker.
    m_worker = nullptr;
    delete worker;
    delete dialog.data();

    // Ownership passes to the receivers of itemsLoaded; the member is emptied first so that the
    // service no longer counts these items as its own.
    const QList<MvVideoModelItem*> loaded = m_loaded;
    m_loaded.clear();
    emit itemsLoaded(id, loaded);
    // The items are handed over before this dialog blocks, while requestFinished waits until the
    // user has closed it. After stopAll the dialog is left out.
    if (m_failed > 0 && !m_stopped) {
        MvAddFileResultDlg resultDlg(request.parent);
        resultDlg.setModal(true);
        resultDlg.setInfoText(tr("Failed: %1").arg(m_failed));
        resultDlg.setFailedFiles(m_failedPaths, m_reasons);
        resultDlg.exec();
    }
    emit requestFinished(id, m_succeeded, m_failedPaths, m_reasons);
}

void MvLoaderService::cancelRunning() {
    // Cancelling does not discard anything: items delivered up to the stop are still passed on by
    // run().
    if (m_worker)
        m_worker->userCanceled();
}

void MvLoaderService::stopAll() {
    m_stopped = true;
    cancelRunning();
}

void MvLoaderService::onFileStarted(const QString& path) {
    if (!m_dialog)
        return;
    m_dialog->setProcessingFilePath(path);
    m_dialog->setResultText(tr("Processing"));
}

void MvLoaderService::onFileResult(const QString& path, bool loaded, const QString& error,
                                   MvVideoItem* item) {
    // A path and its reason are appended together, so both lists keep the same index for one
    // failure. With 3 successes and 1 failure the progress value becomes 4.
    if (loaded && item) {
        m_loaded.append(item);
        ++m_succeeded;
        if (m_dialog)
            m_dialog->setResultText(tr("Succeeded"));
    } else {
        delete item;
        ++m_failed;
        m_failedPaths.append(path);
        m_reasons.append(error);
        if (m_dialog)
            m_dialog->setResultText(tr("Failed"));
    }
    if (m_dialog)
        m_dialog->setProgressValue(m_succeeded + m_failed);
}

void MvLoaderService::onSheetLoaded(MvCUEItem* sheet) {
    if (!sheet)
        return;
    m_loaded.append(sheet);
    // A sheet counts as one success, however many tracks it holds.
    ++m_succeeded;
    if (m_dialog) {
        m_dialog->setResultText(tr("Succeeded"));
        m_dialog->setProgressValue(m_succeeded + m_failed);
    }
}

// Runs on the calling thread. False means either that the path is no folder or that the walk was
// cancelled.
bool MvLoaderService::walkFolderNow(
    MvAddFileProcessingDlg* dlg, const QString& folder,
    const std::function<int(MvAddFileProcessingDlg*, const QString&)>& load) {
    if (!QFileInfo(folder).isDir())
        return false;
    QPointer<MvAddFileProcessingDlg> dialog = dlg;
    int done = 0;
    // `done` keeps the number the latest `load` call returned, and that number, not a count made
    // here, is shown as progress.
    return MvFolderWalker::walk(
        folder, [&](const QString& path) { done = load(dialog, path); },
        [&] {
            if (dialog)
                dialog->setProgressValue(done);
            QCoreApplication::processEvents();
            // Without a dialog, or once it is gone, nothing can cancel and the walk goes on.
            return !(dialog && dialog->isCancelled());
        });
}

MvVideoItem* MvLoaderService::loadFileNow(MvAddFileProcessingDlg* dlg, const QString& path,
                                          bool requireAudio, const MvFileInputFilter* inputFilter,
                                          const MvProfileChoice& profile, QString& error) {
    QPointer<MvAddFileProcessingDlg> dialog = dlg;
    const auto showResult = [&dialog](const QString& text) {
        if (dialog)
            dialog->setResultText(text);
    };
    if (dialog) {
        dialog->setProcessingFilePath(path);
        dialog->setResultText(tr("Processing"));
        QCoreApplication::processEvents();
    }
    const QString extension = MvSourceProbe::extension(path);
    // Without a filter any extension is accepted; a refused one is reported before an item is
    // created.
    if (inputFilter && !inputFilter->isInputFileExtSupported(extension)) {
        showResult(tr("Failed"));
        error = tr("Not supported file formats.");
        return nullptr;
    }
    auto* item = new MvVideoItem(nullptr, nullptr);
    bool loaded = false;
    QString message;
    // The references to locals stay valid because the call returns only after the thread has
    // ended; for the same reason `loaded` and `message` can be read right after it.
    runOffGuiThread([&] { loaded = item->loadFile(path, message, requireAudio, profile); });
    if (!loaded) {
        delete item;
        error = message;
        showResult(tr("Failed"));
        return nullptr;
    }
    showResult(tr("Succeeded"));
    // The caller owns the item from here; `error` is left as it was on success.
    return item;
}
