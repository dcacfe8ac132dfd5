/*
 * Answers the session calls with fixed values and leaves the real work to the two file probes at
 * the end. Those don't touch an object's state; they pass their arguments to MediaProbe and report
 * its result.
 */
#include "QFFPreviewWrapper.h"

#include "probe/MediaProbe.h"

// The preview session is not available yet: every session call answers false and the
// session stays stopped.

QFFPreviewWrapper::QFFPreviewWrapper(QObject* parent)
    : QObject(parent) {}

QFFPreviewWrapper::~QFFPreviewWrapper() = default;

// Ignores its arguments, so the records behind the pointers are neither read nor kept.
bool QFFPreviewWrapper::Init(bool, QSize, QSize, QSize, bool, WId, const CIInput*) {
    return false;
}

bool QFFPreviewWrapper::Play() {
    return false;
}

bool QFFPreviewWrapper::Pause() {
    return false;
}

bool QFFPreviewWrapper::PauseAfterPlay() {
    return false;
}

bool QFFPreviewWrapper::Stop() {
    return false;
}

bool QFFPreviewWrapper::SeekNext() {
    return false;
}

bool QFFPreviewWrapper::SeekPos(int) {
    return false;
}

bool QFFPreviewWrapper::SeekPosWithCookie(double, void*) {
    return false;
}

bool QFFPreviewWrapper::Snap() {
    return false;
}

bool QFFPreviewWrapper::SetEffect(CIEffect*) {
    return false;
}

bool QFFPreviewWrapper::SetCropAndZoom(CICrop*, int) {
    return false;
}

bool QFFPreviewWrapper::SetWaterMark(AVWaterMark*) {
    return false;
}

bool QFFPreviewWrapper::SetV3D(AVVideo3D*) {
    return false;
}

bool QFFPreviewWrapper::retrieveOutputPicture(QImage&) {
    return false;
}

bool QFFPreviewWrapper::retrieveOutputOriginal(QImage&) {
    return false;
}

bool QFFPreviewWrapper::retrieveOutputRender(QImage&) {
    return false;
}

MvPreviewState QFFPreviewWrapper::mvPreviewState() const {
    return MvPreviewStopped;
}

MvPreviewState QFFPreviewWrapper::GetProgress(int* seconds) const {
    // The position is written even though nothing plays, so the caller never reads an unset value.
    if (seconds)
        *seconds = 0;
    return MvPreviewStopped;
}

bool QFFPreviewWrapper::GetFileInfo(const QString& path, AVFileMediaInfo* info) {
    // The null thumbnail pointer makes the probe skip decoding a picture.
    return mvengine::MediaProbe::probe(path, info, QSize(), nullptr);
}

bool QFFPreviewWrapper::GetFileInfoAndThumbnail(const QString& path, AVFileMediaInfo* info,
                                                QSize size, QImage& thumbnail, bool& gotThumbnail) {
    // Both outputs are reset first, so they hold defined values when the probe fails.
    thumbnail = QImage();
    gotThumbnail = false;
    const bool ok = mvengine::MediaProbe::probe(path, info, size, &thumbnail);
    // Reported apart from the result: an audio file can be probed successfully and still have no
    // thumbnail.
    gotThumbnail = ok && !thumbnail.isNull();
    return ok;
}
