#pragma once

#include "FFRecords.h"
#include "MvCompactImage.h"
#include "MvVideoEditorExport.h"

#include <QImage>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVariant>

class MvVideoModel;
class MvQuestions;
class MvProfileItem;
class MvCropHelper;
class MvWatermarkHelper;
class QWidget;

// One row of the task list. Every kind of source is a subclass that answers the same virtual
// interface; the model asks for cell values by column key and Qt role. Items declare no signals:
// they call their model directly (itemDataChanged, itemChanged and the row helpers below).
// All items live on the GUI thread once they are handed to the model.
class MVVIDEOEDITOR_EXPORT MvVideoModelItem : public QObject {
    Q_OBJECT

public:
    enum ItemType {
        Type_ModelItem = 1,
        Type_MediaInput = 2,
        Type_MediaItem = 3,
        Type_DVDChapter = 4,
        Type_DVDTitle = 5,
        Type_VideoItem = 6,
        Type_MediaOutput = 7,
        Type_ModelItemContainer = 8,
        Type_DVDChapterItemContainer = 9,
        Type_DVDItem = 10,
        Type_MediaOutputItemContainer = 11,
        Type_MergedItem = 12,
        Type_BDItem = 13,
        Type_BDMediaItem = 14,
        Type_CUEItem = 15,
        Type_CUEMediaItem = 16,
        Type_TrimItem = 17,
        Type_TrimMediaItem = 18
    };
    Q_ENUM(ItemType)

    enum ProcessState {
        State_Undef = 0,
        State_Prepare = 1,
        State_Process = 2,
        State_Paused = 3,
        State_Finish = 4,
        State_Error = 5
    };
    Q_ENUM(ProcessState)

    // Not registered with the meta-object system.
    enum PlayState { PlayState_Stopped = 0, PlayState_Playing = 1, PlayState_Paused = 2 };

    // Column keys: the model maps its columns to these and hands them to the items as text;
    // items compare the text, never the pointer.
    static const char* const mvvideo_column_index;          // "Index"
    static const char* const mvvideo_column_name;           // "File Name"
    static const char* const mvvideo_column_resolution;     // "Resolution"
    static const char* const mvvideo_column_duration;       // "Original Length"
    static const char* const mvvideo_column_trimmed_length; // "Duration"
    static const char* const mvvideo_column_profile;        // "Profile"
    static const char* const mvvideo_column_status;         // "Status"
    static const char* const mvvideo_column_output;         // "Output Name"
    static const char* const mvvideo_column_estimated_size; // "Estimated Size"
    static const char* const mvvideo_column_filepath;       // "File Path"
    static const char* const mvvideo_column_operation;      // "Operation"
    static const char* const mvvideo_column_3dflags;        // "Type"

    // Translation contexts of the column headers and of their tool tips.
    static const char* const mvvideo_columnname_context;    // "MvVideo_ColumnName_String"
    static const char* const mvvideo_columntooltip_context; // "MvVideo_ColumnToolTip_String"

    // The twelve key texts in the order above, ended by a null entry.
    static constexpr int ColumnKeyCount = 12;
    static const char* const mvvideo_columnname_translate[ColumnKeyCount + 1];
    static const char* const mvvideo_columntooltip_translate[ColumnKeyCount + 1];

    // `parent` is only the Qt object parent; the task-tree parent is set by containers.
    explicit MvVideoModelItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvVideoModelItem() override;

    MvVideoModel* model() const { return m_model; }
    // Who answers what the item asks: its model's questions, the library's dialogs without
    // a model.
    MvQuestions& questions() const;
    void setModel(MvVideoModel* model) { m_model = model; }
    // Gives this item and every item below it (its rows and its Qt children) that model: a
    // tree a loader built without a model joins one this way.
    void setModelOfTree(MvVideoModel* model);
    MvVideoModelItem* parentItem() const { return m_parentItem; }
    void setParentItem(MvVideoModelItem* parentItem) { m_parentItem = parentItem; }

    // The model's answer for that profile index; false without a model.
    bool isDisableAudioCanPerformed(const QModelIndex& profileIndex);

    // Whether the item's outputs are rows of their own (an output container among its child
    // rows). Such an item converts nothing itself and takes no profile for itself: its output
    // rows do, one by one.
    bool hasOutputRows() const;
    // The item whose input records this row is converted from: the item itself, or for an
    // output row the item holding the output container it belongs to; null for an output row
    // outside such a container.
    MvVideoModelItem* convertSourceItem();

    // ---- virtual interface, in this order ----

