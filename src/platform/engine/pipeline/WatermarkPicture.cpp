/*
 * Decodes a picture file once into a single BGRA frame whose alpha already carries the wanted
 * transparency, and then hands out references to that frame. load() drops the former picture
 * first, so a failed load leaves none behind. frame() shares the pixel buffer instead of copying
 * it, so its users must not write to the pixels.
 */
#include "pipeline/WatermarkPicture.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace mvengine {

bool WatermarkPicture::load(const QString& path, int width, int height, int transparency,
                            QString* error) {
    m_frame.reset();
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = WatermarkPicture::tr("the watermark picture \"%1\" cannot be read: %2")
                         .arg(path, reader.errorString());
        return false;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (width > 0 && height > 0 && (image.width() != width || image.height() != height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Transparency 30 gives opacity 70; values outside 0 to 100 are clamped.
    const int opacity = 100 - std::clamp(transparency, 0, 100);
    AvFramePtr frame = makeFrame();
    if (!frame) {
        if (error)
            *error = WatermarkPicture::tr("out of memory for the watermark picture");
        return false;
    }
    frame->format = AV_PIX_FMT_BGRA; // QImage::Format_ARGB32 in memory order on little-endian
    frame->width = image.width();
    frame->height = image.height();
    frame->pts = 0;
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        if (error)
            *error = WatermarkPicture::tr("out of memory for the watermark picture");
        return false;
    }
    // Row by row, because linesize may exceed width * 4 through alignment padding.
    for (int y = 0; y < image.height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        auto* dst = reinterpret_cast<uint32_t*>(frame->data[0] + y * frame->linesize[0]);
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t argb = src[x];
            // The added 50 rounds to nearest: alpha 255 at opacity 70 gives (17850 + 50) / 100 =
            // 179. Colours stay unmultiplied.
            const uint32_t alpha = ((argb >> 24) * static_cast<uint32_t>(opacity) + 50) / 100;
            dst[x] = (argb & 0x00ffffffu) | (alpha << 24);
        }
    }
    m_frame = std::move(frame);
    return true;
}

AvFramePtr WatermarkPicture::frame() const {
    if (!m_frame)
        return nullptr;
    AvFramePtr copy = makeFrame();
    if (copy && av_frame_ref(copy.get(), m_frame.get()) < 0)
        copy.reset();
    return copy;
}

} // namespace mvengine
