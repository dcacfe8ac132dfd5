#pragma once

#include "common/AvPtr.h"
#include "pipeline/PipelineFormats.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <string>
#include <vector>

namespace mvengine {

// The tags of a source file or stream as the output keeps them: the common ones under the
// generic names every muxer maps to its own convention (title, artist, album, track, date,
// comment, …), whatever convention the source used; the source's technical entries (its
// encoder, brands, stream statistics and lengths), which would be wrong for the new file,
// left out.
AvDictionaryPtr keptTags(const AVDictionary* source);

// Adds the tags of source that target has not got yet.
void mergeTags(const AVDictionary* source, AvDictionaryPtr* target);

// A chapter of the output, in seconds of the output's timeline.
struct ChapterMark {
    double start = 0.0;
    double end = 0.0;
    std::string title;
};

// Appends the chapters of a source that fall into the part converted (span, on the file's
// own timeline whose 0 is fileStart in AV_TIME_BASE units), cut to it and moved to start
// at offset seconds of the output. length: the part's length when span.length is 0.
void appendChapters(const AVFormatContext* source, int64_t fileStart, const SourceSpan& span,
                    double length, double offset, std::vector<ChapterMark>* chapters);

// Gives the muxer the chapters (before its header is written). False when out of memory.
bool setChapters(AVFormatContext* muxer, const std::vector<ChapterMark>& chapters);

} // namespace mvengine
