/*
 * Turns a selection of model indexes into edits of the item tree under m_root, and answers whether
 * each such edit is available. Removal filters the selection, folds fully selected children into
 * their parent, picks the row to focus, and only then detaches and deletes. Merging and trimming
 * instead insert new top-level items built from, or replacing, existing ones. The editing methods
 * assert that they run on the model's own thread, while the predicates just read items, their
 * inputs and outputs. The list helpers work on plain item pointers, so they must run before
 * anything in the list is deleted.
 */
#include "MvVideoModel.h"

#include "FFRecords.h"
#include "MvBDItem.h"
#include "MvMergedItem.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvThreadCheck.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"

// Removing, merging and trimming, and the predicates that enable those commands.

namespace {

using Type = MvVideoModelItem::ItemType;

bool isType(const MvVideoModelItem* item, std::initializer_list<Type> types) {
    for (Type type : types) {
        if (item->itemType() == type)
            return true;
    }
    return false;
}

// Chapters go only with their title; the chapter container is no row to remove.
bool isRemovable(const MvVideoModelItem* item) {
    return !isType(item, {Type::Type_DVDChapter, Type::Type_DVDChapterItemContainer});
}

// Disc, chapter container, Blu-ray and CUE sheet rows are groups, not sources.
bool isVirtualNode(const MvVideoModelItem* item) {
    return isType(item, {Type::Type_DVDItem, Type::Type_DVDChapterItemContainer, Type::Type_BDItem,
                         Type::Type_CUEItem});
}

// The children a removal counts: a merged item's inputs (not its "Outputs" row), else the rows.
int childCount(const MvVideoModelItem* item) {
    if (const auto* merged = qobject_cast<const MvMergedItem*>(item))
        return merged->inputCount();
    return item->itemCount();
}

// The cast lets the const predicates call input(). The result can be null, so callers test it
// before reading any field.
CIInput* inputOf(const MvVideoModelItem* item) {
    return const_cast<MvVideoModelItem*>(item)->input();
}

} // namespace

bool MvVideoModel::removeAll() {
    MV_ASSERT_OWN_THREAD(this);
    const int count = m_root->itemCount();
    if (count < 1)
        return false;
    // The Blu-ray presentation not shown lives outside the tree; the shown one goes with it.
    bool inTree[2] = {false, false};
    // Validity has to be recorded before the tree is emptied, because afterwards a stored pointer
    // may refer to a deleted item and can no longer be asked.
    for (int mode = 0; mode < 2; ++mode)
        inTree[mode] = m_bdItems[mode] && isItemValid(m_bdItems[mode]);
    // Qt takes an inclusive last row, so three items are announced as 0 to 2. The tree may change
    // only between the begin and end calls.
    beginRemoveRows(QModelIndex(), 0, count - 1);
    m_root->removeAll(true);
    endRemoveRows();
    // An entry that was in the tree must not be deleted a second time here. An unused slot is
    // null, for which delete does nothing. Both slots end up null so that no stale pointer
    // survives.
    for (int mode = 0; mode < 2; ++mode) {
        if (!inTree[mode])
            delete m_bdItems[mode];
        m_bdItems[mode] = nullptr;
    }
    m_bdLoadMode = -1;
    m_bdPath.clear();
    releaseUnusedDiscReaders();
    return true;
}

bool MvVideoModel::removeIndex(const QModelIndex& index, MvVideoModelItem*& nextFocus) {
    return removeIndexes(QList<QModelIndex>{index}, nextFocus);
}

// Returns false with nextFocus null when no index leads to a removable row. Otherwise it returns
// true, and nextFocus may still be null if no sibling remains to take the focus.
bool MvVideoModel::removeIndexes(const QList<QModelIndex>& indexes, MvVideoModelItem*& nextFocus) {
    MV_ASSERT_OWN_THREAD(this);
    nextFocus = nullptr;
    QList<MvVideoModelItem*> list;
    for (const QModelIndex& index : indexes) {
        MvVideoModelItem* item = index.isValid() ? itemByModelIndex(index) : nullptr;
        if (item && isRemovable(item))
            appendAncestorItem(list, item);
    }
    if (list.isEmpty())
        return false;
    combineRemoveItemIfWhole(list);
    // A parent taken in for its children may have been selected with further rows of its own
    // (an "Outputs" row): those go with it, never after it.
    list.removeIf([this, &list](MvVideoModelItem* entry) {
        for (MvVideoModelItem* up = entry->parentItem(); up; up = up->parentItem()) {
            if (up != m_root && list.contains(up))
                return true;
        }
        return false;
    });
    // The focus is chosen while the doomed rows are still in place, since the choice depends on
    // their row numbers and siblings.
    getNextFocusItem(list, getLastItemInRemoveLst(list), nextFocus);

    // No entry lies beneath another at this point, so deleting one cannot free a later entry of
    // the list. An item its container does not give up is skipped and stays alive.
    for (MvVideoModelItem* item : std::as_const(list)) {
        MvVideoModelItemContainer* container = parentContainer(item);
        if (!container || !container->removeChild(item))
            continue;
        // Taking each slot by reference lets the loop clear the member itself, so a removed
        // Blu-ray item leaves no dangling pointer in m_bdItems.
        for (MvBDItem*& kept : m_bdItems) {
            if (kept == item)
                kept = nullptr;
        }
        delete item;
    }
    releaseUnusedDiscReaders();
    return true;
}

