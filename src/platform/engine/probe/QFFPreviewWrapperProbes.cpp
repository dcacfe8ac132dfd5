#include "QFFPreviewWrapper.h"

#include "probe/MediaProbe.h"

// The static probes of the preview wrapper; the session itself lives under preview/.

bool QFFPreviewWrapper::GetFileInfo(const QString& path, AVFileMediaInfo* info) {
    return mvengine::MediaProbe::probe(path, info, QSize(), nullptr);
}

bool QFFPreviewWrapper::GetFileInfoAndThumbnail(const QString& path, AVFileMediaInfo* info,
                                                QSize size, QImage& thumbnail, bool& gotThumbnail) {
    thumbnail = QImage();
    gotThumbnail = false;
    const bool ok = mvengine::MediaProbe::probe(path, info, size, &thumbnail);
    gotThumbnail = ok && !thumbnail.isNull();
    return ok;
}
