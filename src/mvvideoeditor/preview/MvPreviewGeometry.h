#pragma once

#include "MvVideoEditorExport.h"

#include <QRect>
#include <QSize>

struct CIInput;

// The arithmetic the preview player applies to a task item's input record before it hands the
// record to a preview session; all times in whole seconds.
namespace MvPreviewGeometry {

// The play-position bars of a record: range 0 … (int)duration, usable range from (int)trim
// start over (int)trim length (the whole duration when that is below 1 second).
struct PlayRange {
    int maximum = 100;
    int usableFrom = 0;
    int usableTo = 100;
    int start = 0;
};
MVVIDEOEDITOR_EXPORT PlayRange playRange(const CIInput& input);

// The frame the session decodes into: width down to a multiple of 8, height to a multiple of 4.
MVVIDEOEDITOR_EXPORT QSize frameSize(int videoWidth, int videoHeight);

// A watermark rectangle in output-frame pixels scaled to the rendered picture, each value
// truncated.
MVVIDEOEDITOR_EXPORT QRect scaleToRender(const QRect& rect, const QSize& outputFrame,
                                         const QSize& renderSize);

// How a 3D type packs its two pictures: 1 side by side, 2 side by side at half width, 3 top
// and bottom, 4 top and bottom at half height; any other type is a plain picture.
struct Packing3D {
    bool is3D = false;
    bool topBottom = false;
    bool half = false;
};
MVVIDEOEDITOR_EXPORT Packing3D packing3D(int type);

// The volume a session plays at: the slider's percentage of the record's volume (256 = 100 %),
// or 0 with the sound off.
MVVIDEOEDITOR_EXPORT int previewVolume(int sliderPercent, int recordVolume, bool soundOn);

} // namespace MvPreviewGeometry
