#pragma once

#include "FFRecords.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

class QComboBox;

// Small pieces both editors share: time texts, the output frame the watermark lives in, the
// preview volume and the combo boxes of the crop and 3D settings.
// The screen flags of a 3D output type: is 3D, top and bottom, half size.
struct MvScreen3D {
    bool is3D = false;
    bool topBottom = false;
    bool half = false;
};

class MvEditFormat {
    Q_DECLARE_TR_FUNCTIONS(MvEditFormat)

public:
    // Whole seconds as "hh:mm:ss".
    static QString timeText(int seconds);

    // Whether the output keeps the source's picture size (no size of its own, or sound only).
    static bool keepsSourceSize(const COOutput* output);
    // The watermark's coordinate space: the output size, or the source size when the output
    // keeps it.
    static QSize watermarkSpace(const CIInput& input, const COOutput* output);
    // The frame the preview composes its output in: the source width down to a multiple of 8 by
    // the source height down to a multiple of 4.
    static QSize previewFrameSize(const CIInput& input);

    // Editor percent (0 … 200) from the record's volume (256 = 100 %), rounded down, and back,
    // rounded up.
    static int volumePercent(int volume);
    static int volumeFromPercent(int percent);
    // The volume the preview plays at: the preview slider's share of the output volume, or 0
    // while the preview sound is off.
    static int previewVolume(int recordVolume, int previewPercent, bool soundOn);

    // The combo box items, in the order the user sees them, with their values as item data.
    static void fillZoomModes(QComboBox* combo);
    static void fillAspectRatioModes(QComboBox* combo);
    static void fillAnaglyphTypes(QComboBox* combo);
    // Selects the item whose data is `value`; nothing when there is none.
    static void selectByData(QComboBox* combo, int value);

    static MvScreen3D screen3D(int type);
};
