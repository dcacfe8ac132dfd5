/*
 * A tree view that takes only the task list's model and keeps a typed pointer to it.
 */
#include "MvEditDialogVideoView.h"

#include "MvVideoModel.h"

MvEditDialogVideoView::MvEditDialogVideoView(QWidget* parent)
    : QTreeView(parent) {}

MvEditDialogVideoView::~MvEditDialogVideoView() = default;

void MvEditDialogVideoView::setModel(QAbstractItemModel* model) {
    auto* videoModel = qobject_cast<MvVideoModel*>(model);
    // Null fails the cast too, so a model once set can be replaced but not detached.
    if (!videoModel || videoModel == m_model)
        return;
    m_model = videoModel;
    QTreeView::setModel(videoModel);
}

void MvEditDialogVideoView::mousePressEvent(QMouseEvent* event) {
    QTreeView::mousePressEvent(event);
}

void MvEditDialogVideoView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
}
