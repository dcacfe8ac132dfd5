#include "MvVideoModel.h"
#include "MvVideoView.h"

// The model's registration of its view, here in the view's layer: only this layer knows that
// the view is the model's picture provider.

void MvVideoModel::setMvVideoView(MvVideoView* view) {
    m_viewObject = view;
    m_pictures = view;
}

MvVideoView* MvVideoModel::view() const {
    return m_viewObject ? static_cast<MvVideoView*>(m_viewObject.data()) : nullptr;
}
