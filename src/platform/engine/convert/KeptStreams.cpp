/*
 * Carries a source's tags, chapters and soft subtitles over to the output beside the converted
 * picture and sound. keepFor tells the readers what to open; collect then builds the content for
 * the writer from the opened readers. During conversion startSource sets span, offset and routing
 * for the current source, and onPacket sends subtitle packets along that routing. The routing is
 * m_trackOfSubtitle, from the current source's kept subtitle stream to the output track, -1 for
 * none. collect appends without clearing, so it is to run once per object.
 */
#include "convert/KeptStreams.h"

#include "convert/KeptTags.h"
#include "pipeline/VideoPipelineBuilder.h"

#include <QByteArray>

#include <algorithm>

namespace mvengine {

namespace {

// Containers that carry one sound track only (or that players read only the first of).
bool holdsOneSoundTrack(const AVOutputFormat* format) {
    if (!format)
        return true;
    const QByteArray name(format->name);
    // A format's name can be a comma-separated list, so whole entries are compared: "dvd" does not
    // count as "dv".
    for (const char* one : {"flv", "f4v", "dv", "swf", "gif", "apng", "ivf"}) {
        if (name.split(',').contains(one))
            return true;
    }
    return false;
}

} // namespace

SourceReader::Keep KeptStreams::keepFor(const CIInput& input, const ExtraParams& params) {
    SourceReader::Keep keep;
    // The profile narrows what is kept, and the source's own choice narrows it further.
    keep.allAudio = params.keepAllAudio() && input.keepAudio == 0;
    // Subtitles burned into the picture are not kept beside it as well. A DVD's subtitle
    // pictures need the disc's palette, which the stream does not carry.
    const bool disc = QByteArray(ffRecordText(input.path)).startsWith("udvd:");
    if (input.subtitleStream >= 0 || disc || input.keepSubtitle < 0 ||
        params.subtitleKeep() == ExtraParams::SubtitleKeep::None)
        return keep;
    // keepSubtitle is the stream id plus one, as 0 leaves the choice to the profile and a negative
    // value keeps none: 3 selects id 2. It wins over an id named by the profile.
    if (input.keepSubtitle > 0) {
        keep.subtitles = SourceReader::Keep::Subtitles::One;
        keep.subtitleId = input.keepSubtitle - 1;
        return keep;
    }
    switch (params.subtitleKeep()) {
    case ExtraParams::SubtitleKeep::All:
        keep.subtitles = SourceReader::Keep::Subtitles::All;
        break;
    case ExtraParams::SubtitleKeep::One:
        keep.subtitles = SourceReader::Keep::Subtitles::One;
        keep.subtitleId = params.keptSubtitleId();
        break;
    case ExtraParams::SubtitleKeep::None:
        break;
    }
    return keep;
}

int KeptStreams::audioTracksFor(const SourceReader& first, const AVOutputFormat* format,
                                bool outputHasVideo) {
    if (!outputHasVideo || holdsOneSoundTrack(format))
        return 1;
    return std::max(1, first.audioTrackCount());
}

void KeptStreams::collect(const std::vector<std::unique_ptr<SourceReader>>& readers,
                          const std::vector<CIInput>& inputs, const AVOutputFormat* format,
                          int audioTracks, const Log& log) {
    if (readers.empty() || !format)
        return;
    const SourceReader& first = *readers.front();
    if (const AVFormatContext* fmt = first.mainFormat()) {
        // m_content holds plain pointers; m_fileTags and the tag vectors own the dictionaries. A
        // growing vector moves the owners, not the dictionaries.
        m_fileTags = keptTags(fmt->metadata);
        m_content.fileTags = m_fileTags.get();
    }
    for (int track = 0; track < audioTracks; ++track) {
        const AVStream* st = first.audioStream(track);
        m_audioTags.push_back(st ? keptTags(st->metadata) : AvDictionaryPtr());
        m_content.audioTags.push_back(m_audioTags.back().get());
    }

    // Sources follow one another in the output: with parts of 10 and 20 seconds, the second
    // source's chapters start from 10 and a third's from 30.
    double offset = 0.0;
    for (size_t i = 0; i < readers.size() && i < inputs.size(); ++i) {
        const SourceReader& reader = *readers[i];
        const SourceSpan span = sourceSpanOf(inputs[i]);
        const double length =
            span.length > 0.0 ? span.length : std::max(0.0, reader.durationSeconds() - span.start);
        appendChapters(reader.mainFormat(), reader.mainStartTime(), span, length, offset,
                       &m_content.chapters);
        offset += length;
    }

    const std::vector<AVStream*>& subtitles = first.keptSubtitles();
    m_trackOfSubtitle.assign(subtitles.size(), -1);
    for (size_t j = 0; j < subtitles.size(); ++j) {
        // Allocated on its own so that the pointer stored in sub.track stays good while m_tracks
        // grows.
        auto t = std::make_unique<Track>();
        QString why;
        if (!t->track.open(subtitles[j], format, &why)) {
            log(KeptStreams::tr("Subtitle stream %1 of \"%2\" is left out: %3")
                    .arg(subtitles[j]->index)
                    .arg(first.filePath(), why));
            continue;
        }
        t->source = static_cast<int>(j);
        // Only streams that opened get a track number: if stream 0 is refused, stream 1 feeds
        // track 0.
        m_trackOfSubtitle[j] = static_cast<int>(m_tracks.size());
        m_subtitleTags.push_back(keptTags(subtitles[j]->metadata));
        KeptContent::Subtitle sub;
        sub.track = &t->track;
        sub.tags = m_subtitleTags.back().get();
        sub.disposition =
            subtitles[j]->disposition &
            (AV_DISPOSITION_DEFAULT | AV_DISPOSITION_FORCED | AV_DISPOSITION_HEARING_IMPAIRED);
        m_content.subtitles.push_back(sub);
        m_tracks.push_back(std::move(t));
    }
}

void KeptStreams::startSource(size_t index, const SourceReader& reader, const SourceSpan& span,
                              double offset) {
    m_span = span;
    m_offset = offset;
    // collect has already routed the first source's streams to the tracks opened on them.
    if (index == 0)
        return;
    // A further source of a merge feeds each track from its subtitle stream of the same
    // place, when that one can go into it.
    const std::vector<AVStream*>& subtitles = reader.keptSubtitles();
    m_trackOfSubtitle.assign(subtitles.size(), -1);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        // source stays the position in the first source's list. If a later source has no stream
        // there, or the track refuses it, the track gets no packets from that source.
        const size_t j = static_cast<size_t>(m_tracks[i]->source);
        if (j < subtitles.size() && m_tracks[i]->track.setSource(subtitles[j]))
            m_trackOfSubtitle[j] = static_cast<int>(i);
    }
}

// A packet without an output track is dropped and still returns true, so that it does not count as
// an error.
bool KeptStreams::onPacket(int subtitle, const AVPacket* packet, OutputWriter& writer,
                           QString* error) {
    if (subtitle < 0 || subtitle >= static_cast<int>(m_trackOfSubtitle.size()))
        return true;
    const int index = m_trackOfSubtitle[static_cast<size_t>(subtitle)];
    if (index < 0)
        return true;
    const auto write = [&writer, index](AVPacket* out, QString* why) {
        return writer.writeSubtitle(index, out, why);
    };
    return m_tracks[static_cast<size_t>(index)]->track.convert(packet, m_span, m_offset, write,
                                                               error);
}

} // namespace mvengine
