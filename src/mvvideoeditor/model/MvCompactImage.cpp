#include "MvCompactImage.h"

#include <QBuffer>
#include <QCache>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Decoded pictures of the rows painted lately; a screenful of rows fits many times.
constexpr int kCachedPictures = 256;
constexpr int kJpegQuality = 92;
// A lossless picture is kept when it takes at most this fraction of the raw size.
constexpr int kLosslessRatio = 6;
// zlib level 3 (Qt maps quality 100 to none, 0 to 9): nearly the size of the strongest
// at a fraction of its time.
constexpr int kPngQuality = 60;

std::atomic<quint64> g_nextKey{1};

QMutex& cacheMutex() {
    static QMutex mutex;
    return mutex;
}

QCache<quint64, QImage>& cache() {
    static QCache<quint64, QImage> pictures(kCachedPictures);
    return pictures;
}

QByteArray encoded(const QImage& image, const char* format, int quality) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return {};
    buffer.close();
    data.squeeze();
    return data;
}

void forget(quint64 key) {
    if (key == 0)
        return;
    QMutexLocker lock(&cacheMutex());
    cache().remove(key);
}

} // namespace

MvCompactImage::MvCompactImage(const MvCompactImage& other)
    : m_data(other.m_data)
    , m_format(other.m_format)
    , m_key(other.m_data.isEmpty() ? 0 : g_nextKey.fetch_add(1)) {}

MvCompactImage& MvCompactImage::operator=(const MvCompactImage& other) {
    if (this == &other)
        return *this;
    forget(m_key);
    m_data = other.m_data;
    m_format = other.m_format;
    m_key = m_data.isEmpty() ? 0 : g_nextKey.fetch_add(1);
    return *this;
}

MvCompactImage::~MvCompactImage() {
    forget(m_key);
}

void MvCompactImage::clear() {
    forget(m_key);
    m_data.clear();
    m_format = QImage::Format_Invalid;
    m_key = 0;
}

void MvCompactImage::set(const QImage& image) {
    clear();
    if (image.isNull())
        return;
    // Drawn pictures (placeholders, solid colours, text) compress well without loss and stay
    // exact; a decoded video frame does not, and is kept as a JPEG of high quality instead.
    m_data = encoded(image, "PNG", kPngQuality);
    const qsizetype raw = image.sizeInBytes();
    if (!image.hasAlphaChannel() && m_data.size() * kLosslessRatio > raw) {
        const QByteArray jpeg = encoded(image, "JPG", kJpegQuality);
        if (!jpeg.isEmpty())
            m_data = jpeg;
    }
    if (m_data.isEmpty())
        return;
    m_format = image.format();
    m_key = g_nextKey.fetch_add(1);
}

QImage MvCompactImage::image() const {
    if (m_data.isEmpty())
        return QImage();
    {
        QMutexLocker lock(&cacheMutex());
        if (const QImage* cached = cache().object(m_key))
            return *cached;
    }
    QImage decoded = QImage::fromData(m_data);
    if (!decoded.isNull() && decoded.format() != m_format)
        decoded = decoded.convertToFormat(m_format);
    QMutexLocker lock(&cacheMutex());
    cache().insert(m_key, new QImage(decoded));
    return decoded;
}
