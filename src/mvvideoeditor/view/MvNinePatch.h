#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QPixmap;

// Nine-patch drawing of the task list's row backgrounds, and the text form of their borders.
//
// Borders are kept in a QRect used as four numbers: left(), top(), right(), bottom() are the
// left, top, right and bottom border widths (set with QRect::setCoords). Their text form is the
// CSS border-image order "top,right,bottom,left".
class MvNinePatch {
public:
    // Draws the pixmap into `target` in nine pieces: the corners keep the border sizes, the
    // edges stretch along one axis and the centre along both. Borders are in the pixmap's
    // logical pixels and in target pixels alike. Nothing is drawn for a null pixmap.
    static void paint(QPainter* painter, const QRect& target, const QPixmap& pixmap,
                      const QRect& borders);

    // "top,right,bottom,left".
    static QString bordersToText(const QRect& borders);
    // Parses "top,right,bottom,left"; an empty value or one with another number of parts
    // leaves `borders` unchanged and returns false.
    static bool bordersFromText(QRect* borders, const QString& text);
};