// One removable row is enough, because removeIndexes applies the same test and passes over the
// other rows.
bool MvVideoModel::isRemoveCanPerformed(const QList<QModelIndex>& indexes) {
    for (const QModelIndex& index : indexes) {
        const MvVideoModelItem* item = index.isValid() ? itemByModelIndex(index) : nullptr;
        if (item && isRemovable(item))
            return true;
    }
    return false;
}

// Asks for at least two real sources: a disc row plus one file counts as one and gives false,
// while a disc row plus two files gives true.
bool MvVideoModel::isMergeCanPerformed(const QList<QModelIndex>& indexes) {
    int sources = 0;
    for (const QModelIndex& index : indexes) {
        const MvVideoModelItem* item = index.isValid() ? itemByModelIndex(index) : nullptr;
        if (item && !isVirtualNode(item) && ++sources >= 2)
            return true;
    }
    return false;
}

bool MvVideoModel::appendMergedItem(const QList<QModelIndex>& indexes) {
    MV_ASSERT_OWN_THREAD(this);
    QList<MvVideoModelItem*> sources;
    if (!filterVirtualNode(indexes, sources))
        return false;
    auto* merged = new MvMergedItem(this, this);
    merged->setParentItem(m_root);
    merged->setName(buildUsableMergeItemName());
    merged->setThumbnail(imgThumbMergeImage());
    merged->setDecorationThumbnail(imgThumbMergeImageSmall());
    // Without a profile model the merged item is initialised with an invalid index.
    const QModelIndex profileIndex =
        m_profileModel ? m_profileModel->defaultIndex() : QModelIndex();
    // Until it is inserted the merged item belongs to this method, so a failed initialisation has
    // to delete it here.
    if (!merged->initFromSources(sources, profileIndex)) {
        delete merged;
        return false;
    }
    return m_root->insertChildren(QList<MvVideoModelItem*>{merged}, -1);
}

// Anything but a trim item, null included, is refused and left untouched for the caller. Segments
// are renumbered after the insertion, once the item has its place under the root.
bool MvVideoModel::appendTrimItem(MvVideoModelItem* item) {
    MV_ASSERT_OWN_THREAD(this);
    auto* trim = qobject_cast<MvTrimItem*>(item);
    if (!trim)
        return false;
    const bool inserted = m_root->insertChild(trim, -1);
    trim->renumberSegments();
    return inserted;
}

// Swaps a trim item for its edited successor in the same top-level row. A false result from the
// type or row checks means the tree has not been changed.
bool MvVideoModel::editTrimItem(MvVideoModelItem* oldItem, MvVideoModelItem* newItem) {
    MV_ASSERT_OWN_THREAD(this);
    if (!oldItem)
        return false;
    // A segment stands for the trim item that holds it, so editing from either row replaces the
    // whole trim.
    if (oldItem->itemType() == MvVideoModelItem::Type_TrimMediaItem)
        oldItem = oldItem->parentItem();
    auto* oldTrim = qobject_cast<MvTrimItem*>(oldItem);
    auto* newTrim = qobject_cast<MvTrimItem*>(newItem);
    if (!oldTrim || !newTrim)
        return false;
    // The row must be read before the removal, as the old item has no position afterwards.
    const int row = m_root->itemIndex(oldTrim);
    // The caller owns the old item from here on.
    if (row < 0 || !m_root->removeChild(oldTrim))
        return false;
    const bool inserted = m_root->insertChild(newTrim, row);
    newTrim->renumberSegments();
    return inserted;
}

