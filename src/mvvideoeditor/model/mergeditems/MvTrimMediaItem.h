#pragma once

#include "MvMediaItem.h"

class MvTrimItem;

// One segment of a trimmed item: a media item whose input record carries the segment's range
// (trimStart = start, trimLength = end - start). In a merged trimmed item it shows no check
// box, profile or output and converts nothing of its own; in a separate one it is an ordinary
// media item with its own output.
class MvTrimMediaItem : public MvMediaItem {
    Q_OBJECT

public:
    // `parent` is the trimmed item the segment belongs to (null: a segment without one).
    explicit MvTrimMediaItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvTrimMediaItem() override;

    // From a segment of the edited trimmed item; with copyOutputs its first output is copied.
    bool initFromSegment(MvTrimMediaItem* other, double start, double end, bool copyOutputs,
                         const QModelIndex& profileIndex);
    // A new segment of an edited trimmed item, from that item's own input.
    bool initFromTrimItem(MvTrimItem* trimItem, double start, double end,
                          const QModelIndex& profileIndex);
    // A segment of a plain source.
    bool initFromSource(MvVideoModelItem* source, double start, double end,
                        const QModelIndex& profileIndex);
    // Renames the first output automatically (kept when the user named it).
    void setOutputName(const QString& name);

    MvTrimItem* trimItem() const { return m_trimItem; }
    // The segment belongs to a trimmed item that merges its segments.
    bool isMerged() const;

    // Output base name of a segment of that item path: the file's complete base name, or for
    // an "apple:" path the text between the last "/" and the last ".".
    static QString segmentBaseName(const QString& itemPath);

    ItemType itemType() const override;
    QModelIndex profileIndex() const override;
    bool setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                         bool skipOwnerCheck, bool quiet, QString& message) override;
    void onApplyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark) override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
    bool checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                     const QString& fileName) const override;
    bool isConvertExecutable(QString& message) override;
    bool prepareConvert(const QString& outputDir, QWidget* parent) override;
    double calcConvertTime() override;

private:
    void setRange(double start, double end);
    // The first output named after the segment's source, with the profile and its 3D defaults.
    void takeProfile(const QModelIndex& profileIndex);

    MvTrimItem* m_trimItem = nullptr;
};
