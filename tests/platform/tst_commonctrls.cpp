/*
 * Checks a set of Qt controls against exact expected geometry, values and signal counts, and saves
 * a picture of each control at two zoom factors. Qt Test runs initTestCase once, then each slot,
 * repeating it for every row of its _data table. A recurring contract is that setters for the
 * focus rectangle and the trim points clamp silently, while mouse and key input clamps and also
 * signals. The rectangle tests get their viewer from makeViewer, so their numbers rest on its 2:1
 * scale. The zoom factor lives in the LxResourceMgr singleton and is shared by all tests, so it
 * must be 1.0 wherever pixel positions are used.
 */
#include "LxAutoTimeEidt.h"
#include "LxPlaySeekingBar.h"
#include "LxResourceMgr.h"
#include "LxSlider.h"
#include "LxTrimSeekingBar.h"
#include "LxVideoFullScreenViewer.h"
#include "LxVideoOperationViewer.h"
#include "MvTestSupport.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QImage solid(const QSize& size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The folder is created on demand, and mkpath also succeeds when it already exists. A failed save
// marks the running test as failed, but by default QVERIFY2 returns only from this helper, so the
// caller carries on after the call.
void saveScreenshot(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR));
    const QString path = QStringLiteral(MV_SCREENSHOT_DIR "/commonctrls-%1.png").arg(name);
    QVERIFY2(widget.grab().toImage().save(path), qPrintable(path));
}

// A 400x300 operation viewer over a 800x600 logical frame shown 1:1 in aspect, so one
// widget pixel is two logical pixels.
std::unique_ptr<LxVideoOperationViewer> makeViewer(const QRect& focus,
                                                   const QSize& smallest = QSize(32, 24)) {
    // The widget is sized but not shown, so a test that needs real window exposure must call
    // show() itself. Callers attach their signal spies after this returns, which keeps anything
    // emitted during the setup out of their counts.
    auto viewer = std::make_unique<LxVideoOperationViewer>();
    viewer->resize(400, 300);
    viewer->setLogicVideo(QSize(800, 600), 4, 3, focus, smallest);
    viewer->setShowFocusZone(true);
    viewer->onUpdateVideo(solid(QSize(800, 600), Qt::darkGreen));
    return viewer;
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a slot with its table by name,
// so renaming a test means renaming its _data slot too.
class TstCommonCtrls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void setterClampsWithoutEmitting_data();
    void setterClampsWithoutEmitting();
    void widthKeepsLogicalRatio();
    void emptyRectangleIsBuiltBySetters();
    void keepRatioByViewFitsAtOnce();
    void dragMovesAndResizesWithinFrame_data();
    void dragMovesAndResizesWithinFrame();
    void arrowKeysMoveByOnePixel();
    void masksOutsideTheRectangle();

    void fullScreenHostsAndReturnsTheBar();

    void playBarLimitsUserToUsableRange();
    void playBarShowOnlyDoesNotLimit();

    void trimHandlesCannotCross();
    void trimBarUserActions();

    void sliderClickJumps();
    void timeEditCarries_data();
    void timeEditCarries();

    void screenshots_data();
    void screenshots();
};

// Pixel coordinates in the tests are written for a zoom of 1.0, so the factor is fixed before the
// first test runs.
void TstCommonCtrls::initTestCase() {
    mvtest::enterTestMode();
    LxResourceMgr::instance()->setZoomDPI(1.0);
}

// Each row starts from (100,100) 200x150 in an 800x600 frame with a smallest size of 32x24.
// Position setters keep the size, so left 700 becomes 800 - 200 = 600 and top 590 becomes 600 -
// 150 = 450. Size setters keep the position, so width 5000 becomes 800 - 100 = 700.
void TstCommonCtrls::setterClampsWithoutEmitting_data() {
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("expected");
    const QRect start(100, 100, 200, 150);
    QTest::newRow("left within") << "left" << 50 << QRect(50, 100, 200, 150);
    QTest::newRow("left past the right edge") << "left" << 700 << QRect(600, 100, 200, 150);
    QTest::newRow("left negative") << "left" << -5 << QRect(0, 100, 200, 150);
    QTest::newRow("top past the bottom") << "top" << 590 << QRect(100, 450, 200, 150);
    QTest::newRow("width below smallest") << "width" << 3 << QRect(100, 100, 32, 150);
    QTest::newRow("width beyond frame") << "width" << 5000 << QRect(100, 100, 700, 150);
    QTest::newRow("height below smallest") << "height" << 1 << QRect(100, 100, 200, 24);
    // The value column is ignored for this row; the test passes its own rectangle, which is cut to
    // the frame size and then moved to the origin.
    QTest::newRow("whole rect, too big, moved in")
        << "rect" << 0 << QRect(0, 0, 800, 600); // QRect(-50,-50,2000,2000)
    Q_UNUSED(start);
}

