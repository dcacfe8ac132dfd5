/*
 * Each request is passed straight to the row's item, and nothing is cached here, so a cell cannot
 * get out of step with its item. All three entry points test the column key before they look at
 * anything else.
 */
#include "MvDiscItemCells.h"

#include "MvVideoModelItem.h"

namespace {
bool isNameKey(const QString& key) {
    return key == QLatin1String(MvVideoModelItem::mvvideo_column_name);
}
} // namespace

QVariant MvDiscItemCells::data(MvVideoModelItem* item, const QString& toolTip, const QString& key,
                               int role) {
    if (!isNameKey(key))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return item->name();
    case Qt::DecorationRole:
        return item->decorationThumbnail();
    case Qt::ToolTipRole:
        return toolTip;
    case Qt::CheckStateRole:
        return static_cast<int>(item->checkState());
    default:
        return {};
    }
}

Qt::ItemFlags MvDiscItemCells::flags(const QString& key) {
    if (!isNameKey(key))
        return Qt::NoItemFlags;
    return Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
}

bool MvDiscItemCells::setData(MvVideoModelItem* item, const QString& key, const QVariant& value,
                              int role) {
    if (!isNameKey(key) || role != Qt::CheckStateRole)
        return false;
    // The value is read as the same int that the read side returns for this role. A variant that
    // does not convert to a number gives 0, which is Qt::Unchecked.
    item->setCheckState(static_cast<Qt::CheckState>(value.toInt()));
    return true;
}
