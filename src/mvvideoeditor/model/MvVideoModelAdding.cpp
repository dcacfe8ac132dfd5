#include "MvVideoModel.h"

#include "MvCUEItem.h"
#include "MvItemLoader.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvProfileChoice.h"
#include "MvProfileModel.h"
#include "MvThreadCheck.h"
#include "MvVideoItem.h"
#include "MvVideoModelItemContainer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <functional>
#include <memory>

// Adding files and folders. A request is queued with the loader service, which runs one at a
// time behind its progress dialog and hands over the items it loaded, built without a model;
// here they join the model, take the type pictures and unique output names, and enter the list
// in one insertion.

namespace {

const QSize kThumbnailSize(160, 120);

} // namespace

// ---- public requests ----

bool MvVideoModel::appendFile(const QString& path, bool requireAudio,
                              const QModelIndex& profileIndex, QWidget* parent) {
    MV_ASSERT_OWN_THREAD(this);
    return queueAddRequest({QStringList{path}, requireAudio, parent, {profileIndex}, true, false});
}

bool MvVideoModel::appendFiles(const QStringList& paths, bool requireAudio,
                               const QModelIndex& profileIndex, QWidget* parent) {
    MV_ASSERT_OWN_THREAD(this);
    return queueAddRequest({paths, requireAudio, parent, {profileIndex}, false, false});
}

bool MvVideoModel::loadFolder(const QString& folder, bool requireAudio,
                              const QModelIndex& profileIndex, QWidget* parent) {
    MV_ASSERT_OWN_THREAD(this);
    return appendFiles(QStringList{folder}, requireAudio, profileIndex, parent);
}

bool MvVideoModel::appendFilesWithProfiles(const QStringList& paths, bool requireAudio,
                                           const QList<QModelIndex>& profileIndexes,
                                           bool outputNameWithProfileName, bool /*reserved*/,
                                           QWidget* parent, bool singleFile) {
    MV_ASSERT_OWN_THREAD(this);
    return queueAddRequest(
        {paths, requireAudio, parent, profileIndexes, singleFile, outputNameWithProfileName});
}

bool MvVideoModel::queueAddRequest(const AddRequest& request) {
    MvAddRequest queued;
    queued.files = request.files;
    queued.requireAudio = request.requireAudio;
    queued.parent = request.parent;
    queued.profiles = MvProfileChoice::fromCatalogue(m_profileModel, request.profiles);
    queued.singleFile = request.singleFile;
    queued.outputNameWithProfileName = request.outputNameWithProfileName;
    queued.thumbnailSize = m_makeThumbnails ? kThumbnailSize : QSize();
    queued.inputFilter = m_fileInputFilter;
    m_loader->queueAddRequest(queued);
    return true;
}

quint64 MvVideoModel::lastAddRequestId() const {
    return m_loader->lastRequestId();
}

// ---- the loader service's steps (forwarders kept for hosts that drive them) ----

void MvVideoModel::appendFilesImpl() {
    m_loader->runNext();
}

void MvVideoModel::onLoadSingleFileStarted(QString strFilePath) {
    m_loader->onFileStarted(strFilePath);
}

void MvVideoModel::onGotSingleFileInfo(QString strFilePath, bool bLoadResult, QString strError,
                                       MvVideoItem* pMvVideoItem) {
    MV_ASSERT_OWN_THREAD(this);
    m_loader->onFileResult(strFilePath, bLoadResult, strError, pMvVideoItem);
}

void MvVideoModel::onLoadedCUEFile(MvCUEItem* pCUEItem, QString /*strFilePath*/) {
    MV_ASSERT_OWN_THREAD(this);
    m_loader->onSheetLoaded(pCUEItem);
}

void MvVideoModel::onLoadFileThreadFinished() {
    // The loader service ends its requests itself when their worker has finished.
}

void MvVideoModel::onUserCancelAddFileProcess() {
    m_loader->cancelRunning();
}

void MvVideoModel::stopAdding() {
    m_loader->stopAll();
}

// ---- what the loader service reports ----

void MvVideoModel::onAddRequestStarted(quint64 /*id*/, bool outputNameWithProfileName) {
    m_outputNameWithProfileName = outputNameWithProfileName;
}

void MvVideoModel::onAddRequestLoaded(quint64 /*id*/, const QList<MvVideoModelItem*>& items) {
    MV_ASSERT_OWN_THREAD(this);
    for (MvVideoModelItem* item : items) {
        // Built without a model; it joins this one with the type pictures of its kind.
        item->setModelOfTree(this);
        item->setParentItem(m_root);
        if (auto* sheet = qobject_cast<MvCUEItem*>(item)) {
            for (int row = 0; row < sheet->itemCount(); ++row) {
                if (auto* track = qobject_cast<MvMediaItem*>(sheet->item(row)))
                    track->inputItem()->takeTypePictures();
            }
            sheet->setThumbnail(imgThumbCueImage());
            sheet->setDecorationThumbnail(imgThumbCueImageSmall());
        } else if (auto* video = qobject_cast<MvVideoItem*>(item)) {
            video->setParent(this);
            video->inputItem()->takeTypePictures();
        }
    }
    if (!items.isEmpty()) {
        makeBatchOutputNamesUnique(items);
        m_root->insertChildren(items, -1);
    }
}

void MvVideoModel::onAddRequestFinished(quint64 id, int added, const QStringList& failedPaths,
                                        const QStringList& reasons) {
    m_outputNameWithProfileName = false;
    if (added != 0)
        emit filesAppended();
    emit addRequestFinished(added, failedPaths, reasons, id);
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

// ---- synchronous variant for subclasses ----

bool MvVideoModel::loadSubDirFiles(MvAddFileProcessingDlg* dlg, const QString& folder,
                                   bool requireAudio, int& succeeded, int& failed,
                                   QStringList& failedPaths, QStringList& reasons) {
    return m_loader->walkFolderNow(dlg, folder,
                                   [&](MvAddFileProcessingDlg* dialog, const QString& path) {
                                       QString error;
                                       if (loadSingleVideoFile(dialog, path, error, requireAudio)) {
                                           ++succeeded;
                                       } else {
                                           ++failed;
                                           failedPaths.append(path);
                                           reasons.append(error);
                                       }
                                       return succeeded + failed;
                                   });
}

bool MvVideoModel::loadSingleVideoFile(MvAddFileProcessingDlg* dlg, const QString& path,
                                       QString& error, bool requireAudio) {
    // The item is probed off this thread, without a model and from a copy of the profile; it
    // joins the model, with a unique output name, back here.
    const MvProfileChoice profile = MvProfileChoice::fromCatalogue(
        m_profileModel, m_profileModel ? m_profileModel->defaultIndex() : QModelIndex());
    MvVideoItem* item =
        m_loader->loadFileNow(dlg, path, requireAudio, m_fileInputFilter, profile, error);
    if (!item)
        return false;
    item->setModelOfTree(this);
    item->setParent(this);
    item->inputItem()->takeTypePictures();
    makeBatchOutputNamesUnique({item});
    return m_root->insertChildren({item}, -1);
}