void TstCommonCtrls::setterClampsWithoutEmitting() {
    QFETCH(QString, setter);
    QFETCH(int, value);
    QFETCH(QRect, expected);
    auto viewer = makeViewer(QRect(100, 100, 200, 150));
    QSignalSpy changed(viewer.get(), &LxVideoOperationViewer::focusRectChanged);
    // Setter names are matched as text, and a name not listed here falls through to the
    // whole-rectangle case, so a new setter in the table needs its own branch.
    if (setter == "left")
        viewer->onFocusLeftChanged(value);
    else if (setter == "top")
        viewer->onFocusTopChanged(value);
    else if (setter == "width")
        viewer->onFocusWidthChanged(value);
    else if (setter == "height")
        viewer->onFocusHeightChanged(value);
    else
        viewer->onFocusRectChanged(QRect(-50, -50, 2000, 2000));
    QCOMPARE(viewer->focusRect(), expected);
    // No signal may come from a setter, even when it changed or clamped the value. A panel that
    // both feeds these setters and listens to the signal therefore gets no echo.
    QCOMPARE(changed.count(), 0);
}

// With a 4:3 ratio locked, changing one side recomputes the other: width 200 gives height 150, and
// height 450 gives width 600. The top left corner stays where it is.
void TstCommonCtrls::widthKeepsLogicalRatio() {
    auto viewer = makeViewer(QRect(0, 0, 400, 300));
    viewer->setFocusZoneKeepAspectRatioByLogic(true, 4, 3, true);
    QCOMPARE(viewer->focusRect(), QRect(0, 0, 400, 300));
    viewer->onFocusWidthChanged(200);
    QCOMPARE(viewer->focusRect(), QRect(0, 0, 200, 150));
    viewer->onFocusHeightChanged(450);
    QCOMPARE(viewer->focusRect(), QRect(0, 0, 600, 450));
    // No 4:3 rectangle 900 wide fits from top 200: the height is the limit.
    viewer->onFocusHeightChanged(300);
    // At 400x300, top 200 still leaves room for the full height, so only the position changes. The
    // 400 rows left below it then cap the next request: 400 * 4 / 3 = 533, although 900 was asked
    // for.
    viewer->onFocusTopChanged(200);
    QCOMPARE(viewer->focusRect(), QRect(0, 200, 400, 300));
    viewer->onFocusWidthChanged(900);
    QCOMPARE(viewer->focusRect(), QRect(0, 200, 533, 400));
}

// A QRect from (0,0) to (-1,-1) has width and height 0, because QRect counts its right and bottom
// corner as inside. The setters must remember left, top and width while the rectangle is still
// empty, so that it becomes valid once the height arrives.
void TstCommonCtrls::emptyRectangleIsBuiltBySetters() {
    auto viewer = makeViewer(QRect(QPoint(0, 0), QPoint(-1, -1)));
    QVERIFY(viewer->focusRect().isEmpty());
    QVERIFY(viewer->focusRectOnWidget().isEmpty());
    viewer->onFocusLeftChanged(40);
    viewer->onFocusTopChanged(30);
    viewer->onFocusWidthChanged(200);
    QVERIFY(viewer->focusRect().isEmpty()); // no height yet
    viewer->onFocusHeightChanged(100);
    QCOMPARE(viewer->focusRect(), QRect(40, 30, 200, 100));
    // The same empty rectangle must also be accepted later as a way to clear the selection, rather
    // than being grown to the smallest size.
    viewer->onFocusRectChanged(QRect(QPoint(0, 0), QPoint(-1, -1)));
    QVERIFY(viewer->focusRect().isEmpty());
}

