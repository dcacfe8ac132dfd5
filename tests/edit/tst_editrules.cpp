// The rules both editors share: how typed crop and watermark values are held inside the
// picture, the text picture and the sizes a watermark gets, the volume and weight mappings,
// and the real colour dialog with its custom colours.

#include "MvCropEditRules.h"
#include "MvEditFormat.h"
#include "MvWatermarkChoosers.h"
#include "MvWatermarkHelper.h"
#include "MvWatermarkPicture.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Checks the rules the crop and watermark editors share by calling them with fixed numbers and
// comparing the results. Slots ending in _data fill a table, and the slot of the same name runs
// once per row of it. The tests keep no fields between them and build their own input each time.
// The font, colour and picture tests open real modal dialogs, which block their caller, so
// whenModal() has to be armed first to drive the dialog from inside. The metatype declaration lets
// a crop step's kind travel through a table column.
Q_DECLARE_METATYPE(MvCropStep::Kind)

namespace {

// Runs `act` on the next modal dialog once it is up (the dialog's own event loop runs it).
void whenModal(std::function<void(QDialog*)> act) {
    // Has no parent and outlives this call: it keeps ticking until a dialog turns up, then
    // disposes of itself.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // No modal dialog is active yet, so the timer stays running and looks again 5 ms later.
        if (!dialog)
            return;
        // Stopped before act runs, because act may spin the event loop itself, as the picture
        // chooser test does while waiting, and another tick would then run act a second time.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

} // namespace

class tst_EditRules : public QObject {
    Q_OBJECT

private slots:
    void cropEdits_data();
    void cropEdits();
    void clampedCrop_data();
    void clampedCrop();
    void watermarkEdits();
    void textPicture();
    void fitText_data();
    void fitText();
    void fitPicture_data();
    void fitPicture();
    void usablePath_data();
    void usablePath();
    void relativeRect();
    void volumeAndTimes();
    void fontWeights();
    void colourDialog();
    void pictureFilter_data();
    void pictureFilter();
};

// The fixed record sets the limits: left may reach 320 - 200 = 120, top 240 - 150 = 90, width 320
// - 40 = 280 and height 240 - 30 = 210. A value inside the limits goes on to the viewer, one
// outside is answered with the nearest limit for the spin box, and the value already held is
// ignored.
void tst_EditRules::cropEdits_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<MvCropStep::Kind>("kind");
    QTest::addColumn<int>("result");
    // Source 320x240, record 40,30 200x150, smallest 32x24.
    QTest::newRow("left unchanged") << "left" << 40 << MvCropStep::Ignore << 0;
    QTest::newRow("left fits") << "left" << 100 << MvCropStep::AskViewer << 100;
    // The limit itself still fits: 120 + 200 = 320 puts the right edge exactly on the source's
    // edge.
    QTest::newRow("left at the edge") << "left" << 120 << MvCropStep::AskViewer << 120;
    QTest::newRow("left past the edge") << "left" << 121 << MvCropStep::SetSpin << 120;
    QTest::newRow("left negative") << "left" << -5 << MvCropStep::SetSpin << 0;
    // The corner moves back and the size stays: 100 + 150 would end at 250, so top becomes 240 -
    // 150 = 90.
    QTest::newRow("top past the edge") << "top" << 100 << MvCropStep::SetSpin << 90;
    QTest::newRow("width below smallest") << "width" << 10 << MvCropStep::SetSpin << 32;
    QTest::newRow("width zero") << "width" << 0 << MvCropStep::SetSpin << 32;
    QTest::newRow("width past right edge") << "width" << 400 << MvCropStep::SetSpin << 280;
    // Odd sizes pass through unrounded: 201 is asked for as 201.
    QTest::newRow("width odd fits") << "width" << 201 << MvCropStep::AskViewer << 201;
    QTest::newRow("height below smallest") << "height" << 23 << MvCropStep::SetSpin << 24;
    QTest::newRow("height past bottom") << "height" << 211 << MvCropStep::SetSpin << 210;
    QTest::newRow("height unchanged") << "height" << 150 << MvCropStep::Ignore << 0;
}

