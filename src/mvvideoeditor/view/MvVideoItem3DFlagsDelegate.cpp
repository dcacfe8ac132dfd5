/*
 * Draws the kind of an output row and explains it in a tool tip. Both paint and helpEvent ask the
 * model's isOutputItem, which tells whether the row is an output and supplies the two flags that
 * choose the picture or the words. A missing video stream is tested first, so the 3D flag has no
 * effect on a sound-only output.
 */
#include "MvVideoItem3DFlagsDelegate.h"

#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

MvVideoItem3DFlagsDelegate::MvVideoItem3DFlagsDelegate(QObject* parent)
    : MvVideoItemDelegate(parent) {}

MvVideoItem3DFlagsDelegate::~MvVideoItem3DFlagsDelegate() = default;

void MvVideoItem3DFlagsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    MvVideoView* view = videoView();
    MvVideoModel* model = videoModel();
    if (!view || !model || !itemOf(index))
        return;
    const bool list = isListMode();
    // In report mode the standard cell is drawn first, for rows that are no output too, and the
    // picture goes on top of it. In list mode this method paints nothing but the picture.
    if (!list)
        QStyledItemDelegate::paint(painter, option, index);
    bool hasVideo = false;
    bool is3D = false;
    if (!model->isOutputItem(index, hasVideo, is3D))
        return;
    QImage image;
    QSize size;
    if (list) {
        size = QSize(zoomed(32), zoomed(32));
        image = !hasVideo ? view->imgThumbOutputAudioImage()
                : is3D    ? view->imgThumbOutput3DImage()
                          : view->imgThumbOutput2DImage();
    } else {
        // The zoomed size is truncated: at zoom 1.5 this is 31 x 27, the width coming from 31.5.
        size = QSize(zoomed(21), zoomed(18));
        image = !hasVideo ? view->imgThumbOutputAudioImageSmall()
                : is3D    ? view->imgThumbOutput3DImageSmall()
                          : view->imgThumbOutput2DImageSmall();
    }
    if (image.isNull())
        return;
    QRect target(QPoint(0, 0), size);
    target.moveCenter(option.rect.center());
    // The shift moves the picture in list mode only, as offsetY is 0 in report mode. The image is
    // stretched to exactly this size, whatever its own proportions.
    painter->drawImage(target.translated(0, offsetY(index)),
                       image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QString MvVideoItem3DFlagsDelegate::kindText(bool hasVideo, bool is3D) {
    if (!hasVideo)
        return tr("Sound-only output");
    return is3D ? tr("3D video output") : tr("Video output");
}

bool MvVideoItem3DFlagsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                           const QStyleOptionViewItem& option,
                                           const QModelIndex& index) {
    MvVideoModel* model = videoModel();
    bool hasVideo = false;
    bool is3D = false;
    if (event && event->type() == QEvent::ToolTip && model &&
        model->isOutputItem(index, hasVideo, is3D)) {
        // Passing the cell's rectangle keeps the tip up while the cursor stays inside the cell.
        QToolTip::showText(event->globalPos(), kindText(hasVideo, is3D), view, option.rect);
        return true;
    }
    return MvVideoItemDelegate::helpEvent(event, view, option, index);
}
