// Adds a folder of short media files through MvVideoModel, the way the host does, and reports
// the files loaded per second and the longest time the GUI event loop went unserved while the
// loader worked (a 5 ms timer records the gaps between its ticks), and the resident memory
// the rows take in a shown task list (the process's resident size after the load, less
// before it, per row).
//
//   QT_QPA_PLATFORM=offscreen bench_addfiles [count=500]
//
// The clips are made once with the ffmpeg tool in a temporary folder (0.5 s, 160x120 H.264
// with AAC), then copied `count` times.

#include "MvFileInputFilter.h"
#include "MvProfileModel.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Resident set size of this process in KiB, from /proc.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

bool makeClip(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner",
                                            "-loglevel",
                                            "error",
                                            "-nostdin",
                                            "-y",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "testsrc2=size=160x120:rate=25",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=frequency=440:sample_rate=48000",
                                            "-t",
                                            "0.5",
                                            "-c:v",
                                            "libx264",
                                            "-preset",
                                            "ultrafast",
                                            "-pix_fmt",
                                            "yuv420p",
                                            "-c:a",
                                            "aac",
                                            "-shortest",
                                            path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 500;

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("source.mp4"));
    if (!dir.isValid() || !makeClip(clip)) {
        std::fprintf(stderr, "could not make the test clip with ffmpeg\n");
        return 1;
    }
    const QString folder = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        if (!QFile::copy(clip, QDir(folder).filePath(
                                   QStringLiteral("clip%1.mp4").arg(i, 4, 10, QLatin1Char('0'))))) {
            std::fprintf(stderr, "could not copy the test clip\n");
            return 1;
        }
    }

    MvProfileModel profiles;
    MvFileInputFilter filter;
    MvVideoModel model;
    model.setProfileModel(&profiles);
    model.setFileInputFilter(&filter);
    MvVideoView view;
    view.setModel(&model);
    model.setMvVideoView(&view);
    view.resize(900, 700);
    view.show();
    QCoreApplication::processEvents();
    const long rssBefore = residentKiB();

    QElapsedTimer clock;
    qint64 lastTick = -1;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });

    qint64 elapsed = 0;
    QObject::connect(&model, &MvVideoModel::filesAppended, [&] {
        elapsed = clock.nsecsElapsed();
        ticker.stop();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        ticker.start(5);
        model.loadFolder(folder, false, profiles.defaultIndex(), nullptr);
    });
    QTimer::singleShot(600000, &app, &QCoreApplication::quit);
    app.exec();

    if (elapsed == 0 || model.rowCount() != count) {
        std::fprintf(stderr, "loaded %d of %d files\n", model.rowCount(), count);
        return 1;
    }
    const double seconds = elapsed / 1e9;
    std::printf("files: %d\n", count);
    std::printf("time: %.2f s\n", seconds);
    std::printf("files per second: %.1f\n", count / seconds);
    std::printf("longest event-loop gap: %.1f ms (timer period 5 ms)\n", longestGap / 1e6);
    // Paint a screenful and let deferred deletions settle before measuring.
    view.repaint();
    QCoreApplication::processEvents();
    const long rssAfter = residentKiB();
    if (rssBefore > 0 && rssAfter > 0)
        std::printf("resident memory per row: %.1f KiB (%ld KiB for %d rows)\n",
                    double(rssAfter - rssBefore) / count, rssAfter - rssBefore, count);
    return 0;
}
