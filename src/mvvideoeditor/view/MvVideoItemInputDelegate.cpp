/*
 * Lays out, paints and operates the cell that holds a row's check box, preview thumbnail and name.
 * checkRect and thumbnailRect compute the geometry from left to right, the width taken by the box
 * being the input for the thumbnail. Painting, clicks and tool tips all go through these two
 * methods, so a change to the layout belongs there and not in one of the callers. Clicks end in
 * the model's setData for the box or in the view's triggerItemPlayEvent for the play button. The
 * only state kept between events is the row whose next release is to be ignored.
 */
#include "MvVideoItemInputDelegate.h"

#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// An option may come without a widget, in which case the application's style stands in.
QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// Reads the text from the item by column key, so one cell can show values of several columns
// whatever column its index has.
QString cellText(MvVideoModelItem* item, const char* key) {
    return item->data(QString::fromLatin1(key), Qt::DisplayRole).toString();
}

} // namespace

MvVideoItemInputDelegate::MvVideoItemInputDelegate(QObject* parent)
    : MvVideoItemDelegate(parent) {}

MvVideoItemInputDelegate::~MvVideoItemInputDelegate() = default;

QSize MvVideoItemInputDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // The standard hint supplies the width; only the height is replaced below.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    MvVideoView* view = videoView();
    MvVideoModel* model = videoModel();
    // Without a view or model the report height is used.
    if (!view || !model || view->viewMode() == MvVideoView::Mode_Report) {
        size.setHeight(zoomed(40));
    } else if (model->isItemFirstLevelItem(index)) {
        size.setHeight(zoomed(76));
    } else if (view->isItemVisibleGroupLastItem(index)) {
        // The strip's height is added after zooming and is not scaled here; the sum is truncated
        // once. At zoom 1.25 with a strip of 10, 72.5 + 10 gives 82.
        size.setHeight(int(zoom() * 58 + view->openItemBottomHeight()));
    } else {
        size.setHeight(zoomed(58));
    }
    return size;
}

void MvVideoItemInputDelegate::emitSizeHintChanged(const QModelIndex& parent) {
    MvVideoModel* model = videoModel();
    if (!model)
        return;
    // A row without children has a count of 0, which ends the recursion. An invalid parent stands
    // for the root, so passing one covers the whole tree.
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        // Column 0 speaks for the row: its index carries the signal and is also the parent of the
        // next level.
        const QModelIndex index = model->index(row, 0, parent);
        emit sizeHintChanged(index);
        emitSizeHintChanged(index);
    }
}

QRect MvVideoItemInputDelegate::checkRect(const QStyleOptionViewItem& option,
                                          const QModelIndex& index, int* takenWidth) const {
    QStyleOptionViewItem copy(option);
    // The style reserves room for a box only when this feature is set, and paint passes an option
    // that has not been through initStyleOption. Setting it on a copy gives painting and
    // hit-testing the same rectangle.
    copy.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = styleOf(option);
    QRect rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &copy, option.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget);
    // A box 16 wide with a focus margin of 3 takes 16 + 6 + 2 = 24 pixels. The pointer may be null
    // when only the rectangle is wanted.
    if (takenWidth)
        *takenWidth = rect.width() + 2 * margin + 2;
    rect.translate(0, offsetY(index));
    return rect;
}

