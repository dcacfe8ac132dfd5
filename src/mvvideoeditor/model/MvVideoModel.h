#pragma once

#include "FFRecords.h"
#include "MvOutputNameIndex.h"
#include "MvVideoEditorExport.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class MvVideoModelItem;
class MvVideoModelItemContainer;
class MvVideoItem;
class MvCUEItem;
class MvDVDItem;
class MvBDItem;
class MvVideoView;
class MvProfileModel;
class MvProfileItem;
class MvQuestions;
class MvTypePictures;
class MvFileInputFilter;
class MvWatermarkHelper;
class MvAddFileProcessingDlg;
class MvItemLoader;
class MvDiscRefusals;
class QFFDVDInfoWrapper;
class QWidget;

// The item model of the task list: a thin facade over a tree of task items. It owns an invisible
// root container whose children are the first-level rows; every index carries its item as the
// internal pointer; view columns map to column keys, and every cell query goes to the item with
// the column's key. GUI thread only.
class MVVIDEOEDITOR_EXPORT MvVideoModel : public QAbstractItemModel {
    Q_OBJECT

    // The items bracket their structural changes with the model's row notifications.
    friend class MvVideoModelItem;

public:
    explicit MvVideoModel(QObject* parent = nullptr);
    ~MvVideoModel() override;

    // ---- wiring ----

    // Stores the catalogue and follows its userprofileDelete signal (itemProfileDelete).
    void setProfileModel(MvProfileModel* profileModel);
    MvProfileModel* profileModel() const { return m_profileModel; }
    void setFileInputFilter(MvFileInputFilter* filter) { m_fileInputFilter = filter; }
    MvFileInputFilter* fileInputFilter() const { return m_fileInputFilter; }
    // Whether added files get a thumbnail (decoded from the source); a host that shows no
    // list turns it off and loading costs no more than probing.
    void setMakeThumbnails(bool make) { m_makeThumbnails = make; }
    bool makeThumbnails() const { return m_makeThumbnails; }
    // Who answers the questions the model and its items ask (overwrite, DVD parse mode,
    // rows that cannot be converted, notices); the library's dialogs while none is set. Not
    // owned; must outlive its use here.
    void setQuestions(MvQuestions* questions) { m_questions = questions; }
    MvQuestions& questions() const;
    // The view that supplies the type images; forgotten when it is destroyed.
    void setMvVideoView(MvVideoView* view);
    MvVideoView* view() const;

    // The invisible root container (never exposed as an index).
    MvVideoModelItemContainer* rootItem() const { return m_root; }

    // ---- columns ----

    // Shows the keys of the null-terminated array as columns 0, 1, 2 ... and resets the model.
    void setShownColumns(const char* const* keys);
    // The key of a shown column, null otherwise.
    const char* columnKey(int column) const;
    // The first shown column whose key has the same text, -1 for a null or unknown key.
    int keyColumn(const char* key) const;
    // The column's key translated in the column-name context; empty when not shown.
    QString headerName(int section) const;

    // ---- QAbstractItemModel ----

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ---- item lookup ----

    MvVideoModelItem* itemByModelIndex(const QModelIndex& index) const;
    // The index of an item in the tree; invalid for null, for the root and for an item that is
    // not (or not yet) part of the tree below the root.
    QModelIndex itemIndex(const MvVideoModelItem* item, int column = 0) const;
    // Depth-first search below `parentItem` for a source whose item path, with every "ufile:"
    // removed, equals `path` exactly.
    MvVideoModelItem* itemByItemPath(MvVideoModelItem* parentItem, const QString& path) const;
    // Whether a source with that path (separators made native) is in the list.
    bool isAddedItemByItemPath(const QString& path) const;
    // Not null, not the root, and somewhere below the root.
    bool isItemValid(const MvVideoModelItem* item) const;
    bool isIndexValid(const QModelIndex& index) const;
    // `first` is `second` itself or one of its ancestors.
    bool isAncestorItem(const MvVideoModelItem* first, const MvVideoModelItem* second) const;
    // `item` lies anywhere below `parent` (not `parent` itself).
    bool isDescendantItem(const MvVideoModelItem* parent, const MvVideoModelItem* item) const;

    // ---- level tests ----

