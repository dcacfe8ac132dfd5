#pragma once

#include "MvVideoModelItemContainer.h"

class MvMediaInputItem;
class MvMediaOutputItem;
class MvMediaOutputItemContainer;

// One source cut into segments (MvTrimMediaItem children). The mode is fixed when the item is
// built:
// - merged: the segments are joined into one output; this item carries the output, the check
//   box and the source columns, and the driver gets one merge task with a record per segment;
// - separate: every segment is a media item with its own output, converted on its own; this
//   item is only a group with a three-state check box.
class MvTrimItem : public MvVideoModelItemContainer {
    Q_OBJECT

public:
    // Creates the own input item and the output container with one output.
    explicit MvTrimItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvTrimItem() override;

    // Rebuilds from an edited trimmed item; with copyOutputs its first output is copied,
    // otherwise it takes `profileIndex` and the item's name.
    bool initFromTrimItem(MvTrimItem* other, bool merge, bool copyOutputs,
                          const QModelIndex& profileIndex);
    // Builds from a plain source; the name is a fresh "Clip-%1" of the source's name.
    bool initFromSource(MvVideoModelItem* source, bool merge, const QModelIndex& profileIndex);
    // Names the segments "<used name>-Segment <n>" in row order (their outputs too, unless
    // the user named them).
    void renumberSegments();

    bool isMergeSegments() const { return m_mergeSegments; }
    QString usedName() const { return m_usedName; }
    MvMediaInputItem* inputItem() const { return m_inputItem; }
    MvMediaOutputItemContainer* outputContainer() const { return m_outputs; }
    // The n-th output item, null when there is none.
    MvMediaOutputItem* outputItem(int n) const;

    void onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) override;
    ItemType itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    QModelIndex profileIndex() const override;
    bool checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack, bool showMessage,
                              QString& message) override;
    bool setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                         bool skipOwnerCheck, bool quiet, QString& message) override;
    CIInput* input() override;
    // Merged mode only, and only a 3D change (editFlags exactly 0x20).
    bool updateInputData(const CIInput* input, const MvCropHelper* crop,
                         const MvWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark) override;
    // Merged: the segments' records in row order (only the count when the buffer is too
    // small); separate: 0.
    int inputList(CIInput* buffer, int capacity) override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    bool onPrevOutputItemChanged(MvVideoModelItem* outputItem, const MvProfileItem* profile,
                                 bool autoSelectTrack, bool quiet, QString& message) override;
    int getKeepOriginalFrameRateValue() override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
    bool isContainDVDItem() override;
    bool isContainBDItem() override;
    bool checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                     const QString& fileName) const override;
    bool isConvertExecutable(QString& message) override;
    bool prepareConvert(const QString& outputDir, QWidget* parent) override;
    // Merged: the sum of the segments' lengths; separate: 0.
    double calcConvertTime() override;

    // The container behaviour, then the segments are numbered again. In merged mode the
    // check box follows the outputs only, so it is not recounted from the segments.
    bool insertChildren(const QList<MvVideoModelItem*>& items, int position) override;
    bool removeChild(MvVideoModelItem* item) override;
    int moveChildTop(MvVideoModelItem* item) override;
    int moveChildUp(MvVideoModelItem* item) override;
    int moveChildDown(MvVideoModelItem* item) override;
    int moveChildBottom(MvVideoModelItem* item) override;

private:
    MvMediaInputItem* m_inputItem = nullptr;
    MvMediaOutputItemContainer* m_outputs = nullptr;
    bool m_mergeSegments = false;
    QString m_usedName;
};
