// Times the same transcode through the engine's conversion session and through the ffmpeg
// tool, with identical codec settings and threads, several times in one run, and prints
// the median wall-time ratio engine / ffmpeg.
//
// The source is a 10 s 1280x720 H.264/AAC clip made with the ffmpeg tool (or --source).
// Both sides encode libx264 (the given preset, its default quality) and AAC 128 kbit/s
// into MP4 at the source's size and rate.

#include "FFRecords.h"
#include "QFFConverterWrapper.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Shared by main and the engine's log handler. Lines end with Qt::endl, which flushes, so progress
// shows while a long run is still going.
QTextStream out(stdout);

// Blocks until ffmpeg ends. Standard error is merged into the output, so on failure *error gets
// the last 2000 characters of whatever the tool printed; on success *error is left as it was.
bool runTool(const QStringList& args, QString* error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("ffmpeg"), args);
    // -1 waits without a time limit. A tool that cannot start, one that crashes and one that
    // returns a nonzero code all end up as false.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAll()).right(2000);
        return false;
    }
    return true;
}

// Takes a copy, so sorting leaves the caller's run order alone. Needs at least one value. An even
// count averages the middle two: 1, 2, 3, 4 gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Seconds the engine takes, -1 on failure.
double runEngine(const QString& source, const QString& target, const QString& preset, int threads) {
    CIInput in;
    // Every field not assigned below stays zero; the same holds for the output record.
    std::memset(&in, 0, sizeof(in));
    ffSetRecordText(in.path, QByteArray("ufile:") + source.toUtf8());
    in.editFlags = CIEditFlag_Default;
    in.effect.volume = 256;
    in.zoomMode = 1;
    in.videoStream = 0; // the generated source's streams; others fall back to the best ones
    in.audioStream = 1;
    in.subtitleStream = -1;
    in.crop = CICrop{0, 0, 0, 0};
    in.trimLength = 0.0; // the whole source

    COOutput o;
    std::memset(&o, 0, sizeof(o));
    ffSetRecordText(o.path, QByteArray("ufile:") + target.toUtf8());
    ffSetRecordText(o.format, QByteArray("mp4"));
    ffSetRecordText(o.videoCodec, QByteArray("libx264"));
    ffSetRecordText(o.audioCodec, QByteArray("aac"));
    o.frameRate = -1;
    // Must match -b:a 128k in main's toolArgs, or the two sides no longer do the same work.
    o.audioParam2 = 128;
    ffSetRecordText(o.extraParams, QByteArray("-preset ") + preset.toLatin1());

    QFFConverterWrapper session;
    QEventLoop loop;
    bool failed = false;
    // Naming loop as the context queues an emission from another thread into this one, so the
    // handler runs inside loop.exec() and failed needs no lock.
    QObject::connect(&session, &QFFConverterWrapper::convertStopped, &loop, [&](bool error, bool) {
        failed = error;
        loop.quit();
    });
    // Passes on only the log lines that contain "failed", which keeps the table of runs readable.
    QObject::connect(&session, &QFFConverterWrapper::gotOutputLog, [&](const QString& line) {
        if (line.contains(QLatin1String("failed")))
            out << "engine: " << line << Qt::endl;
    });
    // Init comes before the clock starts, so its cost is not part of the result; AddTask and Start
    // are timed.
    session.Init(QString(), false, QSize(), threads);
    QElapsedTimer clock;
    clock.start();
    // Both records are locals that outlive the conversion, because the function returns only after
    // the event loop has ended.
    session.AddTask(&o, &in);
    // Returns before entering the loop, which would otherwise wait for a stop signal from a
    // session that did not start.
    if (!session.Start())
        return -1.0;
    loop.exec();
    // Read before the session is destroyed, so its teardown is not counted. A real time cannot be
    // negative, which leaves -1 free to mean failure.
    const double seconds = clock.nsecsElapsed() / 1e9;
    return failed ? -1.0 : seconds;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "Runs of each side (default 5).", "n", "5"});
    parser.addOption({"threads", "Encoder threads of both sides (default 6).", "n", "6"});
    parser.addOption({"preset", "libx264 preset (default veryfast).", "name", "veryfast"});
    parser.addOption({"source", "Source file instead of the generated clip.", "file"});
    parser.process(app);
    // Zero, negative or unreadable input becomes 1, which also guarantees that median gets a
    // value.
    const int runs = std::max(1, parser.value("runs").toInt());
    // 0 is let through, and unreadable input becomes 0 too; for ffmpeg, -threads 0 means an
    // automatic count.
    const int threads = std::max(0, parser.value("threads").toInt());
    const QString preset = parser.value("preset");

    // The directory and all clips in it are removed when main returns, on the error paths as well.
    QTemporaryDir dir;
    QString error;
    QString source = parser.value("source");
    if (source.isEmpty()) {
        source = dir.filePath("source720p.mp4");
        out << "making the 10 s 1280x720 H.264/AAC source..." << Qt::endl;
        // Both lavfi inputs are endless, so -t 10 sets the length: 250 frames at 25 per second.
        // Video comes out as stream 0 and audio as stream 1, the indexes runEngine asks for.
        if (!runTool({"-hide_banner",
                      "-loglevel",
                      "error",
                      "-nostdin",
                      "-y",
                      "-f",
                      "lavfi",
                      "-i",
                      "testsrc2=size=1280x720:rate=25",
                      "-f",
                      "lavfi",
                      "-i",
                      "sine=frequency=440:sample_rate=48000",
                      "-t",
                      "10",
                      "-c:v",
                      "libx264",
                      "-preset",
                      "veryfast",
                      "-pix_fmt",
                      "yuv420p",
                      "-c:a",
                      "aac",
                      "-b:a",
                      "128k",
                      "-ac",
                      "2",
                      source},
                     &error)) {
            out << "cannot make the source: " << error << Qt::endl;
            return 1;
        }
    }

    // Every run writes to the same two files, so the sizes printed at the end are those of the
    // last run.
    const QString toolOut = dir.filePath("tool.mp4");
    const QString engineOut = dir.filePath("engine.mp4");
    // The maps pick the first video and first audio stream, so a --source lacking either makes the
    // tool fail. -threads stands after -i and therefore applies to the encoder, not to decoding.
    // -y lets later runs overwrite tool.mp4.
    const QStringList toolArgs = {"-hide_banner",
                                  "-loglevel",
                                  "error",
                                  "-nostdin",
                                  "-y",
                                  "-i",
                                  source,
                                  "-map",
                                  "0:v:0",
                                  "-map",
                                  "0:a:0",
                                  "-c:v",
                                  "libx264",
                                  "-preset",
                                  preset,
                                  "-threads",
                                  QString::number(threads),
                                  "-c:a",
                                  "aac",
                                  "-b:a",
                                  "128k",
                                  "-f",
                                  "mp4",
                                  toolOut};
    out << QStringLiteral("libx264 preset %1, %2 encoder threads, %3 runs each")
               .arg(preset)
               .arg(threads)
               .arg(runs)
        << Qt::endl;

    std::vector<double> ratios;
    std::vector<double> engineTimes;
    std::vector<double> toolTimes;
    for (int i = 0; i < runs; ++i) {
        // Alternate the order so neither side always runs on a warm cache.
        double engine = 0.0;
        double tool = 0.0;
        for (int side = 0; side < 2; ++side) {
            // True for the engine's turn: run 0 goes engine then tool, run 1 goes tool then
            // engine, and so on.
            if ((side == 0) == (i % 2 == 0)) {
                engine = runEngine(source, engineOut, preset, threads);
                // One failure ends the whole benchmark, so no -1 ever reaches the ratios or
                // medians.
                if (engine < 0) {
                    out << "the engine's conversion failed" << Qt::endl;
                    return 1;
                }
            } else {
                // This time includes starting the ffmpeg process and waiting for its exit.
                QElapsedTimer clock;
                clock.start();
                if (!runTool(toolArgs, &error)) {
                    out << "the ffmpeg tool failed: " << error << Qt::endl;
                    return 1;
                }
                tool = clock.nsecsElapsed() / 1e9;
            }
        }
        engineTimes.push_back(engine);
        toolTimes.push_back(tool);
        // Each ratio pairs two neighbouring runs, so slow drift of the machine's load largely
        // cancels out. Below 1 the engine was faster: 1.8 s against 2.0 s gives 0.900.
        ratios.push_back(engine / tool);
        out << QStringLiteral("run %1: engine %2 s, ffmpeg %3 s, ratio %4")
                   .arg(i + 1)
                   .arg(engine, 0, 'f', 3)
                   .arg(tool, 0, 'f', 3)
                   .arg(engine / tool, 0, 'f', 3)
            << Qt::endl;
    }
    out << QStringLiteral("output sizes: engine %1 bytes, ffmpeg %2 bytes")
               .arg(QFileInfo(engineOut).size())
               .arg(QFileInfo(toolOut).size())
        << Qt::endl;
    // The last figure is the median of the per-run ratios, not the ratio of the two medians.
    // Engine times 1, 2, 3 against 3, 1, 2 give ratios 0.333, 2 and 1.5, so 1.5 is printed
    // although both medians are 2.
    out << QStringLiteral("median: engine %1 s, ffmpeg %2 s, ratio engine/ffmpeg %3")
               .arg(median(engineTimes), 0, 'f', 3)
               .arg(median(toolTimes), 0, 'f', 3)
               .arg(median(ratios), 0, 'f', 3)
        << Qt::endl;
    return 0;
}
