#pragma once

#include "MvCUEItem.h"
#include "MvVideoItem.h"

#include <QList>
#include <QModelIndex>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <atomic>

class MvFileInputFilter;
class MvVideoModel;
struct AVFileMediaInfo;

// The worker of one add-files request. It walks the requested files and folders, probes each
// file through the media engine, decides whether it can be added (or why not) and builds the
// task items: one video item per file and profile, one CUE sheet item with its tracks per
// sheet and profile. Items are created on this thread, moved to the model's thread and handed
// over through the signals below (queued); the worker never touches the task tree.
class MvLoadFilesThread : public QThread {
    Q_OBJECT

public:
    explicit MvLoadFilesThread(QObject* parent = nullptr);
    ~MvLoadFilesThread() override;

    // Call before start(), on the thread of `model`.
    void setLoadParams(const QStringList& files, bool requireAudio, const QSize& thumbnailSize,
                       MvFileInputFilter* inputFilter, MvVideoModel* model,
                       const QList<QModelIndex>& profiles);

    // Asks the walk to stop after the file in progress; safe from any thread.
    void userCanceled();
    bool isCanceled() const { return m_cancelled.load(); }

signals:
    void startLoadSingleFile(QString strFilePath);
    // pVideoItem is null when bLoadResult is false; strError is empty on success.
    void loadFileResult(QString strFilePath, bool bLoadResult, QString strError,
                        MvVideoItem* pVideoItem);
    void loadedCUEFile(MvCUEItem* pCUEItem, QString strFilePath);

protected:
    void run() override;

private:
    // False when the walk was stopped.
    bool loadFolder(const QString& folder);
    void loadFile(const QString& path);
    void loadCueSheet(const QString& path);
    void loadMediaFile(const QString& path);
    void fail(const QString& path, const QString& reason);

    QStringList m_files;
    bool m_requireAudio = false;
    std::atomic<bool> m_cancelled{false};
    MvFileInputFilter* m_inputFilter = nullptr;
    MvVideoModel* m_model = nullptr;
    QThread* m_modelThread = nullptr;
    QSize m_thumbnailSize;
    QList<QModelIndex> m_profiles;
    bool m_outputNameWithProfileName = false;
};
