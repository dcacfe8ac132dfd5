#pragma once

#include "FFRecords.h"
#include "pipeline/FilterGraphDesc.h"
#include "pipeline/PipelineFormats.h"

namespace mvengine {

struct AudioPipelineOptions {
    SourceSpan span;
    // No source samples: span.length seconds of silence are generated instead.
    bool generated = false;
};

// Builds the audio filter graph of one source: trim, volume (256 = 100 %), resampling to the
// output's rate, sample format and channel layout. Steps that would not change the sound are
// left out. Shared by the conversion and preview sessions.
FilterGraphDesc buildAudioPipeline(const CIInput& input, const AudioSourceFormat& source,
                                   const AudioTargetFormat& target,
                                   const AudioPipelineOptions& options);

} // namespace mvengine
