/*
 * Checks a video viewer widget in two ways: the size it computes for a picture, and the pixels it
 * really paints. The size tests call calcVideoHint in its two forms, one bounded by the viewer and
 * one by a given width. The paint tests show the widget, feed it single-colour frames through
 * onUpdateVideo and read pixels back from a grab, so bars, picture area and a held still picture
 * can be told apart by colour. A new viewer is built for each run, so no widget state carries over
 * between rows.
 */
#include "LxResourceMgr.h"
#include "LxVideoViewer.h"
#include "MvTestSupport.h"

#include <QImage>
#include <QTest>

namespace {

// RGB32 has no transparency, so the colour read back can be compared exactly.
QImage solid(const QSize& size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Renders the widget afresh on each call, so the result reflects its state at that moment. The
// coordinates are pixels of the grabbed image, which match widget coordinates at a device pixel
// ratio of 1.
QColor pixelAt(LxVideoViewer& viewer, int x, int y) {
    return viewer.grab().toImage().pixelColor(x, y);
}

} // namespace

class TstVideoViewer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hintInViewer_data();
    void hintInViewer();
    void hintForWidth_data();
    void hintForWidth();
    void hintWithoutSize();
    void paintsWithAspectKept_data();
    void paintsWithAspectKept();
    void staticPictureHoldsOverFrames();
};

void TstVideoViewer::initTestCase() {
    mvtest::enterTestMode();
    LxResourceMgr::instance()->setZoomDPI(1.0);
}

// The expected size is the largest one of the right aspect that fits the viewer. A 16:9 picture is
// bound by width: 400*9/16 = 225.
void TstVideoViewer::hintInViewer_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<QSize>("hint");
    // The viewer is 400x300.
    QTest::newRow("16:9 frame, bars top and bottom")
        << QSize(1280, 720) << 16 << 9 << QSize(400, 225);
    QTest::newRow("4:3 frame fills") << QSize(640, 480) << 4 << 3 << QSize(400, 300);
    // The given aspect wins over the stored one: by its own 720x576 shape this frame would come
    // out as 375x300.
    QTest::newRow("anamorphic PAL as 16:9") << QSize(720, 576) << 16 << 9 << QSize(400, 225);
    QTest::newRow("no aspect: the frame's own") << QSize(320, 240) << 0 << 0 << QSize(400, 300);
    // An aspect counts only when both terms are set, so 16:0 falls back to 1280x720, giving
    // 400x225 again.
    QTest::newRow("half aspect given: the frame's own")
        << QSize(1280, 720) << 16 << 0 << QSize(400, 225);
    // Here the height is the limit: 300*200/400 = 150.
    QTest::newRow("portrait, bars left and right") << QSize(200, 400) << 0 << 0 << QSize(150, 300);
    // 300*15/200 is 22.5, so this row fixes the rounding of the width at 23.
    QTest::newRow("narrow 15x200") << QSize(15, 200) << 0 << 0 << QSize(23, 300);
}

void TstVideoViewer::hintInViewer() {
    QFETCH(QSize, frame);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(QSize, hint);
    LxVideoViewer viewer;
    viewer.resize(400, 300);
    QCOMPARE(viewer.calcVideoHint(frame, num, den), hint);
}

// Only the width is fixed here and the height follows from the aspect: 320*9/16 = 180 and 320*3/4
// = 240. The last row shows that small frames are scaled up to the requested width.
void TstVideoViewer::hintForWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<QSize>("hint");
    QTest::newRow("16:9 at 320") << 320 << QSize(720, 576) << 16 << 9 << QSize(320, 180);
    QTest::newRow("4:3 at 320") << 320 << QSize(720, 576) << 4 << 3 << QSize(320, 240);
    QTest::newRow("own aspect at 400") << 400 << QSize(640, 360) << 0 << 0 << QSize(400, 225);
    QTest::newRow("tiny 16x16 at 200") << 200 << QSize(16, 16) << 0 << 0 << QSize(200, 200);
}

void TstVideoViewer::hintForWidth() {
    QFETCH(int, width);
    QFETCH(QSize, frame);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(QSize, hint);
    LxVideoViewer viewer;
    viewer.resize(50, 50); // the viewer's own size plays no part
    QCOMPARE(viewer.calcVideoHint(width, frame, num, den), hint);
}

// With no area to fit into, the hint keeps the frame's height and takes the width from the aspect:
// 576*16/9 = 1024. Without an aspect, the frame's own size comes back.
void TstVideoViewer::hintWithoutSize() {
    LxVideoViewer viewer;
    viewer.resize(0, 0);
    QCOMPARE(viewer.calcVideoHint(QSize(720, 576), 16, 9), QSize(1024, 576));
    QCOMPARE(viewer.calcVideoHint(QSize(640, 480), 0, 0), QSize(640, 480));
}