bool MvVideoModel::isTrimCanPerformed(const QModelIndex& index) {
    MvVideoModelItem* item = index.isValid() ? itemByModelIndex(index) : nullptr;
    if (!item)
        return false;
    if (!isType(item, {Type::Type_MediaItem, Type::Type_DVDChapter, Type::Type_DVDTitle,
                       Type::Type_VideoItem, Type::Type_BDMediaItem, Type::Type_CUEMediaItem,
                       Type::Type_TrimItem, Type::Type_TrimMediaItem}))
        return false;
    // A source of one second or less cannot be cut.
    const CIInput* input = item->input();
    // An item without an input passes, as there is no duration to judge it by.
    return !input || input->mediaInfo.duration > 1.0;
}

bool MvVideoModel::isVideoEditCanPerformed(const MvVideoModelItem* item) {
    const CIInput* input = item ? inputOf(item) : nullptr;
    return input && input->mediaInfo.hasVideo != 0;
}

bool MvVideoModel::isAudioEditCanPerformed(const MvVideoModelItem* item) {
    const CIInput* input = item ? inputOf(item) : nullptr;
    return input && input->audioStream != -1;
}

// Media inputs are refused outright. The other types pass their own test first, and then all of
// them need a first output that is not audio-only.
bool MvVideoModel::is3DEditCanPerformed(const MvVideoModelItem* item) {
    if (!item || item->itemType() == MvVideoModelItem::Type_MediaInput)
        return false;
    // A merged item is judged by its own audio-only state and skips the check for video in a
    // single input, which the other types must pass.
    if (item->itemType() == MvVideoModelItem::Type_MergedItem) {
        const auto* merged = qobject_cast<const MvMergedItem*>(item);
        if (!merged || merged->isAudioOnly())
            return false;
    } else {
        // Trim and segment rows exclude each other: the trim item qualifies when its segments are
        // merged into one result, a segment when it is not merged.
        if (item->itemType() == MvVideoModelItem::Type_TrimItem) {
            const auto* trim = qobject_cast<const MvTrimItem*>(item);
            if (!trim || !trim->isMergeSegments())
                return false;
        } else if (item->itemType() == MvVideoModelItem::Type_TrimMediaItem) {
            const auto* segment = qobject_cast<const MvTrimMediaItem*>(item);
            if (!segment || !segment->trimItem() || segment->isMerged())
                return false;
        }
        const CIInput* input = inputOf(item);
        if (!input || input->mediaInfo.hasVideo == 0)
            return false;
    }
    const COOutput* output = const_cast<MvVideoModelItem*>(item)->output(0, false);
    return output && output->audioOnly != 1;
}

// Both parts must match for a refusal, so an .mp4 profile with another format name still allows
// audio to be disabled. No profile gives false.
bool MvVideoModel::isDisableAudioCanPerformed(const QModelIndex& profileIndex) {
    const MvProfileItem* profile =
        m_profileModel ? m_profileModel->profileByModelIndex(profileIndex) : nullptr;
    if (!profile)
        return false;
    // Outputs for that player keep their audio.
    return !(profile->extension == QLatin1String(".mp4") &&
             profile->formatName == QLatin1String("psp"));
}

// Fills items afresh in selection order, dropping invalid indexes and group rows, and returns
// false when nothing is left.
bool MvVideoModel::filterVirtualNode(const QList<QModelIndex>& indexes,
                                     QList<MvVideoModelItem*>& items) {
    items.clear();
    for (const QModelIndex& index : indexes) {
        MvVideoModelItem* item = index.isValid() ? itemByModelIndex(index) : nullptr;
        if (item && !isVirtualNode(item))
            items.append(item);
    }
    return !items.isEmpty();
}

// Keeps the list free of entries that lie beneath one another. With a trim item listed, adding its
// segment returns false; with the segment listed first, adding the trim drops the segment and
// appends the trim.
bool MvVideoModel::appendAncestorItem(QList<MvVideoModelItem*>& list, MvVideoModelItem* item) {
    if (!item)
        return false;
    for (const MvVideoModelItem* entry : std::as_const(list)) {
        if (isAncestorItem(entry, item))
            return false;
    }
    list.removeIf([this, item](MvVideoModelItem* entry) { return isAncestorItem(item, entry); });
    list.append(item);
    return true;
}

// Replaces a complete set of selected children by their parent, so that no emptied group stays
// behind. For a disc with titles A and B, the list A, B becomes disc, A, B with position 1, then
// just disc. With only A selected the list stays as it is.
bool MvVideoModel::combineRemoveItemIfWhole(QList<MvVideoModelItem*>& list) {
    int position = 0;
    while (position < list.size()) {
        MvVideoModelItem* parentItem = list.at(position)->parentItem();
        if (parentItem && parentItem != m_root &&
            isType(parentItem, {Type::Type_DVDItem, Type::Type_BDItem, Type::Type_MergedItem,
                                Type::Type_TrimItem}) &&
            isAllSubItemInList(list, parentItem)) {
            if (!list.contains(parentItem)) {
                list.insert(position, parentItem);
                ++position;
            }
            // The children go; the walk goes on with what now follows the parent.
            removeChildren(list, parentItem);
            continue;
        }
        ++position;
    }
    return true;
}

