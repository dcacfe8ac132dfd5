#pragma once

#include <QByteArray>
#include <QImage>

#include <atomic>

// A picture kept compressed while it is not shown: a row's thumbnail takes a few kilobytes
// instead of the 77 KB of a 160 x 120 ARGB picture. Pictures that compress well without loss
// (placeholders, solid colours, drawn pictures, anything with transparency) come back bit
// for bit; a decoded video frame is kept as a JPEG of high quality. image() decodes from a small
// process-wide cache of the pictures in use, so painting the rows on screen decodes each of them
// once. Safe from any thread.
class MvCompactImage {
public:
    MvCompactImage() = default;
    MvCompactImage(const MvCompactImage& other);
    MvCompactImage& operator=(const MvCompactImage& other);
    ~MvCompactImage();

    void set(const QImage& image);
    QImage image() const;
    bool isNull() const { return m_data.isEmpty(); }
    void clear();

private:
    QByteArray m_data;
    QImage::Format m_format = QImage::Format_Invalid;
    quint64 m_key = 0; // cache key of this picture, 0 for none
};
