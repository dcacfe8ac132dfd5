#include "MvVideoModel.h"

#include "MvAddFileProcessingDlg.h"
#include "MvAddFileResultDlg.h"
#include "MvCUEItem.h"
#include "MvFileInputFilter.h"
#include "MvFolderWalker.h"
#include "MvLoadFilesThread.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvProfileChoice.h"
#include "MvProfileModel.h"
#include "MvSourceProbe.h"
#include "MvVideoItem.h"
#include "MvVideoModelItemContainer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

// Adding files and folders. A request is recorded and run from the event loop: a modal
// progress dialog counts the work, one loader thread probes the files and sends the items
// back (queued), and all kept items enter the list in one insertion when the thread ends.
// Requests that arrive while one runs wait in a queue and run one after another.

namespace {

const QSize kThumbnailSize(160, 120);

// Counts the files a request will process: every file below each folder, each existing file
// and each "apple:" source. False when the user cancelled while folders were counted.
bool countAddWork(const QStringList& paths, MvAddFileProcessingDlg* dialog, int& count) {
    count = 0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const bool finished = MvFolderWalker::walk(
                path, [&count](const QString&) { ++count; },
                [dialog] {
                    QCoreApplication::processEvents();
                    return !dialog->isCancelled();
                });
            if (!finished)
                return false;
        } else if (info.isFile() || MvSourceProbe::isAppleSource(path)) {
            ++count;
        }
    }
    return !dialog->isCancelled();
}

// Runs `work` on a thread of its own and serves the event loop until it is done, so that a
// probe made for the synchronous variant never freezes the interface.
void runOffGuiThread(const std::function<void()>& work) {
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(); // a finish that came first is already queued and ends the loop at once
    thread->wait();
}

} // namespace

// ---- public requests ----

bool MvVideoModel::appendFile(const QString& path, bool requireAudio,
                              const QModelIndex& profileIndex, QWidget* parent) {
    return queueAddRequest({QStringList{path}, requireAudio, parent, {profileIndex}, true, false});
}

bool MvVideoModel::appendFiles(const QStringList& paths, bool requireAudio,
                               const QModelIndex& profileIndex, QWidget* parent) {
    return queueAddRequest({paths, requireAudio, parent, {profileIndex}, false, false});
}

bool MvVideoModel::loadFolder(const QString& folder, bool requireAudio,
                              const QModelIndex& profileIndex, QWidget* parent) {
    return appendFiles(QStringList{folder}, requireAudio, profileIndex, parent);
}

bool MvVideoModel::appendFilesWithProfiles(const QStringList& paths, bool requireAudio,
                                           const QList<QModelIndex>& profileIndexes,
                                           bool outputNameWithProfileName, bool /*reserved*/,
                                           QWidget* parent, bool singleFile) {
    return queueAddRequest(
        {paths, requireAudio, parent, profileIndexes, singleFile, outputNameWithProfileName});
}

void MvVideoModel::stopAdding() {
    m_addStopped = true;
    onUserCancelAddFileProcess();
}

bool MvVideoModel::queueAddRequest(const AddRequest& request) {
    m_addQueue.append(request);
    QTimer::singleShot(1, this, &MvVideoModel::appendFilesImpl);
    return true;
}

// ---- running a request ----

void MvVideoModel::appendFilesImpl() {
    // A request already running takes the next one from the queue when it ends.
    if (m_addRunning || m_addQueue.isEmpty())
        return;
    const AddRequest request = m_addQueue.takeFirst();
    m_pendingFiles = request.files;
    m_pendingRequireAudio = request.requireAudio;
    m_pendingParent = request.parent;
    m_pendingProfiles = request.profiles;
    m_pendingSingleFile = request.singleFile;
    m_outputNameWithProfileName = request.outputNameWithProfileName;

    m_addRunning = true;
    runPendingAddRequest();
    m_outputNameWithProfileName = false;
    m_addRunning = false;

    if (!m_addQueue.isEmpty())
        QTimer::singleShot(1, this, &MvVideoModel::appendFilesImpl);
}

