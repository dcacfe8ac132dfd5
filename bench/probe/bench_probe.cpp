// Probes and thumbnails every file of a folder through the engine, one after another as a
// loader thread does, and runs the ffprobe tool over the same files in a loop; prints files
// per second of both, best of several rounds.
//
//   bench_probe <folder> [rounds]

#include "QFFPreviewWrapper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>

#include <algorithm>

namespace {

double engineRound(const QStringList& files, int& failures) {
    QElapsedTimer timer;
    timer.start();
    // The count restarts with each call, so after the last round the caller holds that round's
    // failures and not a sum.
    failures = 0;
    for (const QString& file : files) {
        AVFileMediaInfo info;
        QImage thumbnail;
        bool got = false;
        // A file without video passes with no picture; one that has video but yields no thumbnail
        // counts as failed even when the probe itself succeeded.
        if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(file, &info, QSize(160, 120), thumbnail,
                                                        got) ||
            (info.hasVideo && !got))
            ++failures;
    }
    return timer.nsecsElapsed() / 1e9;
}

double ffprobeRound(const QStringList& files, int& failures) {
    QElapsedTimer timer;
    timer.start();
    failures = 0;
    for (const QString& file : files) {
        QProcess probe;
        // The arguments go to the process as a list with no shell between, so spaces and quotes in
        // a file name need no escaping.
        probe.start(QStringLiteral("ffprobe"),
                    {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
                     QStringLiteral("-show_streams"), file});
        // A tool that cannot be started, or that runs past 30 s, makes the wait return false and
        // counts as a failure, like a nonzero exit code.
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            ++failures;
        probe.readAllStandardOutput();
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        out << "usage: bench_probe <folder> [rounds]\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Text that is not a number becomes 0 in atoi and is raised to 1, so at least one round runs.
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    // With no files both rates would be 0 and the final ratio 0/0, so the run ends here.
    if (files.isEmpty()) {
        out << "no files in " << dir.path() << "\n";
        return 2;
    }

    double bestEngine = 1e9;
    double bestFfprobe = 1e9;
    int engineFailures = 0;
    int ffprobeFailures = 0;
    for (int r = 0; r < rounds; ++r) {
        // The two sides take turns within a round, and each keeps its shortest time.
        bestEngine = std::min(bestEngine, engineRound(files, engineFailures));
        bestFfprobe = std::min(bestFfprobe, ffprobeRound(files, ffprobeFailures));
    }
    const double engineRate = files.size() / bestEngine;
    const double ffprobeRate = files.size() / bestFfprobe;
    out << "files: " << files.size() << ", rounds: " << rounds << "\n";
    out << QString::asprintf(
        "engine probe + 160x120 thumbnail: %8.1f files/s (%.3f s, %d failed)\n", engineRate,
        bestEngine, engineFailures);
    out << QString::asprintf(
        "ffprobe -show_format -show_streams loop: %8.1f files/s (%.3f s, %d failed)\n", ffprobeRate,
        bestFfprobe, ffprobeFailures);
    // Both rates share the file count, so this equals bestFfprobe / bestEngine: 0.5 s against 2 s
    // gives 4.00, the engine being four times as fast.
    out << QString::asprintf("engine / ffprobe speed: %.2f\n", engineRate / ffprobeRate);
    // Only engine failures of the last round set the exit code; ffprobe failures are just printed.
    return engineFailures == 0 ? 0 : 1;
}
