/*
 * Represents a Blu-ray disc as a container row whose cells are answered by MvDiscItemCells, with
 * the disc path handed along for the name cell.
 */
#include "MvBDItem.h"

#include "MvDiscItemCells.h"
#include "MvDiscItemSorter.h"

MvBDItem::MvBDItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent) {}

MvVideoModelItem::ItemType MvBDItem::itemType() const {
    return Type_BDItem;
}

bool MvBDItem::isContainBDItem() {
    return true;
}

QVariant MvBDItem::data(const QString& key, int role) {
    return MvDiscItemCells::data(this, m_discPath, key, role);
}

bool MvBDItem::setData(const QString& key, const QVariant& value, int role) {
    return MvDiscItemCells::setData(this, key, value, role);
}

Qt::ItemFlags MvBDItem::flags(const QString& key) {
    return MvDiscItemCells::flags(key);
}

void MvBDItem::sortByDuration() {
    // Reorders the inherited child list in place, without row notifications to the model.
    MvDiscItemSorter::sortByDuration(m_children);
}

void MvBDItem::sortByNumber() {
    MvDiscItemSorter::sortByNumber(m_children);
}