// Picks the rule by the field's name; a name other than left, top or width falls through to the
// height rule. Only the two size rules take the smallest size, since moving a corner leaves the
// size alone.
void tst_EditRules::cropEdits() {
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(MvCropStep::Kind, kind);
    QFETCH(int, result);
    const CICrop crop{40, 30, 200, 150};
    const QSize source(320, 240);
    const QSize smallest(32, 24);
    MvCropStep step;
    if (field == QLatin1String("left"))
        step = MvCropEditRules::leftEdited(value, crop, source);
    else if (field == QLatin1String("top"))
        step = MvCropEditRules::topEdited(value, crop, source);
    else if (field == QLatin1String("width"))
        step = MvCropEditRules::widthEdited(value, crop, source, smallest);
    else
        step = MvCropEditRules::heightEdited(value, crop, source, smallest);
    QCOMPARE(step.kind, kind);
    // Ignore carries no value worth comparing; the 0 in those rows only fills the column.
    if (kind != MvCropStep::Ignore)
        QCOMPARE(step.value, result);
}

// All rows are clamped into 320x240 with a smallest size of 16x16. A size that fits is kept and
// the corner moves to make room for it.
void tst_EditRules::clampedCrop_data() {
    QTest::addColumn<QRect>("in");
    QTest::addColumn<QRect>("out");
    QTest::newRow("inside") << QRect(10, 10, 100, 80) << QRect(10, 10, 100, 80);
    QTest::newRow("zero size") << QRect(0, 0, 0, 0) << QRect(0, 0, 16, 16);
    // Only the side that is too long is cut: width goes from 500 to 320 while height stays 100.
    QTest::newRow("wider than the source") << QRect(0, 0, 500, 100) << QRect(0, 0, 320, 100);
    QTest::newRow("negative corner") << QRect(-20, -3, 100, 100) << QRect(0, 0, 100, 100);
    // Moved and not shrunk: left becomes 320 - 100 = 220 and top 240 - 100 = 140.
    QTest::newRow("past the corner") << QRect(300, 200, 100, 100) << QRect(220, 140, 100, 100);
}

void tst_EditRules::clampedCrop() {
    QFETCH(QRect, in);
    QFETCH(QRect, out);
    const CICrop crop{in.x(), in.y(), in.width(), in.height()};
    const CICrop got = MvCropEditRules::clampedCrop(crop, QSize(320, 240), QSize(16, 16));
    QCOMPARE(QRect(got.left, got.top, got.width, got.height), out);
    // QRect's bottom right corner is the last pixel inside, one less than left + width. For the
    // "inside" row that is 10 + 100 - 1 = 109 and 10 + 80 - 1 = 89.
    QCOMPARE(MvCropEditRules::cropRect(got).bottomRight(),
             QPoint(out.x() + out.width() - 1, out.y() + out.height() - 1));
}

// Unlike the crop rules, these only answer yes or no, and each one tests the typed value against
// the other fields of the record.
void tst_EditRules::watermarkEdits() {
    AVWaterMark mark{};
    mark.left = 10;
    mark.top = 20;
    mark.width = 100;
    mark.height = 50;
    const QSize output(320, 240);
    // The largest left is 320 - 100 = 220, so 220 fits and 221 does not; top works the same way
    // with 240 - 50 = 190.
    QVERIFY(MvCropEditRules::watermarkLeftFits(220, mark, output));
    QVERIFY(!MvCropEditRules::watermarkLeftFits(221, mark, output));
    QVERIFY(!MvCropEditRules::watermarkLeftFits(-1, mark, output));
    QVERIFY(MvCropEditRules::watermarkTopFits(190, mark, output));
    QVERIFY(!MvCropEditRules::watermarkTopFits(191, mark, output));
    // Sizes are measured from the mark's corner: 320 - 10 = 310 is the widest, and 240 - 20 = 220
    // the highest, so 221 fails below.
    QVERIFY(MvCropEditRules::watermarkWidthFits(310, mark, output));
    QVERIFY(!MvCropEditRules::watermarkWidthFits(311, mark, output));
    QVERIFY(!MvCropEditRules::watermarkHeightFits(221, mark, output));
    // An empty watermark has corners (left, top) and (left - 1, top - 1).
    mark.width = mark.height = 0;
    // With left 10 and width 0 the right edge is 9, which lies before the left one, and QRect
    // calls that invalid.
    QVERIFY(!MvCropEditRules::watermarkRect(mark).isValid());
}

