/*
 * Extends a media item with an optional "Chapters" row, created on first request and kept as the
 * last row. Row count, lookup and index all account for it on top of the base class's rows. Check
 * states travel both ways between title and chapters, with m_pushingToChapters stopping the echo.
 */
#include "MvDVDTitleItem.h"

#include "MvDVDChapterItemContainer.h"
#include "MvProbedSourceInit.h"

MvDVDTitleItem::MvDVDTitleItem(MvVideoModel* model, QObject* parent)
    : MvMediaItem(model, parent) {}

MvDVDTitleItem::~MvDVDTitleItem() {
    // The container's QObject parent is the title's parent, not the title, so it would outlive the
    // title without this. Deleting null is harmless.
    delete m_chapters;
}

// Creates the container on first use, so merely asking for it adds a row.
MvDVDChapterItemContainer* MvDVDTitleItem::chapters() {
    if (!m_chapters) {
        // The container becomes the last row; the view hears of it when the title is shown.
        const int row = itemCount();
        // The row number is taken while m_chapters is still null. Setting the pointer raises
        // itemCount() by one, so that must happen between the begin and end calls.
        modelBeginInsertRows(this, row, row);
        m_chapters = new MvDVDChapterItemContainer(model(), parent());
        m_chapters->setParentItem(this);
        modelEndInsertRows();
    }
    return m_chapters;
}

int MvDVDTitleItem::itemCount() const {
    return MvMediaItem::itemCount() + (m_chapters ? 1 : 0);
}

MvVideoModelItem* MvDVDTitleItem::item(int row) const {
    const int count = itemCount();
    if (row < 0 || row >= count)
        return nullptr;
    // Only the last row is the container; with two base rows it is row 2, and rows 0 and 1 go to
    // the base class.
    if (m_chapters && row == count - 1)
        return m_chapters;
    return MvMediaItem::item(row);
}

int MvDVDTitleItem::itemIndex(const MvVideoModelItem* child) const {
    if (child && child == m_chapters)
        return itemCount() - 1;
    return MvMediaItem::itemIndex(child);
}

void MvDVDTitleItem::onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) {
    // Ignores the echo of a state the title is pushing down itself, and reports from other
    // children.
    if (m_pushingToChapters || !child || child != m_chapters)
        return;
    setCheckState(state);
}

MvVideoModelItem::ItemType MvDVDTitleItem::itemType() const {
    return Type_DVDTitle;
}

void MvDVDTitleItem::setCheckState(Qt::CheckState state) {
    if (state == checkState())
        return;
    // A partial state comes up from the chapters and is not pushed down, as it does not say which
    // chapters are checked.
    if (m_chapters && state != Qt::PartiallyChecked) {
        m_pushingToChapters = true;
        m_chapters->setCheckState(state);
        m_pushingToChapters = false;
    }
    MvMediaItem::setCheckState(state);
}

void MvDVDTitleItem::onApplyWatermark2All(const CIInput* input,
                                          const MvWatermarkHelper* watermark) {
    MvMediaItem::onApplyWatermark2All(input, watermark);
    if (m_chapters)
        m_chapters->onApplyWatermark2All(input, watermark);
}

bool MvDVDTitleItem::isContainDVDItem() {
    return true;
}

bool MvDVDTitleItem::checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                                 const QString& fileName) const {
    if (!MvMediaItem::checkOutputFileNameUsablity(exclude, fileName))
        return false;
    // The name must be free among the title's own outputs and among those of its chapters.
    return !m_chapters || m_chapters->checkOutputFileNameUsablity(exclude, fileName);
}

bool MvDVDTitleItem::initFromProbe(const QString& prefix, const QString& itemPath,
                                   const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                                   const QImage& thumbnail, bool gotThumbnail) {
    return MvProbedSourceInit::initFromProbe(this, prefix, itemPath, profileIndex, info, thumbnail,
                                             gotThumbnail);
}

bool MvDVDTitleItem::initFromProbe(const QString& prefix, const QString& itemPath,
                                   const MvProfileChoice& profile, const AVFileMediaInfo* info,
                                   const QImage& thumbnail, bool gotThumbnail) {
    return MvProbedSourceInit::initFromProbe(this, prefix, itemPath, profile, info, thumbnail,
                                             gotThumbnail);
}