    bool isItemVirtualRootItem(const QModelIndex& index) const;
    bool isItemFirstLevelItem(const QModelIndex& index) const;
    bool isItemSecondLevelItem(const QModelIndex& index) const;
    bool isItemFirstChild(const QModelIndex& index) const;
    bool isItemLastChild(const QModelIndex& index) const;

    // ---- check states ----

    void checkAll();
    void uncheckAll();
    void checkIndex(const QModelIndex& index);
    void uncheckIndex(const QModelIndex& index);
    bool isVirtualRootChecked() const;
    bool isVirtualRootUnchecked() const;
    // Every first-level item has exactly that state; true for an empty model.
    bool isAllFirstLevelItemStatus(Qt::CheckState state) const;

    // ---- ordering ----

    // Sort key: first-level row x 65536, plus the own row for an item below a first-level one.
    qint64 getItemOrder(const MvVideoModelItem* item) const;
    // 0 when equal, 1 when a sorts after b, -1 when before.
    int compareOrder(const MvVideoModelItem* a, const MvVideoModelItem* b) const;

    // ---- row moves: the item's new row, or -1 ----

    int moveTop(const QModelIndex& index);
    int moveUp(const QModelIndex& index);
    int moveDown(const QModelIndex& index);
    int moveBottom(const QModelIndex& index);
    bool isMoveCanPerformed(const QModelIndex& index) const;

    // ---- change notification ----

    bool notifyModelIndexChanged(const QModelIndex& index);
    bool notifyIndexEditDataChanged(const QModelIndex& index);

    // ---- type images (the view's, null while no view is registered) ----

    // The picture of an MvTypePictures::Kind from the registered view.
    QImage typePicture(int kind, bool small) const;

    QImage imgThumbVideoImage() const;
    QImage imgThumbAudioImage() const;
    QImage imgThumbMergeImage() const;
    QImage imgThumbTrimImage() const;
    QImage imgThumbTrimMergeImage() const;
    QImage imgThumbDVDImage() const;
    QImage imgThumbBDImage() const;
    QImage imgThumbCueImage() const;
    QImage imgThumbChapterImage() const;
    QImage imgThumbVideoImageSmall() const;
    QImage imgThumbAudioImageSmall() const;
    QImage imgThumbMergeImageSmall() const;
    QImage imgThumbTrimImageSmall() const;
    QImage imgThumbTrimMergeImageSmall() const;
    QImage imgThumbDVDImageSmall() const;
    QImage imgThumbBDImageSmall() const;
    QImage imgThumbCueImageSmall() const;
    QImage imgThumbChapterImageSmall() const;
    QImage imgThumbOutput2DImage() const;
    QImage imgThumbOutput2DImageSmall() const;
    QImage imgThumbOutput3DImage() const;
    QImage imgThumbOutput3DImageSmall() const;
    QImage imgThumbOutputAudioImage() const;
    QImage imgThumbOutputAudioImageSmall() const;

    // ---- adding files and folders (MvVideoModelAdding.cpp) ----

    // Each records the request and runs it from the event loop 1 ms later; always true.
    bool appendFile(const QString& path, bool requireAudio, const QModelIndex& profileIndex,
                    QWidget* parent);
    bool appendFiles(const QStringList& paths, bool requireAudio, const QModelIndex& profileIndex,
                     QWidget* parent);
    bool loadFolder(const QString& folder, bool requireAudio, const QModelIndex& profileIndex,
                    QWidget* parent);
    // For a host that is ending: stops the running add request as its Cancel does, and ends
    // every later one at once with nothing added; nothing more is asked of the user.
    void stopAdding();
    bool appendFilesWithProfiles(const QStringList& paths, bool requireAudio,
                                 const QList<QModelIndex>& profileIndexes,
                                 bool outputNameWithProfileName, bool reserved, QWidget* parent,
                                 bool singleFile);
    // The id of the add request queued last (0 before the first); addRequestFinished reports
    // it, so that whoever queued a request knows its end among others.
    quint64 lastAddRequestId() const;
    // The service that runs the add requests and disc loads.
    MvItemLoader* loaderService() const { return m_loader; }

    // ---- profiles, outputs and output names (MvVideoModelProfiles.cpp) ----