void tst_EditRules::textPicture() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.png"));
    QFont font(QStringLiteral("Arial"), 48, QFont::Bold);
    // The returned size must be that of the file written, so it is compared with the image read
    // back from disk.
    const QSize size =
        MvWatermarkPicture::renderText(QStringLiteral("MV"), font, QColor(255, 0, 0), path);
    QVERIFY(size.width() > 20 && size.height() > 20);
    const QImage image(path);
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    int opaque = 0;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Colour is checked on fully opaque pixels only. The smoothed rim of the letters has
            // partial alpha and is counted in neither group.
            if (pixel.alpha() == 255) {
                QCOMPARE(pixel.red(), 255);
                QCOMPARE(pixel.green(), 0);
                ++opaque;
            } else if (pixel.alpha() == 0) {
                ++transparent;
            }
        }
    }
    QVERIFY(opaque > 50);
    // Shows that the background was left clear: a filled one would leave hardly any pixel with
    // alpha 0.
    QVERIFY(transparent > opaque / 4);

    // An empty text writes nothing and has no size.
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    QVERIFY(MvWatermarkPicture::renderText(QString(), font, Qt::white, empty).isEmpty());
    QVERIFY(!QFile::exists(empty));
}

// Every row fits a 100x40 text. The pixel shape is the display ratio divided by the output's own:
// 16:9 on 640x480 gives 1.778 / 1.333 = 1.333, so the width becomes 100 / 1.333 = 75. For 4:3 on
// 720x480 it is 1.333 / 1.5 = 0.889, so the height becomes 40 * 0.889 = 35.6, cut to 35.
void tst_EditRules::fitText_data() {
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("expected");
    const QSize text(100, 40);
    Q_UNUSED(text);
    // A ratio of 0 to 0 leaves the text's size as it is.
    QTest::newRow("square pixels") << 0 << 0 << QSize(640, 480) << QPoint(0, 0) << QSize(100, 40);
    // 16:9 shown on 640x480: pixels 4/3 as wide as high, the text gets narrower.
    QTest::newRow("wide pixels") << 16 << 9 << QSize(640, 480) << QPoint(0, 0) << QSize(75, 40);
    // 4:3 shown on 720x480 (x = 0.888...): the text gets lower.
    QTest::newRow("tall pixels") << 4 << 3 << QSize(720, 480) << QPoint(0, 0) << QSize(100, 35);
    // Only 640 - 600 = 40 columns are left, so the width is cut to 40 and the height is not scaled
    // along with it.
    QTest::newRow("cut at the right edge")
        << 0 << 0 << QSize(640, 480) << QPoint(600, 0) << QSize(40, 40);
    QTest::newRow("cut at the bottom")
        << 0 << 0 << QSize(640, 480) << QPoint(0, 460) << QSize(100, 20);
}

void tst_EditRules::fitText() {
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(QSize, output);
    QFETCH(QPoint, at);
    QFETCH(QSize, expected);
    QCOMPARE(MvWatermarkPicture::fitText(QSize(100, 40), num, den, output, at.x(), at.y()),
             expected);
}