// The ratio is given as seen on the screen and converted to logical pixels, which are not square
// here. The logical ratio is the view ratio times (720/576) / (16/9).
void TstCommonCtrls::keepRatioByViewFitsAtOnce() {
    // 720x576 shown as 16:9: a 16:9 rectangle on the screen is 720x576 logically.
    LxVideoOperationViewer viewer;
    viewer.resize(320, 180);
    viewer.setLogicVideo(QSize(720, 576), 16, 9, QRect(0, 0, 720, 576), QSize(16, 16));
    QSignalSpy changed(&viewer, &LxVideoOperationViewer::focusRectChanged);
    viewer.setFocusZoneKeepAspectRatioByView(true, 16, 9, true);
    // The full frame already has the requested ratio, so nothing changes and nothing is emitted.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(viewer.keptLogicalRatio(), 720.0 / 576.0);
    // 4:3 on the screen, fitted at once around the centre: 540 wide, full height.
    viewer.setFocusZoneKeepAspectRatioByView(true, 4, 3, false);
    // 4:3 on the screen is 4/3 * 1.25 / (16/9) = 0.9375 logically, so a height of 576 gives a
    // width of 540, and centring leaves (720 - 540) / 2 = 90 on the left. Unlike the plain
    // setters, this refit changes the rectangle on its own and so reports it.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(viewer.focusRect(), QRect(90, 0, 540, 576));
    viewer.setFocusZoneKeepAspectRatioByView(false, 4, 3, false);
    QVERIFY(!viewer.isKeepAspectRatio());
}

void TstCommonCtrls::dragMovesAndResizesWithinFrame_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QRect>("expected");
    // Focus rectangle (100,100)-(300,250) logical = (50,50)-(150,125) on the widget.
    QTest::newRow("move inside") << QPoint(100, 90) << QPoint(120, 100) << false
                                 << QRect(140, 120, 200, 150);
    // The drag of (295,205) widget pixels is (590,410) logical, which would put the corner at
    // (690,510). It is held at (600,450) and the size is kept.
    QTest::newRow("move stops at the frame")
        << QPoint(100, 90) << QPoint(395, 295) << false << QRect(600, 450, 200, 150);
    QTest::newRow("right edge") << QPoint(150, 90) << QPoint(200, 90) << false
                                << QRect(100, 100, 300, 150);
    // The right edge stays at 300 while the left edge is dragged towards 400, so the smallest
    // width of 32 stops it at 268.
    QTest::newRow("left edge not past the smallest")
        << QPoint(50, 90) << QPoint(200, 90) << false << QRect(268, 100, 32, 150);
    QTest::newRow("bottom-right corner")
        << QPoint(150, 125) << QPoint(250, 200) << false << QRect(100, 100, 400, 300);
    // The drag adds 200 to the width but only 50 to the height, and the width wins: 400 wide gives
    // 300 high at 4:3.
    QTest::newRow("corner with ratio kept")
        << QPoint(150, 125) << QPoint(250, 150) << true << QRect(100, 100, 400, 300);
    // The top edge rises by 50 logical pixels, making the height 200 and the width 267. The extra
    // width is shared between both sides of the centre at x = 200, which puts the left edge at 66.
    QTest::newRow("top edge with ratio kept grows around the centre")
        << QPoint(100, 50) << QPoint(100, 25) << true << QRect(66, 50, 267, 200);
}

void TstCommonCtrls::dragMovesAndResizesWithinFrame() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, keep);
    QFETCH(QRect, expected);
    auto viewer = makeViewer(QRect(100, 100, 200, 150));
    viewer->setFocusZoneKeepAspectRatioByLogic(keep, 4, 3, true);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    // The rows rely on the edges lying at these widget positions, so a wrong mapping is caught
    // here and not as a puzzling drag result.
    QCOMPARE(viewer->focusRectOnWidget(), QRect(50, 50, 100, 75));
    QSignalSpy changed(viewer.get(), &LxVideoOperationViewer::focusRectChanged);
    QTest::mousePress(viewer.get(), Qt::LeftButton, {}, from);
    // A stop half way makes the drag arrive in more than one step, so a control that adds up
    // deltas wrongly would miss the expected rectangle.
    QTest::mouseMove(viewer.get(), (from + to) / 2);
    QTest::mouseMove(viewer.get(), to);
    QTest::mouseRelease(viewer.get(), Qt::LeftButton, {}, to);
    QCOMPARE(viewer->focusRect(), expected);
    // The number of signals depends on how many moves are reported, so only the last one is
    // compared, and it must carry the final rectangle.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(changed.last().first().toRect(), expected);
}