    void applyProfile2All(const QModelIndex& profileIndex, MvVideoModelItem* item, QWidget* parent);
    bool addItemOutput(QModelIndex index);
    bool getProfileRelatedInputOutput(MvVideoModelItem* item, CIInput*& input, COOutput*& output);
    bool isOutputItem(const QModelIndex& index, bool& hasVideo, bool& is3D);
    bool outputNameWithProfileName() const { return m_outputNameWithProfileName; }
    bool useGlobalOutputConflictMethod(bool& overwrite) const;
    void setGlobalOutputConflictMethod(bool forAll, bool overwrite);
    // Output files the user chose to overwrite in this conversion run; any other existing
    // file is never replaced by a conversion (it gets a numbered name instead).
    void allowReplacingOutput(const QString& path);
    bool isReplacingOutputAllowed(const QString& path) const;
    QString buildUsableOutputBaseName(MvVideoModelItem* item, const QString& baseName,
                                      const QString& suffix);
    QString buildUsableMergeItemName();
    QString buildUsableTrimItemName(const QString& name, QString& usedName);
    void applyEffect2All(const CIInput* input, bool includeVolume);
    void applyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark);

    // ---- removing, merging and trimming (MvVideoModelEditing.cpp) ----

    bool removeAll();
    bool removeIndex(const QModelIndex& index, MvVideoModelItem*& nextFocus);
    bool removeIndexes(const QList<QModelIndex>& indexes, MvVideoModelItem*& nextFocus);
    bool isRemoveCanPerformed(const QList<QModelIndex>& indexes);
    bool isMergeCanPerformed(const QList<QModelIndex>& indexes);
    bool appendMergedItem(const QList<QModelIndex>& indexes);
    bool appendTrimItem(MvVideoModelItem* item);
    bool editTrimItem(MvVideoModelItem* oldItem, MvVideoModelItem* newItem);
    bool isTrimCanPerformed(const QModelIndex& index);
    bool isVideoEditCanPerformed(const MvVideoModelItem* item);
    bool isAudioEditCanPerformed(const MvVideoModelItem* item);
    bool is3DEditCanPerformed(const MvVideoModelItem* item);
    bool isDisableAudioCanPerformed(const QModelIndex& profileIndex);

    // ---- conversion readiness and the convert list (MvVideoModelConvertList.cpp) ----

    bool canPerformConvert();
    bool isAllItemsConvertable(QWidget* parent);
    bool isAllPlugInsCheckOK(QWidget* parent);
    bool createConvertItemList(QList<QModelIndex>& list, double& totalTime, QWidget* parent,
                               const QString& outputFolder);

    // ---- discs (MvVideoModelDiscs.cpp) ----

    bool appendDVD(const QString& discRoot, bool requireAudio, const QModelIndex& profileIndex,
                   QWidget* parent, bool showModeDialog, int mode);
    bool appendDVDFolder(const QString& discRoot, bool requireAudio,
                         const QModelIndex& profileIndex, QWidget* parent, bool showModeDialog,
                         int mode);
    bool appendDVDIfos(const QStringList& ifoPaths, bool requireAudio,
                       const QModelIndex& profileIndex, QWidget* parent, bool showModeDialog,
                       int mode);
    bool appendBD(const QString& discPath, bool requireAudio, const QModelIndex& profileIndex,
                  QWidget* parent, int loadMode, bool freshLoad, const char* extra);
    bool changeLoadBDMode(int loadMode);
    // The Blu-ray presentation in the list: 1 playlists, 0 stream files, -1 none loaded.
    int currentBDLoadMode() const { return getBDItem() ? m_bdLoadMode : -1; }
    MvDVDItem* getDVDItem() const;
    MvBDItem* getBDItem() const;
    bool hasDVDItem() const;
    bool hasBDItem() const;
    bool removeDVDItem(MvVideoModelItem*& nextFocus);
    bool removeBDItem(MvVideoModelItem*& nextFocus);
    bool clearBDModel(MvVideoModelItem*& nextFocus);
    bool isDVDEncrypted() const { return m_dvdEncrypted; }
    bool isBDEncrypted() const { return m_bdEncrypted; }
    bool isAnyDVDEncryption() const;
    bool isAnyBDEncryption() const;

    // What a fresh Blu-ray load reports the disc to; the engine's QFFBDInfoWrapper::ReportBDDisc
    // unless replaced (tests use this to produce the answers the engine never gives). Returns
    // the one replaced.
    using BDReportFunction = int (*)(const QString& discPath, const QString& volumeLabel,
                                     const char* extra);
    static BDReportFunction setBDReportFunction(BDReportFunction function);

