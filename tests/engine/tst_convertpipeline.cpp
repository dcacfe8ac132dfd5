// The pieces the conversion is built from that decide without media: zoom geometry, the
// part of a source to convert, the filter graphs the builders describe, the extra
// parameters and the output frame rate.
#include "convert/ConvertWatchdog.h"
#include "convert/ExtraParams.h"
#include "convert/OutputPlan.h"
#include "pipeline/AudioPipelineBuilder.h"
#include "pipeline/FilterGraph.h"
#include "pipeline/FrameGeometry.h"
#include "pipeline/VideoPipelineBuilder.h"

#include <QTest>

#include <limits>

#include <cstring>

using namespace mvengine;

// Checks the conversion's decision code by feeding it plain values and comparing what comes back,
// so no media file is opened. The tests start from baseline records in which nothing needs
// changing, then alter a setting and look at the effect. Graph descriptions are compared as lists
// of filter names plus a few option strings. Where names are not enough, the description is built
// into a real libavfilter graph, and for video a frame is sent through it. The stall test runs on
// a clock it moves by hand, so it does not wait in real time.
Q_DECLARE_METATYPE(mvengine::ZoomPlacement)

class TstConvertPipeline : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its table by name: zoom_data() fills the rows, then zoom() runs
    // once for each. Rename the two together, or the test runs without its data.
    void zoom_data();
    void zoom();
    void clampCrop_data();
    void clampCrop();
    void sourceSpan_data();
    void sourceSpan();
    void videoGraph_data();
    void videoGraph();
    void videoGraphsConfigure();
    void audioGraph();
    void extraParamsParse_data();
    void extraParamsParse();
    void frameRate_data();
    void frameRate();
    void watchdogLength_data();
    void watchdogLength();
    void watchdogStall();
};

namespace {

// The neutral record: its crop is the whole picture of source320() and its volume is unity, so a
// builder given matching formats adds no optional filter. Tests rely on this to tie an extra
// filter to the one setting they changed.
CIInput plainInput() {
    CIInput in;
    // Clears the fields not named below, so effects and 3D start at zero; it has to come before
    // the assignments or it would wipe them.
    std::memset(&in, 0, sizeof(in));
    in.editFlags = CIEditFlag_Default;
    // 256 is unity gain: audioGraph() sees no volume filter with it, and a factor of 0.5 with 128.
    in.effect.volume = 256;
    in.zoomMode = 1;
    in.crop = CICrop{0, 0, 320, 240};
    in.videoStream = 0;
    in.audioStream = 1;
    in.subtitleStream = -1;
    return in;
}

// At 25 frames a second in a time base of 1/12800 one frame lasts 12800 / 25 = 512 ticks, the
// figure videoGraphsConfigure() passes when it closes the graph.
VideoSourceFormat source320() {
    VideoSourceFormat s;
    s.width = 320;
    s.height = 240;
    s.pixFmt = AV_PIX_FMT_YUV420P;
    s.timeBase = AVRational{1, 12800};
    s.sampleAspect = AVRational{1, 1};
    s.frameRate = AVRational{25, 1};
    return s;
}

// Shares pixel format, frame rate and sample aspect with source320(), so target(320, 240) asks for
// no change and another size changes the geometry alone.
VideoTargetFormat target(int w, int h) {
    VideoTargetFormat t;
    t.width = w;
    t.height = h;
    t.pixFmt = AV_PIX_FMT_YUV420P;
    t.frameRate = AVRational{25, 1};
    t.sampleAspect = AVRational{1, 1};
    return t;
}

// Keeps the order of the nodes in the description, so a comparison also catches a filter that is
// present but in the wrong place.
QStringList filters(const FilterGraphDesc& g) {
    QStringList names;
    for (const FilterNode& n : g.nodes)
        names << QString::fromStdString(n.filter);
    return names;
}

} // namespace