// Sample points lie well clear of the picture's edges. A 16:9 picture is 225 high in the 300 high
// viewer, leaving bars of about 37 pixels, so y=10 falls in a bar and y=50 in the picture. In the
// forced column, 0 leaves the aspect alone, 1 is 4:3 and 2 is 16:9.
void TstVideoViewer::paintsWithAspectKept_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("inputView");
    QTest::addColumn<int>("forced");
    QTest::addColumn<QPoint>("bar");    // must be black
    QTest::addColumn<QPoint>("inside"); // must be the frame's colour
    // The viewer is 400x300.
    QTest::newRow("16:9 frame: bars top and bottom")
        << QSize(160, 90) << QSize() << 0 << QPoint(200, 10) << QPoint(200, 50);
    QTest::newRow("portrait frame: bars left and right")
        << QSize(90, 160) << QSize() << 0 << QPoint(10, 150) << QPoint(150, 150);
    QTest::newRow("input view size sets the aspect")
        << QSize(100, 100) << QSize(320, 180) << 0 << QPoint(200, 10) << QPoint(200, 50);
    // The point at x=5 proves the stretch: an unforced square picture would be 300 wide, with bars
    // of 50 pixels at the sides.
    QTest::newRow("forced 16:9 on a square frame")
        << QSize(100, 100) << QSize() << 2 << QPoint(200, 10) << QPoint(5, 150);
    // Both frame and input view are square, so a filled corner shows that the forced aspect
    // outranks them. The bar point of -1,-1 means there is no bar to check.
    QTest::newRow("forced 4:3 fills, square frame in a wide viewer")
        << QSize(100, 100) << QSize(100, 100) << 1 << QPoint(-1, -1) << QPoint(5, 5);
}

void TstVideoViewer::paintsWithAspectKept() {
    QFETCH(QSize, frame);
    QFETCH(QSize, inputView);
    QFETCH(int, forced);
    QFETCH(QPoint, bar);
    QFETCH(QPoint, inside);
    LxVideoViewer viewer;
    viewer.resize(400, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // A default-constructed QSize is invalid, so rows without an input view never call
    // setInputVideo.
    if (inputView.isValid())
        viewer.setInputVideo(inputView, false, false, false);
    viewer.setAspectRatio(forced);
    viewer.onUpdateVideo(solid(frame, Qt::red));
    QCOMPARE(pixelAt(viewer, 200, 150), QColor(Qt::red));
    QCOMPARE(pixelAt(viewer, inside.x(), inside.y()), QColor(Qt::red));
    if (bar.x() >= 0)
        QCOMPARE(pixelAt(viewer, bar.x(), bar.y()), QColor(Qt::black));

    // Clearing must both drop the stored frame and repaint, so the centre that was red above has
    // to turn black.
    viewer.clearVideo();
    QVERIFY(viewer.currentFrame().isNull());
    QCOMPARE(pixelAt(viewer, 200, 150), QColor(Qt::black));
}

void TstVideoViewer::staticPictureHoldsOverFrames() {
    const QString path = LxResourceMgr::instance()->previewAudioPicturePath();
    const QImage picture(path);
    QVERIFY(!picture.isNull());
    LxVideoViewer viewer;
    // At the picture's own size it is painted unscaled, which lets viewer pixels be compared with
    // file pixels at the same coordinates.
    viewer.resize(picture.size());
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));

    viewer.setShowStaticPicture(true, path);
    QVERIFY(viewer.isShowStaticPicture());
    // The green frame must stay hidden: two matching points show that the still picture is on top.
    viewer.onUpdateVideo(solid(QSize(64, 48), Qt::green));
    const QImage shown = viewer.grab().toImage();
    const QPoint centre(picture.width() / 2, picture.height() / 2);
    QCOMPARE(shown.pixelColor(centre), picture.pixelColor(centre));
    QCOMPARE(shown.pixelColor(10, 10), picture.pixelColor(10, 10));
    // Clearing the frames keeps the picture.
    viewer.clearVideo();
    QCOMPARE(viewer.grab().toImage().pixelColor(10, 10), picture.pixelColor(10, 10));

    viewer.setShowStaticPicture(false, QString());
    QVERIFY(!viewer.isShowStaticPicture());
    // Once the still picture is off, a newly delivered frame shows again. The centre is checked
    // because it lies inside the frame whatever bars the picture's shape causes.
    viewer.onUpdateVideo(solid(QSize(64, 48), Qt::green));
    QCOMPARE(pixelAt(viewer, centre.x(), centre.y()), QColor(Qt::green));
}

// Widgets need a QApplication, which this macro creates when the test is built with the widgets
// module.
QTEST_MAIN(TstVideoViewer)
#include "tst_videoviewer.moc"
