// Times three things on DVD folders (the generated fixture unless --disc names another):
//  1. loading it into the task list (the worker reads the structure and probes every title
//     and chapter), the median of several loads;
//  2. converting one title through the engine's conversion session ("udvd:" item path, read
//     sector by sector through libdvdread) against the ffmpeg tool converting the title's VOB
//     files (joined with the concat protocol), both to H.264/AAC MP4 with the same preset,
//     threads and audio rate; the median wall-time ratio engine / ffmpeg;
//  3. the same for a title of three VOBs whose clocks each restart (the generated
//     discs/dvd-joins title 1) against the ffmpeg tool joining the three programs with its
//     concat demuxer, with the frames each side wrote.
// The first and the second audio stream of both sides are the same: the title's first.

#include "FFRecords.h"
#include "LxModalHook.h"
#include "MvProfileModel.h"
#include "MvVideoModel.h"
#include "QFFConverterWrapper.h"
#include "QFFDVDInfoWrapper.h"
#include "QFFPreviewWrapper.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Hands each measured duration back to main in seconds, with -1 standing for a failure. The loads
// run first, against one shared profile model; then the disc reader is asked which title set holds
// the wanted title, because the tool needs that set's VOB files while the engine takes a disc path
// and a title number. The two conversions run in pairs that swap order from run to run and write
// into a temporary folder. The first failure ends the program with exit code 1.
QTextStream out(stdout);

// Takes the values by copy, so sorting leaves the caller's list in run order. An odd count gives
// the middle value ({3, 1, 2} gives 2), an even one the mean of the middle two ({4, 1, 3, 2} gives
// 2.5). The list must not be empty; main's minimum of one run sees to that.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Builds a new model per call, so rows of an earlier load cannot add to the count, which must come
// out as 1. The return value is worked out before the model is destroyed, which keeps its teardown
// out of the time.
double loadOnce(const QString& disc, MvProfileModel* profiles) {
    MvVideoModel model;
    model.setProfileModel(profiles);
    QElapsedTimer clock;
    clock.start();
    if (!model.appendDVD(disc, false, profiles->defaultIndex(), nullptr, false, 1) ||
        model.rowCount() != 1)
        return -1.0;
    return clock.nsecsElapsed() / 1e9;
}

// Runs a single task in a new session and blocks in a local event loop until convertStopped
// arrives. Probing and Init come before the clock starts and are not timed; AddTask, Start and the
// conversion are.
double engineConvert(const QString& itemPath, const QString& target, const QString& preset,
                     int threads) {
    AVFileMediaInfo info;
    // The audio count is checked because audio[0] is read below; a title without sound counts as a
    // failure.
    if (!QFFPreviewWrapper::GetFileInfo(itemPath, &info) || info.audioCount < 1)
        return -1.0;
    CIInput in;
    // Zeroed first, so that the fields not set below hold zero and not leftover stack contents.
    std::memset(&in, 0, sizeof(in));
    ffSetRecordText(in.path, itemPath.toUtf8());
    in.editFlags = CIEditFlag_Default;
    in.effect.volume = 256;
    in.zoomMode = 1;
    in.mediaInfo = info;
    in.videoStream = info.videoStreamId;
    in.audioStream = info.audio[0].id;
    in.subtitleStream = -1;

    COOutput o;
    std::memset(&o, 0, sizeof(o));
    ffSetRecordText(o.path, QByteArray("ufile:") + target.toUtf8());
    ffSetRecordText(o.format, QByteArray("mp4"));
    ffSetRecordText(o.videoCodec, QByteArray("libx264"));
    ffSetRecordText(o.audioCodec, QByteArray("aac"));
    o.frameRate = -1;
    o.audioParam2 = 128;
    ffSetRecordText(o.extraParams, QByteArray("-preset ") + preset.toLatin1());

    QFFConverterWrapper session;
    QEventLoop loop;
    bool failed = false;
    // Connected before Start, so the signal has a receiver from the beginning. The lambda writes
    // to locals of this function, which stay alive while loop.exec() waits.
    QObject::connect(&session, &QFFConverterWrapper::convertStopped, &loop, [&](bool error, bool) {
        failed = error;
        loop.quit();
    });
    session.Init(QString(), false, QSize(), threads);
    QElapsedTimer clock;
    clock.start();
    session.AddTask(&o, &in);
    if (!session.Start())
        return -1.0;
    loop.exec();
    return failed ? -1.0 : clock.nsecsElapsed() / 1e9;
}

double toolConvert(const QStringList& input, const QString& target, const QString& preset,
                   int threads) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral("ffmpeg"),
            QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + input +
                QStringList{"-map", "0:v:0", "-map", "0:a:0", "-c:v", "libx264", "-preset", preset,
                            "-threads", QString::number(threads), "-c:a", "aac", "-b:a", "128k",
                            "-f", "mp4", target});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out << "ffmpeg: " << QString::fromLocal8Bit(p.readAll()).right(1000) << Qt::endl;
        return -1.0;
    }
    return clock.nsecsElapsed() / 1e9;
}

// Frames of the first video stream of a file, as the ffmpeg tool's probe counts them.
QString frameCount(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
             "stream=nb_read_frames", "-of", "default=nw=1:nk=1", file});
    p.waitForFinished(-1);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// Converts itemPath through the engine and toolInput through the ffmpeg tool, alternating,
