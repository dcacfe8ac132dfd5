// Opens the trim dialog on a 1920x1080 H.264 source (20 s, a keyframe every 10 s, made with
// the ffmpeg tool) in two ways and measures how long the GUI thread stays unserved:
//   trimmed: a trimmed row of 20 segments (their pictures come with the row), until the
//            preview session shows its first frame;
//   seeking: a plain source cut into 20 rows with "New clip" at 20 positions, until every
//            row has the decoded frame at its start (20 seeks with a cookie).
// A 1 ms timer on the GUI thread records the gaps between its ticks; the longest gap of each
// run, the median over the runs and the time until done are printed.

#include "MvProfileModel.h"
#include "MvTrimEditDialog.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvTrimPieceListView.h"
#include "MvTrimPieceWidget.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"
#include "MvVideoView.h"
#include "QFFPreviewWrapper.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

bool makeSource(const QString& path) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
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
                                       "20",
                                       "-c:v",
                                       "libx264",
                                       "-preset",
                                       "ultrafast",
                                       "-pix_fmt",
                                       "yuv420p",
                                       "-g",
                                       "250",
                                       "-c:a",
                                       "aac",
                                       "-shortest",
                                       path});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Run {
    double longestGapMs = 0;
    double openMs = 0;  // the host's own call: construct, init, show
    double doneMs = -1; // -1: not done within the time limit
};

// Runs `open` (which builds and shows a dialog) with the ticker going, until `done` holds or
// 20 s pass.
Run measure(const std::function<void()>& open, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QEventLoop loop;
    Run run;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (run.doneMs < 0 && done()) {
            run.doneMs = now / 1e6;
            loop.quit();
        }
    });
    ticker.start();
    QTimer::singleShot(0, [&] {
        const qint64 before = clock.nsecsElapsed();
        longest = std::max(longest, before - last);
        open();
        const qint64 after = clock.nsecsElapsed();
        run.openMs = (after - before) / 1e6;
        longest = std::max(longest, after - last);
        last = after;
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    run.longestGapMs = longest / 1e6;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

bool allRealFrames(MvTrimEditDialog* dialog, int count) {
    MvTrimPieceListView* list = dialog->pieceList();
    if (list->pieceCount() < count)
        return false;
    for (int i = 0; i < list->pieceCount(); ++i)
        if (!list->pieceAt(i)->isRealFrame())
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per case."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(runsOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source1080p.mp4"));
    if (!makeSource(source)) {
        std::fprintf(stderr, "cannot make the source with the ffmpeg tool\n");
        return 1;
    }

    MvProfileModel profiles;
    MvVideoModel model;
    model.setProfileModel(&profiles);
    MvVideoView view;
    view.setModel(&model);
    model.setMvVideoView(&view);

    auto* item = new MvVideoItem(&model);
    QString message;
    if (!item->loadFile(source, message, false, profiles.defaultIndex())) {
        std::fprintf(stderr, "cannot load the source: %s\n", qPrintable(message));
        return 1;
    }
    model.rootItem()->insertChildren({item}, -1);

    // A trimmed row of 20 one-second segments with pictures of their own.
    auto* trim = new MvTrimItem(&model, &model);
    trim->initFromSource(item, false, profiles.defaultIndex());
    for (int i = 0; i < 20; ++i) {
        auto* segment = new MvTrimMediaItem(&model, trim);
        segment->initFromSource(item, i, i + 1, profiles.defaultIndex());
        segment->setThumbnail(item->thumbnail());
        trim->appendItem(segment);
    }
    model.appendTrimItem(trim);

    // The engine's own Init on this source, which the dialog calls on the GUI thread.
    std::vector<double> initTimes;
    for (int r = 0; r < runs; ++r) {
        QFFPreviewWrapper session;
        CIInput in;
        std::memcpy(&in, item->input(), sizeof(CIInput));
        QElapsedTimer t;
        t.start();
        session.Init(true, QSize(640, 360), QSize(640, 360), QSize(640, 360), false, 0, &in);
        initTimes.push_back(t.nsecsElapsed() / 1e6);
        session.Stop();
    }
    std::vector<double> openTimes;
    std::vector<double> trimmedGaps;
    std::vector<double> seekingGaps;
    for (int r = 0; r < runs; ++r) {
        {
            MvTrimEditDialog* dialog = nullptr;
            bool framed = false;
            const Run run = measure(
                [&] {
                    dialog = new MvTrimEditDialog();
                    dialog->init(model.itemIndex(trim));
                    dialog->show();
                },
                [&] {
                    if (dialog && dialog->previewSession() && !framed) {
                        QImage frame;
                        framed = dialog->previewSession()->retrieveOutputRender(frame) &&
                                 !frame.isNull();
                    }
                    return framed && dialog->currentSelItemIndex() >= 0;
                });
            delete dialog;
            trimmedGaps.push_back(run.longestGapMs);
            std::printf("trimmed run %d: longest gap %.1f ms (construct, init and show %.1f ms), "
                        "first frame after %.0f ms\n",
                        r + 1, run.longestGapMs, run.openMs, run.doneMs);
            openTimes.push_back(run.openMs);
        }
        {
            // A person adds a row and types its start, one row every 250 ms.
            MvTrimEditDialog* dialog = nullptr;
            int added = 0;
            QTimer person;
            person.setInterval(250);
            QObject::connect(&person, &QTimer::timeout, [&] {
                if (!dialog || dialog->currentSelItemIndex() < 0 || added >= 19)
                    return;
                ++added;
                dialog->findChild<QToolButton*>(QStringLiteral("btnPieceNew"))->click();
                MvTrimPieceWidget* row = dialog->pieceList()->currentPiece();
                row->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"))
                    ->setTime(QTime(0, 0).addSecs(added));
            });
            const Run run = measure(
                [&] {
                    dialog = new MvTrimEditDialog();
                    dialog->init(model.itemIndex(item));
                    dialog->show();
                    person.start();
                },
                [&] { return added >= 19 && allRealFrames(dialog, 20); });
            person.stop();
            delete dialog;
            seekingGaps.push_back(run.longestGapMs);
            std::printf("seeking run %d: longest gap %.1f ms, all 20 pictures after %.0f ms\n",
                        r + 1, run.longestGapMs, run.doneMs);
        }
    }
    std::printf("median longest GUI gap: trimmed row of 20 segments %.1f ms, 20 picture seeks "
                "%.1f ms (goal under 50 ms)\n",
                median(trimmedGaps), median(seekingGaps));
    std::printf("of which: the dialog with 20 rows (construct, init, show) %.1f ms, the engine's "
                "preview Init of the source %.1f ms\n",
                median(openTimes), median(initTimes));
    return 0;
}
