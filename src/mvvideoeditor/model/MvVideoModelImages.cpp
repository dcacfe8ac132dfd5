#include "MvVideoModel.h"

#include "MvThreadCheck.h"
#include "MvVideoView.h"

// Type images: the registered view's pictures, or null pictures while no view is registered.

void MvVideoModel::setMvVideoView(MvVideoView* view) {
    m_view = view;
}

MvVideoView* MvVideoModel::view() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view.data();
}

QImage MvVideoModel::imgThumbVideoImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbVideoImage() : QImage();
}

QImage MvVideoModel::imgThumbVideoImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbVideoImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbAudioImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbAudioImage() : QImage();
}

QImage MvVideoModel::imgThumbAudioImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbAudioImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbMergeImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbMergeImage() : QImage();
}

QImage MvVideoModel::imgThumbMergeImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbMergeImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbTrimImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbTrimImage() : QImage();
}

QImage MvVideoModel::imgThumbTrimImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbTrimImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbTrimMergeImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbTrimMergeImage() : QImage();
}

QImage MvVideoModel::imgThumbTrimMergeImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbTrimMergeImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbDVDImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbDVDImage() : QImage();
}

QImage MvVideoModel::imgThumbDVDImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbDVDImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbBDImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbBDImage() : QImage();
}

QImage MvVideoModel::imgThumbBDImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbBDImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbCueImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbCueImage() : QImage();
}

QImage MvVideoModel::imgThumbCueImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbCueImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbChapterImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbChapterImage() : QImage();
}

QImage MvVideoModel::imgThumbChapterImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbChapterImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbOutput2DImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbOutput2DImage() : QImage();
}

QImage MvVideoModel::imgThumbOutput2DImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbOutput2DImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbOutput3DImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbOutput3DImage() : QImage();
}

QImage MvVideoModel::imgThumbOutput3DImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbOutput3DImageSmall() : QImage();
}

QImage MvVideoModel::imgThumbOutputAudioImage() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbOutputAudioImage() : QImage();
}

QImage MvVideoModel::imgThumbOutputAudioImageSmall() const {
    MV_ASSERT_OWN_THREAD(this);
    return m_view ? m_view->imgThumbOutputAudioImageSmall() : QImage();
}
