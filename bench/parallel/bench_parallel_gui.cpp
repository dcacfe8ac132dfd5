// Converts a few 1280x720 clips through the window's conversion run (MvConvertRun over
// MvVideoConverter, the shown converter's preview on) with one item at a time and with all
// of them side by side, and reports the wall time and the longest time the GUI event loop
// went unserved meanwhile (a 5 ms timer records the gaps between its ticks).
//
//   QT_QPA_PLATFORM=offscreen bench_parallel_gui [items=4] [seconds=10]

#include "MvConvertRun.h"
#include "MvFileInputFilter.h"
#include "MvProfileModel.h"
#include "MvVideoConverter.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Makes one clip with ffmpeg, copies it once per item, loads the copies into a single model and
// runs that same model through two conversion runs, first with one job and then with as many jobs
// as items. Both the loading and the runs are asynchronous, so main waits for each in a local
// event loop that the finishing signal quits; the signals are connected before the work is
// started. Each run gets its own converter, timer and output folder, and the two printed lines are
// meant to be compared.
bool makeClip(const QString& path, int seconds) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner",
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
                                            QString::number(seconds),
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
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Text that is not a number parses as 0 and is raised to 1, so there is at least one item and
    // one second of clip.
    const int items = argc > 1 ? std::max(1, atoi(argv[1])) : 4;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("source.mp4"));
    // The folder is checked first, so ffmpeg is not launched without a place to write to.
    if (!dir.isValid() || !makeClip(clip, seconds)) {
        std::fprintf(stderr, "could not make the test clip with ffmpeg\n");
        return 1;
    }
    QStringList paths;
    for (int i = 0; i < items; ++i) {
        const QString copy = dir.filePath(QStringLiteral("clip%1.mp4").arg(i));
        QFile::copy(clip, copy);
        paths.append(copy);
    }

    MvProfileModel profiles;
    MvFileInputFilter filter;
    MvVideoModel model;
    model.setProfileModel(&profiles);
    model.setFileInputFilter(&filter);
    // The list ends with a null pointer in place of a count. It is static, so the array outlives
    // the call that receives it.
    static const char* const columns[] = {MvVideoModelItem::mvvideo_column_name,
                                          MvVideoModelItem::mvvideo_column_output, nullptr};
    model.setShownColumns(columns);
    {
        QEventLoop loop;
        QObject::connect(&model, &MvVideoModel::addRequestFinished, &loop, &QEventLoop::quit);
        model.appendFiles(paths, false, profiles.defaultIndex(), nullptr);
        loop.exec();
    }
    // A file that did not load would leave less work for the runs and make their times
    // meaningless, so the count must match.
    if (model.rowCount() != items) {
        std::fprintf(stderr, "loaded %d of %d files\n", model.rowCount(), items);
        return 1;
    }

    std::printf("%d items of %d s 1280x720, default profile\n", items, seconds);
    // With the default of 4 items this runs 1 job and then 4. With a single item both passes use
    // one job and the same "out1" folder.
    for (int jobs : {1, items}) {
        MvVideoConverter converter;
        converter.resize(320, 240);
        converter.show();
        // Declared after the converter it points to, so it is destroyed before it at the end of
        // each pass.
        MvConvertRun run(&converter);
        run.setParallelJobs(jobs);

        QElapsedTimer clock;
        qint64 lastTick = -1;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            // -1 marks that there is no earlier tick yet; the first tick just sets the starting
            // point. A blocked event loop delivers the next tick late: after a stall of 80 ms the
            // difference is about 80 ms instead of 5.
            if (lastTick >= 0)
                longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        const QString out = dir.filePath(QStringLiteral("out%1").arg(jobs));
        QEventLoop loop;
        QObject::connect(&run, &MvConvertRun::finished, &loop, &QEventLoop::quit);
        // Started before run.start(), so the wall time includes what the run does while starting.
        clock.start();
        ticker.start(5);
        const MvConvertRun::StartResult started = run.start(&model, out, nullptr);
        // Returns here because waiting in the loop makes sense just for a run that has begun.
        if (started != MvConvertRun::Started) {
            std::fprintf(stderr, "the run did not start: %s\n",
                         qPrintable(MvConvertRun::startResultText(started, out)));
            return 1;
        }
        loop.exec();
        ticker.stop();
        // Failed items do not end the benchmark; they show as a done count below the number of
        // items, and the time printed beside it then covers less finished work.
        const int done = run.statusModel()->countIn(MvConvertStatusModel::Done);
        std::printf("%d at once: %.2f s, %d done, longest event-loop gap %.1f ms\n", jobs,
                    clock.nsecsElapsed() / 1e9, done, longestGap / 1e6);
    }
    return 0;
}