void TstConvertPipeline::zoom_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("srcW");
    QTest::addColumn<int>("srcH");
    QTest::addColumn<int>("sarNum");
    QTest::addColumn<int>("sarDen");
    QTest::addColumn<int>("frameW");
    QTest::addColumn<int>("frameH");
    // scaled w, h, kept w, h, pad x, y
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("full stretches")
        << 0 << 320 << 240 << 1 << 1 << 320 << 180 << QList<int>{320, 180, 320, 180, 0, 0};
    // The smaller factor wins: min(320/320, 180/240) = 0.75 gives 240x180, and the 80 columns left
    // over are split into 40 on each side.
    QTest::newRow("letterbox 4:3 in 16:9")
        << 1 << 320 << 240 << 1 << 1 << 320 << 180 << QList<int>{240, 180, 240, 180, 40, 0};
    QTest::newRow("letterbox 16:9 in 4:3")
        << 1 << 640 << 360 << 1 << 1 << 320 << 240 << QList<int>{320, 180, 320, 180, 0, 30};
    // The larger factor wins: 1.0 keeps 320x240, of which 180 rows are kept, so the frame is
    // filled and nothing is padded.
    QTest::newRow("pan and scan 4:3 in 16:9")
        << 4 << 320 << 240 << 1 << 1 << 320 << 180 << QList<int>{320, 240, 320, 180, 0, 0};
    // Halfway between the two modes above: 280 lies midway between 240 and 320. The height of 210
    // is cut to 180 and the width is padded by 20 on each side, so one placement can both crop and
    // pad.
    QTest::newRow("medium 4:3 in 16:9")
        << 5 << 320 << 240 << 1 << 1 << 320 << 180 << QList<int>{280, 210, 280, 180, 20, 0};
    QTest::newRow("same shape: nothing to do")
        << 1 << 640 << 480 << 1 << 1 << 320 << 240 << QList<int>{320, 240, 320, 240, 0, 0};
    // The shape has to come from the displayed width: 720 * 64 / 45 = 1024, and 1024x576 is 16:9.
    // Using the stored 720x576 would give a 5:4 picture and different bars.
    QTest::newRow("anamorphic 16:9 source letterboxed in 4:3")
        << 1 << 720 << 576 << 64 << 45 << 320 << 240 << QList<int>{320, 180, 320, 180, 0, 30};
    QTest::newRow("unknown zoom mode fits")
        << 7 << 320 << 240 << 1 << 1 << 320 << 180 << QList<int>{240, 180, 240, 180, 40, 0};
}

void TstConvertPipeline::zoom() {
    QFETCH(int, mode);
    QFETCH(int, srcW);
    QFETCH(int, srcH);
    QFETCH(int, sarNum);
    QFETCH(int, sarDen);
    QFETCH(int, frameW);
    QFETCH(int, frameH);
    QFETCH(QList<int>, expected);
    const ZoomPlacement p =
        computeZoom(mode, srcW, srcH, AVRational{sarNum, sarDen}, frameW, frameH, {1, 1});
    const QList<int> got{p.scaledWidth, p.scaledHeight, p.cropWidth, p.cropHeight, p.padX, p.padY};
    QCOMPARE(got, expected);
}

void TstConvertPipeline::clampCrop_data() {
    // Left, top, width, height as a record holds them (a QRect of these would overflow).
    QTest::addColumn<QList<int>>("crop");
    QTest::addColumn<QRect>("expected");
    constexpr int kMax = std::numeric_limits<int>::max();
    QTest::newRow("inside") << QList<int>{10, 20, 100, 50} << QRect(10, 20, 100, 50);
    // Only the part inside the picture stays: 320 - 300 = 20 columns and 240 - 200 = 40 rows.
    QTest::newRow("over the edge") << QList<int>{300, 200, 100, 100} << QRect(300, 200, 20, 40);
    QTest::newRow("empty is the whole") << QList<int>{0, 0, 0, 0} << QRect(0, 0, 320, 240);
    QTest::newRow("outside is the whole") << QList<int>{500, 500, 10, 10} << QRect(0, 0, 320, 240);
    // The origin is cut off, not shifted: columns -10 to 39 leave 0 to 39, so the width drops from
    // 50 to 40.
    QTest::newRow("negative origin") << QList<int>{-10, -10, 50, 50} << QRect(0, 0, 40, 40);
    // Left plus width does not fit in an int here, so a plain sum would overflow; the crop must
    // still be recognised as outside the picture.
    QTest::newRow("largest left") << QList<int>{kMax, 0, 16, 16} << QRect(0, 0, 320, 240);
    // The size has to be limited by what remains, 320 - 10 = 310 and 240 - 20 = 220, without first
    // adding the origin to the huge size.
    QTest::newRow("largest size") << QList<int>{10, 20, kMax, kMax} << QRect(10, 20, 310, 220);
}

