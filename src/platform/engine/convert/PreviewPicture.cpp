/*
 * Converts frames to RGB images for display and keeps the time of the last success, which due()
 * compares with the interval. make() does not check the interval itself, so callers ask due()
 * first.
 */
#include "convert/PreviewPicture.h"

#include <algorithm>

namespace mvengine {

PreviewPicture::PreviewPicture(QSize size, std::chrono::milliseconds interval)
    : m_size(size)
    , m_interval(interval) {}

bool PreviewPicture::due() const {
    return !m_any || std::chrono::steady_clock::now() - m_last >= m_interval;
}

QImage PreviewPicture::make(const AVFrame* frame) {
    int width = frame->width;
    int height = frame->height;
    if (m_size.isValid() && !m_size.isEmpty()) {
        width = m_size.width();
        height = m_size.height();
    }
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    // The old context is handed over because this call either returns it unchanged or frees it and
    // returns a new one.
    SwsContext* sws = sws_getCachedContext(
        m_sws.release(), frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
        width, height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    m_sws.reset(sws);
    if (!sws)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    // Stamped only on success, so after a failure the next picture is still due.
    m_last = std::chrono::steady_clock::now();
    m_any = true;
    return image;
}

} // namespace mvengine