void TstCommonCtrls::arrowKeysMoveByOnePixel() {
    auto viewer = makeViewer(QRect(0, 10, 200, 150));
    QSignalSpy changed(viewer.get(), &LxVideoOperationViewer::focusRectChanged);
    QTest::keyClick(viewer.get(), Qt::Key_Right);
    QTest::keyClick(viewer.get(), Qt::Key_Down);
    QCOMPARE(viewer->focusRect(), QRect(1, 11, 200, 150));
    QTest::keyClick(viewer.get(), Qt::Key_Left);
    QTest::keyClick(viewer.get(), Qt::Key_Left); // stops at the left edge
    QCOMPARE(viewer->focusRect(), QRect(0, 11, 200, 150));
    // Four keys were pressed, but the second Left had no room to move and must not emit.
    QCOMPARE(changed.count(), 3);
    // With the focus zone hidden the arrow keys must leave the rectangle alone, because the user
    // could not see it move.
    viewer->setShowFocusZone(false);
    QTest::keyClick(viewer.get(), Qt::Key_Right);
    QCOMPARE(viewer->focusRect(), QRect(0, 11, 200, 150));
}

// The mask does not depend on the frame of the focus zone being drawn, which is why that is
// switched off first. The rectangle covers (50,50) to (150,125) on the widget, so pixel (10,10) is
// outside and (100,90) is inside.
void TstCommonCtrls::masksOutsideTheRectangle() {
    auto viewer = makeViewer(QRect(100, 100, 200, 150));
    viewer->onUpdateVideo(solid(QSize(800, 600), Qt::white));
    viewer->setShowFocusZone(false);
    QImage shown = viewer->grab().toImage();
    QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::white));
    viewer->setMaskUnfocusZone(true);
    shown = viewer->grab().toImage();
    QVERIFY(shown.pixelColor(10, 10).lightness() < 160);
    QCOMPARE(shown.pixelColor(100, 90), QColor(Qt::white));
    // This is the viewer's own reset(), called through the arrow; a dot would call the one of
    // unique_ptr and destroy the viewer.
    viewer->reset();
    QVERIFY(viewer->focusRect().isNull());
    QVERIFY(viewer->currentFrame().isNull());
}

// The viewer borrows the control bar: it becomes the bar's parent while hosting it and hands it
// back to the earlier parent when given nullptr.
void TstCommonCtrls::fullScreenHostsAndReturnsTheBar() {
    QWidget home;
    auto* bar = new QLabel(QStringLiteral("bar"), &home);
    bar->setMinimumHeight(30);
    auto viewer = std::make_unique<LxVideoFullScreenViewer>();
    QVERIFY(viewer->isWindow());
    viewer->setControlBar(bar);
    QCOMPARE(bar->parentWidget(), viewer.get());
    viewer->showOnScreenOf(&home);
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QCOMPARE(viewer->geometry(), home.screen()->geometry());
    // The layout may settle only after the window is exposed, so this check is retried.
    // QRect::bottom() is the last row inside the rectangle, hence height - 1.
    QTRY_COMPARE(bar->geometry().bottom(), viewer->height() - 1);
    QCOMPARE(bar->width(), viewer->width());

    QSignalSpy left(viewer.get(), &LxVideoFullScreenViewer::leaveRequested);
    QTest::keyClick(viewer.get(), Qt::Key_Escape);
    // Escape both hides the viewer and emits the signal once, so a listener need not hide it
    // again.
    QCOMPARE(left.count(), 1);
    QVERIFY(!viewer->isVisible());

    // The bar must go home before the viewer is destroyed, because a QWidget deletes its children
    // and the text check below would then read a dead label.
    viewer->setControlBar(nullptr);
    QCOMPARE(bar->parentWidget(), &home);
    viewer.reset();
    QCOMPARE(bar->text(), QStringLiteral("bar")); // still alive
}