void TstConvertPipeline::clampCrop() {
    QFETCH(QList<int>, crop);
    QFETCH(QRect, expected);
    // The namespace is needed: inside this slot the bare name finds the slot itself, which takes
    // no arguments.
    const CICrop c =
        mvengine::clampCrop(CICrop{crop.at(0), crop.at(1), crop.at(2), crop.at(3)}, 320, 240);
    QCOMPARE(QRect(c.left, c.top, c.width, c.height), expected);
}

void TstConvertPipeline::sourceSpan_data() {
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("wantStart");
    QTest::addColumn<double>("wantLength");
    QTest::newRow("whole file") << 0.0 << 0.0 << 10.0 << 10.0 << 0.0 << 10.0;
    QTest::newRow("trimmed") << 0.0 << 2.0 << 3.0 << 10.0 << 2.0 << 3.0;
    // The offset moves only the start, 5 + 1 = 6; the length of 2 is kept although the duration is
    // 3.
    QTest::newRow("offset adds to the start") << 5.0 << 1.0 << 2.0 << 3.0 << 6.0 << 2.0;
    // A resulting length of 0 stands for reading to the end, which is right only when the source
    // begins at the start of its file.
    QTest::newRow("0 means whole: to the end") << 0.0 << 0.0 << 0.0 << 10.0 << 0.0 << 0.0;
    // With an offset the end of the file may lie beyond this source, so the unset length is
    // replaced by the stated duration of 42.
    QTest::newRow("0 inside a file: its duration") << 60.0 << 0.0 << 0.0 << 42.0 << 60.0 << 42.0;
    QTest::newRow("negative means whole") << 0.0 << 1.0 << -2.0 << 10.0 << 1.0 << 0.0;
    // Fractions have to survive: cut to whole seconds, this and the next two lengths would become
    // 0 and select the whole source instead of a short piece.
    QTest::newRow("0.5 counts") << 0.0 << 1.0 << 0.5 << 10.0 << 1.0 << 0.5;
    QTest::newRow("0.3 counts") << 0.0 << 1.0 << 0.3 << 10.0 << 1.0 << 0.3;
    QTest::newRow("one frame counts") << 0.0 << 1.0 << 0.04 << 10.0 << 1.0 << 0.04;
}

void TstConvertPipeline::sourceSpan() {
    QFETCH(double, offset);
    QFETCH(double, start);
    QFETCH(double, length);
    QFETCH(double, duration);
    QFETCH(double, wantStart);
    QFETCH(double, wantLength);
    CIInput in = plainInput();
    in.timeOffset = offset;
    in.trimStart = start;
    in.trimLength = length;
    in.mediaInfo.duration = duration;
    const SourceSpan span = sourceSpanOf(in);
    QCOMPARE(span.start, wantStart);
    QCOMPARE(span.length, wantLength);
}

