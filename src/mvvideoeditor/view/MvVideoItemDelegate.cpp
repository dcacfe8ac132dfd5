/*
 * Gives the cell delegates access to their view and the measures they share. Everything about a
 * row is reached through the view pointer: the model is fetched from it on each call, and the item
 * from the model. Without a view, videoModel and itemOf therefore return null, isListMode returns
 * false and offsetY returns 0, so setVideoView has to come before painting that depends on them.
 */
#include "MvVideoItemDelegate.h"

#include "LxResourceMgr.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QCursor>

MvVideoItemDelegate::MvVideoItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

MvVideoItemDelegate::~MvVideoItemDelegate() = default;

MvVideoModel* MvVideoItemDelegate::videoModel() const {
    return m_view ? m_view->mvVideoModel() : nullptr;
}

MvVideoModelItem* MvVideoItemDelegate::itemOf(const QModelIndex& index) const {
    MvVideoModel* model = videoModel();
    return model ? model->itemByModelIndex(index) : nullptr;
}

bool MvVideoItemDelegate::isListMode() const {
    return m_view && m_view->viewMode() != MvVideoView::Mode_Report;
}

int MvVideoItemDelegate::offsetY(const QModelIndex& index) const {
    MvVideoModel* model = videoModel();
    if (!model || !isListMode())
        return 0;
    // m_view needs no test of its own here, because the model was found through it.
    return model->isItemFirstLevelItem(index) ? m_view->itemOffsetY() : m_view->subItemOffsetY();
}

QPoint MvVideoItemDelegate::cursorInViewport() const {
    if (!m_view)
        return QPoint(-1, -1);
    return m_view->viewport()->mapFromGlobal(QCursor::pos());
}

void MvVideoItemDelegate::removeGroupStrip(QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    // isListMode is false without a view, so m_view can be used after it. In report mode the cell
    // keeps its full height.
    if (isListMode() && m_view->isItemVisibleGroupLastItem(index))
        option.rect.setHeight(option.rect.height() - m_view->openItemBottomHeight());
}

double MvVideoItemDelegate::zoom() {
    return LxResourceMgr::instance()->getZoomDPI();
}

int MvVideoItemDelegate::zoomed(double value) {
    // At zoom 1.25 a value of 58 gives 72.5 and so 72.
    return int(zoom() * value);
}

bool MvVideoItemDelegate::isHot(const QStyleOptionViewItem& option) {
    return option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
}

QColor MvVideoItemDelegate::stateColor(const QStyleOptionViewItem& option, const QColor& normal,
                                       const QColor& hover, const QColor& selected,
                                       const QColor& selectedInactive) {
    // Selection wins over hovering, and whether the window is active matters for selected cells
    // only.
    if (option.state & QStyle::State_Selected)
        return (option.state & QStyle::State_Active) ? selected : selectedInactive;
    if (option.state & QStyle::State_MouseOver)
        return hover;
    return normal;
}

QSize MvVideoItemDelegate::zoomedSize(const QPixmap& pixmap) {
    // The logical size keeps dense pictures from coming out twice as large: 40 x 40 pixels at
    // ratio 2 count as 20 x 20, which zoom 1.5 makes 30 x 30.
    const QSizeF logical = pixmap.deviceIndependentSize();
    const double z = zoom();
    return QSize(int(z * logical.width()), int(z * logical.height()));
}
