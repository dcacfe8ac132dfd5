/*
 * Paints the action buttons of a list-mode row and turns clicks on them into requests to the view.
 * buttonRects is the one source of geometry: painting, clicking and tool tips ask it for the
 * rectangles, so a button reacts where that layout puts it. The three can... checks decide which
 * buttons exist, and editorEvent asks them again before it acts. State drawn as hover comes from
 * the live cursor position rather than from stored data, so the view has to repaint the cell while
 * the mouse moves inside it.
 */
#include "MvVideoItemOperationDelegate.h"

#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

MvVideoItemOperationDelegate::MvVideoItemOperationDelegate(QObject* parent)
    : MvVideoItemDelegate(parent) {}

MvVideoItemOperationDelegate::~MvVideoItemOperationDelegate() = default;

bool MvVideoItemOperationDelegate::canSetProfile(const QModelIndex& index) const {
    MvVideoModelItem* item = itemOf(index);
    // The right to edit the profile is asked under the profile column's key, although the button
    // sits in another column.
    return item && (item->flags(QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile)) &
                    Qt::ItemIsEditable);
}

bool MvVideoItemOperationDelegate::canRemove(const QModelIndex& index) const {
    MvVideoModel* model = videoModel();
    // The model's removal test takes a list of rows, so the single row is wrapped in one.
    return model && model->isRemoveCanPerformed(QList<QModelIndex>{index});
}

bool MvVideoItemOperationDelegate::canMove(const QModelIndex& index) const {
    MvVideoModel* model = videoModel();
    return model && model->isMoveCanPerformed(index);
}

// Lays the present buttons out as one stack centred in the cell. For a cell from y 0 to 99 and
// four buttons 16 high, the stack is 64 high and starts at 18, so the tops are 18, 34, 50 and 66,
// before the row's vertical offset is added. An absent button takes no space, and the others close
// up.
void MvVideoItemOperationDelegate::buttonRects(const QModelIndex& index, const QRect& cell,
                                               QRect rects[ButtonCount]) const {
    // Cleared before the early return, so callers can test isValid() even when there is no view,
    // model or item.
    for (int i = 0; i < ButtonCount; ++i)
        rects[i] = QRect();
    MvVideoView* view = videoView();
    if (!view || !videoModel() || !itemOf(index))
        return;
    const bool move = canMove(index);
    // Both arrows share one answer. At the first or last position they stay in the stack and are
    // drawn disabled, which keeps the layout the same from row to row.
    const bool present[ButtonCount] = {canSetProfile(index), canRemove(index), move, move};
    // Sizes come from the normal images. Hover and disabled images are drawn into the same
    // rectangles, so the stack does not jump under the cursor.
    const QPixmap* pixmaps[ButtonCount] = {&view->imgProfileSettingImage(), &view->imgDeleteImage(),
                                           &view->imgMoveUpImage(), &view->imgMoveDownImage()};
    QSize sizes[ButtonCount];
    int stackWidth = 0;
    int stackHeight = 0;
    for (int i = 0; i < ButtonCount; ++i) {
        if (!present[i])
            continue;
        sizes[i] = zoomedSize(*pixmaps[i]);
        stackWidth = qMax(stackWidth, sizes[i].width());
        stackHeight += sizes[i].height();
    }
    QRect stack(0, 0, stackWidth, stackHeight);
    stack.moveCenter(QPoint((cell.left() + cell.right()) / 2, (cell.top() + cell.bottom()) / 2));
    const int dy = offsetY(index);
    int y = stack.top();
    for (int i = 0; i < ButtonCount; ++i) {
        if (!present[i])
            continue;
        // Buttons narrower than the widest one line up on the left edge of the stack.
        rects[i] = QRect(QPoint(stack.left(), y), sizes[i]).translated(0, dy);
        y += sizes[i].height();
    }
}

void MvVideoItemOperationDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    MvVideoView* view = videoView();
    MvVideoModel* model = videoModel();
    if (!view || !model || !isListMode()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem plain(option);
    // The view's drawRow has already painted the selected or hovered row background. Without these
    // states the standard painting adds no highlight of its own over it.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    QStyledItemDelegate::paint(painter, plain, index);

    QRect rects[ButtonCount];
    buttonRects(index, option.rect, rects);
    const QPoint cursor = cursorInViewport();
    const bool move = canMove(index);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (rects[ProfileSetting].isValid()) {
        painter->drawPixmap(rects[ProfileSetting], rects[ProfileSetting].contains(cursor)
                                                       ? view->imgProfileSettingImageH()
                                                       : view->imgProfileSettingImage());
    }
    if (rects[Delete].isValid()) {
        painter->drawPixmap(rects[Delete], rects[Delete].contains(cursor) ? view->imgDeleteImageH()
                                                                          : view->imgDeleteImage());
    }
    if (rects[MoveUp].isValid()) {
        // The disabled image wins over hover: an arrow that cannot act at the end of its group
        // does not light up.
        const QPixmap& up = (!move || model->isItemFirstChild(index)) ? view->imgMoveUpImageD()
                            : rects[MoveUp].contains(cursor)          ? view->imgMoveUpImageH()
                                                                      : view->imgMoveUpImage();
        painter->drawPixmap(rects[MoveUp], up);
    }
    if (rects[MoveDown].isValid()) {
        const QPixmap& down = (!move || model->isItemLastChild(index)) ? view->imgMoveDownImageD()
                              : rects[MoveDown].contains(cursor)       ? view->imgMoveDownImageH()
                                                                       : view->imgMoveDownImage();
        painter->drawPixmap(rects[MoveDown], down);
    }
    painter->restore();
}

// Acts on the release of the left button over a button rectangle. A press goes to the standard
// handling. The result true means the event is used up; false leaves it to the view.
bool MvVideoItemOperationDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                               const QStyleOptionViewItem& option,
                                               const QModelIndex& index) {
    MvVideoView* view = videoView();
    MvVideoModel* videoModelPtr = videoModel();
    if (!view || !videoModelPtr || !itemOf(index))
        return false;
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;

    // The event arrives with the full row rectangle, while drawRow paints the cells without the
    // strip that closes a group. Taking the strip off here makes the click areas match the painted
    // buttons in the last row of a group.
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    removeGroupStrip(opt, index);
    QRect rects[ButtonCount];
    buttonRects(index, opt.rect, rects);
    const QPoint position = mouse->position().toPoint();
    const bool release = event->type() == QEvent::MouseButtonRelease;
    for (int button = 0; button < ButtonCount; ++button) {
        if (!rects[button].isValid() || !rects[button].contains(position))
            continue;
        // A double click on a button is consumed without acting, so the view does not take it as a
        // request to edit; the action belongs to the release.
        if (!release)
            return true;
        switch (button) {
        case ProfileSetting:
            if (!canSetProfile(index))
                return false;
            view->triggerItemProfileSetting(index);
            return true;
        case Delete:
            if (!canRemove(index))
                return false;
            view->triggerItemDelete(index);
            return true;
        case MoveUp:
            // A disabled arrow still has a valid rectangle, so its position in the group is tested
            // again here.
            if (!canMove(index) || videoModelPtr->isItemFirstChild(index))
                return false;
            view->triggerItemMoveUp(index);
            return true;
        default:
            if (!canMove(index) || videoModelPtr->isItemLastChild(index))
                return false;
            view->triggerItemMoveDown(index);
            return true;
        }
    }
    return false;
}

// A value that is not a button gives an empty string, which QToolTip takes as a request to show
// nothing.
QString MvVideoItemOperationDelegate::buttonToolTip(Button button) {
    switch (button) {
    case ProfileSetting:
        return tr("Choose the profile of this row");
    case Delete:
        return tr("Remove this row from the list");
    case MoveUp:
        return tr("Move this row up");
    case MoveDown:
        return tr("Move this row down");
    default:
        return QString();
    }
}

bool MvVideoItemOperationDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                             const QStyleOptionViewItem& option,
                                             const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        QRect rects[ButtonCount];
        buttonRects(index, option.rect, rects);
        for (int button = 0; button < ButtonCount; ++button) {
            if (rects[button].isValid() && rects[button].contains(event->pos())) {
                // Passing the button's rectangle makes the tip vanish once the cursor leaves that
                // button, even if it stays in the same cell.
                QToolTip::showText(event->globalPos(), buttonToolTip(Button(button)), view,
                                   rects[button]);
                return true;
            }
        }
    }
    return MvVideoItemDelegate::helpEvent(event, view, option, index);
}