void TstConvertPipeline::videoGraph_data() {
    // A keyword that videoGraph() matches partly by prefix and by the ending "-noflag", so a new
    // name can trigger existing branches by accident.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("expected"); // the filters between source and sink
    QTest::newRow("matching source: no scale, no copy")
        << "none" << QStringList{"fps", "setsar", "format"};
    // The trim filter leaves timestamps as they were, so a trimmed chain carries a setpts as well.
    QTest::newRow("trim") << "trim" << QStringList{"trim", "fps", "setsar", "setpts", "format"};
    QTest::newRow("deinterlace") << "deinterlace"
                                 << QStringList{"yadif", "fps", "setsar", "format"};
    QTest::newRow("deinterlace off by flag")
        << "deinterlace-noflag" << QStringList{"fps", "setsar", "format"};
    // The 160x120 crop has the shape of the 320x240 frame, so it is enlarged with scale and needs
    // no pad.
    QTest::newRow("crop and zoom")
        << "crop" << QStringList{"crop", "fps", "scale", "setsar", "format"};
    QTest::newRow("crop off by flag") << "crop-noflag" << QStringList{"fps", "setsar", "format"};
    QTest::newRow("colour") << "colour" << QStringList{"fps", "eq", "hue", "setsar", "format"};
    // Turned upright the picture is 240x320. Fitting it into 320x240 takes a factor of 0.75,
    // giving 180x240 and 140 columns to pad, hence both scale and pad.
    QTest::newRow("rotated") << "rotate"
                             << QStringList{"transpose", "fps", "scale", "pad", "setsar", "format"};
    QTest::newRow("letterbox into another frame")
        << "frame" << QStringList{"fps", "scale", "pad", "setsar", "format"};
    // The split feeds two branches, each with its own crop and scale, and hstack joins them; in
    // the flat node list the branches appear one after the other.
    QTest::newRow("3D side by side")
        << "3d" << QStringList{"fps",  "setsar", "split",  "crop",  "scale",
                               "crop", "scale",  "hstack", "format"};
    QTest::newRow("3D without its flag") << "3d-noflag" << QStringList{"fps", "setsar", "format"};
    QTest::newRow("anaglyph") << "anaglyph"
                              << QStringList{"fps",  "setsar", "split",  "crop",     "scale",
                                             "crop", "scale",  "hstack", "stereo3d", "format"};
    // The second buffer is the input for the watermark picture, which overlay lays on the video.
    // Only the leading buffer is stripped before the comparison, so this one stays in the list.
    QTest::newRow("watermark") << "watermark"
                               << QStringList{"fps", "setsar", "buffer", "overlay", "format"};
}

void TstConvertPipeline::videoGraph() {
    QFETCH(QString, setting);
    QFETCH(QStringList, expected);
    CIInput in = plainInput();
    VideoSourceFormat src = source320();
    VideoTargetFormat dst = target(320, 240);
    VideoPipelineOptions options;
    if (setting == "trim")
        options.span = SourceSpan{1.0, 2.0};
    if (setting.startsWith("deinterlace"))
        in.effect.deinterlace = 1;
    if (setting.startsWith("crop"))
        in.crop = CICrop{0, 0, 160, 120};
    // The settings made above stay in the record; with the flags cleared the builder has to ignore
    // them.
    if (setting.endsWith("-noflag"))
        in.editFlags = 0;
    if (setting == "colour") {
        in.effect.brightness = 10;
        in.effect.hue = -20;
    }
    if (setting == "rotate") {
        src.rotation = 90;
        in.crop = CICrop{0, 0, 240, 320}; // the probe gives the displayed size
    }
    if (setting == "frame")
        dst = target(320, 180);
    if (setting.startsWith("3d") || setting == "anaglyph") {
        in.editFlags |= CIEditFlag_Video3D;
        // Type 1 packs the views side by side; type 13 is an anaglyph, which goes through the same
        // packing and then stereo3d with the output "arcd", checked below.
        in.video3D.type = setting == "anaglyph" ? 13 : 1;
        in.video3D.depth = 5;
    }
    // Has to follow the 3D block, which switches the 3D flag on again after the "-noflag" branch
    // cleared it. The type and depth remain set, so only the missing flag can keep the 3D filters
    // out.
    if (setting == "3d-noflag")
        in.editFlags = CIEditFlag_Default;
    if (setting == "watermark") {
        options.watermarkWidth = 40;
        options.watermarkHeight = 20;
    }
    const FilterGraphDesc g = buildVideoPipeline(in, src, dst, options);
    QStringList names = filters(g);
    // Both ends are checked and removed here, which leaves just the filters the table lists.
    QCOMPARE(names.takeFirst(), QStringLiteral("buffer"));
    QCOMPARE(names.takeLast(), QStringLiteral("buffersink"));
    QCOMPARE(names, expected);
    if (setting == "trim") {
        // Options are compared as text with six decimals. The span's second number is passed as a
        // duration, not as an end time: start 1, duration 2.
        QCOMPARE(g.option(g.find("trim"), "start"), std::string("1.000000"));
        QCOMPARE(g.option(g.find("trim"), "duration"), std::string("2.000000"));
    }
    if (setting == "anaglyph")
        QCOMPARE(g.option(g.find("stereo3d"), "out"), std::string("arcd"));
    if (setting == "watermark")
        QVERIFY(g.picture >= 0);
}

