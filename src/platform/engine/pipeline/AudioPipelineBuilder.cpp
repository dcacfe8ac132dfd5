/*
 * Describes the audio graph of one source as a single chain from source to sink, with last holding
 * the index of the newest node. Nothing is created in libavfilter here; FilterGraph::build does
 * that from the returned description.
 */
#include "pipeline/AudioPipelineBuilder.h"

#include "common/NumberText.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <algorithm>

namespace mvengine {

namespace {

std::string num(double value) {
    return numberText(value);
}

} // namespace

FilterGraphDesc buildAudioPipeline(const CIInput& input, const AudioSourceFormat& source,
                                   const AudioTargetFormat& target,
                                   const AudioPipelineOptions& options) {
    FilterGraphDesc g;
    const char* targetFmt = av_get_sample_fmt_name(target.sampleFmt);
    const std::string fmtName = targetFmt ? targetFmt : "fltp";
    const std::string rate = numberText(target.sampleRate);

    int last = -1;
    // source stays -1 on this branch, so the built graph takes no frames and is just pulled. A
    // span length of 0 becomes 0.02 s of silence.
    if (options.generated) {
        last = g.add("anullsrc", {{"channel_layout", target.channelLayout},
                                  {"sample_rate", rate},
                                  {"duration", num(std::max(0.02, options.span.length))}});
    } else {
        const char* srcFmt = av_get_sample_fmt_name(source.sampleFmt);
        g.source = g.add("abuffer", {{"time_base", numberText(source.timeBase.num) + "/" +
                                                       numberText(source.timeBase.den)},
                                     {"sample_rate", numberText(source.sampleRate)},
                                     {"sample_fmt", srcFmt ? srcFmt : "fltp"},
                                     {"channel_layout", source.channelLayout}});
        last = g.source;
        const SourceSpan& span = options.span;
        // atrim drops samples but keeps their timestamps, which is why asetpts follows below.
        if (span.start > 0.0 || span.length > 0.0) {
            std::vector<std::pair<std::string, std::string>> trim;
            if (span.start > 0.0)
                trim.emplace_back("start", num(span.start));
            if (span.length > 0.0)
                trim.emplace_back("duration", num(span.length));
            last = g.chain(last, "atrim", std::move(trim));
        }
        if ((input.editFlags & CIEditFlag_Effect) && input.effect.volume != 256) {
            // A volume of 128 gives the factor 0.5; negative values count as 0, which is silence.
            const double factor = std::max(0, input.effect.volume) / 256.0;
            last = g.chain(last, "volume", {{"volume", num(factor)}});
        }
        if (source.sampleRate != target.sampleRate)
            last = g.chain(last, "aresample", {{"out_sample_rate", rate}});
        // With a start of 12.5 the expression is PTS-12.5/TB, which moves the first kept sample to
        // time 0. TB is the time base at this point of the chain, so the resampling before it does
        // no harm.
        if (span.start > 0.0)
            last = g.chain(last, "asetpts", {{"expr", "PTS-" + num(span.start) + "/TB"}});
    }
    // Added even when the formats already match, so that the sink delivers exactly the target
    // format.
    last = g.chain(last, "aformat",
                   {{"sample_fmts", fmtName},
                    {"sample_rates", rate},
                    {"channel_layouts", target.channelLayout}});
    g.sink = g.chain(last, "abuffersink");
    return g;
}

} // namespace mvengine