    // Children (none in the base).
    virtual int itemCount() const;
    virtual MvVideoModelItem* item(int row) const;
    virtual int itemIndex(const MvVideoModelItem* child) const;
    virtual void setItemIndex(MvVideoModelItem* child, int row);
    virtual void onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state);
    virtual void appendItem(const QList<MvVideoModelItem*>& items);
    virtual void appendItem(MvVideoModelItem* item);
    virtual void insertItem(int row, const QList<MvVideoModelItem*>& items);
    virtual void insertItem(int row, MvVideoModelItem* item);
    virtual void removeItem(MvVideoModelItem* item);
    virtual void removeItem(int row);
    virtual void removeAll(bool deleteItems);

    virtual ItemType itemType() const;

    // Row under the parent item, -1 without one; setIndex moves the item there silently.
    virtual int index() const;
    virtual void setIndex(int row);

    virtual Qt::CheckState checkState() const;
    // Stores the state, reports the "File Name" cell to the model and tells the parent item.
    virtual void setCheckState(Qt::CheckState state);

    virtual QString name() const;
    virtual void setName(const QString& name);

    virtual bool isDecorationThumbnailValid() const;
    // The stored decoration picture, or the thumbnail scaled to 48 x 36 zoomed pixels.
    virtual QImage decorationThumbnail() const;
    virtual void setDecorationThumbnail(const QImage& image);
    virtual void setDecorationThumbnailByFile(const QString& path);
    virtual QImage thumbnail() const;
    virtual void setThumbnail(const QImage& image);
    virtual void setThumbnailByFile(const QString& path);

    virtual QModelIndex profileIndex() const;
    virtual bool checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack,
                                      bool showMessage, QString& message);
    virtual bool setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                                 bool skipOwnerCheck, bool quiet, QString& message);

    virtual CIInput* input();
    virtual MvCropHelper* mvCropHelper();
    virtual MvWatermarkHelper* mvWatermarkHelper();
    virtual bool updateInputData(const CIInput* input, const MvCropHelper* crop,
                                 const MvWatermarkHelper* watermark);
    virtual void onApplyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark);
    virtual int inputList(CIInput* buffer, int capacity);
    virtual int outputCount(bool checkedOnly) const;
    virtual COOutput* output(int n, bool checkedOnly);
    virtual bool onPrevOutputItemChanged(MvVideoModelItem* outputItem, const MvProfileItem* profile,
                                         bool autoSelectTrack, bool quiet, QString& message);
    virtual int getKeepOriginalFrameRateValue();
    virtual void saveSnapshotPicture(QImage image, bool flag);

    // No item class keeps a process state: always State_Undef and -1.
    virtual ProcessState processState() const;
    virtual void setProcessState(ProcessState state);
    virtual int processPercentage() const;
    virtual void setProcessPercentage(int percentage);

    virtual PlayState playState() const;
    // Stores it; when it changed, reports the "File Name" cell to the model.
    virtual void setPlayState(PlayState state);

    virtual bool setAudioTrack(int streamId);
    virtual bool setSubtitleTrack(int streamId);

    // Cell value, editing and flags per column key.
    virtual QVariant data(const QString& key, int role) = 0;
    virtual bool setData(const QString& key, const QVariant& value, int role) = 0;
    virtual Qt::ItemFlags flags(const QString& key) = 0;

    virtual void getAudioInputsEx(QMap<int, CI_AudioInfo>** out);
    virtual void getSubtitleEx(QMap<int, CI_Subtitle>** out);
    virtual bool isContainDVDItem();
    virtual bool isContainBDItem();
    virtual bool checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                             const QString& fileName) const;
    virtual bool isConvertExecutable(QString& message);
    virtual bool prepareConvert(const QString& outputDir, QWidget* parent);
    virtual double calcConvertTime();

    // Size of the decoration picture at the current zoom factor (48 x 36 at 1.0).
    static QSize decorationThumbnailSize();

protected:
    // Bracket every structural change of this item's children that the view can see. They
    // notify the model only while `parent` is the root or its chain of rows reaches the root,
    // so a tree being built outside the model (by a loader, say) never reaches the view.
    void modelBeginInsertRows(MvVideoModelItem* parent, int first, int last);
    void modelEndInsertRows();
    void modelBeginRemoveRows(MvVideoModelItem* parent, int first, int last);
    void modelEndRemoveRows();

private:
    MvVideoModel* m_model = nullptr;
    MvVideoModelItem* m_parentItem = nullptr;
    Qt::CheckState m_checkState = Qt::Checked;
    QString m_name;
    MvCompactImage m_thumbnail;
    MvCompactImage m_decorationThumbnail;
    PlayState m_playState = PlayState_Stopped;
    // Whether the pending begin call reached the model, so the matching end call does too.
    bool m_insertNotified = false;
    bool m_removeNotified = false;
};
