// Times the preview session on a 1920x1080 H.264 clip with a keyframe every 10 s (made
// with the ffmpeg tool, or --source): the latency from an exact SeekPosWithCookie to its
// seekDone and the picture after it, the latency of SeekNext to its picture, the latency
// of a live setter while paused (a crop rectangle dragged), the pictures shown while the
// position bar is dragged for 1 s forward and backward over the clip, and the CPU the session uses
// while it plays at normal speed. The session renders a 640x360 view and
// a 640x360 original picture, as the video editor asks for.

#include "FFRecords.h"
#include "QFFPreviewWrapper.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Keeps one session open through four measurements in a row: exact seeks, single steps, crop
// changes and normal play. The session answers through signals; their handlers count the pictures
// fetched and collect the cookies of finished seeks, and main waits on those two with waitFor,
// which runs the event loop that delivers them. Each measurement notes the picture count before
// its request and waits for it to rise, so requests do not overlap. A timeout in a timed step ends
// the program with exit code 1.
QTextStream out(stdout);

// An empty list gives -1, which is what gets printed when --seeks or --steps is 0.
double median(std::vector<double> values) {
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Picks the nearest actual value and does not interpolate. With 30 values and p = 0.9 the position
// is 0.9 * 29 + 0.5 = 26.6, cut to index 26, the 27th smallest. The min keeps the index inside the
// list.
double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5));
    return values[i];
}

// Counts user and system time of all threads in this process, so the session's worker threads are
// included; child processes are not.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

bool makeSource(const QString& path, QString* error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -g and -keyint_min of 250 at 25 fps, with scene-cut detection off, place the keyframes at 0,
    // 10 and 20 s and nowhere else. An exact seek therefore has to decode up to ten seconds of
    // pictures, which is the costly case.
    p.start(QStringLiteral("ffmpeg"), {"-hide_banner",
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
                                       "30",
                                       "-c:v",
                                       "libx264",
                                       "-preset",
                                       "veryfast",
                                       "-g",
                                       "250",
                                       "-keyint_min",
                                       "250",
                                       "-sc_threshold",
                                       "0",
                                       "-pix_fmt",
                                       "yuv420p",
                                       "-c:a",
                                       "aac",
                                       "-b:a",
                                       "128k",
                                       "-shortest",
                                       path});
    // There is no time limit. The merged channels make ffmpeg's own message available, of which
    // the last 2000 characters are kept.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAll()).right(2000);
        return false;
    }
    return true;
}

