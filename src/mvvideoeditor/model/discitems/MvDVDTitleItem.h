#pragma once

#include "MvMediaItem.h"

class MvProfileChoice;
class MvDVDChapterItemContainer;

// One title of a DVD; its item path is "udvd:<disc>/<title>". A title with several chapters
// keeps them in a "Chapters" container, which is the title's last row. The title's check box
// follows the chapters; its own output container does not report back to it.
class MvDVDTitleItem : public MvMediaItem {
    Q_OBJECT

public:
    explicit MvDVDTitleItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvDVDTitleItem() override;

    // The chapter container, created on the first call (with the title's model and Qt
    // parent, the title as parent item).
    MvDVDChapterItemContainer* chapters();
    bool hasChapters() const { return m_chapters != nullptr; }

    // As a media item, plus the chapter container as the last row when it exists.
    int itemCount() const override;
    MvVideoModelItem* item(int row) const override;
    int itemIndex(const MvVideoModelItem* child) const override;
    void onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) override;
    ItemType itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    void onApplyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark) override;
    bool isContainDVDItem() override;
    bool checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                     const QString& fileName) const override;

    // See MvProbedSourceInit.
    bool initFromProbe(const QString& prefix, const QString& itemPath,
                       const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                       const QImage& thumbnail, bool gotThumbnail);
    bool initFromProbe(const QString& prefix, const QString& itemPath,
                       const MvProfileChoice& profile, const AVFileMediaInfo* info,
                       const QImage& thumbnail, bool gotThumbnail);

private:
    MvDVDChapterItemContainer* m_chapters = nullptr;
    // Set while the title pushes its own state to the chapters, whose report back is then
    // not news.
    bool m_pushingToChapters = false;
};
