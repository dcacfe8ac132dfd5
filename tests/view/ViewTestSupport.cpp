/*
 * Rebuilds the option a delegate gets for a cell and finds the operation column's delegate, so
 * tests can ask delegates for their rectangles.
 */
#include "ViewTestSupport.h"

#include "MvVideoItemOperationDelegate.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

QStyleOptionViewItem TestVideoView::cellOption(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // At zoom 1.0 a closing child row is 68 high; without its strip of 10, 58 remain.
    if (viewMode() == Mode_List && isItemVisibleGroupLastItem(index))
        option.rect.setHeight(option.rect.height() - openItemBottomHeight());
    return option;
}

MvVideoItemOperationDelegate* TestVideoView::operationDelegate() const {
    const int column = mvVideoModel()->keyColumn(MvVideoModelItem::mvvideo_column_operation);
    // Null if that column has a delegate of another type.
    return qobject_cast<MvVideoItemOperationDelegate*>(itemDelegateForColumn(column));
}
