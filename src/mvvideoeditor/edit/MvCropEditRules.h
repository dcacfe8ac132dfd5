#pragma once

#include "FFRecords.h"

#include <QRect>
#include <QSize>

// How the editors treat a crop value typed into one of the four spin boxes: either nothing
// happens, the spin box is pulled to a value that keeps the rectangle inside the picture (its
// handler then runs again with it), or the value is handed to the viewer, which may still
// adjust or refuse it. The rectangle never leaves the source picture and never gets smaller
// than the editor's smallest crop size.
struct MvCropStep {
    enum Kind { Ignore, SetSpin, AskViewer };
    Kind kind = Ignore;
    int value = 0;
};

namespace MvCropEditRules {

MvCropStep leftEdited(int value, const CICrop& crop, const QSize& source);
MvCropStep topEdited(int value, const CICrop& crop, const QSize& source);
MvCropStep widthEdited(int value, const CICrop& crop, const QSize& source, const QSize& smallest);
MvCropStep heightEdited(int value, const CICrop& crop, const QSize& source, const QSize& smallest);

// The crop record as a rectangle: corners (left, top) and (left + width - 1, top + height - 1).
QRect cropRect(const CICrop& crop);
// The record from a rectangle the user dragged.
void setCropFromRect(CICrop& crop, const QRect& rect);

// Pulls a crop record inside a source of that size, at least `smallest` large (never larger
// than the source). Used on records that come from elsewhere before they reach a viewer.
CICrop clampedCrop(const CICrop& crop, const QSize& source, const QSize& smallest);

// A watermark spin value is accepted only while the rectangle stays inside the output frame.
bool watermarkLeftFits(int value, const AVWaterMark& mark, const QSize& output);
bool watermarkTopFits(int value, const AVWaterMark& mark, const QSize& output);
bool watermarkWidthFits(int value, const AVWaterMark& mark, const QSize& output);
bool watermarkHeightFits(int value, const AVWaterMark& mark, const QSize& output);

QRect watermarkRect(const AVWaterMark& mark);

} // namespace MvCropEditRules