// User actions are held within the usable range, while setValue accepts the whole range. Sliding
// to the minimum therefore lands on 20 and not on 0.
void TstCommonCtrls::playBarLimitsUserToUsableRange() {
    LxPlaySeekingBar bar(Qt::Horizontal);
    bar.resize(300, 24);
    bar.setRange(0, 100);
    bar.setUsableRange(20, 60);
    bar.setValue(30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy actions(&bar, &QAbstractSlider::actionTriggered);
    QSignalSpy values(&bar, &QAbstractSlider::valueChanged);

    // A click far right jumps, but only to the end of the usable range.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(295, 12));
    QCOMPARE(bar.value(), 60);
    QVERIFY(actions.count() >= 1);
    QCOMPARE(values.last().first().toInt(), 60);
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(bar.value(), 20);
    // The program may put the position anywhere.
    bar.setValue(90);
    QCOMPARE(bar.value(), 90);
    // A lower limit above the current upper limit of 60 pushes the upper one along to 70, so the
    // usable range never turns inside out.
    bar.setMinUsablePos(70);
    QCOMPARE(bar.minUsablePos(), 70);
    QCOMPARE(bar.maxUsablePos(), 70);
}

// In show-only mode the same 20 to 60 range is set but no longer binds actions, so the maximum is
// the real 100.
void TstCommonCtrls::playBarShowOnlyDoesNotLimit() {
    LxPlaySeekingBar bar(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.setUsableRange(20, 60);
    bar.setTrimRangeShowOnly(true);
    bar.setValue(30);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(bar.value(), 100);
}

// The third argument of setTrimStartEnd is the smallest gap between the handles. Start 50 is held
// at 40 - 1 = 39, and end 5 is then held at 39 + 1 = 40. A length sets the end from the start, 10
// + 5 = 15.
void TstCommonCtrls::trimHandlesCannotCross() {
    LxTrimSeekingBar bar;
    QSignalSpy starts(&bar, &LxTrimSeekingBar::trimStartChanged);
    QSignalSpy ends(&bar, &LxTrimSeekingBar::trimEndChanged);
    QSignalSpy values(&bar, &LxTrimSeekingBar::valueChanged);
    bar.setRange(0, 60);
    bar.setTrimStartEnd(10, 40, 1);
    QCOMPARE(bar.trimStart(), 10);
    QCOMPARE(bar.trimEnd(), 40);
    bar.onTrimStartChanged(50);
    QCOMPARE(bar.trimStart(), 39);
    bar.onTrimEndChanged(5);
    QCOMPARE(bar.trimEnd(), 40);
    bar.onTrimStartChanged(10);
    bar.onTrimLengthChanged(5);
    QCOMPARE(bar.trimEnd(), 15);
    bar.onTrimEndChanged(100);
    QCOMPARE(bar.trimEnd(), 60);
    // The spies were attached before setRange, so this covers every setter called so far. setValue
    // differs: it does emit, but only when the value really changes.
    QCOMPARE(starts.count() + ends.count() + values.count(), 0);
    bar.setValue(20);
    QCOMPARE(values.count(), 1);
    bar.setValue(20);
    QCOMPARE(values.count(), 1);
}

void TstCommonCtrls::trimBarUserActions() {
    LxTrimSeekingBar bar;
    bar.resize(316, bar.sizeHint().height()); // groove 8..307: 5 pixels a second
    bar.setRange(0, 60);
    bar.setTrimStartEnd(10, 40, 1);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy starts(&bar, &LxTrimSeekingBar::trimStartChanged);
    QSignalSpy ends(&bar, &LxTrimSeekingBar::trimEndChanged);
    QSignalSpy actions(&bar, &LxTrimSeekingBar::actionTriggered);
    QSignalSpy values(&bar, &LxTrimSeekingBar::valueChanged);
    const int grooveY = 6;
    const int markerY = bar.height() - 3;
    // Maps a second to the nearest pixel over the 299 pixel span that starts at 8; second 30 gives
    // 8 + 150 = 158.
    auto xOf = [](int seconds) { return 8 + int(seconds * 299 / 60.0 + 0.5); };

    // Click on the groove: action first, then the value.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(xOf(30), grooveY));
    QCOMPARE(bar.value(), 30);
    QCOMPARE(actions.count(), 1);
    QCOMPARE(values.count(), 1);

    // Drag the start handle past the end: it stops one second before it.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(xOf(10), markerY));
    QTest::mouseMove(&bar, QPoint(xOf(20), markerY));
    QTest::mouseMove(&bar, QPoint(xOf(55), markerY));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(xOf(55), markerY));
    QCOMPARE(bar.trimStart(), 39);
    QCOMPARE(starts.last().first().toInt(), 39);
    // The position is independent of the trim points: it stays at 30 although the start handle is
    // now at 39.
    QCOMPARE(bar.value(), 30); // the position did not move

    // The press is 2 pixels off the handle's centre and must still grab it. That is less than half
    // a second of travel, so the drop still rounds to 50.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(xOf(40) + 2, markerY));
    QTest::mouseMove(&bar, QPoint(xOf(50), markerY));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(xOf(50), markerY));
    QCOMPARE(bar.trimEnd(), 50);
    QCOMPARE(ends.last().first().toInt(), 50);

    // Keys step the position; at the end nothing is triggered.
    actions.clear();
    QTest::keyClick(&bar, Qt::Key_Right);
    QCOMPARE(bar.value(), 31);
    QTest::keyClick(&bar, Qt::Key_End);
    QCOMPARE(bar.value(), 60);
    QTest::keyClick(&bar, Qt::Key_Right);
    // Right and End count as two actions, and the second Right is silent because the position is
    // already at 60. End and Home use the full range, not the trim points.
    QCOMPARE(actions.count(), 2);
    QTest::keyClick(&bar, Qt::Key_Home);
    QCOMPARE(bar.value(), 0);
}

