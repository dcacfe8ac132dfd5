// The conversion's decode stage: decoding on a thread of its own hands the filters and the
// encoder exactly the frames, in exactly the order, that decoding on the encoding thread
// does, so the files come out the same; a stop while the stage waits ends the job at once.
#include "convert/ConvertJob.h"
#include "tst_convertsupport.h"

#include "MvTestSupport.h"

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

} // namespace

class TstConvertStages : public QObject {
    Q_OBJECT
private slots:
    void stagedEqualsInline_data();
    void stagedEqualsInline();
    void stopWhileStaged();
};

// A trimLength of 0 keeps the whole file. The trimmed rows start between whole seconds, such as
// 3.3 s to 3.3 + 2.2 = 5.5 s, so the cut is compared too and not just plain decoding.
void TstConvertStages::stagedEqualsInline_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<double>("trimStart");
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("videoCodec");
    QTest::addColumn<QByteArray>("audioCodec");
    const QStringList clip{QStringLiteral("clip.mp4")};
    QTest::newRow("whole file, x264/aac")
        << clip << 0.0 << 0.0 << QByteArray("mp4") << QByteArray("libx264") << QByteArray("aac");
    QTest::newRow("trimmed, mpeg4/mp2")
        << QStringList{QStringLiteral("clip10s.mp4")} << 3.3 << 2.2 << QByteArray("avi")
        << QByteArray("mpeg4") << QByteArray("mp2");
    QTest::newRow("merge with a silent source")
        << QStringList{QStringLiteral("clip.mp4"), QStringLiteral("silent.mp4")} << 0.0 << 0.0
        << QByteArray("mp4") << QByteArray("libx264") << QByteArray("aac");
    QTest::newRow("audio only, mp3")
        << QStringList{QStringLiteral("audio.flac")} << 0.5 << 1.0 << QByteArray("mp3")
        << QByteArray() << QByteArray("libmp3lame");
}

void TstConvertStages::stagedEqualsInline() {
    QFETCH(QStringList, sources);
    QFETCH(double, trimStart);
    QFETCH(double, trimLength);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, videoCodec);
    QFETCH(QByteArray, audioCodec);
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
        // Runs parallel to inputs: one entry per source, empty for no watermark.
        task.watermarkFiles.emplace_back();
    }
    QByteArray hashes[2];
    MediaFacts facts[2];
    // Run 0 decodes on the encoding thread and run 1 on the stage's thread. The task differs in
    // nothing but the output name, out0 or out1, so the second run doesn't replace the first file.
    for (int staged = 0; staged < 2; ++staged) {
        const QString out =
            dir.filePath(QStringLiteral("out%1.%2").arg(staged).arg(QString::fromLatin1(format)));
        task.output =
            outputFor(out, format.constData(), videoCodec.constData(), audioCodec.constData());
        Host host;
        QString error;
        // One thread each: the encoders are then deterministic and the bytes comparable.
        QCOMPARE(runJob(task, staged == 1, 1, host, &error), ConvertJob::Result::Done);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        hashes[staged] = fileHash(out);
        facts[staged] = inspect(out);
        QVERIFY(facts[staged].ok);
    }
    // The facts come before the hashes so that a lost frame or a shorter sound is reported as such
    // and not just as two different digests.
    QCOMPARE(facts[1].videoFrames, facts[0].videoFrames);
    QCOMPARE(facts[1].videoStreams, facts[0].videoStreams);
    QCOMPARE(facts[1].audioStreams, facts[0].audioStreams);
    QCOMPARE(facts[1].audioDuration, facts[0].audioDuration);
    // fileHash() returns an empty array for a file it can't open, and two of those would compare
    // equal.
    QVERIFY(!hashes[0].isEmpty());
    QCOMPARE(hashes[1], hashes[0]);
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