// Does the same for top-level merged items, walking the tree instead of the list. The child count
// is tested first because an item without inputs would otherwise count as wholly selected.
// appendAncestorItem then drops the inputs as it adds their parent.
bool MvVideoModel::combineRemoveMergeItemIfWhole(QList<MvVideoModelItem*>& list) {
    for (int row = 0; row < m_root->itemCount(); ++row) {
        MvVideoModelItem* child = m_root->item(row);
        if (child && child->itemType() == MvVideoModelItem::Type_MergedItem &&
            childCount(child) > 0 && isAllSubItemInList(list, child))
            appendAncestorItem(list, child);
    }
    return true;
}

// True as well for an item with no children, so callers that care must check the count themselves.
// For a merged item the inputs occupy the first rows, which is why counting up to childCount
// leaves out its "Outputs" row.
bool MvVideoModel::isAllSubItemInList(const QList<MvVideoModelItem*>& list,
                                      MvVideoModelItem* item) {
    if (!item)
        return false;
    for (int row = 0; row < childCount(item); ++row) {
        if (!list.contains(item->item(row)))
            return false;
    }
    return true;
}

bool MvVideoModel::removeChildren(QList<MvVideoModelItem*>& list, MvVideoModelItem* item) {
    if (!item)
        return true;
    for (int row = 0; row < childCount(item); ++row)
        list.removeAll(item->item(row));
    return true;
}

MvVideoModelItem* MvVideoModel::getLastItemInRemoveLst(const QList<MvVideoModelItem*>& list) {
    MvVideoModelItem* last = nullptr;
    qint64 lastOrder = -1;
    for (MvVideoModelItem* item : list) {
        const qint64 order = getItemOrder(item);
        // The test for null accepts the first item whatever its order. The strict comparison keeps
        // the earlier entry on a tie.
        if (!last || order > lastOrder) {
            last = item;
            lastOrder = order;
        }
    }
    return last;
}

// Expects item to be the last of the entries being removed, which is why the following sibling is
// taken without looking it up in list. Removing rows 1 and 3 of five focuses row 4; removing rows
// 3 and 4 focuses row 2. If no sibling survives, next stays null and the result is still true.
bool MvVideoModel::getNextFocusItem(const QList<MvVideoModelItem*>& list, MvVideoModelItem* item,
                                    MvVideoModelItem*& next) {
    next = nullptr;
    if (!item || !item->parentItem())
        return false;
    MvVideoModelItem* parentItem = item->parentItem();
    const int row = item->index();
    const int count = parentItem->itemCount();
    if (row < count - 1) {
        next = parentItem->item(row + 1);
        return true;
    }
    // Here item is the bottom row, so the search starts just above it and passes over siblings
    // that are going too.
    for (int above = count - 2; above >= 0; --above) {
        MvVideoModelItem* candidate = parentItem->item(above);
        if (candidate && !list.contains(candidate)) {
            next = candidate;
            break;
        }
    }
    return true;
}

// Searches depth first below item and lets the first listed child decide. Among rows A, B, C,
// listing B gives C, listing B and C gives A, and listing all three gives the parent. False means
// nothing below item is listed.
bool MvVideoModel::retrieveNextFocusItem(const QList<MvVideoModelItem*>& list,
                                         MvVideoModelItem* item, MvVideoModelItem*& next) {
    next = nullptr;
    if (!item)
        return false;
    const int count = item->itemCount();
    for (int row = 0; row < count; ++row) {
        MvVideoModelItem* child = item->item(row);
        if (!child)
            continue;
        if (list.contains(child)) {
            // The neighbour that stays: the next sibling left in place, else the previous
            // one, else the parent itself.
            for (int after = row + 1; after < count; ++after) {
                if (!list.contains(item->item(after))) {
                    next = item->item(after);
                    return true;
                }
            }
            for (int before = row - 1; before >= 0; --before) {
                if (!list.contains(item->item(before))) {
                    next = item->item(before);
                    return true;
                }
            }
            // The root is not a row that can take the focus, so an emptied top level yields null.
            next = item == m_root ? nullptr : item;
            return true;
        }
        if (retrieveNextFocusItem(list, child, next))
            return true;
    }
    return false;
}

bool MvVideoModel::filterMergeInputItemIfParentIn(QList<MvVideoModelItem*>& list) {
    return !list.isEmpty();
}
