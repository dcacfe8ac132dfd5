#include "preview/PreviewSetup.h"

namespace mvengine {

void copyInput(PreviewSetup& setup, const CIInput& input) {
    setup.input = input;
    setup.watermarkFile =
        input.watermark.file ? QString::fromUtf8(input.watermark.file) : QString();
    setup.input.watermark.file = nullptr; // the caller's memory is not ours to keep
}

} // namespace mvengine
