/*
 * Keeps an ordered list of child rows and deletes those still in it when it is destroyed. Changes
 * work on two levels: appendItem, insertItem, removeItem and removeAll touch the list without
 * telling the model, while insertChild, insertChildren, removeChild and the move methods wrap them
 * in row notifications and then recompute the check state. Check states flow both ways: a full
 * state set here is pushed down to the children, and a child's change is summed up here and handed
 * on to the parent item. The m_propagating flag keeps these two directions apart.
 */
#include "MvVideoModelItemContainer.h"

#include <utility>

MvVideoModelItemContainer::MvVideoModelItemContainer(MvVideoModel* model, QObject* parent)
    : MvVideoModelItem(model, parent) {}

MvVideoModelItemContainer::~MvVideoModelItemContainer() {
    // Take the list first, so that a child being destroyed never sees its dead siblings.
    const QList<MvVideoModelItem*> children = std::exchange(m_children, {});
    for (MvVideoModelItem* child : children)
        delete child;
}

int MvVideoModelItemContainer::itemCount() const {
    return static_cast<int>(m_children.size());
}

MvVideoModelItem* MvVideoModelItemContainer::item(int row) const {
    if (row < 0 || row >= m_children.size())
        return nullptr;
    return m_children.at(row);
}

int MvVideoModelItemContainer::itemIndex(const MvVideoModelItem* child) const {
    if (!child)
        return -1;
    // The cast is needed because the list holds non-const pointers; the search just compares
    // addresses.
    return static_cast<int>(m_children.indexOf(const_cast<MvVideoModelItem*>(child)));
}

void MvVideoModelItemContainer::setItemIndex(MvVideoModelItem* child, int row) {
    const int from = itemIndex(child);
    if (from < 0 || row < 0 || row >= m_children.size() || row == from)
        return;
    // The row is the final position: moving A to 2 in [A, B, C] gives [B, C, A].
    m_children.move(from, row);
}

void MvVideoModelItemContainer::onItemCheckStateChanged(MvVideoModelItem*, Qt::CheckState state) {
    if (m_propagating)
        return;
    // One partly checked child settles the result, whatever its siblings hold.
    if (state == Qt::PartiallyChecked) {
        setCheckState(Qt::PartiallyChecked);
        return;
    }
    Qt::CheckState result = state;
    for (const MvVideoModelItem* child : std::as_const(m_children)) {
        // The reporting child has already stored its state, so it matches itself. If one of two
        // checked children is unchecked, the other still differs and the container becomes
        // partially checked.
        if (child->checkState() != state) {
            result = Qt::PartiallyChecked;
            break;
        }
    }
    setCheckState(result);
}

void MvVideoModelItemContainer::appendItem(const QList<MvVideoModelItem*>& items) {
    for (MvVideoModelItem* child : items)
        appendItem(child);
}

void MvVideoModelItemContainer::appendItem(MvVideoModelItem* item) {
    if (!item)
        return;
    m_children.append(item);
    // Sets the task-tree parent only; the child's model and Qt parent stay as they were.
    item->setParentItem(this);
}

void MvVideoModelItemContainer::insertItem(int row, const QList<MvVideoModelItem*>& items) {
    if (row < 0 || row > m_children.size())
        row = static_cast<int>(m_children.size());
    for (MvVideoModelItem* child : items) {
        if (!child)
            continue;
        // Advancing the row keeps the given order: X and Y inserted at 1 into [A, B] give [A, X,
        // Y, B].
        m_children.insert(row++, child);
        child->setParentItem(this);
    }
}

void MvVideoModelItemContainer::insertItem(int row, MvVideoModelItem* item) {
    insertItem(row, QList<MvVideoModelItem*>{item});
}

// Takes the pointer out of the list without deleting the item, which the caller then has to look
// after.
void MvVideoModelItemContainer::removeItem(MvVideoModelItem* item) {
    if (item)
        m_children.removeOne(item);
}

void MvVideoModelItemContainer::removeItem(int row) {
    if (row >= 0 && row < m_children.size())
        m_children.removeAt(row);
}

void MvVideoModelItemContainer::removeAll(bool deleteItems) {
    // The list is empty before the first child is deleted, as in the destructor. With deleteItems
    // false the children live on and are the caller's.
    const QList<MvVideoModelItem*> children = std::exchange(m_children, {});
    if (deleteItems) {
        for (MvVideoModelItem* child : children)
            delete child;
    }
}

MvVideoModelItem::ItemType MvVideoModelItemContainer::itemType() const {
    return Type_ModelItemContainer;
}

