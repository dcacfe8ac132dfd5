#pragma once

#include "FFRecords.h"
#include "common/AvPtr.h"
#include "convert/ExtraParams.h"
#include "convert/OutputWriter.h"
#include "convert/SourceReader.h"
#include "convert/SubtitleTrack.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace mvengine {

// What a conversion keeps of its sources besides the picture and the sound it filters: the
// first source's tags (file and streams), the chapters of every source in the part
// converted, and the subtitle streams as soft subtitles in the container's format.
class KeptStreams {
    Q_DECLARE_TR_FUNCTIONS(KeptStreams)

public:
    using Log = std::function<void(const QString&)>;

    // What the readers of a task's sources are to open besides the chosen streams.
    static SourceReader::Keep keepFor(const CIInput& input, const ExtraParams& params);
    // Sound tracks the output writes: every track the first source's reader keeps where the
    // container takes several and the output has a picture; otherwise the chosen one.
    static int audioTracksFor(const SourceReader& first, const AVOutputFormat* format,
                              bool outputHasVideo);

    // Collects the content from the opened readers (one per input of the task).
    void collect(const std::vector<std::unique_ptr<SourceReader>>& readers,
                 const std::vector<CIInput>& inputs, const AVOutputFormat* format, int audioTracks,
                 const Log& log);
    // For the writer's open(); valid while this object lives.
    const KeptContent& content() const { return m_content; }

    // Source index starts at offset seconds of the output.
    void startSource(size_t index, const SourceReader& reader, const SourceSpan& span,
                     double offset);
    // A packet of the current source's kept subtitle stream subtitle.
    bool onPacket(int subtitle, const AVPacket* packet, OutputWriter& writer, QString* error);

private:
    struct Track {
        SubtitleTrack track;
        int source = -1; // the current source's kept subtitle feeding it, -1 = none
    };

    KeptContent m_content;
    AvDictionaryPtr m_fileTags;
    AvDictionaryPtr m_videoTags;
    std::vector<AvDictionaryPtr> m_audioTags;
    std::vector<AvDictionaryPtr> m_subtitleTags;
    std::vector<std::unique_ptr<Track>> m_tracks;
    std::vector<int> m_trackOfSubtitle; // current source's kept subtitle → output track
    SourceSpan m_span;
    double m_offset = 0.0;
};

} // namespace mvengine
