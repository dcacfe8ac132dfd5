#pragma once

#include "MvDiscRefusals.h"
#include "MvProfileChoice.h"
#include "MvVideoEditorExport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class MvAddFileProcessingDlg;
class MvBDItem;
class MvCUEItem;
class MvDVDItem;
class MvFileInputFilter;
class MvVideoItem;
class MvVideoModelItem;
class QFFDVDInfoWrapper;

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

// One DVD load: the disc, how it is read, the structure reader the model keeps.
struct MvDvdLoad {
    QString discRoot;
    int parseMode = 1;
    QStringList ifoPaths;
    QFFDVDInfoWrapper* reader = nullptr;
    MvProfileChoice profile;
    QWidget* parent = nullptr;
};

// One Blu-ray load in one presentation (1 playlists, otherwise stream files).
struct MvBdLoad {
    QString volumeLabel;
    QString discPath;
    int loadMode = 1;
    MvProfileChoice profile;
    QWidget* parent = nullptr;
};

// How a disc load ended.
struct MvDiscLoadResult {
    bool succeeded = false;
    QString errorText;
    bool readerKept = false;     // DVD: the reader is needed by the loaded titles
    bool encrypted = false;      // some of the disc is protected
    bool versionFailure = false; // Blu-ray: the disc's version is not understood
    MvDiscRefusals refusals;     // entries of the disc that cannot be read, with the reasons
};

// What the task model knows of the loading layer: add requests are queued here and run one at a
// time behind their progress dialog; disc loads run their worker behind the disc dialog. The
// loader knows no model: items are built without one and handed over (itemsLoaded, or the
// disc load's `take`), and the model gives them their model, pictures and names and inserts
// them. While a disc load or a request runs, further requests wait. GUI thread only.
class MVVIDEOEDITOR_EXPORT MvItemLoader : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The loading layer's loader (the loader service).
    static MvItemLoader* create(QObject* parent);

    // Queues a request and returns its id (ids grow from 1); it runs from the event loop as
    // soon as no other load runs.
    virtual quint64 queueAddRequest(const MvAddRequest& request) = 0;
    // The id the last queued request got, 0 before the first.
    virtual quint64 lastRequestId() const = 0;
    // An add request or a disc load is running.
    virtual bool isBusy() const = 0;

    // Runs the next queued request now unless a load runs.
    virtual void runNext() = 0;
    // The running request's worker results, as its worker reports them.
    virtual void onFileStarted(const QString& path) = 0;
    virtual void onFileResult(const QString& path, bool loaded, const QString& error,
                              MvVideoItem* item) = 0;
    virtual void onSheetLoaded(MvCUEItem* sheet) = 0;
    // Asks the running request's worker to stop after the file in work; nothing without one.
    virtual void cancelRunning() = 0;
    // For an owner that is ending: cancels the running request, ends every later one at once
    // with nothing added, and shows no result dialog any more.
    virtual void stopAll() = 0;

    // Reads a DVD behind the disc dialog; the disc item its worker built is given to `take`
    // (with the disc root) before this returns.
    virtual MvDiscLoadResult loadDvd(const MvDvdLoad& load,
                                     const std::function<void(MvDVDItem*, QString)>& take) = 0;
    // Reads a Blu-ray behind the disc dialog. `beforeRead` runs while the dialog already shows
    // (false ends the load unread); the disc item is given to `take` before this returns.
    virtual MvDiscLoadResult loadBd(const MvBdLoad& load, const std::function<bool()>& beforeRead,
                                    const std::function<void(int, MvBDItem*, QString)>& take) = 0;

    // The synchronous variant of adding, for subclasses of the model. Walks every file below
    // `folder` in order, handing each to `load` (which returns the files done so far); the
    // dialog (optional) shows the count and may cancel. False for no folder or a cancelled
    // walk.
    virtual bool
    walkFolderNow(MvAddFileProcessingDlg* dialog, const QString& folder,
                  const std::function<int(MvAddFileProcessingDlg*, const QString&)>& load) = 0;
    // Probes one file off this thread while serving the event loop and builds its item
    // without a model; the dialog (optional) shows the file and the result. Null with the
    // reason in `error` when the file cannot be added.
    virtual MvVideoItem* loadFileNow(MvAddFileProcessingDlg* dialog, const QString& path,
                                     bool requireAudio, const MvFileInputFilter* inputFilter,
                                     const MvProfileChoice& profile, QString& error) = 0;

    // Keeps add requests waiting while it lives: a disc load holds one from its first question
    // to its last message, so that no request runs inside its dialogs.
    class BusyScope {
    public:
        explicit BusyScope(MvItemLoader* loader);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        QPointer<MvItemLoader> m_loader;
    };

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

protected:
    virtual void enterBusy() = 0;
    virtual void leaveBusy() = 0;
};
