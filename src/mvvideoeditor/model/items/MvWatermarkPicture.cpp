/*
 * Supplies a watermark's picture, its size in the output frame and the path the engine receives.
 * The functions share no state: renderText draws a text and answers its pixel size, fitText adapts
 * such a size to the output's pixel shape, and fitPicture measures a picture file itself.
 * usablePath selects the path, pointRecordAt lends it to the engine record, and storeRelativeRect
 * keeps the placement independent of the resolution.
 */
#include "MvWatermarkPicture.h"

#include "MvWatermarkHelper.h"

#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace MvWatermarkPicture {

QSize renderText(const QString& text, const QFont& font, const QColor& color, const QString& path) {
    if (text.isEmpty())
        return QSize();
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    const int width = bounds.width();
    const int height = bounds.height();
    if (width <= 0 || height <= 0)
        return QSize();
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Source mode replaces the pixels, so the picture starts fully transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    // The painter has to release the image before it is saved.
    painter.end();
    if (!path.isEmpty())
        image.save(path, "PNG");
    return QSize(width, height);
}

QSize fitText(const QSize& textSize, int aspectNum, int aspectDen, const QSize& output, int left,
              int top) {
    int width = textSize.width();
    int height = textSize.height();
    // Only the side that would look too long is shrunk. 16:9 shown from 720 x 576 pixels gives
    // shape 1.42, so a width of 200 becomes 140; with shape 0.75 a height of 40 becomes 30.
    if (aspectNum != 0 && aspectDen != 0 && output.width() > 0 && output.height() > 0) {
        // The shape of one output pixel: above 1 it is wider than high.
        const double shape =
            (double(aspectNum) * output.height()) / (double(aspectDen) * output.width());
        if (shape > 1.0)
            width = int(width / shape);
        else
            height = int(height * shape);
    }
    return QSize(std::max(0, std::min(width, output.width() - left)),
                 std::max(0, std::min(height, output.height() - top)));
}

QSize fitPicture(const QString& picturePath, const QSize& output, int left, int top) {
    QSize picture;
    if (!picturePath.isEmpty()) {
        QImageReader reader(picturePath);
        // The reader can often tell the size without decoding the pixels; where it cannot, the
        // whole picture is loaded below.
        picture = reader.size();
        if (!picture.isValid()) {
            const QImage image(picturePath);
            picture = image.isNull() ? QSize(0, 0) : image.size();
        }
    }
    if (!picture.isValid())
        picture = QSize(0, 0);
    // Each side takes its own smallest limit: a 300 x 100 picture at (1800, 0) in 1920 x 1080 gets
    // min(480, 120, 300) = 120 by min(270, 1080, 100) = 100.
    const int width = std::min({output.width() / 4, output.width() - left, picture.width()});
    const int height = std::min({output.height() / 4, output.height() - top, picture.height()});
    return QSize(std::max(0, width), std::max(0, height));
}

QString usablePath(bool enabled, bool textMode, const QString& text, const QString& textImagePath,
                   const QString& picturePath) {
    if (!enabled)
        return QString();
    if (textMode)
        return !text.isEmpty() && !textImagePath.isEmpty() ? textImagePath : QString();
    return picturePath;
}

// The record only borrows the bytes, so `pathBytes` must outlive its use of `file` and stay
// unchanged meanwhile.
void pointRecordAt(AVWaterMark& record, QByteArray& pathBytes, const QString& path) {
    if (path.isEmpty()) {
        record.file = nullptr;
        return;
    }
    pathBytes = path.toUtf8();
    record.file = pathBytes.constData();
}

void storeRelativeRect(MvWatermarkHelper& helper, const AVWaterMark& record, const QSize& output) {
    if (output.width() <= 0 || output.height() <= 0)
        return;
    // The cast keeps the division from being an integer one: left 480 of 1920 gives 0.25, not 0.
    helper.xRatio = double(record.left) / output.width();
    helper.yRatio = double(record.top) / output.height();
    helper.widthRatio = double(record.width) / output.width();
    helper.heightRatio = double(record.height) / output.height();
}

} // namespace MvWatermarkPicture
