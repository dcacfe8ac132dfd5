#pragma once

#include "common/AvPtr.h"
#include "pipeline/FilterGraph.h"
#include "pipeline/PipelineFormats.h"
#include "pipeline/WatermarkPicture.h"
#include "preview/PreviewSetup.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <deque>

namespace mvengine {

// One picture of the preview: the pipeline's output and the decoded source frame it was
// made from, at a time of the source file's own timeline.
struct RenderedPicture {
    AvFramePtr render;
    AvFramePtr source;
    double seconds = 0.0;
    double duration = 0.04;
};

// The picture side of a preview session: runs decoded frames through the same pipeline as
// the conversion (crop, zoom mode, effects, watermark, 3D) into the render view, and turns
// pictures into QImages. Driven by one thread.
class PreviewVideo {
    Q_DECLARE_TR_FUNCTIONS(PreviewVideo)

public:
    PreviewVideo();
    ~PreviewVideo();

    // Builds the pipeline for frames of format. False with the reason when the pipeline or
    // the watermark cannot be made.
    bool configure(const PreviewSetup& setup, const VideoSourceFormat& format,
                   const SubtitleBurnIn& subtitles, QString* error);
    // A fresh pipeline with the current setup (after a seek or a changed setting).
    bool rebuild(QString* error);
    void setSetup(const PreviewSetup& setup) { m_setup = setup; }

    // Pushes a decoded frame (kept for the original picture); null ends the input.
    // A frame of another size or format rebuilds the pipeline first.
    bool push(AVFrame* frame, QString* error);
    // Takes the next rendered picture: 1 with one, 0 when more input is needed, AVERROR_EOF
    // at the end, another negative value on failure.
    int pull(RenderedPicture* picture, QString* error);

    // The pictures as shown: the render frame as RGB32, the source frame upright at the
    // original view size.
    QImage renderImage(const RenderedPicture& picture);
    QImage originalImage(const RenderedPicture& picture);

    double frameDuration() const;

    // The source frame through the pipeline once more, into a frame of size (a snapshot
    // larger than the view); the watermark rectangle, given in view pixels, is scaled
    // along. Null when it cannot be made.
    QImage renderStill(const AVFrame* source, const QSize& size);

private:
    AvFramePtr sourceFor(double seconds);

    QImage toImage(const AVFrame* frame, int width, int height, int flags, SwsContext** context);

    PreviewSetup m_setup;
    VideoSourceFormat m_format;
    SubtitleBurnIn m_subtitles;
    SwsContext* m_renderScaler = nullptr;
    SwsContext* m_originalScaler = nullptr;
    FilterGraph m_graph;
    WatermarkPicture m_watermark;
    bool m_hasWatermark = false;
    int64_t m_lastEnd = AV_NOPTS_VALUE;
    std::deque<AvFramePtr> m_recent; // decoded frames not yet matched to a picture
    AvFramePtr m_pulled;
};

} // namespace mvengine
