/*
 * Paints a pixmap stretched over a rectangle without distorting its borders, and converts the
 * border widths to and from text. Painting cuts source and target into nine matching pieces and
 * hands each to one helper, which skips empty pieces and handles the pixel ratio.
 */
#include "MvNinePatch.h"

#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace {

// Source rectangles arrive in logical pixels, while drawPixmap expects the pixmap's physical ones.
// At a ratio of 2, a source at x 4 and 10 wide becomes x 8 and 20 wide.
void drawPiece(QPainter* painter, const QRect& target, const QPixmap& pixmap, const QRectF& source,
               qreal ratio) {
    if (target.width() <= 0 || target.height() <= 0 || source.width() <= 0 || source.height() <= 0)
        return;
    const QRectF physical(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                          source.height() * ratio);
    painter->drawPixmap(QRectF(target), pixmap, physical);
}

} // namespace

void MvNinePatch::paint(QPainter* painter, const QRect& target, const QPixmap& pixmap,
                        const QRect& borders) {
    if (!painter || pixmap.isNull() || !target.isValid())
        return;
    const qreal ratio = pixmap.devicePixelRatio();
    const QSizeF logical = pixmap.deviceIndependentSize();
    const qreal pw = logical.width();
    const qreal ph = logical.height();
    const int l = borders.left();
    const int t = borders.top();
    const int r = borders.right();
    const int b = borders.bottom();
    const QRect& R = target;
    // With borders of 4 and 6, a target 100 wide leaves 90 inside and a pixmap 20 wide leaves 10,
    // so the middle is stretched ninefold. A target narrower than its borders gives a negative
    // width here, and the helper then drops the middle pieces.
    const int innerW = R.width() - l - r;
    const int innerH = R.height() - t - b;
    const qreal srcInnerW = pw - l - r;
    const qreal srcInnerH = ph - t - b;

    // Corners.
    drawPiece(painter, QRect(R.left(), R.top(), l, t), pixmap, QRectF(0, 0, l, t), ratio);
    // QRect::right() is the last pixel inside, hence the + 1. For a target from 0 to 99 and a
    // border of 6, the piece starts at 94.
    drawPiece(painter, QRect(R.right() - r + 1, R.top(), r, t), pixmap, QRectF(pw - r, 0, r, t),
              ratio);
    drawPiece(painter, QRect(R.left(), R.bottom() - b + 1, l, b), pixmap, QRectF(0, ph - b, l, b),
              ratio);
    drawPiece(painter, QRect(R.right() - r + 1, R.bottom() - b + 1, r, b), pixmap,
              QRectF(pw - r, ph - b, r, b), ratio);
    // Edges.
    drawPiece(painter, QRect(R.left() + l, R.top(), innerW, t), pixmap, QRectF(l, 0, srcInnerW, t),
              ratio);
    drawPiece(painter, QRect(R.left(), R.top() + t, l, innerH), pixmap, QRectF(0, t, l, srcInnerH),
              ratio);
    drawPiece(painter, QRect(R.right() - r + 1, R.top() + t, r, innerH), pixmap,
              QRectF(pw - r, t, r, srcInnerH), ratio);
    drawPiece(painter, QRect(R.left() + l, R.bottom() - b + 1, innerW, b), pixmap,
              QRectF(l, ph - b, srcInnerW, b), ratio);
    // Centre.
    drawPiece(painter, QRect(R.left() + l, R.top() + t, innerW, innerH), pixmap,
              QRectF(l, t, srcInnerW, srcInnerH), ratio);
}

QString MvNinePatch::bordersToText(const QRect& borders) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(borders.top())
        .arg(borders.right())
        .arg(borders.bottom())
        .arg(borders.left());
}

bool MvNinePatch::bordersFromText(QRect* borders, const QString& text) {
    if (!borders || text.isEmpty())
        return false;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    const int top = parts.at(0).trimmed().toInt();
    const int right = parts.at(1).trimmed().toInt();
    const int bottom = parts.at(2).trimmed().toInt();
    const int left = parts.at(3).trimmed().toInt();
    // The text and setCoords order the sides differently: "3,6,5,4" is stored as left 4, top 3,
    // right 6, bottom 5. A part that is not a number reads as 0.
    borders->setCoords(left, top, right, bottom);
    return true;
}