// and prints the medians, their ratio and the frames each side wrote.
bool compare(const QString& label, const QString& itemPath, const QStringList& toolInput,
             const QString& dir, int runs, const QString& preset, int threads) {
    const QString engineOut = dir + QStringLiteral("/engine.mp4");
    const QString toolOut = dir + QStringLiteral("/tool.mp4");
    std::vector<double> engineTimes, toolTimes, ratios;
    for (int i = 0; i < runs; ++i) {
        double engine = 0, tool = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == (i % 2 == 0))
                engine = engineConvert(itemPath, engineOut, preset, threads);
            else
                tool = toolConvert(toolInput, toolOut, preset, threads);
        }
        if (engine < 0 || tool < 0) {
            out << (engine < 0 ? "the engine's conversion failed" : "the ffmpeg tool failed")
                << Qt::endl;
            return false;
        }
        engineTimes.push_back(engine);
        toolTimes.push_back(tool);
        ratios.push_back(engine / tool);
    }
    out << QStringLiteral("convert %1: engine median %2 s (%3 frames), ffmpeg median %4 s (%5 "
                          "frames), ratio engine/ffmpeg %6 (libx264 %7, %8 threads, %9 runs)")
               .arg(label)
               .arg(median(engineTimes), 0, 'f', 3)
               .arg(frameCount(engineOut))
               .arg(median(toolTimes), 0, 'f', 3)
               .arg(frameCount(toolOut))
               .arg(median(ratios), 0, 'f', 2)
               .arg(preset)
               .arg(threads)
               .arg(runs)
        << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"disc", "DVD folder (holding VIDEO_TS).", "folder",
                      QStringLiteral(MV_BENCH_FIXTURES_DIR) + "/discs/dvd"});
    parser.addOption({"title", "Title to convert (default 1).", "n", "1"});
    parser.addOption({"joined", "DVD title of several VOBs, as folder/title.", "path",
                      QStringLiteral(MV_BENCH_FIXTURES_DIR) + "/discs/dvd-joins/1"});
    parser.addOption({"parts", "The joined title's programs as files, comma-separated.", "files",
                      QStringLiteral("%1/discs/parts/dvd1.mpg,%1/discs/parts/dvd2.mpg,"
                                     "%1/discs/parts/dvd3.mpg")
                          .arg(QStringLiteral(MV_BENCH_FIXTURES_DIR))});
    parser.addOption({"runs", "Runs of each measurement (default 5).", "n", "5"});
    parser.addOption({"threads", "Encoder threads of both sides (default 6).", "n", "6"});
    parser.addOption({"preset", "libx264 preset (default veryfast).", "name", "veryfast"});
    parser.process(app);
    const QString disc = QDir::cleanPath(parser.value("disc"));
    const int title = parser.value("title").toInt();
    const int runs = std::max(1, parser.value("runs").toInt());
    const int threads = std::max(0, parser.value("threads").toInt());
    const QString preset = parser.value("preset");

    // The disc dialog runs without a loop of its own; the model waits for its worker.
    LxModalHook::setDialogAnswer([](LxDialogBase*) { return 1; });
    LxModalHook::setMessageAnswer(LxModalHook::answerWith(QDialogButtonBox::Ok));

    MvProfileModel profiles;
    std::vector<double> loads;
    for (int i = 0; i < runs; ++i) {
        const double seconds = loadOnce(disc, &profiles);
        if (seconds < 0) {
            out << "loading " << disc << " failed" << Qt::endl;
            return 1;
        }
        loads.push_back(seconds);
    }
    out << QStringLiteral("load %1: median %2 ms over %3 runs")
               .arg(disc)
               .arg(median(loads) * 1000.0, 0, 'f', 1)
               .arg(runs)
        << Qt::endl;

    // The title's VOB files: those of its title set, in order.
    QFFDVDInfoWrapper reader;
    int titleSet = 0;
    if (reader.loadDVD(disc)) {
        for (int set = 1; set < 100 && titleSet == 0; ++set) {
            if (!reader.load_ifo(set))
                break;
            for (int t = 0; t < reader.get_title_num(); ++t) {
                if (reader.get_title_id(t) == title)
                    titleSet = set;
            }
        }
    }
    reader.releaseSrc();
    if (titleSet == 0) {
        out << "the disc has no title " << title << Qt::endl;
        return 1;
    }
    QStringList vobs;
    const QDir videoTs(disc + "/VIDEO_TS");
    for (int part = 1; part < 10; ++part) {
        const QString name =
            QStringLiteral("VTS_%1_%2.VOB").arg(titleSet, 2, 10, QLatin1Char('0')).arg(part);
        if (videoTs.exists(name))
            vobs << videoTs.filePath(name);
    }

    QTemporaryDir dir;
    const QString itemPath = QStringLiteral("udvd:%1/%2").arg(disc).arg(title);
    if (!compare(QStringLiteral("title %1 (%2)").arg(title).arg(vobs.join(QLatin1String(", "))),
                 itemPath, {"-i", QStringLiteral("concat:") + vobs.join(QLatin1Char('|'))},
                 dir.path(), runs, preset, threads))
        return 1;

    // A title of three VOBs whose clocks each start at zero, against the ffmpeg tool joining
    // the same three programs with its concat demuxer.
    const QString joined = QDir::cleanPath(parser.value("joined"));
    QFile list(dir.filePath("parts.txt"));
    if (!list.open(QIODevice::WriteOnly))
        return 1;
    QStringList parts;
    for (const QString& part : parser.value("parts").split(QLatin1Char(','))) {
        parts << part;
        list.write("file '" + QFile::encodeName(part) + "'\n");
    }
    list.close();
    if (!compare(QStringLiteral("multi-VOB title %1 (parts %2, concat demuxer)")
                     .arg(joined, parts.join(QLatin1String(", "))),
                 QStringLiteral("udvd:%1").arg(joined),
                 {"-f", "concat", "-safe", "0", "-i", list.fileName()}, dir.path(), runs, preset,
                 threads))
        return 1;
    return 0;
}