public slots:
    // A cell of `pItem` changed: dataChanged for that cell while the item is in the tree.
    void itemDataChanged(MvVideoModelItem* pItem, int column);
    void itemDataChanged(MvVideoModelItem* pItem, const char* szKey);
    // The whole row of `pItem` changed: dataChanged from column 0 to the last shown column.
    void itemChanged(MvVideoModelItem* pItem);

    // Adding (MvVideoModelAdding.cpp): forwarders to the loader service, which runs the
    // requests.
    void appendFilesImpl();
    void onLoadSingleFileStarted(QString strFilePath);
    void onGotSingleFileInfo(QString strFilePath, bool bLoadResult, QString strError,
                             MvVideoItem* pMvVideoItem);
    void onLoadedCUEFile(MvCUEItem* pCUEItem, QString strFilePath);
    void onLoadFileThreadFinished();
    void onUserCancelAddFileProcess();

    // Profiles (MvVideoModelProfiles.cpp).
    void itemProfileDelete(QModelIndex idxItemProfile);

    // Discs (MvVideoModelDiscs.cpp).
    void onLoadDVDFinished(MvDVDItem* pMvDVDItem, QString strDVDPath);
    // Lists the disc entries a load refused, to the user and through discEntriesRefused.
    void reportDiscRefusals(QWidget* parent, const QString& title, const MvDiscRefusals& refusals);
    void onLoadBDFinished(int loadMode, MvBDItem* pMvBDItem, QString strBDPath);

signals:
    // After an add request that added at least one item.
    void filesAppended();
    // Every add request ends with this, whether it added anything or not: the number of items
    // it added (a CUE sheet counts once) and each path it refused with its reason (parallel
    // lists), and the request's id (lastAddRequestId). A request the user cancelled ends with
    // what it had added up to then.
    void addRequestFinished(int nAdded, const QStringList& strFailedPaths,
                            const QStringList& strReasons, quint64 requestId);
    // The checked items that cannot be converted (display names and reasons, parallel lists),
    // reported when the convert check refuses to start; the cannot-convert dialog shows the same.
    void convertRefused(const QStringList& strNames, const QStringList& strReasons);
    // The entries of a loaded disc (titles, playlists, stream files) that cannot be read:
    // their item paths and reasons (parallel lists), after the load has run.
    void discEntriesRefused(const QStringList& strItemPaths, const QStringList& strReasons);
    void editDataChanged(const QModelIndex& index);

protected:
    // Adding, synchronous variant for subclasses (MvVideoModelAdding.cpp).
    bool loadSubDirFiles(MvAddFileProcessingDlg* dlg, const QString& folder, bool requireAudio,
                         int& succeeded, int& failed, QStringList& failedPaths,
                         QStringList& reasons);
    bool loadSingleVideoFile(MvAddFileProcessingDlg* dlg, const QString& path, QString& error,
                             bool requireAudio);

    // Profiles (MvVideoModelProfiles.cpp).
    void applyProfile2Child(MvVideoModelItem* parentItem, const QModelIndex& profileIndex,
                            const MvProfileItem* profile, MvVideoModelItem* exceptItem,
                            QStringList& names, QStringList& reasons);
    bool getSubItemWithOutput(MvVideoModelItem* parentItem, QList<MvVideoModelItem*>& items);
    void applyEffect2Child(MvVideoModelItem* parentItem, const CIInput* input, bool includeVolume);

    // Removal steps (MvVideoModelEditing.cpp).
    bool filterVirtualNode(const QList<QModelIndex>& indexes, QList<MvVideoModelItem*>& items);
    bool appendAncestorItem(QList<MvVideoModelItem*>& list, MvVideoModelItem* item);
    bool combineRemoveItemIfWhole(QList<MvVideoModelItem*>& list);
    bool combineRemoveMergeItemIfWhole(QList<MvVideoModelItem*>& list);
    bool isAllSubItemInList(const QList<MvVideoModelItem*>& list, MvVideoModelItem* item);
    bool removeChildren(QList<MvVideoModelItem*>& list, MvVideoModelItem* item);
    MvVideoModelItem* getLastItemInRemoveLst(const QList<MvVideoModelItem*>& list);
    bool getNextFocusItem(const QList<MvVideoModelItem*>& list, MvVideoModelItem* item,
                          MvVideoModelItem*& next);
    bool retrieveNextFocusItem(const QList<MvVideoModelItem*>& list, MvVideoModelItem* item,
                               MvVideoModelItem*& next);
    bool filterMergeInputItemIfParentIn(QList<MvVideoModelItem*>& list);

    // Convert list walks (MvVideoModelConvertList.cpp).
    bool isSubItemsNeedConvert(const QModelIndex& parent);
    bool checkSubItemConvertable(const QModelIndex& parent, QStringList& names,
                                 QStringList& reasons);
    bool checkSubItemPlugIns(const QModelIndex& parent);
    bool createConvertSubItemList(const QModelIndex& parentIndex, QList<QModelIndex>& list,
                                  double& totalTime, QWidget* parent, const QString& outputFolder);

