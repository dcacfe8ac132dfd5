#include "MvVideoItem3DFlagsDelegate.h"

#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QPainter>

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
        size = QSize(zoomed(21), zoomed(18));
        image = !hasVideo ? view->imgThumbOutputAudioImageSmall()
                : is3D    ? view->imgThumbOutput3DImageSmall()
                          : view->imgThumbOutput2DImageSmall();
    }
    if (image.isNull())
        return;
    QRect target(QPoint(0, 0), size);
    target.moveCenter(option.rect.center());
    painter->drawImage(target.translated(0, offsetY(index)),
                       image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
