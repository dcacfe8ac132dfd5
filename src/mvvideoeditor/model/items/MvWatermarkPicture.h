#pragma once

#include "FFRecords.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class MvWatermarkHelper;

// The watermark picture the editors hand to the engine: a text rendered into a PNG, or the
// user's own picture, and how large it is placed in the output frame.
namespace MvWatermarkPicture {

// Renders `text` in `font` and `color` into a transparent 32-bit ARGB picture exactly as large
// as the text's bounding rectangle and saves it as PNG at `path` (replacing what is there).
// Answers the picture's size; an empty text gives an empty size and writes nothing.
QSize renderText(const QString& text, const QFont& font, const QColor& color, const QString& path);

// The watermark size for a text picture of `textSize` placed at (left, top) in an output of
// `output` pixels whose display aspect is aspectNum:aspectDen (0 = square pixels): the text
// keeps its displayed shape and never passes the frame's right and bottom edges.
QSize fitText(const QSize& textSize, int aspectNum, int aspectDen, const QSize& output, int left,
              int top);

// The watermark size for a picture file: at most a quarter of the output frame, at most the
// picture's own size, never past the frame's right and bottom edges. A picture that cannot be
// read counts as 0 x 0.
QSize fitPicture(const QString& picturePath, const QSize& output, int left, int top);

// The path the engine gets: on, text mode with a text and a text picture, or picture mode
// with a picture path; otherwise empty (no watermark).
QString usablePath(bool enabled, bool textMode, const QString& text, const QString& textImagePath,
                   const QString& picturePath);

// Points record.file at the UTF-8 form of `path` kept in `pathBytes`, or at nothing for an
// empty path.
void pointRecordAt(AVWaterMark& record, QByteArray& pathBytes, const QString& path);

// The rectangle as fractions of the output size, stored in the helper.
void storeRelativeRect(MvWatermarkHelper& helper, const AVWaterMark& record, const QSize& output);

} // namespace MvWatermarkPicture
