#pragma once

#include "common/AvPtr.h"

#include <QCoreApplication>
#include <QString>

namespace mvengine {

// The watermark picture ready to overlay: loaded from its file, scaled to its rectangle and
// made transparent by transparency percent, as a "bgra" frame with straight alpha.
class WatermarkPicture {
    Q_DECLARE_TR_FUNCTIONS(WatermarkPicture)

public:
    // width/height <= 0 keep the picture's own size. False with a reason when the file
    // cannot be read as a picture.
    bool load(const QString& path, int width, int height, int transparency, QString* error);

    int width() const { return m_frame ? m_frame->width : 0; }
    int height() const { return m_frame ? m_frame->height : 0; }
    // A new reference to the picture (for pushing into a graph), null before load().
    AvFramePtr frame() const;

private:
    AvFramePtr m_frame;
};

} // namespace mvengine
