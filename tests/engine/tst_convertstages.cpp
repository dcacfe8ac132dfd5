// The conversion's decode stage: decoding on a thread of its own hands the filters and the
// encoder exactly the frames, in exactly the order, that decoding on the encoding thread
// does, so the files come out the same, whatever the thread counts and whatever the process
// encoded before; the encoder makes its own picture types; a stop while the stage waits ends
// the job at once.
#include "convert/ConvertJob.h"
#include "tst_convertsupport.h"

#include "MvTestSupport.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace mvengine;
using namespace convtest;

namespace {

// The least a job needs from its host: no pause and no preview. Both fields are atomic because
// stopWhileStaged() reads lastProgress and sets stop from a second thread while the job runs on
// the first.
class Host : public ConvertHost {
public:
    const std::atomic<bool>& stopFlag() const override { return stop; }
    void holdWhilePaused() override {}
    void reportProgress(int seconds) override { lastProgress = seconds; }
    bool previewWanted() const override { return false; }
    void deliverPicture(const QImage&) override {}

    std::atomic<bool> stop{false};
    // -1 means that nothing was reported yet, which keeps that state apart from a report of 0 s.
    std::atomic<int> lastProgress{-1};
};

// Runs the job to its end on the calling thread. The error text is copied out before job goes out
// of scope with the function.
ConvertJob::Result runJob(const ConvertTask& task, bool staged, int threads, Host& host,
                          QString* error = nullptr) {
    ConvertSettings settings;
    settings.threadCount = threads;
    settings.stagedDecoding = staged;
    ConvertJob job(task, settings, QSize(), host);
    const ConvertJob::Result result = job.run();
    if (error)
        *error = job.error();
    return result;
}

// Video packets of a file and how many of them are key frames.
struct KeyFrames {
    int packets = 0;
    int keys = 0;
};

KeyFrames keyFrames(const QString& path) {
    KeyFrames k;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return k;
    const int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AVPacket* pkt = av_packet_alloc();
    while (video >= 0 && av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == video) {
            ++k.packets;
            if (pkt->flags & AV_PKT_FLAG_KEY)
                ++k.keys;
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    avformat_close_input(&fmt);
    return k;
}

} // namespace

class TstConvertStages : public QObject {
    Q_OBJECT
private slots:
    void stagedEqualsInline_data();
    void stagedEqualsInline();
    void sourcePictureTypesAreNoOrders();
    void stopWhileStaged();
};

void TstConvertStages::stagedEqualsInline_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<double>("trimStart");
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("videoCodec");
    QTest::addColumn<QByteArray>("audioCodec");
    QTest::addColumn<int>("threads");
    const QStringList clip{QStringLiteral("clip.mp4")};
    // One thread each makes every encoder deterministic; x264 is also deterministic at a
    // fixed thread count, so the threaded rows compare bytes too.
    QTest::newRow("whole file, x264/aac") << clip << 0.0 << 0.0 << QByteArray("mp4")
                                          << QByteArray("libx264") << QByteArray("aac") << 1;
    QTest::newRow("whole file, x264/aac, codecs on four threads")
        << clip << 0.0 << 0.0 << QByteArray("mp4") << QByteArray("libx264") << QByteArray("aac")
        << 4;
    QTest::newRow("source of key frames only, x264, codecs on three threads")
        << QStringList{QStringLiteral("convert/allintra.mp4")} << 0.0 << 0.0 << QByteArray("mp4")
        << QByteArray("libx264") << QByteArray() << 3;
    QTest::newRow("trimmed, mpeg4/mp2")
        << QStringList{QStringLiteral("clip10s.mp4")} << 3.3 << 2.2 << QByteArray("avi")
        << QByteArray("mpeg4") << QByteArray("mp2") << 1;
    QTest::newRow("merge with a silent source")
        << QStringList{QStringLiteral("clip.mp4"), QStringLiteral("silent.mp4")} << 0.0 << 0.0
        << QByteArray("mp4") << QByteArray("libx264") << QByteArray("aac") << 1;
    QTest::newRow("audio only, mp3")
        << QStringList{QStringLiteral("audio.flac")} << 0.5 << 1.0 << QByteArray("mp3")
        << QByteArray() << QByteArray("libmp3lame") << 1;
}

