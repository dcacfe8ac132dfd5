/*
 * Represents a DVD as a container row whose cells are answered by MvDiscItemCells, with the disc
 * path handed along, and whose sources can be sorted in place.
 */
#include "MvDVDItem.h"

#include "MvDiscItemCells.h"
#include "MvDiscItemSorter.h"

MvDVDItem::MvDVDItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent) {}

MvVideoModelItem::ItemType MvDVDItem::itemType() const {
    return Type_DVDItem;
}

bool MvDVDItem::isContainDVDItem() {
    return true;
}

QVariant MvDVDItem::data(const QString& key, int role) {
    return MvDiscItemCells::data(this, m_discPath, key, role);
}

bool MvDVDItem::setData(const QString& key, const QVariant& value, int role) {
    return MvDiscItemCells::setData(this, key, value, role);
}

Qt::ItemFlags MvDVDItem::flags(const QString& key) {
    return MvDiscItemCells::flags(key);
}

void MvDVDItem::sortByDuration() {
    MvDiscItemSorter::sortByDuration(m_children);
}

void MvDVDItem::sortByNumber() {
    // Works directly on the inherited child list, so row numbers obtained earlier no longer hold.
    MvDiscItemSorter::sortByNumber(m_children);
}