// Waits until done() holds, sleeping in the event loop (a timer wakes it every few
// milliseconds), so that waiting costs no CPU; false after timeoutMs.
template <typename F>
bool waitFor(F done, int timeoutMs) {
    // The timer has no handler; its ticks just make processEvents return. Without it a session
    // that stays silent would block the wait for good and the timeout below would not be looked
    // at.
    QTimer tick;
    tick.start(2);
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that already holds returns true without
    // processing events.
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"source", "Clip to play instead of the generated one.", "file"});
    parser.addOption({"seeks", "Number of exact seeks to time.", "n", "30"});
    parser.addOption({"steps", "Number of single steps to time.", "n", "50"});
    parser.addOption({"play", "Seconds of play to measure the CPU over.", "seconds", "10"});
    parser.process(app);

    QTemporaryDir dir;
    QString source = parser.value("source");
    if (source.isEmpty()) {
        source = dir.filePath("bench1080p.mp4");
        out << "making a 30 s 1920x1080 H.264 clip (keyframe every 10 s)..." << Qt::endl;
        QString error;
        if (!makeSource(source, &error)) {
            out << "ffmpeg failed: " << error << Qt::endl;
            return 1;
        }
    }

    CIInput in;
    std::memset(&in, 0, sizeof(in));
    ffSetRecordText(in.path, QByteArray("ufile:") + source.toUtf8());
    in.editFlags = CIEditFlag_Default;
    in.effect.volume = 256;
    in.zoomMode = 1;
    in.videoStream = 0;
    in.audioStream = 1;
    in.subtitleStream = -1;
    in.crop = CICrop{0, 0, 1920, 1080};
    in.watermark.transparency = 50;
    if (!QFFPreviewWrapper::GetFileInfo(source, &in.mediaInfo)) {
        out << "cannot probe " << source << Qt::endl;
        return 1;
    }
    const double duration = in.mediaInfo.duration;

    QFFPreviewWrapper session;
    int pictures = 0;
    QList<void*> answered;
    QObject::connect(&session, &QFFPreviewWrapper::gotOutputRender, [&](double) {
        QImage image;
        if (session.retrieveOutputRender(image))
            ++pictures;
    });
    QObject::connect(&session, &QFFPreviewWrapper::seekDone,
                     [&](void* cookie) { answered << cookie; });
    const QSize view(640, 360);
    QElapsedTimer timer;
    timer.start();
    const bool original = !qEnvironmentVariableIsSet("BENCH_NO_ORIGINAL");
    if (!session.Init(original, view, view, QSize(1920, 1080), false, 0, &in)) {
        out << "Init failed" << Qt::endl;
        return 1;
    }
    out << "Init: " << timer.elapsed() << " ms" << Qt::endl;

    // Exact seeks to spread-out times, each waited for with its picture.
    std::vector<double> seekMs;
    QRandomGenerator random(13);
    const int seeks = parser.value("seeks").toInt();
    for (int i = 0; i < seeks; ++i) {
        const double target = random.bounded(std::max(1.0, duration - 1.0));
        const int before = pictures;
        void* cookie = reinterpret_cast<void*>(quintptr(i + 1));
        timer.restart();
        session.SeekPosWithCookie(target, cookie);
        if (!waitFor([&] { return answered.contains(cookie) && pictures > before; }, 10000)) {
            out << "seek to " << target << " s timed out" << Qt::endl;
            return 1;
        }
        seekMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    // Single steps from a point in the middle of a group of pictures.
    std::vector<double> stepMs;
    const int before = pictures;
    session.SeekPosWithCookie(12.0, nullptr);
    waitFor([&] { return pictures > before; }, 10000);
    const int steps = parser.value("steps").toInt();
    for (int i = 0; i < steps; ++i) {
        const int shown = pictures;
        timer.restart();
        session.SeekNext();
        if (!waitFor([&] { return pictures > shown; }, 5000)) {
            out << "step timed out" << Qt::endl;
            return 1;
        }
        stepMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    // Live setters while paused: a crop rectangle dragged, each change waited for with
    // its picture.
    std::vector<double> setterMs;
    for (int i = 1; i <= 30; ++i) {
        CICrop crop{8 * i, 4 * i, 1920 - 16 * i, 1080 - 8 * i};
        const int shown = pictures;
        timer.restart();
        session.SetCropAndZoom(&crop, 1);
        if (!waitFor([&] { return pictures > shown; }, 5000)) {
            out << "setter timed out" << Qt::endl;
            return 1;
        }
        setterMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    // The position bar dragged: one seek every 1/28 s for a second, forward over the clip
    // and back, as a bar reports a hand's movement; the pictures shown meanwhile, and the
    // time from the last seek to its exact picture.
    struct Drag {
        int pictures = 0;
        double restMs = -1.0;
    };
    const auto drag = [&](bool forward) {
        Drag result;
        const int moves = 28;
        const int first = pictures;
        QElapsedTimer span;
        span.start();
        int target = 0;
        for (int i = 0; i < moves; ++i) {
            const double along = double(i + 1) / moves;
            target = int((forward ? along : 1.0 - along) * (duration - 2.0)) + 1;
            session.SeekPos(target);
            const qint64 next = (i + 1) * 1000 / moves;
            waitFor([&] { return span.elapsed() >= next; }, 2000);
        }
        result.pictures = pictures - first;
        timer.restart();
        // The exact picture of the last target; SeekPos answers nothing, so wait for the
        // position to settle on it.
        int seconds = -1;
        if (waitFor(
                [&] {
                    session.GetProgress(&seconds);
                    return seconds == target && pictures > first;
                },
                10000))
            result.restMs = timer.nsecsElapsed() / 1e6;
        return result;
    };
    const Drag forward = drag(true);
    const Drag backward = drag(false);

    // Play at normal speed from the start; the CPU time of the whole process over the span.
    session.SeekPos(0);
    const double playSeconds = parser.value("play").toDouble();
    const int shownBefore = pictures;
    bool started = false;
    QObject::connect(&session, &QFFPreviewWrapper::previewStarted, [&] { started = true; });
    session.Play();
    waitFor([&] { return started; }, 5000);
    const double cpuBefore = cpuSeconds();
    timer.restart();
    waitFor([&] { return timer.elapsed() >= playSeconds * 1000; }, int(playSeconds * 1000) + 5000);
    const double wall = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const int shown = pictures - shownBefore;
    session.Stop();

    out << QStringLiteral(
               "exact seek to its picture: median %1 ms, 90th percentile %2 ms (%3 seeks)")
               .arg(median(seekMs), 0, 'f', 1)
               .arg(percentile(seekMs, 0.9), 0, 'f', 1)
               .arg(seekMs.size())
        << Qt::endl;
    out << QStringLiteral(
               "single step to its picture: median %1 ms, 90th percentile %2 ms (%3 steps)")
               .arg(median(stepMs), 0, 'f', 1)
               .arg(percentile(stepMs, 0.9), 0, 'f', 1)
               .arg(stepMs.size())
        << Qt::endl;
    out << QStringLiteral("crop changed while paused to its picture: median %1 ms, 90th "
                          "percentile %2 ms (%3 changes)")
               .arg(median(setterMs), 0, 'f', 1)
               .arg(percentile(setterMs, 0.9), 0, 'f', 1)
               .arg(setterMs.size())
        << Qt::endl;
    out << QStringLiteral("bar dragged for 1 s (28 seeks): %1 pictures forward, %2 backward; "
                          "exact picture after the drag: %3 ms forward, %4 ms backward")
               .arg(forward.pictures)
               .arg(backward.pictures)
               .arg(forward.restMs, 0, 'f', 1)
               .arg(backward.restMs, 0, 'f', 1)
        << Qt::endl;
    out << QStringLiteral("playing: %1 cores over %2 s, %3 pictures shown (%4 per second)")
               .arg(cpu / wall, 0, 'f', 2)
               .arg(wall, 0, 'f', 1)
               .arg(shown)
               .arg(shown / wall, 0, 'f', 1)
        << Qt::endl;
    return 0;
}
