#pragma once

#include "MvVideoModelItemContainer.h"

class MvMediaInputItem;
class MvMediaOutputItem;
class MvMediaOutputItemContainer;

// Several sources joined into one output file. Its children are private copies of the
// sources' input sides, in the order they are joined; while it has two or more outputs the
// output container ("Outputs") follows them as the last row. The conversion driver hands all
// its input records to one merge task.
class MvMergedItem : public MvVideoModelItemContainer {
    Q_OBJECT

public:
    // Creates the output container with one output owned by this item.
    explicit MvMergedItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvMergedItem() override;

    // Copies the input side of every source (the inputs of a merged item, the segments of a
    // trimmed item, any other item itself), names the first output after this item and sets
    // the profile's 3D defaults. True when more than one input was added.
    bool initFromSources(const QList<MvVideoModelItem*>& sources, const QModelIndex& profileIndex);
    // One more output, without profile; the "Outputs" row appears after the inputs with the
    // second one.
    bool addOutput();

    // The first input whose source has video and its row; null when none has.
    MvMediaInputItem* firstVideoInput(int& row) const;
    // No input has video.
    bool isAudioOnly() const;

    int inputCount() const { return m_children.size(); }
    MvMediaInputItem* inputItem(int row) const;
    MvMediaOutputItemContainer* outputContainer() const { return m_outputs; }
    // The n-th output item, null when there is none.
    MvMediaOutputItem* outputItem(int n) const;

    int itemCount() const override;
    MvVideoModelItem* item(int row) const override;
    int itemIndex(const MvVideoModelItem* child) const override;
    void onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) override;
    ItemType itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    QModelIndex profileIndex() const override;
    bool checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack, bool showMessage,
                              QString& message) override;
    bool setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                         bool skipOwnerCheck, bool quiet, QString& message) override;
    // Only a 3D change (editFlags exactly 0x20) is taken, by every input.
    bool updateInputData(const CIInput* input, const MvCropHelper* crop,
                         const MvWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark) override;
    // The inputs' records in row order; only the count when the buffer is too small.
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
    // Seconds to convert: the sum of the inputs' lengths.
    double calcConvertTime() override;

    // Inputs are inserted, removed and moved among the inputs only: the "Outputs" row stays
    // last and is never removed this way.
    bool insertChildren(const QList<MvVideoModelItem*>& items, int position) override;
    bool removeChild(MvVideoModelItem* item) override;
    int moveChildDown(MvVideoModelItem* item) override;
    int moveChildBottom(MvVideoModelItem* item) override;

private:
    void appendInputCopy(MvVideoModelItem* source);

    MvMediaOutputItemContainer* m_outputs = nullptr;
};
