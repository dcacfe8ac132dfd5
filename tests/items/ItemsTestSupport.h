#pragma once

// Shared set-up of the task-item tests: a small profile catalogue written at test time, a
// task model with every item column shown, and helpers to load real fixtures into items.

#include "MvEditorTestSupport.h"

namespace itemstest {

// Identifiers of the profiles in the test catalogue.
enum ProfileId {
    Mp4 = 1,     // .mp4 libx264/aac stereo, size and rate as the source, padded extra params
    Psp = 2,     // .mp4 in the "psp" format, 320x240 29.97 fps, 4:3
    Dv = 3,      // .dv, 720x576 25 fps
    Mp3 = 4,     // sound only, .mp3 stereo
    Ac3_51 = 5,  // .mp4 with 6-channel AC-3
    Mono = 6,    // .mp4 with 1-channel AAC
    Sbs3D = 7,   // .mp4 whose default 3D output is side by side half width
    IPod = 8,    // "iPod": .mp4 mpeg4/aac 640x480
    Wide640 = 9, // .mp4 640x360 at 15 fps
    Mkv = 10     // .mkv libx264/aac, as the source
};

// A catalogue with the profiles above, in a temporary folder.
class TestCatalogue : public mvtest::ProfileCatalogue {
public:
    TestCatalogue();
};

// Every column the items answer, in a fixed order.
inline const char* const* shownColumns() {
    return mvtest::itemColumns(true);
}

using mvtest::loadVideoItem;

} // namespace itemstest
