#pragma once

#include "FFRecords.h"
#include "convert/ExtraParams.h"
#include "pipeline/PipelineFormats.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <vector>

namespace mvengine {

// What one source of a task offers, as the plan needs it.
struct SourceSummary {
    bool hasVideo = false;
    VideoSourceFormat video;
    bool hasAudio = false;
    AudioSourceFormat audio;
    int channels = 0;
    int video3DType = 0; // the 3D output type in force for the source, 0 = none
};

// The streams of an output and their formats, decided once per task so that every source of
// a merge is normalised to the same frame, rate and sample format.
struct OutputPlan {
    bool hasVideo = false;
    const AVCodec* videoCodec = nullptr;
    const AVCodec* videoFallback = nullptr; // software encoder when videoCodec is hardware
    VideoTargetFormat video;                // the 2D frame each source is fitted into
    int encodedWidth = 0;                   // the encoded frame (3D packing applied)
    int encodedHeight = 0;
    int64_t videoBitRate = 0; // 0 = the encoder's quality default
    // Kept from the source, as the picture's chroma samples stay where they were.
    AVChromaLocation chromaLocation = AVCHROMA_LOC_UNSPECIFIED;

    bool hasAudio = false;
    const AVCodec* audioCodec = nullptr;
    AudioTargetFormat audio;
    int channels = 0;
    int64_t audioBitRate = 0;
    int audioTracks = 1; // sound tracks written, each encoded alike

    Q_DECLARE_TR_FUNCTIONS(OutputPlan)
};

// Frames per second of COOutput::frameRate (× 1000); 0/1 for -1 or other values below 1.
// The NTSC rates (23976, 29970, 59940) become their exact n × 1000 / 1001 values.
AVRational frameRateFromOutput(int frameRateX1000);

// An encoder by name: an encoder of that name, or the default encoder of the codec of that
// name ("h264" gives libx264). Null when neither exists.
const AVCodec* findEncoder(const QString& name, AVMediaType type);

// Decides the output streams from the output record and the task's sources. False with the
// reason when the output cannot be made (unknown encoder, no stream to write).
bool planOutput(const COOutput& output, const std::vector<SourceSummary>& sources,
                const ExtraParams& params, const std::function<void(const QString&)>& log,
                OutputPlan* plan, QString* error);

} // namespace mvengine