void MvVideoItemInputDelegate::thumbnailRect(const QModelIndex& index, const QRect& cell,
                                             int checkWidth, QRect* thumbnail, QRect* playButton,
                                             int* areaWidth) const {
    *thumbnail = QRect();
    *playButton = QRect();
    *areaWidth = 0;
    MvVideoView* view = videoView();
    MvVideoModelItem* item = itemOf(index);
    // The outputs are already cleared at this point, so a caller sees width 0 and rectangles that
    // contain no point. An item also implies a view and a model, which the code below uses
    // untested.
    if (!item || item->thumbnail().isNull())
        return;
    const int x = cell.left() + checkWidth;
    const int centreY = (cell.top() + cell.bottom()) / 2;
    QSize size;
    QPoint centre;
    QPixmap play;
    if (isListMode()) {
        const bool firstLevel = videoModel()->isItemFirstLevelItem(index);
        // The 10 pixels around the thumbnail are not zoomed: at zoom 1.5 a first-level row gets a
        // picture 120 wide in an area of 130.
        size = firstLevel ? QSize(zoomed(80), zoomed(60)) : QSize(zoomed(64), zoomed(48));
        *areaWidth = firstLevel ? int(zoom() * 80 + 10) : int(zoom() * 64 + 10);
        // Centres the picture in its area. With x = 24 at zoom 1, a first-level area of 90 covers
        // 24 to 113 and the centre is (48 + 90 - 1) / 2 = 68; the picture, 80 wide, then spans 29
        // to 108, with 5 pixels free on either side.
        centre = QPoint((2 * x + *areaWidth - 1) / 2, centreY);
        play = view->imgListItemPlayImage();
    } else {
        size = item->decorationThumbnail().size();
        *areaWidth = size.width() + 10;
        // The same formula with the area written out: width + 10 - 1 is width + 9. A picture 53
        // wide at x = 24 has its centre at (53 + 48 + 9) / 2 = 55.
        centre = QPoint((size.width() + 2 * x + 9) / 2, centreY);
        play = view->imgReportItemPlayImage();
    }
    QRect thumb(QPoint(0, 0), size);
    thumb.moveCenter(centre);
    // The resting play picture sets the button's size for every state. Pause and hover pictures
    // are drawn into this rectangle, so the click area does not change with the picture.
    QRect button(QPoint(0, 0), zoomedSize(play));
    button.moveCenter(centre);
    // Both rectangles move by the same amount, which keeps the button centred on the thumbnail.
    const int dy = offsetY(index);
    *thumbnail = thumb.translated(0, dy);
    *playButton = button.translated(0, dy);
}

void MvVideoItemInputDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QRect& rect, Qt::CheckState state) const {
    QStyleOptionViewItem copy(option);
    copy.rect = rect;
    // Without this the style could draw a focus mark around the box.
    copy.state &= ~QStyle::State_HasFocus;
    // The option may already carry one of these states; all three are removed so that exactly the
    // one for this check state is set.
    copy.state &= ~(QStyle::State_Off | QStyle::State_NoChange | QStyle::State_On);
    switch (state) {
    case Qt::Unchecked:
        copy.state |= QStyle::State_Off;
        break;
    case Qt::PartiallyChecked:
        copy.state |= QStyle::State_NoChange;
        break;
    case Qt::Checked:
        copy.state |= QStyle::State_On;
        break;
    }
    styleOf(option)->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &copy, painter,
                                   option.widget);
}

void MvVideoItemInputDelegate::drawThumbnail(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index, const QRect& thumbnail,
                                             const QRect& playButton) const {
    MvVideoView* view = videoView();
    MvVideoModelItem* item = itemOf(index);
    // An invalid rectangle is what thumbnailRect leaves for a row without a picture.
    if (!view || !item || !thumbnail.isValid())
        return;
    const QImage source = item->thumbnail();
    if (source.isNull())
        return;
    const QPoint cursor = cursorInViewport();
    const bool overThumbnail = thumbnail.contains(cursor);
    // The play button shows on a selected or hovered row, or when the cursor is over the thumbnail
    // itself. The cursor is read at paint time, so the highlight changes only when the cell is
    // repainted.
    const bool wanted = isHot(option) || overThumbnail;
    const bool hovered = overThumbnail && playButton.contains(cursor);
    const bool list = isListMode();

    // List mode scales the full thumbnail on each paint. Report mode takes the item's ready-made
    // small picture, whose size thumbnailRect used for the rectangle.
    const QImage image =
        list ? source.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
             : item->decorationThumbnail();
    QPixmap button;
    // A playing row shows its pause button even when it is neither selected nor hovered; other
    // rows show a button only when it is wanted.
    if (item->playState() == MvVideoModelItem::PlayState_Playing) {
        if (list)
            button = hovered ? view->imgListItemPauseImageH() : view->imgListItemPauseImage();
        else
            button = hovered ? view->imgReportItemPauseImageH() : view->imgReportItemPauseImage();
    } else if (wanted) {
        if (list)
            button = hovered ? view->imgListItemPlayImageH() : view->imgListItemPlayImage();
        else
            button = hovered ? view->imgReportItemPlayImageH() : view->imgReportItemPlayImage();
    }
    painter->drawImage(thumbnail, image);
    // An item without input gets its picture but no button, matching editorEvent, which starts no
    // preview for it.
    if (item->input() && !button.isNull()) {
        painter->save();
        // The button is stretched to the zoomed rectangle, so smoothing is switched on for it
        // alone and undone by the restore.
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(playButton, button);
        painter->restore();
    }
}

