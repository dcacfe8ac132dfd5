#pragma once

#include "MvVideoModelItem.h"

class MvMediaInputItem;
class MvMediaOutputItem;
class MvMediaOutputItemContainer;

// One convertible source: an input side and a container of outputs. The row the user sees
// answers the source columns through its input and the output columns through its single
// output; with two or more outputs the container row ("Outputs") appears below it and the
// output columns of its own row stay empty.
class MvMediaItem : public MvVideoModelItem {
    Q_OBJECT

public:
    // Creates the input item, the output container and the first output.
    explicit MvMediaItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvMediaItem() override;

    // One child (the output container) while there are two or more outputs, else none;
    // item(0) is always the container.
    int itemCount() const override;
    MvVideoModelItem* item(int row) const override;
    int itemIndex(const MvVideoModelItem* child) const override;
    void onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) override;
    ItemType itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    QString name() const override;
    void setName(const QString& name) override;
    bool isDecorationThumbnailValid() const override;
    QImage decorationThumbnail() const override;
    void setDecorationThumbnail(const QImage& image) override;
    void setDecorationThumbnailByFile(const QString& path) override;
    QImage thumbnail() const override;
    void setThumbnail(const QImage& image) override;
    void setThumbnailByFile(const QString& path) override;
    QModelIndex profileIndex() const override;
    bool checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack, bool showMessage,
                              QString& message) override;
    bool setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                         bool skipOwnerCheck, bool quiet, QString& message) override;
    CIInput* input() override;
    MvCropHelper* mvCropHelper() override;
    MvWatermarkHelper* mvWatermarkHelper() override;
    bool updateInputData(const CIInput* input, const MvCropHelper* crop,
                         const MvWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark) override;
    int inputList(CIInput* buffer, int capacity) override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    bool onPrevOutputItemChanged(MvVideoModelItem* outputItem, const MvProfileItem* profile,
                                 bool autoSelectTrack, bool quiet, QString& message) override;
    int getKeepOriginalFrameRateValue() override;
    void saveSnapshotPicture(QImage image, bool asThumbnail) override;
    bool setAudioTrack(int streamId) override;
    bool setSubtitleTrack(int streamId) override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
    void getAudioInputsEx(QMap<int, CI_AudioInfo>** out) override;
    void getSubtitleEx(QMap<int, CI_Subtitle>** out) override;
    bool checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                     const QString& fileName) const override;
    bool isConvertExecutable(QString& message) override;
    bool prepareConvert(const QString& outputDir, QWidget* parent) override;
    // Seconds to convert: the trim length, or the whole source.
    double calcConvertTime() override;

    // Adds one more output (without a profile); the container row appears with the second.
    bool addOutput();

    MvMediaInputItem* inputItem() const { return m_inputItem; }
    MvMediaOutputItemContainer* outputContainer() const { return m_outputs; }
    // The n-th output item, null when there is none.
    MvMediaOutputItem* outputItem(int n) const;

private:
    MvMediaInputItem* m_inputItem = nullptr;
    MvMediaOutputItemContainer* m_outputs = nullptr;
};
