/*
 * Maps a family of image getters onto one lookup. Each getter fixes a picture kind and the normal
 * or small variant, and typePicture fetches that picture from the provider if both the provider
 * and its view object are set. Nothing is kept here, so a getter asks the provider afresh on each
 * call, and callers must be ready for a null QImage.
 */
#include "MvVideoModel.h"

#include "MvThreadCheck.h"
#include "MvTypePictures.h"

// Type images: the registered view's pictures, or null pictures while no view is registered.
// The view is registered in the view's own layer (MvVideoViewModelLink.cpp); here it is only
// a picture provider.

MvTypePictures::~MvTypePictures() = default;

// The kind arrives as a plain int and is cast back to MvTypePictures::Kind unchecked, so pass only
// enumerators of that type, as the getters below do.
QImage MvVideoModel::typePicture(int kind, bool small) const {
    // The getters have no thread check of their own; they rely on this one because they all come
    // through here.
    MV_ASSERT_OWN_THREAD(this);
    // The provider is the view: gone with it.
    if (!m_pictures || !m_viewObject)
        return QImage();
    return m_pictures->typePicture(MvTypePictures::Kind(kind), small);
}

// The second argument picks the size: false for the normal picture, true for the small one. The
// two getters of a pair differ in nothing else.
QImage MvVideoModel::imgThumbVideoImage() const {
    return typePicture(MvTypePictures::Video, false);
}

QImage MvVideoModel::imgThumbVideoImageSmall() const {
    return typePicture(MvTypePictures::Video, true);
}

QImage MvVideoModel::imgThumbAudioImage() const {
    return typePicture(MvTypePictures::Audio, false);
}

QImage MvVideoModel::imgThumbAudioImageSmall() const {
    return typePicture(MvTypePictures::Audio, true);
}

QImage MvVideoModel::imgThumbMergeImage() const {
    return typePicture(MvTypePictures::Merge, false);
}

QImage MvVideoModel::imgThumbMergeImageSmall() const {
    return typePicture(MvTypePictures::Merge, true);
}

QImage MvVideoModel::imgThumbTrimImage() const {
    return typePicture(MvTypePictures::Trim, false);
}

QImage MvVideoModel::imgThumbTrimImageSmall() const {
    return typePicture(MvTypePictures::Trim, true);
}

// TrimMerge is a kind of its own, not a blend of the Trim and Merge pictures: one lookup gives one
// picture.
QImage MvVideoModel::imgThumbTrimMergeImage() const {
    return typePicture(MvTypePictures::TrimMerge, false);
}

QImage MvVideoModel::imgThumbTrimMergeImageSmall() const {
    return typePicture(MvTypePictures::TrimMerge, true);
}

QImage MvVideoModel::imgThumbDVDImage() const {
    return typePicture(MvTypePictures::DVD, false);
}

QImage MvVideoModel::imgThumbDVDImageSmall() const {
    return typePicture(MvTypePictures::DVD, true);
}

QImage MvVideoModel::imgThumbBDImage() const {
    return typePicture(MvTypePictures::BD, false);
}

QImage MvVideoModel::imgThumbBDImageSmall() const {
    return typePicture(MvTypePictures::BD, true);
}

QImage MvVideoModel::imgThumbCueImage() const {
    return typePicture(MvTypePictures::Cue, false);
}

QImage MvVideoModel::imgThumbCueImageSmall() const {
    return typePicture(MvTypePictures::Cue, true);
}

QImage MvVideoModel::imgThumbChapterImage() const {
    return typePicture(MvTypePictures::Chapter, false);
}

QImage MvVideoModel::imgThumbChapterImageSmall() const {
    return typePicture(MvTypePictures::Chapter, true);
}

QImage MvVideoModel::imgThumbOutput2DImage() const {
    return typePicture(MvTypePictures::Output2D, false);
}

QImage MvVideoModel::imgThumbOutput2DImageSmall() const {
    return typePicture(MvTypePictures::Output2D, true);
}

QImage MvVideoModel::imgThumbOutput3DImage() const {
    return typePicture(MvTypePictures::Output3D, false);
}

QImage MvVideoModel::imgThumbOutput3DImageSmall() const {
    return typePicture(MvTypePictures::Output3D, true);
}

QImage MvVideoModel::imgThumbOutputAudioImage() const {
    return typePicture(MvTypePictures::OutputAudio, false);
}

QImage MvVideoModel::imgThumbOutputAudioImageSmall() const {
    return typePicture(MvTypePictures::OutputAudio, true);
}
