// Chunked encoding of one item: the chunks, encoded side by side and joined, give the file a
// single encode gives (the same frames, durations and timestamp steps, a stream that decodes
// cleanly, the same quality and size at constant quality), with trims and picture edits too;
// bit-rate outputs stay in one piece; a pause holds every chunk and is announced once; a stop
// half way leaves nothing in the output folder.
#include "FfmpegWrapper.h"
#include "MvTestSupport.h"
#include "convert/ChunkedConvert.h"
#include "tst_convertsupport.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>

using namespace convtest;

namespace {

constexpr int kChunks = 3;
// Frame counts in the checks derive from this clip: untrimmed output must hold all 100 frames, and
// the trimmed row 3.2 s x 25 = 80.
constexpr int kSourceFrames = 100; // 4 s at 25 fps

// The video packets of a file: presentation steps in display order, decoding order rising.
struct Timing {
    int packets = 0;
    // In the stream's time base units, listed in order of first appearance. A steady stream yields
    // one entry; a gap, an overlap or a duplicated frame at a chunk join adds another.
    QList<int64_t> steps; // distinct steps between consecutive presentation times
    int64_t firstPts = 0;
    bool dtsRising = true;
    double duration = 0.0;
};

// Reads packets without decoding them. A file that can't be opened gives the default Timing with 0
// packets, which the comparison with the expected frame count then rejects.
Timing timingOf(const QString& path) {
    Timing t;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return t;
    avformat_find_stream_info(fmt, nullptr);
    const int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    std::vector<int64_t> pts;
    // Lowest possible value, so the first packet's decoding time passes the rising test.
    int64_t lastDts = INT64_MIN;
    AVPacket* pkt = av_packet_alloc();
    while (video >= 0 && av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == video) {
            ++t.packets;
            pts.push_back(pkt->pts);
            if (pkt->dts != AV_NOPTS_VALUE) {
                // Strictly greater, so a repeated decoding time fails too, and one failure sticks
                // for the rest of the file. Packets without a decoding time are skipped.
                t.dtsRising = t.dtsRising && pkt->dts > lastDts;
                lastDts = pkt->dts;
            }
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    // Packets arrive in decoding order, which differs from display order when there are B-frames:
    // 0, 3, 1, 2 would give steps 3, -2 and 1, but sorted it gives just 1.
    std::sort(pts.begin(), pts.end());
    for (size_t i = 1; i < pts.size(); ++i) {
        if (!t.steps.contains(pts[i] - pts[i - 1]))
            t.steps << pts[i] - pts[i - 1];
    }
    t.firstPts = pts.empty() ? 0 : pts.front();
    // Must be read before the input is closed, which frees the streams. Where the container states
    // no stream duration, t.duration stays 0.
    if (video >= 0 && fmt->streams[video]->duration != AV_NOPTS_VALUE)
        t.duration = fmt->streams[video]->duration * av_q2d(fmt->streams[video]->time_base);
    avformat_close_input(&fmt);
    return t;
}

// What the ffmpeg tool says about a file: decoding errors, and the SSIM against reference.
QString decodeErrors(const QString& path) {
    QProcess tool;
    // With "-v error" only errors reach stderr, so an empty result means the whole file decoded
    // without complaint. "-nostdin" keeps the tool from waiting on the terminal.
    tool.start(QStringLiteral("ffmpeg"),
               {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"});
    // A tool that is not installed, hangs or exits with an error returns a text rather than an
    // empty string, so it can't pass for a file without errors.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return QStringLiteral("ffmpeg failed");
    return QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
}

// Returns the overall score of path measured against reference, or -1 when the tool times out or
// prints no score. The score is an info-level message on stderr, so the log level must not be
// lowered here.
double ssim(const QString& path, const QString& reference) {
    QProcess tool;
    tool.start(QStringLiteral("ffmpeg"), {"-nostdin", "-hide_banner", "-i", path, "-i", reference,
                                          "-lavfi", "ssim", "-f", "null", "-"});
    if (!tool.waitForFinished(60000))
        return -1.0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("All:([0-9.]+)"))
            .match(QString::fromLocal8Bit(tool.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
}

// Exactly one such line counts: none means a single encode, and a repeated announcement is refused
// as well.
bool madeChunks(const RunResult& r) {
    return r.log.filter(QStringLiteral("chunk(s) side by side")).size() == 1;
}

// A host that stops the conversion once its progress reaches `stopAt` seconds.
class StoppingHost : public mvengine::ConvertHost {
public:
    explicit StoppingHost(int stopAt)
        : m_stopAt(stopAt) {}
    // Hands out the same flag that reportProgress sets, which is how the stop gets back to the
    // running conversion.
    const std::atomic<bool>& stopFlag() const override { return stop; }
    void holdWhilePaused() override {}
    // The flag is never cleared again, so later reports can't undo the stop.
    void reportProgress(int seconds) override {
        if (seconds >= m_stopAt)
            stop = true;
    }
    bool previewWanted() const override { return false; }
    void deliverPicture(const QImage&) override {}

    std::atomic<bool> stop{false};

private:
    const int m_stopAt;
};

} // namespace

// The tests share one temporary folder, removed with this object, so each output needs a file name
// of its own.
class TstConvertChunks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void chunkedEqualsWhole_data();
    void chunkedEqualsWhole();
    void bitRateStaysWhole();
    void pauseHoldsEveryChunk();
    void stopHalfWayLeavesNothing();

private:
    QString outPath(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TstConvertChunks::initTestCase() {
    QVERIFY(m_dir.isValid());
}

// Runs after every test and data row, failed ones included. The chunk setting is made through a
// static call and would otherwise carry over into the next test.
void TstConvertChunks::cleanup() {
    FfmpegWrapper::setConversionChunks(-1);
}

void TstConvertChunks::chunkedEqualsWhole_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("edits"); // trimmed, cropped, watermarked and in 3D
    QTest::newRow("H.264 in MP4") << "mp4"
                                  << "mp4"
                                  << "libx264"
                                  << "-preset veryfast" << false;
    QTest::newRow("H.265 in Matroska") << "matroska"
                                       << "mkv"
                                       << "libx265"
                                       << "-preset ultrafast -x265-params log-level=error" << false;
    QTest::newRow("VP9 in WebM") << "webm"
                                 << "webm"
                                 << "libvpx-vp9"
                                 << "-crf 32 -deadline realtime -cpu-used 8" << false;
    QTest::newRow("H.264 trimmed, cropped, watermarked, 3D") << "mp4"
                                                             << "mp4"
                                                             << "libx264"
                                                             << "-preset veryfast" << true;
}

// Converts the same input twice, first whole and then in chunks, and holds the second file against
// the first. The whole encode is the yardstick, so little depends on what a given encoder version
// produces.
void TstConvertChunks::chunkedEqualsWhole() {
    QFETCH(QString, format);
    QFETCH(QString, suffix);
    QFETCH(QString, codec);
    QFETCH(QString, params);
    QFETCH(bool, edits);
    const QString source = mvtest::fixture("chunks/noisy4.mp4");
    const QString png = outPath("mark.png");
    QImage mark(40, 20, QImage::Format_ARGB32);
    mark.fill(QColor(255, 0, 0));
    QVERIFY(mark.save(png));
    // Named so that the bytes behind the pointer given to the watermark outlive both conversions.
    const QByteArray pngPath = png.toUtf8();
    CIInput in = inputFor(source);
    if (edits) {
        // At 25 fps this start falls between two frames (0.3 x 25 = 7.5), and the 80 frames left
        // don't divide evenly by three chunks.
        in.trimStart = 0.3;
        in.trimLength = 3.2;
        in.editFlags |= CIEditFlag_Crop | CIEditFlag_WaterMark | CIEditFlag_Video3D;
        in.crop = CICrop{16, 8, 288, 224};
        in.watermark.file = pngPath.constData();
        in.watermark.left = 10;
        in.watermark.top = 10;
        in.watermark.width = 40;
        in.watermark.height = 20;
        in.video3D.type = 2; // side by side, half width
        in.video3D.depth = 10;
    }
    // Counts the data rows to keep their files apart: the first row writes row1-0 for the whole
    // encode and row1-1 for the chunked one.
    static int row = 0;
    const QString tag = QStringLiteral("row%1").arg(++row);
    QString files[2];
    RunResult runs[2];
    for (int chunked = 0; chunked < 2; ++chunked) {
        FfmpegWrapper::setConversionChunks(chunked ? kChunks : 0);
        files[chunked] = outPath(QStringLiteral("%1-%2.%3").arg(tag).arg(chunked).arg(suffix));
        // WebM doesn't take AAC audio, hence Opus for that row.
        COOutput out =
            outputFor(files[chunked], format.toLatin1().constData(), codec.toLatin1().constData(),
                      suffix == QLatin1String("webm") ? "libopus" : "aac");
        ffSetRecordText(out.extraParams, params.toLocal8Bit());
        runs[chunked] = convert(out, {in});
        QVERIFY2(runs[chunked].stopped && !runs[chunked].error,
                 qPrintable(runs[chunked].log.join('\n')));
    }
    // Both paths must really have been taken; two encodes made the same way would agree and prove
    // nothing.
    QVERIFY2(!madeChunks(runs[0]), qPrintable(runs[0].log.join('\n')));
    QVERIFY2(madeChunks(runs[1]), qPrintable(runs[1].log.join('\n')));
    QVERIFY(!runs[1].progress.isEmpty());
    // Chunks advance side by side, yet the reported seconds may repeat but never go back.
    QVERIFY(std::is_sorted(runs[1].progress.cbegin(), runs[1].progress.cend()));
    // Progress is in whole seconds, so the 3.2 s of the trimmed row end at 3.
    QCOMPARE(runs[1].progress.last(), edits ? 3 : 4);

    const Timing whole = timingOf(files[0]);
    const Timing chunks = timingOf(files[1]);
    QCOMPARE(chunks.packets, whole.packets);
    QCOMPARE(chunks.packets, edits ? 80 : kSourceFrames);
    QCOMPARE(chunks.steps, whole.steps);
    QCOMPARE(chunks.steps.size(), 1);
    QCOMPARE(chunks.firstPts, whole.firstPts);
    QVERIFY(chunks.dtsRising);
    QCOMPARE(chunks.duration, whole.duration);
    const MediaFacts a = inspect(files[0]);
    const MediaFacts b = inspect(files[1]);
    QCOMPARE(b.videoFrames, a.videoFrames);
    QCOMPARE(b.width, a.width);
    QCOMPARE(b.audioStreams, 1);
    QCOMPARE(b.audioDuration, a.audioDuration);
    QCOMPARE(decodeErrors(files[1]), QString());

    // Each chunk is a separate encode, so the sizes can't match to the byte; 3 % either way is
    // allowed. The cast keeps the division from being done in integers.
    const double sizeRatio = double(QFileInfo(files[1]).size()) / QFileInfo(files[0]).size();
    QVERIFY2(std::abs(sizeRatio - 1.0) < 0.03, qPrintable(QString::number(sizeRatio)));
    // Against the source where the picture is the source's.
    if (!edits) {
        const double ssimWhole = ssim(files[0], source);
        const double ssimChunks = ssim(files[1], source);
        // Also catches a failed measurement: two results of -1 would differ by 0 and pass the next
        // check.
        QVERIFY(ssimWhole > 0.5);
        QVERIFY2(std::abs(ssimChunks - ssimWhole) < 0.005,
                 qPrintable(QStringLiteral("%1 / %2").arg(ssimChunks).arg(ssimWhole)));
    } else {
        // The last chunk has the watermark where the whole encode has it, in the left eye
        // squeezed to half width.
        const QRect at(8, 14, 12, 10);
        // The mark spans x 10 to 50 and y 10 to 30; at half width x becomes 5 to 25. The sampled
        // area, x 8 to 20 and y 14 to 24, stays inside it, away from blurred edges. 3.0 s is near
        // the end of the 3.2 s output.
        const QColor whole = meanColor(frameAt(files[0], 3.0), at);
        const QColor chunked = meanColor(frameAt(files[1], 3.0), at);
        // Red must be present in the whole encode first, or two files both lacking the mark would
        // count as equal.
        QVERIFY2(whole.red() > 120 && whole.green() < 60, qPrintable(whole.name()));
        QVERIFY2(near(chunked, whole, 25), qPrintable(chunked.name() + " " + whole.name()));
    }
}

// Chunks are asked for here as well, so the single piece must come from the bit rate, and the log
// has to give that reason once.
void TstConvertChunks::bitRateStaysWhole() {
    FfmpegWrapper::setConversionChunks(kChunks);
    const QString file = outPath("bitrate.mp4");
    COOutput out = outputFor(file, "mp4", "libx264", "aac");
    out.videoParam = 400;
    const RunResult r = convert(out, {inputFor(mvtest::fixture("chunks/noisy4.mp4"))});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    QVERIFY(!madeChunks(r));
    QVERIFY2(r.log.filter(QStringLiteral("Encoding in one piece: a bit rate")).size() == 1,
             qPrintable(r.log.join('\n')));
    QCOMPARE(inspect(file).videoFrames, int64_t(kSourceFrames));
}

void TstConvertChunks::pauseHoldsEveryChunk() {
    FfmpegWrapper::setConversionChunks(kChunks);
    const QString file = outPath("paused.mp4");
    const RunResult r = convert(outputFor(file, "mp4", "libx264", "aac"),
                                {inputFor(mvtest::fixture("chunks/noisy4.mp4"))},
                                [](QFFConverterWrapper& session, RunResult& run) {
                                    QVERIFY(session.Pause());
                                    // The notice comes some time after Pause() returns, so this
                                    // waits up to 30 s while events are processed. Continuing
                                    // earlier could end the pause before it was announced.
                                    QTRY_COMPARE_WITH_TIMEOUT(run.paused, 1, 30000);
                                    QVERIFY(session.Continue());
                                });
    QVERIFY2(r.stopped && !r.error && !r.canceled, qPrintable(r.log.join('\n')));
    QVERIFY(madeChunks(r));
    // Checked again after the end, when a late second notice from another chunk would show.
    QCOMPARE(r.paused, 1);
    QCOMPARE(r.started, 2); // the start and the end of the pause
    QCOMPARE(inspect(file).videoFrames, int64_t(kSourceFrames));
}

// Drives ChunkedConvert directly, since the stop has to come from a host of the test's own. The
// chunk count therefore goes in through the settings.
void TstConvertChunks::stopHalfWayLeavesNothing() {
    // A separate folder, as the shared one holds files of other tests and the listing at the end
    // must be empty.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    mvengine::ConvertTask task;
    task.inputs.push_back(inputFor(mvtest::fixture("chunks/noisy4.mp4")));
    task.watermarkFiles.emplace_back();
    task.output = outputFor(folder.filePath("stopped.mp4"), "mp4", "libx264", "aac");
    mvengine::ConvertSettings settings;
    settings.chunks = kChunks;
    // Stopped at half of the 4 s: whatever the chunks have done by then goes.
    StoppingHost host(2);
    mvengine::ChunkedConvert chunked(task, settings, QSize(), host);
    // Planning comes before the run, and the count is checked so that the stop is known to hit a
    // conversion split into chunks.
    QVERIFY(chunked.plan());
    QCOMPARE(chunked.chunkCount(), kChunks);
    QCOMPARE(chunked.run(), mvengine::ConvertJob::Result::Canceled);
    // Shows that the cancellation came from the host's stop at 2 s.
    QVERIFY(host.stop.load());
    // Hidden and system files are listed too, so a leftover working file can't go unnoticed.
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

// Provides an application object and event loop without a display; the images used here need no
// window system.
QTEST_GUILESS_MAIN(TstConvertChunks)
#include "tst_convertchunks.moc"
