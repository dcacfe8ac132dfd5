#include "MvNameCellDoubleClick.h"

#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>

MvNameCellDoubleClick::MvNameCellDoubleClick(MvVideoView* view)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport()) {
    m_viewport->installEventFilter(this);
}

bool MvNameCellDoubleClick::eventFilter(QObject* watched, QEvent* event) {
    // The viewport is compared as stored: while the view is destroyed its viewport still gets
    // events, and the view may no longer be asked for anything.
    if (watched != m_viewport || event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    MvVideoModel* model = m_view->mvVideoModel();
    if (mouse->button() != Qt::LeftButton || !model ||
        m_view->viewMode() != MvVideoView::Mode_Report)
        return false;
    const QPoint position = mouse->position().toPoint();
    const QModelIndex cell = m_view->indexAt(position);
    if (!cell.isValid() || cell.column() != model->keyColumn(MvVideoModelItem::mvvideo_column_name))
        return false;
    if (!isOnNameText(cell, position))
        return false;
    // The view finishes the double-click first; the row is reported from the event loop.
    const QPersistentModelIndex row = cell.siblingAtColumn(0);
    QTimer::singleShot(0, this, [this, row] {
        if (row.isValid())
            emit activated(row);
    });
    return false;
}

bool MvNameCellDoubleClick::isOnNameText(const QModelIndex& cell, const QPoint& position) const {
    // The cell starts with the check box and the thumbnail (with its play button); only the
    // name after them opens the properties.
    QStyleOptionViewItem option;
    option.initFrom(m_view->viewport());
    option.widget = m_view;
    option.rect = m_view->visualRect(cell);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = m_view->style();
    const QRect check =
        style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view);
    int nameLeft = option.rect.left() + check.width() + 2 * margin + 2;
    MvVideoModelItem* item = m_view->mvVideoModel()->itemByModelIndex(cell);
    if (item && !item->thumbnail().isNull())
        nameLeft += item->decorationThumbnail().width() + 10;
    return position.x() >= nameLeft;
}