void TstConvertStages::stagedEqualsInline() {
    QFETCH(QStringList, sources);
    QFETCH(double, trimStart);
    QFETCH(double, trimLength);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, videoCodec);
    QFETCH(QByteArray, audioCodec);
    QFETCH(int, threads);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    ConvertTask task;
    for (const QString& name : sources) {
        CIInput in = inputFor(mvtest::fixture(name));
        if (trimLength > 0) {
            in.trimStart = trimStart;
            in.trimLength = trimLength;
        }
        task.inputs.push_back(in);
        task.watermarkFiles.emplace_back();
    }
    // Inline, staged, inline again, staged again: each encoder of the process finds the heap
    // as the ones before it left it, so the later runs show whether an encoder's output
    // depends on memory it did not write.
    constexpr int kRuns = 4;
    QByteArray hashes[kRuns];
    MediaFacts facts[kRuns];
    for (int run = 0; run < kRuns; ++run) {
        const bool staged = run % 2 == 1;
        const QString out =
            dir.filePath(QStringLiteral("out%1.%2").arg(run).arg(QString::fromLatin1(format)));
        task.output =
            outputFor(out, format.constData(), videoCodec.constData(), audioCodec.constData());
        Host host;
        QString error;
        QCOMPARE(runJob(task, staged, threads, host, &error), ConvertJob::Result::Done);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        hashes[run] = fileHash(out);
        facts[run] = inspect(out);
        QVERIFY(facts[run].ok);
    }
    QVERIFY(!hashes[0].isEmpty());
    for (int run = 1; run < kRuns; ++run) {
        QCOMPARE(facts[run].videoFrames, facts[0].videoFrames);
        QCOMPARE(facts[run].videoStreams, facts[0].videoStreams);
        QCOMPARE(facts[run].audioStreams, facts[0].audioStreams);
        QCOMPARE(facts[run].audioDuration, facts[0].audioDuration);
        QVERIFY2(hashes[run] == hashes[0], qPrintable(QStringLiteral("run %1 differs").arg(run)));
    }
}

void TstConvertStages::sourcePictureTypesAreNoOrders() {
    // Every frame of the source is a key frame; a fresh encode chooses its own types, so the
    // output has the encoder's few key frames, not the source's fifty.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = mvtest::fixture(QStringLiteral("convert/allintra.mp4"));
    QCOMPARE(keyFrames(source).keys, 50);
    ConvertTask task;
    task.inputs.push_back(inputFor(source));
    task.watermarkFiles.emplace_back();
    for (const bool staged : {false, true}) {
        const QString out =
            dir.filePath(staged ? QStringLiteral("staged.mkv") : QStringLiteral("inline.mkv"));
        task.output = outputFor(out, "matroska", "libx264", "");
        Host host;
        QString error;
        QCOMPARE(runJob(task, staged, 2, host, &error), ConvertJob::Result::Done);
        const KeyFrames k = keyFrames(out);
        QCOMPARE(k.packets, 50);
        QVERIFY2(k.keys <= 2, qPrintable(QStringLiteral("%1 key frames").arg(k.keys)));
    }
}

void TstConvertStages::stopWhileStaged() {
    // A stop from another thread while the stage decodes ends the job as cancelled and
    // leaves neither the output nor its temporary file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ConvertTask task;
    task.inputs.push_back(inputFor(mvtest::fixture(QStringLiteral("clip10s.mp4"))));
    task.watermarkFiles.emplace_back();
    const QString out = dir.filePath(QStringLiteral("stopped.mkv"));
    task.output = outputFor(out, "matroska", "libx264", "aac");
    Host host;
    // runJob() blocks this thread, so the stop has to come from another. Waiting for a report of
    // at least 1 s places it where decoding and encoding are well under way.
    std::thread stopper([&host] {
        while (host.lastProgress.load() < 1)
            std::this_thread::yield();
        host.stop.store(true);
    });
    const ConvertJob::Result result = runJob(task, true, 1, host);
    host.lastProgress.store(100); // releases the stopper should the job have ended early
    // Joined before the checks: a failing one returns from the function, and destroying a
    // std::thread that is still joinable ends the program.
    stopper.join();
    QCOMPARE(result, ConvertJob::Result::Canceled);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TstConvertStages)
#include "tst_convertstages.moc"
