/*
 * Translates the edit settings of one source into a filter graph description; nothing is decoded
 * or filtered here. buildVideoPipeline appends nodes one after the other and keeps the index of
 * the chain's tail in a local variable, so the order of its blocks is the order in which frames
 * are processed. It tracks the picture's current size along the way, which lets it leave out
 * scale, crop and pad steps that would do nothing. The geometry comes from the FrameGeometry
 * functions, and add3D forks the chain into two eyes and joins them again.
 */
#include "pipeline/VideoPipelineBuilder.h"

#include "common/NumberText.h"
#include "pipeline/FrameGeometry.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

namespace mvengine {

namespace {

std::string num(int value) {
    return numberText(value);
}

std::string num(double value) {
    return numberText(value);
}

std::string rational(AVRational r) {
    return numberText(r.num) + "/" + numberText(r.den);
}

bool hasFlag(const CIInput& input, int flag) {
    return (input.editFlags & flag) != 0;
}

// Horizontal parallax, in pixels, of a stereo pair made from one picture.
int parallaxShift(int width, int depth) {
    // Depth 25 on a width of 1920 gives 96 pixels, and the greatest depth of 50 gives a tenth of
    // the width. At least one pixel is kept so that the two eyes differ even in a tiny picture.
    const int d = std::clamp(depth, 1, 50);
    return std::max(1, static_cast<int>(std::lround(width * d / 500.0)));
}

// One eye of a 2D-made pair: the picture shifted sideways by cutting shift pixels off one
// edge and scaling back to the frame.
int eyeView(FilterGraphDesc& g, int from, int fromPad, int width, int height, int shift,
            bool cutLeft) {
    // The exact option stops the crop filter from rounding the offset and size to the chroma grid,
    // which would change a small or odd shift.
    const int crop = g.add("crop", {{"w", num(width - shift)},
                                    {"h", num(height)},
                                    {"x", num(cutLeft ? shift : 0)},
                                    {"y", "0"},
                                    {"exact", "1"}});
    g.link(from, crop, fromPad, 0);
    return g.chain(crop, "scale", {{"w", num(width)}, {"h", num(height)}});
}

// Packs the 2D chain into one frame by sending it through two eye views and a stack. Types 1 and 3
// return the stack at double size, the others come back to width x height, which must agree with
// video3DFrameSize because the caller compares against that.
int add3D(FilterGraphDesc& g, int last, const CIInput& input, int width, int height) {
    const int type = input.video3D.type;
    const int shift = parallaxShift(width, input.video3D.depth);
    const int split = g.chain(last, "split", {{"outputs", "2"}});
    const bool swap = input.video3D.switchLeftRight != 0;
    // The left eye sees the picture moved left, the right eye as it is: the scene appears
    // behind the screen.
    int left = eyeView(g, split, 0, width, height, shift, true);
    int right = eyeView(g, split, 1, width, height, shift, false);
    // Swapping the node indices is enough, since the stack below takes its first input from left.
    if (swap)
        std::swap(left, right);

    const bool half = type == 2 || type == 4;
    // Each eye is squeezed to an even half: a width of 1918 gives 958 per eye, and the stacked
    // 1916 is scaled back to 1918 at the end.
    if (half) {
        const std::string w = num(type == 2 ? std::max(2, (width / 2) & ~1) : width);
        const std::string h = num(type == 4 ? std::max(2, (height / 2) & ~1) : height);
        left = g.chain(left, "scale", {{"w", w}, {"h", h}});
        right = g.chain(right, "scale", {{"w", w}, {"h", h}});
    }
    const bool vertical = type == 3 || type == 4;
    const int stack = g.add(vertical ? "vstack" : "hstack", {{"inputs", "2"}});
    g.link(left, stack, 0, 0);
    g.link(right, stack, 0, 1);
    // Anaglyph types were stacked side by side above because stereo3d reads its input as a
    // left-first pair (sbsl). Its output is one eye wide again.
    if (const char* mode = anaglyphMode(type); mode && *mode)
        return g.chain(stack, "stereo3d", {{"in", "sbsl"}, {"out", mode}});
    if (half) // the squeezed pair fills the 2D frame again
        return g.chain(stack, "scale", {{"w", num(width)}, {"h", num(height)}});
    return stack;
}

} // namespace

const char* anaglyphMode(int type) {
    static const char* const modes[] = {"arcg", "arch", "arcc", "arcd", "agmg",
                                        "agmh", "agmc", "aybg", "aybh", "aybc"};
    // The table is indexed by type - 10, so its order is part of the meaning of the type numbers.
    // Other types give an empty string, not null.
    if (type >= 10 && type <= 19)
        return modes[type - 10];
    return "";
}

void displayedSize(const VideoSourceFormat& source, int* width, int* height) {
    const bool turned = source.rotation == 90 || source.rotation == 270;
    *width = turned ? source.height : source.width;
    *height = turned ? source.width : source.height;
}

SourceSpan sourceSpanOf(const CIInput& input) {
    SourceSpan span;
    span.start = std::max(0.0, input.timeOffset) + std::max(0.0, input.trimStart);
    // A source at timeOffset 60 with duration 30 and trimStart 5 starts at 65 and gets length 25.
    // Without that length it would run on into whatever follows it in the file.
    if (!ffTrimIsWhole(input.trimLength))
        span.length = input.trimLength;
    else if (input.timeOffset > 0.0 && input.mediaInfo.duration > input.trimStart)
        span.length = input.mediaInfo.duration - std::max(0.0, input.trimStart);
    return span;
}

FilterGraphDesc buildVideoPipeline(const CIInput& input, const VideoSourceFormat& source,
                                   const VideoTargetFormat& target,
                                   const VideoPipelineOptions& options) {
    FilterGraphDesc g;
    const int frameW = target.width;
    const int frameH = target.height;
    const char* pixName = av_get_pix_fmt_name(target.pixFmt);
    const std::string targetPix = pixName ? pixName : "yuv420p";

    // A generated picture needs no input: source stays -1 and the function returns before any edit
    // step. A span without length still yields 0.04 seconds, one frame at 25 per second.
    if (options.generated) {
        g.source = -1;
        int last = g.add("color", {{"color", "black"},
                                   {"size", num(frameW) + "x" + num(frameH)},
                                   {"rate", rational(target.frameRate)},
                                   {"duration", num(std::max(0.04, options.span.length))}});
        last = g.chain(last, "setsar", {{"sar", rational(target.sampleAspect)}});
        if (options.encodedWidth > 0 && options.encodedHeight > 0 &&
            (options.encodedWidth != frameW || options.encodedHeight != frameH))
            last = g.chain(last, "scale",
                           {{"w", num(options.encodedWidth)}, {"h", num(options.encodedHeight)}});
        last = g.chain(last, "format", {{"pix_fmts", targetPix}});
        g.sink = g.chain(last, "buffersink");
        return g;
    }

    const char* srcPix = av_get_pix_fmt_name(source.pixFmt);
    // The buffer node must describe the frames that will be pushed. An unset sample aspect is
    // passed as 1/1.
    g.source =
        g.add("buffer", {{"video_size", num(source.width) + "x" + num(source.height)},
                         {"pix_fmt", srcPix ? srcPix : "yuv420p"},
                         {"time_base", rational(source.timeBase)},
                         {"pixel_aspect", rational(source.sampleAspect.num > 0 ? source.sampleAspect
                                                                               : AVRational{1, 1})},
                         {"frame_rate", rational(source.frameRate)}});
    int last = g.source;

    const SourceSpan& span = options.span;
    // Trimming comes first so that later filters do no work on frames outside the span. It leaves
    // the timestamps as they are in the source; the shift to zero follows near the end of the
    // chain.
    if (span.start > 0.0 || span.length > 0.0) {
        std::vector<std::pair<std::string, std::string>> trim;
        if (span.start > 0.0)
            trim.emplace_back("start", num(span.start));
        if (span.length > 0.0)
            trim.emplace_back("duration", num(span.length));
        last = g.chain(last, "trim", std::move(trim));
    }

    // Deinterlacing needs the original line order, so it runs before any turn, crop or scaling
    // mixes the two fields. It depends on the same flag as the colour settings further down.
    const bool effects = hasFlag(input, CIEditFlag_Effect);
    if (effects && input.effect.deinterlace)
        last = g.chain(last, "yadif", {{"mode", "send_frame"}, {"deint", "all"}});

    if (source.rotation == 90) {
        last = g.chain(last, "transpose", {{"dir", "clock"}});
    } else if (source.rotation == 270) {
        last = g.chain(last, "transpose", {{"dir", "cclock"}});
    } else if (source.rotation == 180) {
        last = g.chain(last, "hflip");
        last = g.chain(last, "vflip");
    }

    // The size from here on is that of the turned picture, so the crop rectangle is read in
    // displayed coordinates: a 1920x1080 source turned by 90 degrees is cropped as 1080x1920.
    int picW = 0;
    int picH = 0;
    displayedSize(source, &picW, &picH);
    if (hasFlag(input, CIEditFlag_Crop)) {
        const CICrop crop = clampCrop(input.crop, picW, picH);
        if (crop.left != 0 || crop.top != 0 || crop.width != picW || crop.height != picH) {
            last = g.chain(last, "crop",
                           {{"w", num(crop.width)},
                            {"h", num(crop.height)},
                            {"x", num(crop.left)},
                            {"y", num(crop.top)},
                            {"exact", "1"}});
            picW = crop.width;
            picH = crop.height;
        }
    }

    // The rate is changed before colour and scaling, so frames dropped here cost nothing there.
    last = g.chain(last, "fps", {{"fps", rational(target.frameRate)}});

    if (effects) {
        const CIEffect& e = input.effect;
        const double b = std::clamp(e.brightness, -100.0, 100.0);
        const double c = std::clamp(e.contrast, -100.0, 100.0);
        const double s = std::clamp(e.saturation, -100.0, 100.0);
        const double h = std::clamp(e.hue, -100.0, 100.0);
        if (b != 0.0 || c != 0.0 || s != 0.0) {
            // The settings run from -100 to 100 with 0 as neutral. Brightness maps to -1 … 1,
            // contrast and saturation to 0 … 2, so a contrast of 25 becomes 1.25.
            last = g.chain(last, "eq",
                           {{"brightness", num(b / 100.0)},
                            {"contrast", num(1.0 + c / 100.0)},
                            {"saturation", num(1.0 + s / 100.0)}});
        }
        // The factor 1.8 maps 100 to half a turn of 180 degrees; 50 becomes 90.
        if (h != 0.0)
            last = g.chain(last, "hue", {{"h", num(h * 1.8)}});
    }

    // A quarter turn turns the pixels' shape too.
    AVRational shownAspect = source.sampleAspect;
    // 64:45 becomes 45:64. An unset 0/1 must not be flipped, as that would put zero in the
    // denominator.
    if ((source.rotation == 90 || source.rotation == 270) && shownAspect.num > 0)
        shownAspect = AVRational{shownAspect.den, shownAspect.num};
    const ZoomPlacement zoom =
        computeZoom(input.zoomMode, picW, picH, shownAspect, frameW, frameH, target.sampleAspect);
    // The three zoom steps must run in this order, because the crop offsets count in the scaled
    // picture and the pad offsets in the output frame.
    if (zoom.scaledWidth != picW || zoom.scaledHeight != picH) {
        last =
            g.chain(last, "scale", {{"w", num(zoom.scaledWidth)}, {"h", num(zoom.scaledHeight)}});
    }
    if (zoom.cropWidth != zoom.scaledWidth || zoom.cropHeight != zoom.scaledHeight) {
        last = g.chain(last, "crop",
                       {{"w", num(zoom.cropWidth)},
                        {"h", num(zoom.cropHeight)},
                        {"x", num(zoom.cropX)},
                        {"y", num(zoom.cropY)},
                        {"exact", "1"}});
    }
    if (zoom.cropWidth != frameW || zoom.cropHeight != frameH) {
        last = g.chain(last, "pad",
                       {{"w", num(frameW)},
                        {"h", num(frameH)},
                        {"x", num(zoom.padX)},
                        {"y", num(zoom.padY)},
                        {"color", "black"}});
    }
    // The scale filter adjusts the sample aspect to keep the display shape, so the target's value
    // is set again afterwards.
    last = g.chain(last, "setsar", {{"sar", rational(target.sampleAspect)}});

    // Text is drawn at output resolution, after the zoom, so it is neither scaled nor cut. It must
    // also come before the timestamps are shifted, because the subtitles are chosen by source
    // time.
    if (options.subtitles.index >= 0 && !options.subtitles.file.empty()) {
        last = g.chain(
            last, "subtitles",
            {{"filename", options.subtitles.file}, {"stream_index", num(options.subtitles.index)}});
    }

    if (options.watermarkWidth > 0 && options.watermarkHeight > 0) {
        // This is a second input, fed with one picture and then its end. The overlay's eof_action
        // "repeat" keeps that picture on all later frames.
        g.picture =
            g.add("buffer",
                  {{"video_size", num(options.watermarkWidth) + "x" + num(options.watermarkHeight)},
                   {"pix_fmt", "bgra"},
                   {"time_base", "1/1000"},
                   {"pixel_aspect", "1/1"}});
        const int overlay = g.add("overlay", {{"x", num(input.watermark.left)},
                                              {"y", num(input.watermark.top)},
                                              {"eof_action", "repeat"},
                                              {"format", "auto"}});
        g.link(last, overlay, 0, 0);
        g.link(g.picture, overlay, 0, 1);
        last = overlay;
    }

    int packedW = frameW;
    int packedH = frameH;
    // Packing follows subtitles and watermark so that both eyes carry them.
    if (hasFlag(input, CIEditFlag_Video3D) && isVideo3DType(input.video3D.type)) {
        last = add3D(g, last, input, frameW, frameH);
        video3DFrameSize(input.video3D.type, frameW, frameH, &packedW, &packedH);
    }
    if (options.encodedWidth > 0 && options.encodedHeight > 0 &&
        (options.encodedWidth != packedW || options.encodedHeight != packedH)) {
        last = g.chain(last, "scale",
                       {{"w", num(options.encodedWidth)}, {"h", num(options.encodedHeight)}});
        last = g.chain(last, "setsar", {{"sar", rational(target.sampleAspect)}});
    }

    // PTS counts ticks while start is in seconds, hence the division by TB: a start of 65 at 1/25
    // takes off 1625 ticks.
    if (span.start > 0.0)
        last = g.chain(last, "setpts", {{"expr", "PTS-" + num(span.start) + "/TB"}});

    last = g.chain(last, "format", {{"pix_fmts", targetPix}});
    g.sink = g.chain(last, "buffersink");
    return g;
}

} // namespace mvengine
