// The preview's time keeping without a sound device: the clock that follows the sound
// while it flows and the system clock otherwise, and the sound buffer's arithmetic (gaps
// filled with silence, overlaps cut, play started from a later point).
#include "preview/PreviewAudioOutput.h"
#include "preview/PreviewClock.h"

#include <QAudioDevice>
#include <QTest>

#include <thread>
#include <vector>

using namespace mvengine;

class TstPreviewTiming : public QObject {
    Q_OBJECT
private slots:
    void clockHoldsAndRuns();
    void clockFollowsSoundThenGoesOnAlone();
    void bufferFillsGapsAndCutsOverlaps();
    void discardStartsLater();
    void noDeviceIsNoError();
};

void TstPreviewTiming::clockHoldsAndRuns() {
    PreviewClock clock;
    clock.hold(3.0);
    QCOMPARE(clock.now(), 3.0);
    QVERIFY(!clock.running());
    clock.start(5.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double t = clock.now();
    QVERIFY2(t >= 5.03, qPrintable(QString::number(t)));
    clock.hold(7.0);
    QCOMPARE(clock.now(-1.0), 7.0);
}

void TstPreviewTiming::clockFollowsSoundThenGoesOnAlone() {
    PreviewClock clock;
    clock.start(10.0);
    // Sound heard at 10.4 leads at once.
    QCOMPARE(clock.now(10.4), 10.4);
    // Sound that stands still for longer than a moment no longer leads: the system
    // clock goes on from where the sound was.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double t = clock.now(10.4);
    QVERIFY2(t >= 10.7, qPrintable(QString::number(t)));
    // Sound from before the clock's position (stale) does not pull it back.
    QVERIFY(clock.now(9.0) >= t);
}

void TstPreviewTiming::bufferFillsGapsAndCutsOverlaps() {
    PreviewAudioOutput out; // never opened: 48 kHz stereo 16-bit
    const int rate = out.sampleRate();
    QCOMPARE(rate, 48000);
    std::vector<int16_t> tenth(size_t(rate / 10) * 2, 1000);
    const auto* data = reinterpret_cast<const uint8_t*>(tenth.data());
    out.reset(2.0);
    QCOMPARE(out.bufferedUntil(), 2.0);
    out.push(data, rate / 10, 2.0);
    QCOMPARE(out.bufferedUntil(), 2.1);
    // A gap of 0.05 s is filled with silence.
    out.push(data, rate / 10, 2.15);
    QCOMPARE(out.bufferedUntil(), 2.25);
    // Sound that overlaps what is buffered is cut to its new part.
    out.push(data, rate / 10, 2.2);
    QCOMPARE(out.bufferedUntil(), 2.3);
    // Sound entirely before the end is dropped.
    out.push(data, rate / 10, 2.0);
    QCOMPARE(out.bufferedUntil(), 2.3);
    QCOMPARE(out.playedTime(), -1.0); // nothing heard yet
}

void TstPreviewTiming::discardStartsLater() {
    PreviewAudioOutput out;
    const int rate = out.sampleRate();
    std::vector<int16_t> second(size_t(rate) * 2, 0);
    out.reset(4.0);
    out.push(reinterpret_cast<const uint8_t*>(second.data()), rate, 4.0);
    out.discardUntil(4.25);
    QCOMPARE(out.bufferedUntil(), 5.0);
    QVERIFY(std::abs(out.playedTime() - 4.25) < 0.01);
    // Beyond the buffer: the same as a reset there.
    out.discardUntil(8.0);
    QCOMPARE(out.bufferedUntil(), 8.0);
    QCOMPARE(out.playedTime(), -1.0);
}

void TstPreviewTiming::noDeviceIsNoError() {
    PreviewAudioOutput out;
    QString why;
    QVERIFY(!out.open(QAudioDevice(), &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!out.isOpen());
    out.setPlaying(true); // harmless without a device
    out.close();
}

QTEST_GUILESS_MAIN(TstPreviewTiming)
#include "tst_previewtiming.moc"