void MvVideoModel::runPendingAddRequest() {
    m_addSucceeded = 0;
    m_addFailed = 0;
    m_addFailedPaths.clear();
    m_addFailureReasons.clear();
    m_loadedItems.clear();
    if (m_addStopped) {
        emit addRequestFinished(0, {}, {});
        return;
    }

    QPointer<MvAddFileProcessingDlg> dialog = new MvAddFileProcessingDlg(m_pendingParent);
    dialog->setModal(true);
    m_addProgressDlg = dialog;
    dialog->setPage(true);
    if (m_pendingSingleFile)
        dialog->setWindowTitle(tr("Add File"));
    dialog->adjustSize();
    dialog->show();
    QCoreApplication::processEvents();

    int count = 0;
    if (!dialog || !countAddWork(m_pendingFiles, dialog, count)) {
        delete dialog.data();
        m_addProgressDlg = nullptr;
        emit addRequestFinished(0, {}, {});
        return;
    }

    dialog->setPage(false);
    dialog->setProgressMaximum(count);
    connect(dialog, &MvAddFileProcessingDlg::userCancelProcess, this,
            &MvVideoModel::onUserCancelAddFileProcess);

    auto* thread = new MvLoadFilesThread(nullptr);
    m_loadFilesThread = thread;
    thread->setLoadParams(m_pendingFiles, m_pendingRequireAudio,
                          m_makeThumbnails ? kThumbnailSize : QSize(), m_fileInputFilter,
                          MvProfileChoice::fromCatalogue(m_profileModel, m_pendingProfiles),
                          m_outputNameWithProfileName);
    connect(thread, &QThread::finished, this, &MvVideoModel::onLoadFileThreadFinished);
    connect(thread, &MvLoadFilesThread::startLoadSingleFile, this,
            &MvVideoModel::onLoadSingleFileStarted);
    connect(thread, &MvLoadFilesThread::loadFileResult, this, &MvVideoModel::onGotSingleFileInfo);
    connect(thread, &MvLoadFilesThread::loadedCUEFile, this, &MvVideoModel::onLoadedCUEFile);
    thread->start(QThread::InheritPriority);

    dialog->exec();
    // The dialog closes when the worker has finished. Should its loop have ended sooner (a
    // modal answer installed by a host or a test), the results are still collected here.
    while (m_loadFilesThread)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    delete dialog.data();
}

void MvVideoModel::onLoadSingleFileStarted(QString strFilePath) {
    if (!m_addProgressDlg)
        return;
    m_addProgressDlg->setProcessingFilePath(strFilePath);
    m_addProgressDlg->setResultText(tr("Processing"));
}

void MvVideoModel::onGotSingleFileInfo(QString strFilePath, bool bLoadResult, QString strError,
                                       MvVideoItem* pMvVideoItem) {
    if (bLoadResult && pMvVideoItem) {
        // Built without a model; its output names are made unique when the request ends.
        pMvVideoItem->setModelOfTree(this);
        pMvVideoItem->setParent(this);
        pMvVideoItem->setParentItem(m_root);
        pMvVideoItem->inputItem()->takeTypePictures();
        m_loadedItems.append(pMvVideoItem);
        ++m_addSucceeded;
        if (m_addProgressDlg)
            m_addProgressDlg->setResultText(tr("Succeeded"));
    } else {
        delete pMvVideoItem;
        ++m_addFailed;
        m_addFailedPaths.append(strFilePath);
        m_addFailureReasons.append(strError);
        if (m_addProgressDlg)
            m_addProgressDlg->setResultText(tr("Failed"));
    }
    if (m_addProgressDlg)
        m_addProgressDlg->setProgressValue(m_addSucceeded + m_addFailed);
}

void MvVideoModel::onLoadedCUEFile(MvCUEItem* pCUEItem, QString /*strFilePath*/) {
    if (!pCUEItem)
        return;
    pCUEItem->setModelOfTree(this);
    pCUEItem->setParentItem(m_root);
    for (int row = 0; row < pCUEItem->itemCount(); ++row) {
        if (auto* track = qobject_cast<MvMediaItem*>(pCUEItem->item(row)))
            track->inputItem()->takeTypePictures();
    }
    pCUEItem->setThumbnail(imgThumbCueImage());
    pCUEItem->setDecorationThumbnail(imgThumbCueImageSmall());
    m_loadedItems.append(pCUEItem);
    ++m_addSucceeded;
    if (m_addProgressDlg) {
        m_addProgressDlg->setResultText(tr("Succeeded"));
        m_addProgressDlg->setProgressValue(m_addSucceeded + m_addFailed);
    }
}

namespace {

// The output items of a loaded item (a file's outputs, or every track's of a CUE sheet).
void collectLoadedOutputs(MvVideoModelItem* item, QList<MvMediaOutputItem*>& outputs) {
    if (auto* media = qobject_cast<MvMediaItem*>(item)) {
        for (int n = 0; n < media->outputContainer()->itemCount(); ++n) {
            if (auto* output = media->outputItem(n))
                outputs.append(output);
        }
        return;
    }
    for (int row = 0; row < item->itemCount(); ++row)
        collectLoadedOutputs(item->item(row), outputs);
}

} // namespace

