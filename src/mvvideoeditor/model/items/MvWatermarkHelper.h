#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

// Watermark editor state kept beside an input record. The record's watermark.file points at
// pathBytes, so it is valid only while this helper lives and pathBytes is unchanged.
//
// A text watermark is rendered into a temporary picture (textImagePath) that belongs to the
// helper's owner; copies of a helper name the same file until copyTextImageFrom() gives the
// copy a file of its own.
class MvWatermarkHelper {
public:
    MvWatermarkHelper();

    bool enabled = false;
    bool textMode = true;  // true: text watermark; false: picture watermark
    QString text;          // watermark text
    QFont font;            // text font
    QColor color;          // text colour
    QString textImagePath; // picture rendered from the text (a temporary PNG)
    QString picturePath;   // the user's picture
    QByteArray pathBytes;  // UTF-8 of the path in use
    double xRatio = 0.0;   // rectangle divided by the output width or height
    double yRatio = 0.0;
    double widthRatio = 1.0;
    double heightRatio = 1.0;

    // Makes textImagePath name a new, empty file in the framework's temporary folder when it
    // is empty. False when no such file could be made (textImagePath stays empty).
    bool ensureTextImagePath();
    // Deletes the file textImagePath names, if any; the path itself is kept.
    void removeTextImage();
    // Gives this helper its own copy of other's text picture (when other has one on disk).
    // Nothing happens when both already name the same file.
    bool copyTextImageFrom(const MvWatermarkHelper& other);
};
