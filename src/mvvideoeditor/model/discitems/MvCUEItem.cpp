/*
 * Represents a CUE sheet as a container row and leaves its cells to MvDiscItemCells, passing the
 * item's name where the disc items pass their disc path.
 */
#include "MvCUEItem.h"

#include "MvDiscItemCells.h"

MvCUEItem::MvCUEItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent) {}

MvVideoModelItem::ItemType MvCUEItem::itemType() const {
    return Type_CUEItem;
}

QVariant MvCUEItem::data(const QString& key, int role) {
    return MvDiscItemCells::data(this, name(), key, role);
}

bool MvCUEItem::setData(const QString& key, const QVariant& value, int role) {
    return MvDiscItemCells::setData(this, key, value, role);
}

Qt::ItemFlags MvCUEItem::flags(const QString& key) {
    return MvDiscItemCells::flags(key);
}
