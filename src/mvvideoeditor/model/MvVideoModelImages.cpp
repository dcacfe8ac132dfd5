#include "MvVideoModel.h"

// Type images: the registered view's pictures. Placeholders until the view lands.

QImage MvVideoModel::imgThumbVideoImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbAudioImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbMergeImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbTrimImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbTrimMergeImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbDVDImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbBDImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbCueImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbChapterImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbVideoImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbAudioImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbMergeImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbTrimImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbTrimMergeImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbDVDImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbBDImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbCueImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbChapterImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbOutput2DImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbOutput2DImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbOutput3DImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbOutput3DImageSmall() const {
    return QImage();
}
QImage MvVideoModel::imgThumbOutputAudioImage() const {
    return QImage();
}
QImage MvVideoModel::imgThumbOutputAudioImageSmall() const {
    return QImage();
}