void MvVideoModel::makeBatchOutputNamesUnique(const QList<MvVideoModelItem*>& items) {
    QList<MvMediaOutputItem*> outputs;
    for (MvVideoModelItem* item : items)
        collectLoadedOutputs(item, outputs);
    QSet<QString> batchTaken;
    // Per requested name, the number the next search starts from, so that many files of one
    // name do not search the same taken numbers again.
    QHash<QString, int> nextNumber;
    for (MvMediaOutputItem* output : outputs) {
        const QString suffix = output->extension();
        QString candidate = output->baseName();
        if (batchTaken.contains(candidate + suffix)) {
            // Numbered again from the name it was first given, as if the earlier items of the
            // batch had been in the tree already.
            candidate = output->requestedBaseName();
        }
        const QString base = candidate;
        int& n = nextNumber[base + suffix];
        if (n > 0)
            candidate = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
        while (batchTaken.contains(candidate + suffix) ||
               buildUsableOutputBaseName(output, candidate, suffix) != candidate) {
            ++n;
            candidate = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
        }
        if (candidate != output->baseName())
            output->setOutputName(candidate);
        batchTaken.insert(output->baseName() + suffix);
    }
}

void MvVideoModel::onLoadFileThreadFinished() {
    if (!m_loadedItems.isEmpty()) {
        makeBatchOutputNamesUnique(m_loadedItems);
        m_root->insertChildren(m_loadedItems, -1);
        m_loadedItems.clear();
    }
    if (m_addProgressDlg) {
        m_addProgressDlg->accept();
        m_addProgressDlg = nullptr;
    }
    if (m_addFailed > 0 && !m_addStopped) {
        MvAddFileResultDlg resultDlg(m_pendingParent);
        resultDlg.setModal(true);
        resultDlg.setInfoText(tr("Failed: %1").arg(m_addFailed));
        resultDlg.setFailedFiles(m_addFailedPaths, m_addFailureReasons);
        resultDlg.exec();
    }
    if (m_loadFilesThread) {
        m_loadFilesThread->deleteLater();
        m_loadFilesThread = nullptr;
    }
    if (m_addSucceeded != 0)
        emit filesAppended();
    emit addRequestFinished(m_addSucceeded, m_addFailedPaths, m_addFailureReasons);
}

void MvVideoModel::onUserCancelAddFileProcess() {
    if (m_loadFilesThread)
        m_loadFilesThread->userCanceled();
}

// ---- synchronous variant for subclasses ----

bool MvVideoModel::loadSubDirFiles(MvAddFileProcessingDlg* dlg, const QString& folder,
                                   bool requireAudio, int& succeeded, int& failed,
                                   QStringList& failedPaths, QStringList& reasons) {
    if (!QFileInfo(folder).isDir())
        return false;
    QPointer<MvAddFileProcessingDlg> dialog = dlg;
    return MvFolderWalker::walk(
        folder,
        [&](const QString& path) {
            QString error;
            if (loadSingleVideoFile(dialog, path, error, requireAudio)) {
                ++succeeded;
            } else {
                ++failed;
                failedPaths.append(path);
                reasons.append(error);
            }
        },
        [&] {
            if (dialog)
                dialog->setProgressValue(succeeded + failed);
            QCoreApplication::processEvents();
            return !(dialog && dialog->isCancelled());
        });
}

bool MvVideoModel::loadSingleVideoFile(MvAddFileProcessingDlg* dlg, const QString& path,
                                       QString& error, bool requireAudio) {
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
    if (m_fileInputFilter && !m_fileInputFilter->isInputFileExtSupported(extension)) {
        showResult(tr("Failed"));
        error = tr("Not supported file formats.");
        return false;
    }
    // The probing thread builds the item without a model, from a copy of the profile; it
    // joins the model, with a unique output name, back here.
    auto* item = new MvVideoItem(nullptr, nullptr);
    const MvProfileChoice profile = MvProfileChoice::fromCatalogue(
        m_profileModel, m_profileModel ? m_profileModel->defaultIndex() : QModelIndex());
    bool loaded = false;
    QString message;
    runOffGuiThread([&] { loaded = item->loadFile(path, message, requireAudio, profile); });
    if (!loaded) {
        delete item;
        error = message;
        showResult(tr("Failed"));
        return false;
    }
    item->setModelOfTree(this);
    item->setParent(this);
    item->inputItem()->takeTypePictures();
    makeBatchOutputNamesUnique({item});
    showResult(tr("Succeeded"));
    return m_root->insertChildren({item}, -1);
}