// A click must bring the handle to the clicked place at once instead of moving by a page. The
// middle is checked with a margin of 2, since handle and groove sizes shift the exact value.
void TstCommonCtrls::sliderClickJumps() {
    LxSlider slider(Qt::Horizontal);
    slider.resize(300, 24);
    slider.setRange(0, 100);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(296, 12));
    QCOMPARE(slider.value(), 100);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(150, 12));
    QVERIFY(qAbs(slider.value() - 50) <= 2);
}

// Stepping works on the whole time and not on one section, so 0:59:10 plus two minutes is 1:01:10.
// Results outside 0:00:00 to 1:30:00 are held at the limit: 1:29:58 plus 5 seconds stops at
// 1:30:00.
void TstCommonCtrls::timeEditCarries_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("seconds carry into minutes")
        << QTime(0, 0, 59) << int(QDateTimeEdit::SecondSection) << 1 << QTime(0, 1, 0);
    QTest::newRow("seconds borrow from minutes")
        << QTime(0, 1, 0) << int(QDateTimeEdit::SecondSection) << -1 << QTime(0, 0, 59);
    QTest::newRow("minutes carry into hours")
        << QTime(0, 59, 10) << int(QDateTimeEdit::MinuteSection) << 2 << QTime(1, 1, 10);
    QTest::newRow("held at the maximum")
        << QTime(1, 29, 58) << int(QDateTimeEdit::SecondSection) << 5 << QTime(1, 30, 0);
    QTest::newRow("held at the minimum")
        << QTime(0, 0, 3) << int(QDateTimeEdit::MinuteSection) << -1 << QTime(0, 0, 0);
}

void TstCommonCtrls::timeEditCarries() {
    QFETCH(QTime, start);
    QFETCH(int, section);
    QFETCH(int, steps);
    QFETCH(QTime, expected);
    LxAutoTimeEidt edit;
    QCOMPARE(edit.displayFormat(), QStringLiteral("HH:mm:ss"));
    edit.setTimeRange(QTime(0, 0), QTime(1, 30, 0));
    edit.setTime(start);
    edit.setCurrentSection(QDateTimeEdit::Section(section));
    QSignalSpy changed(&edit, &QTimeEdit::timeChanged);
    edit.stepBy(steps);
    QCOMPARE(edit.time(), expected);
    // A carry changes several sections but must be reported as one change; the spy is created
    // after setTime, so the starting value is not counted.
    QCOMPARE(changed.count(), 1);
}

