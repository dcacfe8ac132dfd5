#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mvengine {

// Chooses the processor instructions an encoder may use where the encoder's own choice makes
// its output depend on memory it never wrote.
//
// x264's AVX-512 routines read past what they initialised: the same frames give different
// streams from one encoder to the next in one process (the bytes depend on what the heap held
// before), while with AVX2 and below every encoder gives the same stream, the one a fresh
// process gets. On processors with AVX-512, x264 is therefore limited to AVX2, unless the
// profile's x264 parameters name an instruction set themselves.
class EncoderInstructionSet {
public:
    // Applies the limit to an allocated, not yet opened encoder context; the engine's log
    // says so at verbose level.
    static void limit(AVCodecContext* enc);

    // Whether x264 is limited on this processor.
    static bool limitsX264();
};

} // namespace mvengine
