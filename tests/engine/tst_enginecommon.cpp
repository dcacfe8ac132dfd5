// Log routing, the interrupt helper that every engine session builds on, and the joining of
// the clocks of a disc title's parts.
#include "common/AvInterrupt.h"
#include "common/AvLog.h"
#include "common/MpegClockShift.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QStringList>
#include <QTest>

#include <atomic>
#include <thread>

using namespace mvengine;

class TstEngineCommon : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The sinks below can receive av_log lines only after this routing
    // is in place.
    void initTestCase() { installAvLogRouting(); }
    void sinkReceivesLinesOfItsThread();
    void sinkAssemblesPiecesAndFiltersLevels();
    void nestedSinks();
    void interruptStopFlag();
    void interruptDeadline();
    void clockOffsetsJoinParts_data();
    void clockOffsetsJoinParts();
};

void TstEngineCommon::sinkReceivesLinesOfItsThread() {
    QStringList lines;
    {
        AvLogSinkScope scope([&](int, const QString& line) { lines << line; });
        av_log(nullptr, AV_LOG_INFO, "from this thread %d\n", 1);
        engineLog(AV_LOG_ERROR, QStringLiteral("engine line"));
        // Joined inside the scope, so the sink is still active while the other thread logs. Its
        // line is missing from the result because of the thread and not because of the timing.
        std::thread other([] { av_log(nullptr, AV_LOG_ERROR, "from another thread\n"); });
        other.join();
    }
    av_log(nullptr, AV_LOG_ERROR, "after the scope\n");
    QCOMPARE(lines,
             QStringList({QStringLiteral("from this thread 1"), QStringLiteral("engine line")}));
}

void TstEngineCommon::sinkAssemblesPiecesAndFiltersLevels() {
    QStringList lines;
    QList<int> levels;
    AvLogSinkScope scope(
        [&](int level, const QString& line) {
            lines << line;
            levels << level;
        },
        AV_LOG_WARNING);
    // Without a newline nothing is delivered yet. The next call completes this line and brings a
    // second one, so the two calls give two lines, each reported with its level.
    av_log(nullptr, AV_LOG_WARNING, "first half, ");
    av_log(nullptr, AV_LOG_WARNING, "second half\nnext line\n");
    // libav levels grow with verbosity: INFO is above the WARNING limit and is dropped.
    av_log(nullptr, AV_LOG_INFO, "too chatty\n");
    QCOMPARE(lines,
             QStringList({QStringLiteral("first half, second half"), QStringLiteral("next line")}));
    QCOMPARE(levels, QList<int>({AV_LOG_WARNING, AV_LOG_WARNING}));
}

// The innermost sink takes the line alone, and leaving its scope puts the outer one back, so both
// counters end at 1.
void TstEngineCommon::nestedSinks() {
    int outer = 0;
    int inner = 0;
    AvLogSinkScope outerScope([&](int, const QString&) { ++outer; });
    {
        AvLogSinkScope innerScope([&](int, const QString&) { ++inner; });
        engineLog(AV_LOG_INFO, QStringLiteral("to inner"));
    }
    engineLog(AV_LOG_INFO, QStringLiteral("to outer"));
    QCOMPARE(inner, 1);
    QCOMPARE(outer, 1);
}

void TstEngineCommon::interruptStopFlag() {
    std::atomic<bool> stop{false};
    // A timeout of 0 sets no deadline, as the first callback result of 0 shows. Only the flag can
    // interrupt here, and timedOut() keeps the two causes apart.
    AvInterrupt interrupt(std::chrono::milliseconds(0), &stop);
    AVIOInterruptCB cb = interrupt.callback();
    QCOMPARE(cb.callback(cb.opaque), 0);
    std::thread([&] { stop.store(true); }).join();
    QCOMPARE(cb.callback(cb.opaque), 1);
    QVERIFY(!interrupt.timedOut());
}

void TstEngineCommon::interruptDeadline() {
    AvInterrupt interrupt(std::chrono::milliseconds(1));
    AVIOInterruptCB cb = interrupt.callback();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCOMPARE(cb.callback(cb.opaque), 1);
    QVERIFY(interrupt.timedOut());
    // A new timeout counts from now and lifts the expired one, so the same callback lets work
    // continue.
    interrupt.setTimeout(std::chrono::hours(1));
    QCOMPARE(cb.callback(cb.opaque), 0);
}

using Offsets = std::vector<int64_t>;
using Spans = std::vector<ClockSpan>;

// A span holds a part's first clock value, its end and its stated length, with -1 for unknown. The
// offset is what must be added to the part's clock so that it follows the part before.
void TstEngineCommon::clockOffsetsJoinParts_data() {
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<Offsets>("offsets");
    // Parts of 2 s (180000 ticks) each; the first part's clock stays as it is.
    QTest::newRow("clock runs on")
        << Spans{{100, 180100, 180000}, {180100, 360100, 180000}} << Offsets{0, 0};
    // The gap is 181000 - 180100 = 900 ticks, below the 3600 the test passes as tolerance, so it
    // is not corrected.
    QTest::newRow("within a frame")
        << Spans{{100, 180100, 180000}, {181000, 361000, 180000}} << Offsets{0, 0};
    // The stated length decides, not the end value: part two should begin at 48600 + 180000 =
    // 228600 and begins at 48600, so 180000 is added, then twice that.
    QTest::newRow("restarts, twice")
        << Spans{{48600, 229560, 180000}, {48600, 229560, 180000}, {48600, 229560, 180000}}
        << Offsets{0, 180000, 360000};
    // 180100 - 9000100 = -8820000.
    QTest::newRow("jumps ahead") << Spans{{100, 180100, 180000}, {9000100, 9180100, 180000}}
                                 << Offsets{0, -8820000};
    QTest::newRow("jumps back") << Spans{{9000000, 9180000, 180000}, {0, 180000, 180000}}
                                << Offsets{0, 9180000};
    QTest::newRow("no stated length: from the end")
        << Spans{{100, 180100, -1}, {0, 180000, -1}} << Offsets{0, 180100};
    // The unknown part leaves nothing to join the third one to, so its restart at 0 is not
    // corrected.
    QTest::newRow("unknown clock keeps the offset")
        << Spans{{100, 180100, 180000}, {-1, -1, 180000}, {0, 180000, 180000}} << Offsets{0, 0, 0};
    // The first part ends exactly where the clock wraps to 0, so a second part starting at 0 runs
    // on.
    QTest::newRow("across the 33-bit wrap")
        << Spans{{kMpegClockWrap - 180000, 0, 180000}, {0, 180000, 180000}} << Offsets{0, 0};
}

void TstEngineCommon::clockOffsetsJoinParts() {
    QFETCH(Spans, spans);
    QFETCH(Offsets, offsets);
    // 3600 ticks of the 90 kHz clock are 40 ms, one frame at 25 frames a second.
    QCOMPARE(joinClockOffsets(spans, 3600), offsets);
}

// Creates a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TstEngineCommon)
#include "tst_enginecommon.moc"
