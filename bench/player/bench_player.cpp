// Plays a generated 1920x1080 H.264/AAC clip (25 fps, a keyframe every 2 s) in the preview
// player beside a task list, as the window does, and reports while it plays:
//   - the frames that reached the rendered picture per second,
//   - the CPU the process used, in cores,
//   - the longest gap and the 99th percentile of the gaps of a 5 ms GUI timer (what a
//     person clicking in the list would wait at worst),
//   - how long making another row current takes while playing (the session is stopped and
//     deleted on the GUI thread).
//
//   QT_QPA_PLATFORM=offscreen bench_player [seconds=8]

#include "LxVideoViewer.h"
#include "MvProfileModel.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"
#include "MvVideoPlayer.h"
#include "MvVideoView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Puts a task list with two rows of the same clip beside the player, plays the first row for a
// fixed time in the application's event loop, then times the switch to the second. A single 5 ms
// timer does two jobs on the GUI thread: it records the gaps between its own ticks and looks at
// the render widget to see whether the picture has changed. CPU and wall time are read around the
// play, and the switch is timed separately afterwards, while the session still exists.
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
                                            "testsrc2=size=1920x1080:rate=25",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=frequency=440:sample_rate=48000",
                                            "-t",
                                            "12",
                                            "-c:v",
                                            "libx264",
                                            "-preset",
                                            "veryfast",
                                            "-pix_fmt",
                                            "yuv420p",
                                            "-g",
                                            "50",
                                            "-c:a",
                                            "aac",
                                            "-shortest",
                                            path});
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitCode() == 0;
}

// Adds user and system time over all threads of the process, so decoding threads count as well as
// the GUI thread. RUSAGE_SELF leaves out child processes, and with them the ffmpeg run that made
// the clip.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // At least 2 seconds, also when the text is not a number. The default of 8 ends before the 12
    // s clip does.
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 8;

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("big1080.mp4"));
    if (!dir.isValid() || !makeClip(clip)) {
        std::fprintf(stderr, "could not make the test clip with ffmpeg\n");
        return 1;
    }

    MvProfileModel profiles;
    MvVideoModel model;
    model.setProfileModel(&profiles);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* view = new MvVideoView;
    view->setModel(&model);
    model.setMvVideoView(view);
    auto* player = new MvVideoPlayer;
    // Adding the widgets to the window's layout makes the window their parent, and it deletes
    // them; that is why they are created with new and not deleted here.
    layout->addWidget(view, 1);
    layout->addWidget(player);
    window.resize(1280, 720);
    window.show();

    QList<MvVideoModelItem*> items;
    // Two rows are needed so that there is another one to make current at the end. Both load the
    // same clip, so the switch does not depend on a different file.
    for (int i = 0; i < 2; ++i) {
        auto* item = new MvVideoItem(&model);
        QString message;
        if (!item->loadFile(clip, message, false, profiles.defaultIndex())) {
            std::fprintf(stderr, "cannot load the clip: %s\n", qPrintable(message));
            return 1;
        }
        items.append(item);
    }
    model.rootItem()->insertChildren(items, -1);

    // Looks the widget up by type and object name, so renaming "wdgRender" in the player means
    // changing it here too. The timer's lambda uses the pointer unchecked.
    auto* render = player->findChild<LxVideoViewer*>(QStringLiteral("wdgRender"));
    QElapsedTimer clock;
    qint64 lastTick = -1;
    std::vector<qint64> gaps;
    qint64 lastFrameKey = 0;
    int frames = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            gaps.push_back(now - lastTick);
        lastTick = now;
        // A QImage's cache key changes when its contents are replaced or modified, so a new key
        // means a new picture without comparing pixels. At 25 fps a picture stays for 40 ms, about
        // eight ticks, and is still counted once. If the event loop stalls over several pictures,
        // just the last one is seen.
        const qint64 key = render->currentFrame().cacheKey();
        if (!render->currentFrame().isNull() && key != lastFrameKey) {
            lastFrameKey = key;
            ++frames;
        }
    });

    bool started = false;
    // Connected before startPreview() so that an early signal is not missed. The flag is checked
    // after the play, because figures from a preview that did not start would mean nothing.
    QObject::connect(player, &MvVideoPlayer::previewStarted, [&] { started = true; });
    player->setCurrentItem(model.index(0, 0));
    // Read just before the clock starts, so that CPU and wall time cover the same span, including
    // the start of the preview.
    const double cpuBefore = cpuSeconds();
    clock.start();
    ticker.start(5);
    player->startPreview();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    ticker.stop();
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    if (!started) {
        std::fprintf(stderr, "the preview did not start: %s\n", qPrintable(player->errorMessage()));
        return 1;
    }

    // Times the call itself, with no event loop running, so the figure is how long the GUI thread
    // is held up by it.
    QElapsedTimer switchTimer;
    switchTimer.start();
    player->setCurrentItem(model.index(1, 0));
    const double switchMs = switchTimer.nsecsElapsed() / 1e6;

    // Sorting puts the longest gap last and lets the percentile be read by position.
    std::sort(gaps.begin(), gaps.end());
    const double longest = gaps.empty() ? 0 : gaps.back() / 1e6;
    // With 1600 gaps the index is 1600 * 99 / 100 = 1584. The integer division keeps it below the
    // size, even for a single gap, where it is 0.
    const double p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100] / 1e6;
    std::printf("played: %.1f s of a 1920x1080 25 fps clip\n", wall);
    std::printf("frames shown per second: %.1f\n", frames / wall);
    std::printf("CPU used: %.2f cores\n", cpu / wall);
    std::printf("GUI timer gaps (period 5 ms): longest %.1f ms, 99th percentile %.1f ms\n", longest,
                p99);
    std::printf("making another row current while playing: %.1f ms\n", switchMs);
    return 0;
}
