/*
 * Draws a list row through the view's own style, with the check box taken out and the item's
 * thumbnail put in the icon's place.
 */
#include "MvVideoEditItemDelegate.h"

#include "LxResourceMgr.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

MvVideoEditItemDelegate::MvVideoEditItemDelegate(QAbstractItemView* view, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_view(view) {}

QSize MvVideoEditItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width stays as the base class computed it; only the height is fixed, so a zoom of 1.5
    // gives rows of 36 pixels.
    size.setHeight(int(24 * LxResourceMgr::instance()->getZoomDPI()));
    return size;
}

void MvVideoEditItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Has to follow initStyleOption, which sets this flag again from the model's check state.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    const QSize iconSize(int(28 * zoom), int(21 * zoom));
    const auto* model = qobject_cast<const MvVideoModel*>(index.model());
    MvVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    if (item) {
        const QImage thumbnail = item->decorationThumbnail();
        if (!thumbnail.isNull()) {
            // The picture is stretched to 28 by 21 times the zoom whatever its own shape, so the
            // names of all rows with a thumbnail start at the same place.
            opt.icon = QIcon(QPixmap::fromImage(
                thumbnail.scaled(iconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
            opt.decorationSize = iconSize;
            opt.features |= QStyleOptionViewItem::HasDecoration;
        }
    }
    const QWidget* widget = m_view ? m_view : option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

// The base class would toggle the check state on a click or the space key; returning false leaves
// the item as it is.
bool MvVideoEditItemDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                          const QModelIndex&) {
    return false;
}