// Goes beyond filter names: each description is built, given one 320x240 frame and closed, and the
// size and pixel format of the frame that comes out are compared.
void TstConvertPipeline::videoGraphsConfigure() {
    // Every kind of graph the builder makes is one libavfilter accepts, and what it
    // produces has the target's size (3D packing aside).
    struct Case {
        const char* name;
        // 0 leaves 3D off; other values also switch the 3D flag on and select the 240-line target.
        int type3D;
        int zoom;
        QSize size;
    };
    // Full packing doubles one side, 2 * 320 = 640 wide or 2 * 240 = 480 high; the half forms and
    // the anaglyph keep the target's 320x240.
    const Case cases[] = {{"letterbox", 0, 1, {320, 180}}, {"pan and scan", 0, 4, {320, 180}},
                          {"medium", 0, 5, {320, 180}},    {"sbs", 1, 1, {640, 240}},
                          {"sbs half", 2, 1, {320, 240}},  {"tab", 3, 1, {320, 480}},
                          {"tab half", 4, 1, {320, 240}},  {"anaglyph", 19, 1, {320, 240}}};
    for (const Case& c : cases) {
        CIInput in = plainInput();
        in.zoomMode = c.zoom;
        in.effect.deinterlace = 1;
        in.effect.saturation = 20;
        if (c.type3D) {
            in.editFlags |= CIEditFlag_Video3D;
            in.video3D.type = c.type3D;
            in.video3D.depth = 10;
        }
        // The flat cases need a frame of another shape than the source, or the zoom modes would
        // all give the same picture; the 3D cases use the source's own shape.
        const VideoTargetFormat dst = target(320, c.type3D ? 240 : 180);
        const FilterGraphDesc desc = buildVideoPipeline(in, source320(), dst, {});
        FilterGraph graph;
        QString error;
        QVERIFY2(graph.build(desc, &error), qPrintable(QString::fromUtf8(c.name) + ": " + error));
        // One grey frame through.
        AvFramePtr frame = makeFrame();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = 320;
        frame->height = 240;
        frame->pts = 0;
        // Allocation depends on the format, width and height, so they must be set first.
        QCOMPARE(av_frame_get_buffer(frame.get(), 0), 0);
        // In 4:2:0 the luma plane has 240 rows and each chroma plane 120. The line size can exceed
        // the visible width, so whole lines are filled; 128 is neutral in the chroma planes.
        for (int p = 0; p < 3; ++p)
            std::memset(frame->data[p], 128, size_t(frame->linesize[p]) * (p ? 120 : 240));
        QVERIFY(graph.push(frame.get()) >= 0);
        // Closing has to come before the pull: filters such as yadif hold a frame back until they
        // see the next one or the end of the stream. 512 ticks is the length of the single frame.
        QVERIFY(graph.close(512) >= 0);
        AvFramePtr out = makeFrame();
        QCOMPARE(graph.pull(out.get()), 0);
        QCOMPARE(QSize(out->width, out->height), c.size);
        QCOMPARE(out->format, int(AV_PIX_FMT_YUV420P));
    }
}