void tst_EditRules::fitPicture_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("small") << QSize(40, 30) << QPoint(0, 0) << QSize(40, 30);
    // Each side is held to a quarter of the 320x240 output by itself, 80 and 60, so the square
    // picture does not stay square.
    QTest::newRow("larger than a quarter") << QSize(400, 400) << QPoint(0, 0) << QSize(80, 60);
    // The room left to the edges is tighter than a quarter here: 320 - 300 = 20 and 240 - 220 =
    // 20.
    QTest::newRow("near the corner") << QSize(400, 400) << QPoint(300, 220) << QSize(20, 20);
    // The invalid size tells fitPicture() to write a file that is no image. The answer is 0x0,
    // which differs from a default QSize of -1x-1.
    QTest::newRow("unreadable") << QSize() << QPoint(0, 0) << QSize(0, 0);
}

void tst_EditRules::fitPicture() {
    QFETCH(QSize, picture);
    QFETCH(QPoint, at);
    QFETCH(QSize, expected);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("broken.png"));
    if (picture.isValid()) {
        path = dir.filePath(QStringLiteral("mark.png"));
        QImage image(picture, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        QVERIFY(image.save(path));
    } else {
        // Local to this block, so the file is closed and its bytes written out before fitPicture()
        // reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    QCOMPARE(MvWatermarkPicture::fitPicture(path, QSize(320, 240), at.x(), at.y()), expected);
}

// In text mode the expected path is t.png, the name the test hands in for the rendered text.
// Switched off, or with the chosen source empty, the path is empty even when the other source is
// filled in.
void tst_EditRules::usablePath_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("off") << false << true << "Hi"
                         << "p.png"
                         << "";
    QTest::newRow("text") << true << true << "Hi"
                          << "p.png"
                          << "t.png";
    QTest::newRow("empty text") << true << true << ""
                                << "p.png"
                                << "";
    QTest::newRow("picture") << true << false << "Hi"
                             << "p.png"
                             << "p.png";
    QTest::newRow("no picture") << true << false << "Hi"
                                << ""
                                << "";
}

void tst_EditRules::usablePath() {
    QFETCH(bool, enabled);
    QFETCH(bool, textMode);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    const QString path =
        MvWatermarkPicture::usablePath(enabled, textMode, text, QStringLiteral("t.png"), picture);
    QCOMPARE(path, expected);
    AVWaterMark mark{};
    QByteArray bytes;
    MvWatermarkPicture::pointRecordAt(mark, bytes, path);
    // Without a path the record's file pointer must be null and not point to an empty string.
    if (expected.isEmpty())
        QVERIFY(!mark.file);
    else
        QCOMPARE(QByteArray(mark.file), expected.toUtf8());
}

void tst_EditRules::relativeRect() {
    MvWatermarkHelper helper;
    AVWaterMark mark{};
    mark.left = 32;
    mark.top = 60;
    mark.width = 160;
    mark.height = 24;
    // Left and width are divided by 320, top and height by 240: 32 / 320 = 0.1, 60 / 240 = 0.25,
    // 160 / 320 = 0.5 and 24 / 240 = 0.1.
    MvWatermarkPicture::storeRelativeRect(helper, mark, QSize(320, 240));
    QCOMPARE(helper.xRatio, 0.1);
    QCOMPARE(helper.yRatio, 0.25);
    QCOMPARE(helper.widthRatio, 0.5);
    QCOMPARE(helper.heightRatio, 0.1);
    // No output size: the ratios stay.
    MvWatermarkPicture::storeRelativeRect(helper, AVWaterMark{}, QSize(0, 0));
    QCOMPARE(helper.widthRatio, 0.5);
}

