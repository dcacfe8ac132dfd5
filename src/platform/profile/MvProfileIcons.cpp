/*
 * Paints the profile pictures from a text key, without image files. draw() splits the key, creates
 * a transparent square pixmap, hands an inner rectangle to one of the shape functions and, on
 * large pictures, lays a label band over the result. The shape functions measure in fractions of
 * their rectangle, so the same code serves both sizes and any zoom. Each sets its own pen and
 * brush, as the painter is shared.
 */
#include "MvProfileIcons.h"

#include "LxResourceMgr.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

void drawFilm(QPainter& p, const QRectF& r, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
    p.setBrush(QColor(255, 255, 255, 170));
    const double hole = r.width() / 10.0;
    for (int i = 0; i < 4; ++i) {
        // The holes start at 12, 34, 56 and 78 percent of the width and are 12 percent wide, so
        // the last one ends at 90 percent.
        const double x = r.left() + r.width() * (0.12 + i * 0.22);
        p.drawRect(QRectF(x, r.top() + hole * 0.6, hole * 1.2, hole));
        p.drawRect(QRectF(x, r.bottom() - hole * 1.6, hole * 1.2, hole));
    }
}

void drawDevice(QPainter& p, const QRectF& r, const QColor& color) {
    // The body takes the middle 60 percent of the width, with 20 percent free on either side.
    const QRectF body(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(body, body.width() * 0.18, body.width() * 0.18);
    p.setBrush(QColor(255, 255, 255, 190));
    // The wider margin at the bottom, 28 percent against 10 at the top, makes the light area read
    // as a screen.
    p.drawRect(body.adjusted(body.width() * 0.12, body.height() * 0.1, -body.width() * 0.12,
                             -body.height() * 0.28));
}

void drawAudio(QPainter& p, const QRectF& r, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(r);
    // The lower bound keeps the note visible on tiny pictures.
    QPen pen(Qt::white, qMax(1.0, r.width() / 12.0));
    p.setPen(pen);
    const double stemX = r.left() + r.width() * 0.6;
    p.drawLine(QPointF(stemX, r.top() + r.height() * 0.22),
               QPointF(stemX, r.top() + r.height() * 0.68));
    p.drawLine(QPointF(stemX, r.top() + r.height() * 0.22),
               QPointF(stemX + r.width() * 0.14, r.top() + r.height() * 0.32));
    // The pen goes off again, or the note head would get an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(stemX - r.width() * 0.22, r.top() + r.height() * 0.6, r.width() * 0.24,
                         r.height() * 0.18));
}

// Ignores the key's colour: the two overlapping panes are red and cyan, and the second is
// translucent so that the first shows through.
void draw3D(QPainter& p, const QRectF& r, const QColor&) {
    p.setPen(Qt::NoPen);
    const QRectF left(r.left(), r.top() + r.height() * 0.15, r.width() * 0.65, r.height() * 0.7);
    p.setBrush(QColor(220, 40, 40, 220));
    p.drawRoundedRect(left, r.width() * 0.08, r.width() * 0.08);
    p.setBrush(QColor(0, 200, 220, 200));
    p.drawRoundedRect(left.translated(r.width() * 0.35, 0), r.width() * 0.08, r.width() * 0.08);
}

// A folder: the darker tab is drawn first and the body then covers its lower part.
void drawGroup(QPainter& p, const QRectF& r, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color.darker(120));
    p.drawRoundedRect(
        QRectF(r.left(), r.top() + r.height() * 0.12, r.width() * 0.45, r.height() * 0.25),
        r.width() * 0.06, r.width() * 0.06);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.24, r.width(), r.height() * 0.64),
                      r.width() * 0.08, r.width() * 0.08);
}

} // namespace

QPixmap MvProfileIcons::draw(const QString& key, Size size) {
    // A QPixmap needs a GUI application. In a console program, or before the application object
    // exists, callers get a null pixmap.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QPixmap();
    // Never smaller than the nominal size: a zoom of 1.5 turns 48 into 72, a zoom of 0.5 leaves it
    // at 48.
    const int extent = qMax(int(size), int(size * LxResourceMgr::instance()->getZoomDPI()));
    const QStringList parts = key.split(QLatin1Char(':'));
    // value() yields an empty string for a part that is missing, so a key of just "audio" works,
    // with no label and the default colour.
    const QString shape = parts.value(0);
    const QString label = parts.value(1);
    QColor color(parts.value(2));
    if (!color.isValid())
        color = QColor(90, 120, 160);

    QPixmap pixmap(extent, extent);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(extent * 0.06, extent * 0.06, extent * 0.88, extent * 0.88);
    // An unknown or empty shape ends in the last branch and is drawn as film.
    if (shape == QLatin1String("device"))
        drawDevice(p, area, color);
    else if (shape == QLatin1String("audio"))
        drawAudio(p, area, color);
    else if (shape == QLatin1String("3d"))
        draw3D(p, area, color);
    else if (shape == QLatin1String("group"))
        drawGroup(p, area, color);
    else
        drawFilm(p, area, color);

    if (size == Large && !label.isEmpty()) {
        QFont font;
        font.setBold(true);
        // At 48 pixels a label of up to three characters gets 12 pixel type and a longer one 9,
        // with 6 as the floor.
        font.setPixelSize(qMax(6, extent / (label.size() > 3 ? 5 : 4)));
        p.setFont(font);
        const QRectF band(0, extent * 0.62, extent, extent * 0.34);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawRoundedRect(band.adjusted(extent * 0.04, 0, -extent * 0.04, 0), 3, 3);
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, label);
    }
    return pixmap;
}
