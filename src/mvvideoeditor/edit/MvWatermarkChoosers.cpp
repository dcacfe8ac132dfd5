/*
 * Runs the modal pickers for a watermark's font, text colour and picture, converting between the
 * dialogs' values and the caller's. Each picker seeds a Qt dialog from the caller's value, blocks
 * in exec() and hands back a choice only when the user accepts; the custom colour table is the
 * exception, as it is read back on cancel too. The font picker relies on the weight and DPI
 * helpers, which replace unusable values with -1 or 96.
 */
#include "MvWatermarkChoosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace {

// The five weights the font dialog and the watermark font exchange.
constexpr int kWeights[] = {QFont::Light, QFont::Normal, QFont::DemiBold, QFont::Bold,
                            QFont::Black};

// Matches exactly, without rounding to the nearest entry: QFont::Medium is not in the table, so
// both weight mappings answer -1 for it.
bool isExchangedWeight(int weight) {
    for (int known : kWeights) {
        if (known == weight)
            return true;
    }
    return false;
}

// Tries the parent's screen, then the primary screen, then 96. The result is above zero, which
// chooseFont() needs because it divides by it.
double verticalDpi(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

QWidget* ownerWindow(QWidget* parent) {
    return parent ? parent->window() : nullptr;
}

} // namespace

MvCustomColors::MvCustomColors() {
    for (QColor& color : colors)
        color = QColor(0, 0, 0);
}

int MvWatermarkChoosers::dialogWeight(int fontWeight) {
    return isExchangedWeight(fontWeight) ? fontWeight : -1;
}

int MvWatermarkChoosers::fontWeight(int dialogWeight) {
    return isExchangedWeight(dialogWeight) ? dialogWeight : -1;
}

bool MvWatermarkChoosers::chooseFont(QWidget* parent, QFont& font) {
    const double dpi = verticalDpi(parent);
    QFont initial = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const int weight = dialogWeight(font.weight());
    if (weight > 0)
        initial.setWeight(QFont::Weight(weight));
    // Any style but normal counts, so an oblique font opens as italic.
    initial.setItalic(font.style() != QFont::StyleNormal);
    initial.setFamily(font.family());
    // pointSizeF() is -1 for a font sized in pixels, so 12 points stand in. At 96 DPI, 12 points
    // open as 12 * 96 / 72 = 16 pixels.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    initial.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));

    QFontDialog dialog(initial, ownerWindow(parent));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    const int chosenWeight = fontWeight(chosen.weight());
    if (chosenWeight > 0)
        font.setWeight(QFont::Weight(chosenWeight));
    font.setItalic(chosen.italic());
    font.setFamily(chosen.family());
    // Whole points, as the dialog's size in tenths of a point divided by ten.
    int wholePoints = 0;
    // Points are cut, pixels are rounded: 10.5 points give 105 / 10 = 10, while 17 pixels at 96
    // DPI are 12.75 points and give 13.
    if (chosen.pointSizeF() > 0)
        wholePoints = int(std::lround(chosen.pointSizeF() * 10.0)) / 10;
    else if (chosen.pixelSize() > 0)
        wholePoints = int(std::lround(chosen.pixelSize() * 72.0 / dpi));
    if (wholePoints > 0)
        font.setPointSize(wholePoints);
    return true;
}

bool MvWatermarkChoosers::chooseColor(QWidget* parent, QColor& color, MvCustomColors& custom) {
    // Qt keeps one custom colour table for all colour dialogs: put this caller's in first and
    // take it back afterwards, so each editor class keeps its own.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, custom.colors[i]);
    QColorDialog dialog(color, ownerWindow(parent));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const int result = dialog.exec();
    // Read back before the result is checked, so custom colours defined in a cancelled dialog are
    // kept.
    for (int i = 0; i < 16; ++i)
        custom.colors[i] = QColorDialog::customColor(i);
    if (result != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    // rgb() leaves out alpha, so picking the same red, green and blue counts as no change even
    // when `color` is translucent.
    if (!chosen.isValid() || chosen.rgb() == color.rgb())
        return false;
    color = QColor(chosen.red(), chosen.green(), chosen.blue(), 255);
    return true;
}

QString MvWatermarkChoosers::pictureFilter() {
    // Qt's dialog reads the patterns of one filter separated by spaces.
    const QStringList filters = {
        tr("All Supported Images") +
            QStringLiteral(" (*.jpg *.jpeg *.jp2 *.j2k *.png *.bmp *.gif *.tif *.tga)"),
        tr("JPEG Images") + QStringLiteral(" (*.jpg *.jpeg *.jp2 *.j2k)"),
        tr("PNG Images") + QStringLiteral(" (*.png)"),
        tr("BMP Images") + QStringLiteral(" (*.bmp)"),
        tr("GIF Images") + QStringLiteral(" (*.gif)"),
        tr("TIF Images") + QStringLiteral(" (*.tif)"),
        tr("TGA Images") + QStringLiteral(" (*.tga)"),
    };
    return filters.join(QStringLiteral(";;"));
}

QString MvWatermarkChoosers::choosePicture(QWidget* parent, const QString& current) {
    QFileDialog dialog(ownerWindow(parent), tr("Select Picture"), current, pictureFilter());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!current.isEmpty())
        dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