void TstConvertPipeline::audioGraph() {
    CIInput in = plainInput();
    AudioSourceFormat src;
    src.sampleRate = 48000;
    src.sampleFmt = AV_SAMPLE_FMT_FLTP;
    src.channelLayout = "stereo";
    src.timeBase = AVRational{1, 48000};
    AudioTargetFormat dst;
    dst.sampleRate = 48000;
    dst.sampleFmt = AV_SAMPLE_FMT_FLTP;
    dst.channelLayout = "stereo";
    // With equal formats, unity volume and no span only aformat remains between source and sink.
    QCOMPARE(filters(buildAudioPipeline(in, src, dst, {})),
             QStringList({"abuffer", "aformat", "abuffersink"}));
    // Three changes at once, each with its own filter: 128 / 256 halves the volume, the new rate
    // brings aresample, and the span brings atrim with asetpts.
    in.effect.volume = 128;
    dst.sampleRate = 44100;
    AudioPipelineOptions options;
    options.span = SourceSpan{2.0, 1.0};
    const FilterGraphDesc g = buildAudioPipeline(in, src, dst, options);
    QCOMPARE(filters(g), QStringList({"abuffer", "atrim", "volume", "aresample", "asetpts",
                                      "aformat", "abuffersink"}));
    QCOMPARE(g.option(g.find("volume"), "volume"), std::string("0.500000"));
    in.editFlags = 0; // volume only counts with the effect flag
    QVERIFY(buildAudioPipeline(in, src, dst, options).find("volume") < 0);
    FilterGraph graph;
    QString error;
    // This description was made before the flags were cleared, so the full chain including volume
    // is what libavfilter has to accept.
    QVERIFY2(graph.build(g, &error), qPrintable(error));
    // A generated input needs no samples pushed from outside. The same FilterGraph object is built
    // a second time, so hasSource() must describe the new graph and not the previous one.
    options.generated = true;
    QVERIFY2(graph.build(buildAudioPipeline(in, src, dst, options), &error), qPrintable(error));
    QVERIFY(!graph.hasSource());
}

void TstConvertPipeline::extraParamsParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("options"); // name=value[:stream]
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("cuda");
    QTest::addColumn<bool>("ati");
    QTest::newRow("empty") << "" << QStringList() << 0 << false << false;
    // Runs of spaces and a tab all separate words, and the leading plus sign belongs to the value.
    QTest::newRow("pairs") << "-g 12  -bf 2\t-movflags +faststart"
                           << QStringList{"g=12", "bf=2", "movflags=+faststart"} << 0 << false
                           << false;
    QTest::newRow("stream suffixes")
        << "-b:v 800k -b:a 96k" << QStringList{"b=800k:v", "b=96k:a"} << 0 << false << false;
    // A leading dash does not always begin a new name: -1 after -qmin is its value.
    QTest::newRow("negative value") << "-qmin -1" << QStringList{"qmin=-1"} << 0 << false << false;
    // The word after -an is another name, so -an counts as one problem and parsing goes on with
    // -g.
    QTest::newRow("name without value") << "-an -g 5" << QStringList{"g=5"} << 1 << false << false;
    // Each stray word is a problem of its own, three in all, and the valid pair between them is
    // still taken.
    QTest::newRow("stray words") << "fast -g 5 ; reboot" << QStringList{"g=5"} << 3 << false
                                 << false;
    // The switch is consumed: it sets the flag and does not appear among the options, unlike the
    // ordinary flags2 value in the last row.
    QTest::newRow("cuda switch") << "-g 5 -flags2 cudae" << QStringList{"g=5"} << 0 << true
                                 << false;
    QTest::newRow("ati switch") << "-flags2 +atie" << QStringList() << 0 << false << true;
    QTest::newRow("other flags2 stay options")
        << "-flags2 +fast" << QStringList{"flags2=+fast"} << 0 << false << false;
}

void TstConvertPipeline::extraParamsParse() {
    QFETCH(QString, text);
    QFETCH(QStringList, options);
    QFETCH(int, problems);
    QFETCH(bool, cuda);
    QFETCH(bool, ati);
    const ExtraParams p = ExtraParams::parse(text.toLocal8Bit());
    QStringList got;
    for (const ExtraParams::Option& o : p.options()) {
        QString s = QString::fromStdString(o.name + "=" + o.value);
        // The stream is a single character, zero when the name had no suffix.
        if (o.stream)
            s += QLatin1Char(':') + QChar::fromLatin1(o.stream);
        got << s;
    }
    QCOMPARE(got, options);
    QCOMPARE(p.problems().size(), problems);
    QCOMPARE(p.wantsCuda(), cuda);
    QCOMPARE(p.wantsAti(), ati);
}