private:
    // The item's parent item when that is a container, null otherwise.
    MvVideoModelItemContainer* parentContainer(const MvVideoModelItem* item) const;
    // Whether row changes under `parent` are announced, and under which index: the root, or
    // an item whose chain of rows reaches the root. A row that its owner hides for a moment
    // (an output container while its outputs are reordered) still counts; a tree being built
    // outside the model does not.
    bool rowNotificationParent(const MvVideoModelItem* parent, QModelIndex& parentIndex) const;
    // Deletes what the tree does not own (the Blu-ray presentation kept aside, the DVD
    // structure reader); called first by the destructor (MvVideoModelDiscs.cpp).
    void releaseDiscs();
    // Releases the DVD reader when no DVD source is left, forgets the Blu-ray cache when no
    // Blu-ray source is left; after every removal (MvVideoModelDiscs.cpp).
    void releaseUnusedDiscReaders();
    // Takes a loaded disc item in: type pictures, order, unique output names, last row.
    void insertLoadedDisc(MvVideoModelItemContainer* disc, bool byDuration, int row);

    // Add requests (MvVideoModelAdding.cpp): each public request is queued with the loader
    // service; what it loaded joins the tree here.
    struct AddRequest {
        QStringList files;
        bool requireAudio = false;
        QPointer<QWidget> parent;
        QList<QModelIndex> profiles;
        bool singleFile = false;
        bool outputNameWithProfileName = false;
    };
    bool queueAddRequest(const AddRequest& request);
    void onAddRequestStarted(quint64 id, bool outputNameWithProfileName);
    void onAddRequestLoaded(quint64 id, const QList<MvVideoModelItem*>& items);
    void onAddRequestFinished(quint64 id, int added, const QStringList& failedPaths,
                              const QStringList& reasons);
    // Gives the outputs of a loaded batch, in row order, names no output in the tree or earlier
    // in the batch has: the items were named one by one before any of them was in the tree.
    void makeBatchOutputNamesUnique(const QList<MvVideoModelItem*>& items);

    // One shown column: its key (a copy, so the caller's array need not outlive the call) and
    // the same text as a QString for the items.
    struct ShownColumn {
        QByteArray key;
        QString text;
    };

    MvVideoModelItemContainer* m_root = nullptr;
    QList<ShownColumn> m_shownColumns; // view column number = position
    MvProfileModel* m_profileModel = nullptr;
    MvFileInputFilter* m_fileInputFilter = nullptr;
    MvQuestions* m_questions = nullptr;
    bool m_makeThumbnails = true;
    // The registered view, and the same object as the provider of the type pictures.
    QPointer<QObject> m_viewObject;
    const MvTypePictures* m_pictures = nullptr;

    // Answer to the overwrite question for all following outputs of one conversion run.
    bool m_globalConflictForAll = false;
    bool m_globalConflictOverwrite = false;
    QSet<QString> m_replaceableOutputs;

    // Add requests and the workers of every load.
    MvItemLoader* m_loader = nullptr;

    // Discs.
    QFFDVDInfoWrapper* m_dvdInfo = nullptr;
    int m_dvdLoadingMode = 0;
    MvBDItem* m_bdItems[2] = {nullptr, nullptr}; // [0] stream files, [1] playlists
    QString m_bdPath;
    QModelIndex m_bdProfileIndex;
    int m_bdLoadMode = -1;
    QPointer<QWidget> m_discParent;

    // Flags.
    bool m_outputNameWithProfileName = false;
    bool m_dvdEncrypted = false;
    bool m_bdEncrypted = false;

    // Output file names in use, for unique output names (MvVideoModelProfiles.cpp).
    MvOutputNameIndex m_outputNames{this};
};
