#pragma once

#include "MvCUEItem.h"
#include "MvProfileChoice.h"
#include "MvVideoItem.h"

#include <QList>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <atomic>

class MvFileInputFilter;
struct AVFileMediaInfo;

// The worker of one add-files request. It walks the requested files and folders, probes each
// file through the media engine, decides whether it can be added (or why not) and builds the
// task items: one video item per file and profile, one CUE sheet item with its tracks per
// sheet and profile. It knows no model: items are built from copied profiles, with no model
// and with the output names they ask for; they are moved to the thread that set the worker up
// and handed over through the signals below (queued). The receiver gives them their model and
// makes their output names unique when they join the list.
class MvLoadFilesThread : public QThread {
    Q_OBJECT

public:
    explicit MvLoadFilesThread(QObject* parent = nullptr);
    ~MvLoadFilesThread() override;

    // Call before start(), on the thread that takes the items. One item per file and profile;
    // `inputFilter` (optional) is asked from the worker and must not change meanwhile.
    void setLoadParams(const QStringList& files, bool requireAudio, const QSize& thumbnailSize,
                       const MvFileInputFilter* inputFilter, const QList<MvProfileChoice>& profiles,
                       bool outputNameWithProfileName);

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
    const MvFileInputFilter* m_inputFilter = nullptr;
    QThread* m_handOverThread = nullptr;
    QSize m_thumbnailSize;
    QList<MvProfileChoice> m_profiles;
    bool m_outputNameWithProfileName = false;
};