void TstConvertPipeline::frameRate_data() {
    // Thousandths of a frame per second, with -1 for the source's own rate, which comes back as
    // 0/1.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::newRow("as source") << -1 << 0 << 1;
    QTest::newRow("25") << 25000 << 25 << 1;
    QTest::newRow("12.5") << 12500 << 25 << 2;
    // 23976 must become the exact NTSC fraction 24000/1001, about 23.97602, and not 23976/1000,
    // which would drift slowly against it.
    QTest::newRow("23.976") << 23976 << 24000 << 1001;
    QTest::newRow("29.97") << 29970 << 30000 << 1001;
    QTest::newRow("59.94") << 59940 << 60000 << 1001;
    QTest::newRow("15") << 15000 << 15 << 1;
}

void TstConvertPipeline::frameRate() {
    QFETCH(int, value);
    QFETCH(int, num);
    QFETCH(int, den);
    const AVRational r = frameRateFromOutput(value);
    // Numerator and denominator are compared separately, so an equal but unreduced fraction such
    // as 50/2 for 25 fails.
    QCOMPARE(r.num, num);
    QCOMPARE(r.den, den);
}

void TstConvertPipeline::watchdogLength_data() {
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("reached");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("at the length") << 10.0 << 10.0 << true;
    // Output may overrun the stated length by a wide margin: for 10 seconds, 50.0 is still
    // accepted and 50.1 is not.
    QTest::newRow("a container that states too little") << 10.0 << 50.0 << true;
    QTest::newRow("far past") << 10.0 << 50.1 << false;
    // A length of 0 means there is nothing to measure against, so even a million seconds passes.
    QTest::newRow("unknown length") << 0.0 << 1.0e6 << true;
}

void TstConvertPipeline::watchdogLength() {
    QFETCH(double, expected);
    QFETCH(double, reached);
    QFETCH(bool, goesOn);
    mvengine::ConvertWatchdog watchdog;
    watchdog.setExpectedSeconds(expected);
    QString why;
    QCOMPARE(watchdog.outputReached(reached, &why), goesOn);
    // The reason is filled in exactly when the answer is to stop.
    QCOMPARE(why.isEmpty(), goesOn);
}

// Nothing moving for the whole limit stops the conversion; anything moving starts it anew.
void TstConvertPipeline::watchdogStall() {
    using namespace std::chrono;
    // The watchdog reads this variable through the lambda's reference, so adding to it is what
    // makes time pass.
    steady_clock::time_point now{};
    mvengine::ConvertWatchdog watchdog([&now] { return now; });
    const auto limit = mvengine::ConvertWatchdog::kStallLimit;
    QString why;
    QVERIFY(watchdog.stillMoving(1, &why));
    now += limit - seconds(1);
    // The same value one second short of the limit is still tolerated.
    QVERIFY(watchdog.stillMoving(1, &why));
    QVERIFY(watchdog.stillMoving(2, &why)); // moved: the time counts from here
    now += limit - seconds(1);
    QVERIFY(watchdog.stillMoving(2, &why));
    // A pause the user asked for, however long, is no time without progress.
    watchdog.excluding([&now, limit] { now += 10 * limit; });
    // Only limit - 1 s counts at this point, although the clock has moved on by ten further limits
    // inside excluding().
    QVERIFY(watchdog.stillMoving(2, &why));
    now += seconds(1);
    // The counted time is now (limit - 1 s) + 1 s, exactly the limit, so reaching it is enough to
    // stop.
    QVERIFY(!watchdog.stillMoving(2, &why));
    QVERIFY(why.contains(QStringLiteral("no progress")));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TstConvertPipeline)
#include "tst_convertpipeline.moc"
