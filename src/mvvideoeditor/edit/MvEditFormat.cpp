/*
 * Converts edit settings between their record form and what the editors show: times, percentages,
 * frame sizes and combo box rows. The functions keep no state. The numbers stored as item data in
 * the fill functions are what selectByData() searches for, so rows may be reordered or translated
 * without changing a value.
 */
#include "MvEditFormat.h"

#include <QComboBox>

#include <algorithm>

QString MvEditFormat::timeText(int seconds) {
    // Negative times show as 00:00:00; 3725 gives 01:02:05. Two digits are a minimum, so 100 hours
    // print as 100:00:00.
    seconds = std::max(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool MvEditFormat::keepsSourceSize(const COOutput* output) {
    return !output || output->audioOnly == 1 || output->width <= 0 || output->height <= 0;
}

QSize MvEditFormat::watermarkSpace(const CIInput& input, const COOutput* output) {
    if (keepsSourceSize(output))
        return QSize(input.mediaInfo.width, input.mediaInfo.height);
    return QSize(output->width, output->height);
}

QSize MvEditFormat::previewFrameSize(const CIInput& input) {
    // Integer division drops the remainder before multiplying back: 1918 x 1078 becomes 1912 x
    // 1076.
    return QSize(input.mediaInfo.width / 8 * 8, input.mediaInfo.height / 4 * 4);
}

int MvEditFormat::volumePercent(int volume) {
    return volume * 100 / 256;
}

int MvEditFormat::volumeFromPercent(int percent) {
    // Rounding up here undoes the rounding down in volumePercent(): 33 % gives 85, which reads
    // back as 33, while 84 would read back as 32.
    return (percent * 256 + 99) / 100;
}

int MvEditFormat::previewVolume(int recordVolume, int previewPercent, bool soundOn) {
    // A slider at 50 with a record volume of 256 gives 128.
    return soundOn ? previewPercent * recordVolume / 100 : 0;
}

void MvEditFormat::fillZoomModes(QComboBox* combo) {
    combo->clear();
    combo->addItem(tr("Letterbox"), 1);
    combo->addItem(tr("Medium"), 5);
    combo->addItem(tr("Pan & Scan"), 4);
    combo->addItem(tr("Full"), 0);
}

void MvEditFormat::fillAspectRatioModes(QComboBox* combo) {
    combo->clear();
    combo->addItem(tr("Original"), 0);
    combo->addItem(tr("Crop area"), 1);
    combo->addItem(QStringLiteral("16:9"), 2);
    combo->addItem(QStringLiteral("4:3"), 3);
}

void MvEditFormat::fillAnaglyphTypes(QComboBox* combo) {
    combo->clear();
    combo->addItem(tr("Red/cyan anaglyph, monochrome"), 10);
    combo->addItem(tr("Red/cyan anaglyph, half color"), 11);
    combo->addItem(tr("Red/cyan anaglyph, full color"), 12);
    combo->addItem(tr("Red/cyan anaglyph, high quality Dubois"), 13);
    combo->addItem(tr("Green/magenta anaglyph, monochrome"), 14);
    combo->addItem(tr("Green/magenta anaglyph, half color"), 15);
    combo->addItem(tr("Green/magenta anaglyph, full color"), 16);
    combo->addItem(tr("Amber/blue anaglyph, monochrome"), 17);
    combo->addItem(tr("Amber/blue anaglyph, half color"), 18);
    combo->addItem(tr("Amber/blue anaglyph, full color"), 19);
}

void MvEditFormat::selectByData(QComboBox* combo, int value) {
    const int row = combo->findData(value);
    if (row >= 0)
        combo->setCurrentIndex(row);
}

MvScreen3D MvEditFormat::screen3D(int type) {
    // A type outside 1 to 4 leaves the three flags false, which means no 3D output.
    MvScreen3D flags;
    switch (type) {
    case 1:
        flags = {true, false, false};
        break;
    case 2:
        flags = {true, false, true};
        break;
    case 3:
        flags = {true, true, false};
        break;
    case 4:
        flags = {true, true, true};
        break;
    default:
        break;
    }
    return flags;
}