void MvVideoModelItemContainer::setCheckState(Qt::CheckState state) {
    if (state == checkState())
        return;
    // A partial state is not pushed down, because it describes a mix that the children already
    // hold.
    if (state != Qt::PartiallyChecked) {
        // The children's reports back would flip this container to partially checked on the
        // way; the final state is known, so they are ignored.
        const bool wasPropagating = std::exchange(m_propagating, true);
        const QList<MvVideoModelItem*> children = m_children;
        for (MvVideoModelItem* child : children)
            child->setCheckState(state);
        // Restores the earlier value and not plain false, so a nested call cannot end the
        // suppression of an outer one.
        m_propagating = wasPropagating;
    }
    // Comes after the children, so the model and the parent item are told once the whole branch
    // has its new state.
    MvVideoModelItem::setCheckState(state);
}

void MvVideoModelItemContainer::onApplyWatermark2All(const CIInput* input,
                                                     const MvWatermarkHelper* watermark) {
    for (MvVideoModelItem* child : std::as_const(m_children))
        child->onApplyWatermark2All(input, watermark);
}

QVariant MvVideoModelItemContainer::data(const QString&, int) {
    return QVariant();
}

bool MvVideoModelItemContainer::setData(const QString&, const QVariant&, int) {
    return false;
}

Qt::ItemFlags MvVideoModelItemContainer::flags(const QString&) {
    return Qt::NoItemFlags;
}

bool MvVideoModelItemContainer::checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                                            const QString& fileName) const {
    for (MvVideoModelItem* child : m_children) {
        // The excluded row is skipped so that its own name does not count against it; it is passed
        // down for nested containers.
        if (child != exclude && !child->checkOutputFileNameUsablity(exclude, fileName))
            return false;
    }
    return true;
}

bool MvVideoModelItemContainer::insertChild(MvVideoModelItem* item, int position) {
    return insertChildren(QList<MvVideoModelItem*>{item}, position);
}

bool MvVideoModelItemContainer::insertChildren(const QList<MvVideoModelItem*>& items,
                                               int position) {
    // Nulls are dropped before the range is announced, because it has to match the rows really
    // inserted: three items with one null at position 4 announce rows 4 to 5.
    QList<MvVideoModelItem*> toInsert;
    toInsert.reserve(items.size());
    for (MvVideoModelItem* child : items) {
        if (child)
            toInsert.append(child);
    }
    if (toInsert.isEmpty())
        return false;
    const int count = itemCount();
    if (position < 0 || position > count)
        position = count;
    modelBeginInsertRows(this, position, position + static_cast<int>(toInsert.size()) - 1);
    insertItem(position, toInsert);
    modelEndInsertRows();
    // Runs after the end call, since it may report a changed cell and the model must not be in the
    // middle of an insertion then.
    updateCheckStateFromChildren();
    return true;
}

bool MvVideoModelItemContainer::removeChild(MvVideoModelItem* item) {
    const int row = itemIndex(item);
    if (row < 0)
        return false;
    modelBeginRemoveRows(this, row, row);
    removeItem(item);
    modelEndRemoveRows();
    updateCheckStateFromChildren();
    return true;
}

int MvVideoModelItemContainer::moveChildTop(MvVideoModelItem* item) {
    const int row = itemIndex(item);
    if (row <= 0)
        return -1;
    // A move is a removal followed by an insertion, so the view sees two changes. The check state
    // may briefly leave out the moved child; the insertion recomputes it.
    if (!removeChild(item) || !insertChild(item, 0))
        return -1;
    return 0;
}

int MvVideoModelItemContainer::moveChildUp(MvVideoModelItem* item) {
    const int row = itemIndex(item);
    if (row <= 0)
        return -1;
    if (!removeChild(item) || !insertChild(item, row - 1))
        return -1;
    return row - 1;
}

int MvVideoModelItemContainer::moveChildDown(MvVideoModelItem* item) {
    const int row = itemIndex(item);
    if (row < 0 || row + 1 == itemCount())
        return -1;
    // The row is counted after the removal: moving A down in [A, B, C] leaves [B, C], and
    // inserting at 1 gives [B, A, C].
    if (!removeChild(item) || !insertChild(item, row + 1))
        return -1;
    return row + 1;
}

int MvVideoModelItemContainer::moveChildBottom(MvVideoModelItem* item) {
    const int row = itemIndex(item);
    if (row < 0 || row + 1 == itemCount())
        return -1;
    // Position -1 is out of range, which insertChildren turns into appending.
    if (!removeChild(item) || !insertChild(item, -1))
        return -1;
    return itemCount() - 1;
}

void MvVideoModelItemContainer::updateCheckStateFromChildren() {
    // An empty container keeps its last state, as there is nothing to derive one from.
    if (m_children.isEmpty())
        return;
    const Qt::CheckState first = m_children.first()->checkState();
    Qt::CheckState result = first;
    if (first != Qt::PartiallyChecked) {
        for (const MvVideoModelItem* child : std::as_const(m_children)) {
            if (child->checkState() != first) {
                result = Qt::PartiallyChecked;
                break;
            }
        }
    }
    // When the children agree, pushing the state back down changes nothing, since each returns
    // early on an equal state.
    setCheckState(result);
}
