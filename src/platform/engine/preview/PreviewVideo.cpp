/*
 * Runs decoded frames through a filter graph and turns the results into QImages, pairing every
 * rendered picture with a source frame by time. configure() stores the setup and builds the graph;
 * after that push() feeds frames in and pull() takes pictures out until it asks for more input.
 * The two sides meet in m_recent, where push() keeps references to decoded frames and pull() looks
 * up the one that fits. A rebuild empties that queue and forgets the last end time, so both belong
 * to the current graph only.
 */
#include "preview/PreviewVideo.h"

#include "common/AvError.h"
#include "common/AvLog.h"
#include "pipeline/VideoPipelineBuilder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QTransform>

#include <algorithm>

namespace mvengine {

namespace {

// Upper bound on the decoded frames held for matching, so memory stays limited when the graph
// takes in many frames before it gives a picture.
constexpr size_t kRecentFrames = 16;
// The render picture is the pipeline's output turned into RGB at its own size, carefully;
// the original picture is a big decoded frame made small, quickly.
constexpr int kRenderFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;
constexpr int kOriginalFlags = SWS_AREA;

// Even and at least 2: the pipeline ends in a chroma-subsampled format.
int evenSize(int value) {
    // Clearing the lowest bit rounds down to even: 721 becomes 720. A 1 becomes 0, which the lower
    // bound raises to 2.
    return std::max(2, value & ~1);
}

} // namespace

PreviewVideo::PreviewVideo()
    : m_pulled(makeFrame()) {}

PreviewVideo::~PreviewVideo() {
    // Both scalers are raw pointers owned by this object. sws_freeContext accepts null, so one
    // that was never created needs no check.
    sws_freeContext(m_renderScaler);
    sws_freeContext(m_originalScaler);
}

bool PreviewVideo::configure(const PreviewSetup& setup, const VideoSourceFormat& format,
                             const SubtitleBurnIn& subtitles, QString* error) {
    m_setup = setup;
    m_format = format;
    m_subtitles = subtitles;
    return rebuild(error);
}

double PreviewVideo::frameDuration() const {
    const AVRational rate = m_format.frameRate;
    // The inverted rate is the length of a frame: 25/1 gives 1/25 = 0.04 s. The same 0.04 stands
    // in when the rate is unknown, so callers never divide by zero.
    return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04;
}

// The watermark is loaded first because its resulting size goes into the pipeline description. The
// graph is built next, then given the watermark picture, and only then is the per-graph state
// reset.
bool PreviewVideo::rebuild(QString* error) {
    const CIInput& input = m_setup.input;
    m_hasWatermark = false;
    if ((input.editFlags & CIEditFlag_WaterMark) && !m_setup.watermarkFile.isEmpty() &&
        input.watermark.width > 0 && input.watermark.height > 0) {
        if (!m_watermark.load(m_setup.watermarkFile, input.watermark.width, input.watermark.height,
                              input.watermark.transparency, error))
            return false;
        m_hasWatermark = true;
    }

    VideoTargetFormat target;
    int width = m_setup.renderView.width();
    int height = m_setup.renderView.height();
    // Without a usable view size the picture keeps the size at which the source is displayed.
    if (width <= 0 || height <= 0)
        displayedSize(m_format, &width, &height);
    target.width = evenSize(width);
    target.height = evenSize(height);
    target.pixFmt = AV_PIX_FMT_YUV420P;
    target.frameRate = m_format.frameRate.num > 0 ? m_format.frameRate : AVRational{25, 1};
    target.sampleAspect = AVRational{1, 1};

    VideoPipelineOptions options;
    // The session keeps to the trim range itself, so the pipeline sees the file's timeline.
    options.span = SourceSpan();
    options.subtitles = m_subtitles;
    if (m_hasWatermark) {
        options.watermarkWidth = m_watermark.width();
        options.watermarkHeight = m_watermark.height();
    }
    const FilterGraphDesc desc = buildVideoPipeline(input, m_format, target, options);
    m_graph = FilterGraph();
    QString why;
    if (!m_graph.build(desc, &why)) {
        *error = PreviewVideo::tr("the picture cannot be processed: %1").arg(why);
        return false;
    }
    // The graph receives the watermark as a picture of its own, once per build, so every new graph
    // has to be given it again.
    if (m_hasWatermark) {
        AvFramePtr picture = m_watermark.frame();
        if (!picture || m_graph.pushPicture(picture.get()) < 0) {
            *error = PreviewVideo::tr("the watermark cannot be applied");
            return false;
        }
    }
    engineLog(AV_LOG_VERBOSE,
              QStringLiteral("Preview pipeline: %1").arg(QString::fromStdString(desc.describe())));
    // Frames from before the rebuild may lie at quite different times, for example after a seek,
    // and must not be matched to pictures of the new graph.
    m_recent.clear();
    m_lastEnd = AV_NOPTS_VALUE;
    return true;
}

bool PreviewVideo::push(AVFrame* frame, QString* error) {
    if (!m_graph.built())
        return false;
    if (!frame) {
        // The end of input is stated as the end time of the last frame. With no frame since the
        // last rebuild there is no such time, and a plain null is pushed. A graph that has already
        // ended counts as success.
        const int ret =
            m_lastEnd != AV_NOPTS_VALUE ? m_graph.close(m_lastEnd) : m_graph.push(nullptr);
        return ret >= 0 || ret == AVERROR_EOF;
    }
    if (frame->width != m_format.width || frame->height != m_format.height ||
        frame->format != m_format.pixFmt) {
        // The stream changed its picture: a pipeline for the new one.
        m_format.width = frame->width;
        m_format.height = frame->height;
        m_format.pixFmt = static_cast<AVPixelFormat>(frame->format);
        if (!rebuild(error))
            return false;
    }
    // The clone is a new reference to the same pixel data, not a copy of it. If it fails, the
    // frame still goes through the graph and only the matching source picture may be missing.
    AvFramePtr kept(av_frame_clone(frame));
    if (kept) {
        m_recent.push_back(std::move(kept));
        while (m_recent.size() > kRecentFrames)
            m_recent.pop_front();
    }
    int64_t duration = frame->pkt_duration;
    // A frame without a duration gets one frame interval in stream time base units: at 25 fps and
    // 1/1000 that is 40, so a frame at pts 1000 ends at 1040.
    if (duration <= 0 && m_format.frameRate.num > 0)
        duration = av_rescale_q(1, av_inv_q(m_format.frameRate), m_format.timeBase);
    m_lastEnd = frame->pts + std::max<int64_t>(duration, 0);
    const int ret = m_graph.push(frame);
    if (ret < 0 && ret != AVERROR_EOF) {
        *error = PreviewVideo::tr("the picture cannot be processed: %1").arg(avErrorText(ret));
        return false;
    }
    return true;
}

AvFramePtr PreviewVideo::sourceFor(double seconds) {
    // The newest decoded frame that starts no later than the picture (half a frame of
    // slack for rounding); older ones are no longer needed.
    const double slack = frameDuration() / 2;
    // At 25 fps the slack is 0.02 s. With frames at 0.00, 0.04 and 0.08 and a picture at 0.04, the
    // limit is 0.06, so the loop ends with match = 1.
    size_t match = 0;
    bool found = false;
    for (size_t i = 0; i < m_recent.size(); ++i) {
        const double at = m_recent[i]->pts * av_q2d(m_format.timeBase);
        if (at <= seconds + slack) {
            match = i;
            found = true;
        }
    }
    // When every kept frame starts too late, the oldest is the closest choice and nothing is
    // dropped.
    if (!found)
        return m_recent.empty() ? AvFramePtr() : AvFramePtr(av_frame_clone(m_recent.front().get()));
    // The matched frame itself stays at the front, because the next picture may fall to it again.
    m_recent.erase(m_recent.begin(), m_recent.begin() + static_cast<std::ptrdiff_t>(match));
    return AvFramePtr(av_frame_clone(m_recent.front().get()));
}

int PreviewVideo::pull(RenderedPicture* picture, QString* error) {
    if (!m_graph.built())
        return AVERROR_EOF;
    const int ret = m_graph.pull(m_pulled.get());
    if (ret == AVERROR(EAGAIN))
        return 0;
    if (ret == AVERROR_EOF)
        return ret;
    if (ret < 0) {
        *error = PreviewVideo::tr("the picture cannot be processed: %1").arg(avErrorText(ret));
        return ret;
    }
    picture->render = makeFrame();
    // Moving the reference leaves m_pulled blank, ready for the next pull, without copying pixels.
    av_frame_move_ref(picture->render.get(), m_pulled.get());
    const AVRational tb = m_graph.sinkTimeBase();
    picture->seconds =
        picture->render->pts != AV_NOPTS_VALUE ? picture->render->pts * av_q2d(tb) : 0.0;
    picture->duration = frameDuration();
    picture->source = sourceFor(picture->seconds);
    return 1;
}

// Works on a separate PreviewVideo, so the running graph, its queue and its scalers are not
// disturbed. Going from a 640x360 view to 1920x1080 scales by 3, and a watermark at left 10 moves
// to 30.
QImage PreviewVideo::renderStill(const AVFrame* source, const QSize& size) {
    if (!source || size.isEmpty() || m_setup.renderView.isEmpty())
        return QImage();
    PreviewSetup still = m_setup;
    const double sx = double(size.width()) / m_setup.renderView.width();
    const double sy = double(size.height()) / m_setup.renderView.height();
    AVWaterMark& mark = still.input.watermark;
    mark.left = int(mark.left * sx);
    mark.top = int(mark.top * sy);
    mark.width = int(mark.width * sx);
    mark.height = int(mark.height * sy);
    still.renderView = size;
    PreviewVideo once;
    QString error;
    // Taking size and pixel format from the source itself keeps push() from rebuilding the graph a
    // second time.
    VideoSourceFormat format = m_format;
    format.width = source->width;
    format.height = source->height;
    format.pixFmt = static_cast<AVPixelFormat>(source->format);
    if (!once.configure(still, format, m_subtitles, &error))
        return QImage();
    AvFramePtr copy(av_frame_clone(source));
    // The null push ends the input at once, so that filters holding frames back release the single
    // picture before pull() asks for it.
    if (!copy || !once.push(copy.get(), &error) || !once.push(nullptr, &error))
        return QImage();
    RenderedPicture picture;
    if (once.pull(&picture, &error) != 1)
        return QImage();
    return once.renderImage(picture);
}

// The context is passed by address because sws_getCachedContext reuses it while the parameters
// stay the same and otherwise frees it and returns another. The render and original pictures use
// separate contexts so that they don't replace each other's.
QImage PreviewVideo::toImage(const AVFrame* frame, int width, int height, int flags,
                             SwsContext** context) {
    if (!frame || width <= 0 || height <= 0)
        return QImage();
    *context = sws_getCachedContext(*context, frame->width, frame->height,
                                    static_cast<AVPixelFormat>(frame->format), width, height,
                                    AV_PIX_FMT_RGB32, flags, nullptr, nullptr, nullptr);
    if (!*context)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(*context, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    return image;
}

QImage PreviewVideo::renderImage(const RenderedPicture& picture) {
    const AVFrame* frame = picture.render.get();
    return frame ? toImage(frame, frame->width, frame->height, kRenderFlags, &m_renderScaler)
                 : QImage();
}

QImage PreviewVideo::originalImage(const RenderedPicture& picture) {
    const AVFrame* frame = picture.source.get();
    if (!frame)
        return QImage();
    const int rotation = m_format.rotation;
    // The view size is meant for the upright picture. With a 90 degree rotation and a 360x640
    // view, the frame is scaled to 640x360 and then turned.
    const bool turned = rotation == 90 || rotation == 270;
    QSize size = m_setup.originalView;
    if (size.isEmpty()) {
        int w = 0;
        int h = 0;
        VideoSourceFormat now = m_format;
        now.width = frame->width;
        now.height = frame->height;
        displayedSize(now, &w, &h);
        size = QSize(w, h);
    }
    // Scaled as stored, then turned upright.
    const QSize stored = turned ? size.transposed() : size;
    QImage image =
        toImage(frame, stored.width(), stored.height(), kOriginalFlags, &m_originalScaler);
    if (image.isNull() || rotation == 0)
        return image;
    return image.transformed(QTransform().rotate(rotation));
}

} // namespace mvengine
