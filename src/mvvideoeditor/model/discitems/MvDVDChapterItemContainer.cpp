/*
 * Groups a DVD title's chapters under a row that shows only a fixed, translated name.
 */
#include "MvDVDChapterItemContainer.h"

#include "MvDiscItemCells.h"

MvDVDChapterItemContainer::MvDVDChapterItemContainer(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent) {}

MvVideoModelItem::ItemType MvDVDChapterItemContainer::itemType() const {
    return Type_DVDChapterItemContainer;
}

bool MvDVDChapterItemContainer::isContainDVDItem() {
    return true;
}

QString MvDVDChapterItemContainer::name() const {
    return tr("Chapters");
}

QVariant MvDVDChapterItemContainer::data(const QString& key, int role) {
    if (key == QLatin1String(mvvideo_column_name) && role == Qt::DisplayRole)
        return name();
    // Other roles get an empty value, the check state included, so no check box is drawn.
    return {};
}

bool MvDVDChapterItemContainer::setData(const QString& key, const QVariant& value, int role) {
    return MvDiscItemCells::setData(this, key, value, role);
}

Qt::ItemFlags MvDVDChapterItemContainer::flags(const QString&) {
    // Without flags the row can be neither selected nor edited nor checked by the user.
    return Qt::NoItemFlags;
}