void tst_EditRules::volumeAndTimes() {
    // 100 percent is 256, so 1 percent is 2.56 and rounds to 3; back again, 3 * 100 / 256 = 1.17
    // rounds to 1, so the percentage survives the round trip.
    QCOMPARE(MvEditFormat::volumeFromPercent(1), 3);
    QCOMPARE(MvEditFormat::volumePercent(3), 1);
    QCOMPARE(MvEditFormat::volumeFromPercent(100), 256);
    QCOMPARE(MvEditFormat::volumePercent(256), 100);
    QCOMPARE(MvEditFormat::volumeFromPercent(200), 512);
    QCOMPARE(MvEditFormat::volumeFromPercent(0), 0);
    // The two volumes multiply: 256 * 50 / 100 = 128. With the flag false the result is 0 whatever
    // they are.
    QCOMPARE(MvEditFormat::previewVolume(256, 50, true), 128);
    QCOMPARE(MvEditFormat::previewVolume(256, 50, false), 0);
    // 3725 = 1 * 3600 + 2 * 60 + 5; a negative time is shown as zero.
    QCOMPARE(MvEditFormat::timeText(3725), QStringLiteral("01:02:05"));
    QCOMPARE(MvEditFormat::timeText(-3), QStringLiteral("00:00:00"));

    CIInput input{};
    input.mediaInfo.width = 322;
    input.mediaInfo.height = 183;
    QCOMPARE(MvEditFormat::previewFrameSize(input), QSize(320, 180));
    COOutput output{};
    // The output has no size yet, so the watermark is placed in the source's 322x183, not in the
    // smaller preview frame; once 640x360 is set, that takes over.
    QCOMPARE(MvEditFormat::watermarkSpace(input, &output), QSize(322, 183));
    output.width = 640;
    output.height = 360;
    QCOMPARE(MvEditFormat::watermarkSpace(input, &output), QSize(640, 360));
    // Audio only wins over the size: 640x360 is still set, yet the output counts as keeping the
    // source's.
    output.audioOnly = 1;
    QVERIFY(MvEditFormat::keepsSourceSize(&output));

    QComboBox zoom;
    MvEditFormat::fillZoomModes(&zoom);
    QCOMPARE(zoom.count(), 4);
    QCOMPARE(zoom.itemData(0).toInt(), 1);
    QCOMPARE(zoom.itemData(1).toInt(), 5);
    QCOMPARE(zoom.itemData(2).toInt(), 4);
    QCOMPARE(zoom.itemData(3).toInt(), 0);
    // Looks for the stored value and not the row: 4 is found in row 2, and there is no row 4.
    MvEditFormat::selectByData(&zoom, 4);
    QCOMPARE(zoom.currentText(), QStringLiteral("Pan & Scan"));
}

