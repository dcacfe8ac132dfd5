#pragma once

#include "common/AvPtr.h"
#include "pipeline/PipelineFormats.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QCoreApplication>
#include <QString>

#include <functional>

namespace mvengine {

// One subtitle stream of the output, kept as soft subtitles: the source's packets copied
// when the container takes its format, text subtitles otherwise converted to the format
// the container uses for them (timed text in MP4, WebVTT in WebM, ASS in Matroska).
// Subtitles held as pictures that the container cannot carry are left out.
class SubtitleTrack {
    Q_DECLARE_TR_FUNCTIONS(SubtitleTrack)

public:
    using Write = std::function<bool(AVPacket* packet, QString* error)>;

    SubtitleTrack() = default;
    SubtitleTrack(const SubtitleTrack&) = delete;
    SubtitleTrack& operator=(const SubtitleTrack&) = delete;

    // Decides how stream goes into a file of format. False with the reason when the
    // container cannot hold it in any form.
    bool open(const AVStream* stream, const AVOutputFormat* format, QString* why);

    // The output stream's parameters and time base, for the muxer.
    const AVCodecParameters* parameters() const { return m_parameters.get(); }
    AVRational timeBase() const { return m_timeBase; }
    bool copies() const { return !m_encoder; }

    // The stream a further source of a merge contributes; false when its subtitles cannot
    // go into this track (then its packets are skipped).
    bool setSource(const AVStream* stream);

    // Hands one source packet over: its times on the file's own timeline in the source
    // stream's time base. span: the part converted; offset: output seconds at which the
    // part starts. write gets each output packet, times in timeBase().
    bool convert(const AVPacket* packet, const SourceSpan& span, double offset, const Write& write,
                 QString* error);

private:
    struct ParametersDeleter {
        void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); }
    };
    bool openDecoder(const AVStream* stream);

    std::unique_ptr<AVCodecParameters, ParametersDeleter> m_parameters;
    AVRational m_timeBase{1, 1000};
    AVRational m_sourceTimeBase{1, 1000};
    AVCodecID m_sourceCodec = AV_CODEC_ID_NONE;
    AvCodecContextPtr m_decoder;
    AvCodecContextPtr m_encoder;
    bool m_usable = true;
};

} // namespace mvengine
