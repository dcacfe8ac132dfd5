#pragma once

#include "common/AvPtr.h"

#include <QImage>
#include <QSize>

#include <chrono>

namespace mvengine {

// Makes the output pictures shown while converting: at most one per interval, scaled into
// the wanted size.
class PreviewPicture {
public:
    explicit PreviewPicture(QSize size, std::chrono::milliseconds interval);

    // True when a picture is due now.
    bool due() const;
    // The frame as a picture of the wanted size (the frame's own size when none is wanted);
    // null on failure.
    QImage make(const AVFrame* frame);

private:
    QSize m_size;
    std::chrono::milliseconds m_interval;
    std::chrono::steady_clock::time_point m_last;
    bool m_any = false;
    SwsContextPtr m_sws;
};

} // namespace mvengine