void tst_EditRules::fontWeights() {
    QCOMPARE(MvWatermarkChoosers::dialogWeight(QFont::Bold), int(QFont::Bold));
    QCOMPARE(MvWatermarkChoosers::dialogWeight(QFont::Light), int(QFont::Light));
    // A weight that has no match gives -1 in either direction.
    QCOMPARE(MvWatermarkChoosers::dialogWeight(QFont::Medium), -1);
    QCOMPARE(MvWatermarkChoosers::fontWeight(QFont::Black), int(QFont::Black));
    QCOMPARE(MvWatermarkChoosers::fontWeight(QFont::ExtraLight), -1);

    // The real dialog, accepted as it opened: the font keeps family, weight and whole points.
    QWidget owner;
    QFont font(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    whenModal([](QDialog* dialog) { dialog->accept(); });
    // Accepting counts as a choice even though the font did not change, unlike chooseColor(),
    // which returns false for the same colour.
    QVERIFY(MvWatermarkChoosers::chooseFont(&owner, font));
    QCOMPARE(font.pointSize(), 30);
    QCOMPARE(font.weight(), QFont::Bold);
    whenModal([](QDialog* dialog) { dialog->reject(); });
    QVERIFY(!MvWatermarkChoosers::chooseFont(&owner, font));
}

void tst_EditRules::colourDialog() {
    QWidget owner;
    MvCustomColors mine;
    MvCustomColors other;
    QCOMPARE(mine.colors[0], QColor(0, 0, 0));

    // Another colour: taken with full opacity; a custom colour added stays in this table.
    QColor color(255, 255, 255, 255);
    whenModal([](QDialog* dialog) {
        auto* colors = qobject_cast<QColorDialog*>(dialog);
        QVERIFY(colors);
        // Qt keeps custom colours in one table for the whole process, so chooseColor() has to copy
        // slot 3 back into the caller's table for it to be found there below.
        QColorDialog::setCustomColor(3, QColor(10, 20, 30));
        colors->setCurrentColor(QColor(0, 128, 255, 80));
        colors->accept();
    });
    QVERIFY(MvWatermarkChoosers::chooseColor(&owner, color, mine));
    QCOMPARE(color, QColor(0, 128, 255, 255));
    QCOMPARE(mine.colors[3], QColor(10, 20, 30));

    // Another table is put in the dialog while it opens, and this one is offered again later.
    whenModal([](QDialog* dialog) {
        // Black comes from the second, untouched table; the colour set in the first dialog must
        // not show through.
        QCOMPARE(QColorDialog::customColor(3), QColor(0, 0, 0));
        dialog->reject();
    });
    QVERIFY(!MvWatermarkChoosers::chooseColor(&owner, color, other));
    whenModal([](QDialog* dialog) {
        QCOMPARE(QColorDialog::customColor(3), QColor(10, 20, 30));
        dialog->accept(); // the same colour
    });
    QVERIFY(!MvWatermarkChoosers::chooseColor(&owner, color, mine));
    QCOMPARE(color, QColor(0, 128, 255, 255));
}

// The number is the filter's position in the dialog's list. Expected names are written in sorted
// order, because the test sorts what it reads, and c.JPG shows that the case of the ending does
// not matter.
void tst_EditRules::pictureFilter_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("listed");
    const QStringList jpeg = {"a.jpg", "b.jpeg", "c.JPG"};
    QTest::newRow("all supported") << 0 << (jpeg + QStringList{"d.png", "e.bmp", "f.gif", "h.tga"});
    QTest::newRow("jpeg") << 1 << jpeg;
    QTest::newRow("png") << 2 << QStringList{"d.png"};
    QTest::newRow("tga") << 6 << QStringList{"h.tga"};
}

// The picture chooser as the user sees it: a folder of pictures and other files, listed
// through each of the dialog's filters.
void tst_EditRules::pictureFilter() {
    QFETCH(int, filter);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    // The files are empty, so listing depends on names alone; notes.txt and clip.mp4 belong to no
    // row.
    for (const char* name : {"a.jpg", "b.jpeg", "c.JPG", "d.png", "e.bmp", "f.gif", "h.tga",
                             "notes.txt", "clip.mp4"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    QStringList shown;
    QStringList filters;
    // Capturing locals by reference works because choosePicture() blocks until the dialog closes,
    // while they are still alive.
    whenModal([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        filters = files->nameFilters();
        files->selectNameFilter(filters.value(filter));
        // This is the list inside Qt's own widget dialog; a native file dialog would have no such
        // child.
        auto* view = files->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(view);
        // The folder is read in the background: wait until the listing settles.
        auto names = [view] {
            QStringList names;
            QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row)
                names << model->index(row, 0, root).data().toString();
            names.sort();
            return names;
        };
        // A timeout only warns, so the dialog is still closed below and the final comparison
        // reports what was really listed.
        if (!QTest::qWaitFor([&] { return names() == listed; }, 3000))
            qWarning("the listing did not settle on what was expected");
        shown = names();
        dialog->reject();
    });
    MvWatermarkChoosers::choosePicture(&owner, dir.filePath(QStringLiteral("a.jpg")));
    QCOMPARE(filters.size(), 7);
    QCOMPARE(shown, listed);
}

// Creates the QApplication that the widgets and dialogs need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_EditRules)
#include "tst_editrules.moc"