void MvVideoItemInputDelegate::paintCheckAndThumbnail(QPainter* painter,
                                                      const QStyleOptionViewItem& option,
                                                      const QModelIndex& index, int* checkWidth,
                                                      int* areaWidth) const {
    MvVideoModel* model = videoModel();
    MvVideoModelItem* item = itemOf(index);
    // The box's width is taken even when no box is drawn, so thumbnails and names line up between
    // rows with and without one.
    const QRect check = checkRect(option, index, checkWidth);
    // Any one of these flags makes the box visible, whereas toggleCheckState insists on
    // ItemIsUserCheckable.
    if (model->flags(index) &
        (Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate | Qt::ItemIsAutoTristate)) {
        const QVariant state = item->data(
            QString::fromLatin1(MvVideoModelItem::mvvideo_column_name), Qt::CheckStateRole);
        drawCheck(painter, option, check, Qt::CheckState(state.toInt()));
    }
    QRect thumbnail;
    QRect playButton;
    thumbnailRect(index, option.rect, *checkWidth, &thumbnail, &playButton, areaWidth);
    // Width 0 means there is no thumbnail, and the name then starts right after the box.
    if (*areaWidth != 0)
        drawThumbnail(painter, option, index, thumbnail, playButton);
}

void MvVideoItemInputDelegate::paintList(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    MvVideoView* view = videoView();
    MvVideoModelItem* item = itemOf(index);
    int checkWidth = 0;
    int areaWidth = 0;
    // Supplies the two widths that the text rectangle needs, so it has to run before the text is
    // laid out.
    paintCheckAndThumbnail(painter, option, index, &checkWidth, &areaWidth);

    const QRect& cell = option.rect;
    // Leaves 5 pixels on both sides: with a box of 24 and an area of 90, the text of a cell at 0
    // starts at 119.
    QRect textRect(QPoint(cell.left() + areaWidth + checkWidth + 5, cell.top()),
                   QPoint(cell.right() - 5, cell.bottom()));
    textRect.translate(0, offsetY(index));
    const QFontMetrics metrics = painter->fontMetrics();
    const int width = textRect.width();
    // Each line is shortened by itself, before joining, so that none exceeds the width. Cutting in
    // the middle keeps the start of a name and its extension.
    QString text = metrics.elidedText(cellText(item, MvVideoModelItem::mvvideo_column_name),
                                      Qt::ElideMiddle, width);
    const QString resolution = metrics.elidedText(
        cellText(item, MvVideoModelItem::mvvideo_column_resolution), Qt::ElideMiddle, width);
    const QString length = metrics.elidedText(
        cellText(item, MvVideoModelItem::mvvideo_column_duration), Qt::ElideMiddle, width);
    // An empty value adds no line, so the remaining lines stay vertically centred as one block.
    if (!resolution.isEmpty())
        text += QLatin1Char('\n') + resolution;
    if (!length.isEmpty())
        text += QLatin1Char('\n') + length;
    painter->setPen(stateColor(option, view->itemFontColor(), view->itemFontColorH(),
                               view->itemFontColorS(), view->itemFontColorI()));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void MvVideoItemInputDelegate::paintReport(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    MvVideoView* view = videoView();
    MvVideoModelItem* item = itemOf(index);
    painter->save();
    // Keeps the style's drawing inside the cell. The clip is lifted by the restore below, before
    // the box, thumbnail and name are drawn.
    painter->setClipRect(option.rect);
    QStyleOptionViewItem panel(option);
    initStyleOption(&panel, index);
    // The style is to draw only the cell's panel. initStyleOption has just filled in box, icon and
    // text from the model, so they are removed after it; otherwise they would appear underneath
    // the ones drawn here.
    panel.features &= ~(QStyleOptionViewItem::HasCheckIndicator |
                        QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay);
    panel.icon = QIcon();
    panel.text.clear();
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &panel, painter, option.widget);
    painter->restore();

    int checkWidth = 0;
    int areaWidth = 0;
    paintCheckAndThumbnail(painter, option, index, &checkWidth, &areaWidth);

    const QRect& cell = option.rect;
    // No vertical shift is applied, as offsetY is 0 in report mode.
    const QRect textRect(QPoint(cell.left() + areaWidth + checkWidth, cell.top()),
                         QPoint(cell.right(), cell.bottom()));
    const QString text = painter->fontMetrics().elidedText(
        cellText(item, MvVideoModelItem::mvvideo_column_name), Qt::ElideMiddle, textRect.width());
    painter->setPen(stateColor(option, view->reportItemFontColor(), view->reportItemFontColorH(),
                               view->reportItemFontColorS(), view->reportItemFontColorI()));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void MvVideoItemInputDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // paintList, paintReport and paintCheckAndThumbnail use view, model and item without testing
    // them, relying on this check.
    if (!videoView() || !videoModel() || !itemOf(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The pen set for the text must not reach the cells painted afterwards with the same painter.
    painter->save();
    if (isListMode())
        paintList(painter, option, index);
    else
        paintReport(painter, option, index);
    painter->restore();
}

bool MvVideoItemInputDelegate::toggleCheckState(QAbstractItemModel* model,
                                                const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    const Qt::ItemFlags flags = model->flags(index);
    // The model has to allow checking and the row and the widget have to be enabled; otherwise the
    // event is reported as not handled.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) ||
        !(option.state & QStyle::State_Enabled))
        return false;
    const QVariant value = index.data(Qt::CheckStateRole);
    if (!value.isValid())
        return false;
    // Only a fully checked box is cleared: unchecked (0) and partially checked (1) both become
    // checked (2), and 2 becomes 0.
    const Qt::CheckState next = value.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    // The result is the model's own answer, so a refused change also counts as not handled.
    return model->setData(index, int(next), Qt::CheckStateRole);
}

bool MvVideoItemInputDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option,
                                           const QModelIndex& index) {
    if (!videoView() || !videoModel())
        return false;
    // The filled and shortened copy serves the geometry here, while the base class gets the option
    // as it came.
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Must precede the geometry: the thumbnail is centred in the cell's height, so a strip of 10
    // left in place would put its click area 5 pixels too low.
    removeGroupStrip(opt, index);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A new click: only the release that ends a double-click is swallowed.
        m_swallowRelease = QPersistentModelIndex();
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int checkWidth = 0;
        const QRect check = checkRect(opt, index, &checkWidth);
        QRect thumbnail;
        QRect playButton;
        int areaWidth = 0;
        thumbnailRect(index, opt.rect, checkWidth, &thumbnail, &playButton, &areaWidth);
        // Other buttons neither toggle nor play, and leave the ignored-release mark as it is.
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QPoint position = mouse->position().toPoint();
        if (check.contains(position)) {
            if (event->type() == QEvent::MouseButtonDblClick) {
                // The double-click itself changes nothing. The mark is a persistent index, so it
                // keeps pointing at this row if rows are inserted or removed before the release.
                m_swallowRelease = index;
                return true;
            }
            // The row is compared as well, so a release over another row's box still toggles that
            // box. The mark is used once and then cleared.
            if (m_swallowRelease.isValid() && m_swallowRelease == index) {
                m_swallowRelease = QPersistentModelIndex();
                return true;
            }
            return toggleCheckState(model, opt, index);
        }
        // Outside the box no release is to be ignored any more, so a mark left by an earlier
        // double-click is dropped.
        m_swallowRelease = QPersistentModelIndex();
        // The button acts on release; a double-click event over it is consumed without triggering
        // the preview.
        if (playButton.contains(position) && event->type() == QEvent::MouseButtonRelease) {
            MvVideoModelItem* item = itemOf(index);
            if (item && item->input())
                videoView()->triggerItemPlayEvent(index);
        }
        // A left release or double-click counts as handled even when it hit neither the box nor
        // the button.
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The keyboard toggles directly, without consulting the ignored-release mark, which
        // concerns the mouse only.
        if (key == Qt::Key_Space || key == Qt::Key_Select)
            return toggleCheckState(model, opt, index);
        return false;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

bool MvVideoItemInputDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && videoView() && videoModel() &&
        index.isValid()) {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The same preparation as in editorEvent, so that a tip appears exactly where a click
        // would hit the box or the button.
        removeGroupStrip(opt, index);
        int checkWidth = 0;
        const QRect check = checkRect(opt, index, &checkWidth);
        QRect thumbnail;
        QRect playButton;
        int areaWidth = 0;
        thumbnailRect(index, opt.rect, checkWidth, &thumbnail, &playButton, &areaWidth);
        QString text;
        QRect area;
        if (check.contains(event->pos())) {
            text = tr("Convert this row (ticked) or leave it out");
            area = check;
        } else if (playButton.isValid() && playButton.contains(event->pos())) {
            const MvVideoModelItem* item = itemOf(index);
            // The wording follows the play state, just as drawThumbnail chooses between the pause
            // and play pictures.
            const bool playing = item && item->playState() == MvVideoModelItem::PlayState_Playing;
            text = playing ? tr("Pause the preview") : tr("Play a preview of this row");
            area = playButton;
        }
        if (!text.isEmpty()) {
            // The tip is tied to the box or button, so it goes away when the cursor leaves that
            // area rather than the cell.
            QToolTip::showText(event->globalPos(), text, view, area);
            return true;
        }
    }
    return MvVideoItemDelegate::helpEvent(event, view, option, index);
}
