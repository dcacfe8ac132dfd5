#include "MvVideoModel.h"

// Removing, merging and trimming. The bodies below are placeholders until the merged and
// trimmed items land.

bool MvVideoModel::removeAll() {
    return false; // not implemented yet
}

bool MvVideoModel::removeIndex(const QModelIndex&, MvVideoModelItem*& nextFocus) {
    nextFocus = nullptr; // not implemented yet
    return false;
}

bool MvVideoModel::removeIndexes(const QList<QModelIndex>&, MvVideoModelItem*& nextFocus) {
    nextFocus = nullptr; // not implemented yet
    return false;
}

bool MvVideoModel::isRemoveCanPerformed(const QList<QModelIndex>&) {
    return false; // not implemented yet
}

bool MvVideoModel::isMergeCanPerformed(const QList<QModelIndex>&) {
    return false; // not implemented yet
}

bool MvVideoModel::appendMergedItem(const QList<QModelIndex>&) {
    return false; // not implemented yet
}

bool MvVideoModel::appendTrimItem(MvVideoModelItem*) {
    return false; // not implemented yet
}

bool MvVideoModel::editTrimItem(MvVideoModelItem*, MvVideoModelItem*) {
    return false; // not implemented yet
}

bool MvVideoModel::isTrimCanPerformed(const QModelIndex&) {
    return false; // not implemented yet
}

bool MvVideoModel::isVideoEditCanPerformed(const MvVideoModelItem*) {
    return false; // not implemented yet
}

bool MvVideoModel::isAudioEditCanPerformed(const MvVideoModelItem*) {
    return false; // not implemented yet
}

bool MvVideoModel::is3DEditCanPerformed(const MvVideoModelItem*) {
    return false; // not implemented yet
}

bool MvVideoModel::isDisableAudioCanPerformed(const QModelIndex&) {
    return false; // not implemented yet
}

bool MvVideoModel::filterVirtualNode(const QList<QModelIndex>&, QList<MvVideoModelItem*>& items) {
    items.clear(); // not implemented yet
    return false;
}

bool MvVideoModel::appendAncestorItem(QList<MvVideoModelItem*>&, MvVideoModelItem*) {
    return false; // not implemented yet
}

bool MvVideoModel::combineRemoveItemIfWhole(QList<MvVideoModelItem*>&) {
    return false; // not implemented yet
}

bool MvVideoModel::combineRemoveMergeItemIfWhole(QList<MvVideoModelItem*>&) {
    return false; // not implemented yet
}

bool MvVideoModel::isAllSubItemInList(const QList<MvVideoModelItem*>&, MvVideoModelItem*) {
    return false; // not implemented yet
}

bool MvVideoModel::removeChildren(QList<MvVideoModelItem*>&, MvVideoModelItem*) {
    return false; // not implemented yet
}

MvVideoModelItem* MvVideoModel::getLastItemInRemoveLst(const QList<MvVideoModelItem*>&) {
    return nullptr; // not implemented yet
}

bool MvVideoModel::getNextFocusItem(const QList<MvVideoModelItem*>&, MvVideoModelItem*,
                                    MvVideoModelItem*& next) {
    next = nullptr; // not implemented yet
    return false;
}

bool MvVideoModel::retrieveNextFocusItem(const QList<MvVideoModelItem*>&, MvVideoModelItem*,
                                         MvVideoModelItem*& next) {
    next = nullptr; // not implemented yet
    return false;
}

bool MvVideoModel::filterMergeInputItemIfParentIn(QList<MvVideoModelItem*>&) {
    return false; // not implemented yet
}
