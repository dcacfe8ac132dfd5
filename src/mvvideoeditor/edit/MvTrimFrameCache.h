#pragma once

#include <QImage>

// The trim dialog's copy of the last rendered frame, small enough to serve as a segment
// picture, with the frame's time. A frame is usable as the picture of a segment that starts
// at most 0.2 s after it and no more than one second before it: segment starts are whole
// seconds, and a frame from much later (the position before a seek, playback that ran on)
// would show another part of the source.
class MvTrimFrameCache {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // Keeps `frame` scaled to 160 x 120 (aspect ignored, no smoothing) with its time.
    void store(const QImage& frame, double timestamp) {
        m_image = frame.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_timestamp = timestamp;
    }
    bool isUsable(double start) const {
        return !m_image.isNull() && start - 0.2 <= m_timestamp && m_timestamp < start + 1.0;
    }
    QImage image() const { return m_image; }
    double timestamp() const { return m_timestamp; }

private:
    QImage m_image;
    double m_timestamp = -1.0;
};
