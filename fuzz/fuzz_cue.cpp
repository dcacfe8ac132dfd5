// Coverage-guided fuzzing of the CUE sheet parser (libcue under our text handling): any
// bytes must give tracks or a reason, without a fault.
#include "cue/CueSheetParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    mvengine::CueSheetParser::parse(text);
    return 0;
}