void TstCommonCtrls::screenshots_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("zoom");
    for (const char* name : {"operationviewer", "operationviewer-masked", "fullscreenviewer",
                             "playseekingbar", "trimseekingbar", "slider", "timeedit"}) {
        // The row name is also the file name of the picture, because the test passes the current
        // data tag on to saveScreenshot.
        QTest::newRow(qPrintable(QStringLiteral("%1-1.0").arg(name))) << QString(name) << 1.0;
        QTest::newRow(qPrintable(QStringLiteral("%1-1.5").arg(name))) << QString(name) << 1.5;
    }
}

void TstCommonCtrls::screenshots() {
    QFETCH(QString, control);
    QFETCH(double, zoom);
    // The zoom is set before the control is built, so that sizes taken during construction already
    // use it.
    LxResourceMgr::instance()->setZoomDPI(zoom);
    QImage frame(QSize(640, 360), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the frame is handed to a viewer, as a QImage
        // should not be used elsewhere while it is being painted on.
        QPainter p(&frame);
        QLinearGradient gradient(0, 0, 640, 360);
        gradient.setColorAt(0, QColor(30, 90, 160));
        gradient.setColorAt(1, QColor(200, 120, 40));
        p.fillRect(frame.rect(), gradient);
    }
    std::unique_ptr<QWidget> widget;
    QSize size(int(360 * zoom), int(40 * zoom));
    if (control.startsWith("operationviewer")) {
        auto viewer = std::make_unique<LxVideoOperationViewer>();
        // The logical size is twice the 640x360 picture, so the focus rectangle is given in
        // logical pixels and not in those of the picture.
        viewer->setLogicVideo(QSize(1280, 720), 16, 9, QRect(200, 120, 640, 360), QSize(32, 24));
        viewer->setShowFocusZone(true);
        viewer->setMaskUnfocusZone(control.endsWith("masked"));
        viewer->onUpdateVideo(frame);
        widget = std::move(viewer);
        size = QSize(int(400 * zoom), int(260 * zoom));
    } else if (control == "fullscreenviewer") {
        auto viewer = std::make_unique<LxVideoFullScreenViewer>();
        viewer->onUpdateVideo(frame);
        auto* bar = new QWidget;
        auto* row = new QHBoxLayout(bar);
        row->addWidget(new QLabel(QStringLiteral("control bar")));
        auto* position = new LxPlaySeekingBar(Qt::Horizontal);
        position->setRange(0, 100);
        position->setValue(30);
        row->addWidget(position, 1);
        viewer->setControlBar(bar);
        widget = std::move(viewer);
        // The viewer is given a plain size and shown as a normal window, not through
        // showOnScreenOf, so the picture does not depend on the screen.
        size = QSize(int(480 * zoom), int(300 * zoom));
    } else if (control == "playseekingbar") {
        auto bar = std::make_unique<LxPlaySeekingBar>(Qt::Horizontal);
        bar->setRange(0, 100);
        bar->setUsableRange(25, 70);
        bar->setValue(40);
        widget = std::move(bar);
    } else if (control == "trimseekingbar") {
        auto bar = std::make_unique<LxTrimSeekingBar>();
        bar->setRange(0, 100);
        bar->setTrimStartEnd(20, 80, 1);
        bar->setValue(50);
        widget = std::move(bar);
    } else if (control == "slider") {
        auto slider = std::make_unique<LxSlider>(Qt::Horizontal);
        slider->setRange(-100, 100);
        slider->setTickPosition(QSlider::TicksAbove);
        slider->setTickInterval(25);
        slider->setValue(35);
        widget = std::move(slider);
    } else {
        // Any name without a branch above ends up here, so a control added to the table without
        // its own branch would be pictured as a time edit.
        auto edit = std::make_unique<LxAutoTimeEidt>();
        edit->setTime(QTime(0, 1, 23));
        widget = std::move(edit);
        size = QSize(int(160 * zoom), int(30 * zoom));
    }
    widget->resize(size);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    saveScreenshot(*widget, QString::fromLatin1(QTest::currentDataTag()));
    // Puts the shared factor back, so that nothing that runs later inherits this row's zoom.
    LxResourceMgr::instance()->setZoomDPI(1.0);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class definition.
QTEST_MAIN(TstCommonCtrls)
#include "tst_commonctrls.moc"
