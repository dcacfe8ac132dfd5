#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QString>

class QWidget;

// One table of the colour dialog's sixteen custom colours, kept for the whole process; black
// at first. Each editor class keeps its own.
struct MvCustomColors {
    QColor colors[16];
    MvCustomColors();
};

// The dialogs with which the user picks the watermark's font, text colour and picture. Each
// runs a real modal dialog owned by `parent`'s window.
class MvWatermarkChoosers {
    Q_DECLARE_TR_FUNCTIONS(MvWatermarkChoosers)

public:
    // The font dialog, opened on `font` as the screen shows it (its point size turned into
    // pixels at the screen's logical vertical DPI). On OK `font` takes the chosen family,
    // style, weight (the five common weights only; others keep what it had) and whole point
    // size, and the answer is true.
    static bool chooseFont(QWidget* parent, QFont& font);

    // The colour dialog, opened on `color` with `custom` as its custom colours (read back
    // afterwards). True when the user chose a colour other than `color`; `color` then takes
    // its red, green and blue with full opacity.
    static bool chooseColor(QWidget* parent, QColor& color, MvCustomColors& custom);

    // The open-file dialog for a watermark picture, starting at `current`. Empty when
    // cancelled.
    static QString choosePicture(QWidget* parent, const QString& current);

    // The dialog's filter list, translated, joined by ";;".
    static QString pictureFilter();

    // Font weights as the font dialog reports them, mapped to the watermark font's and back
    // (-1: not one of the five weights, keep what there is).
    static int dialogWeight(int fontWeight);
    static int fontWeight(int dialogWeight);
};
