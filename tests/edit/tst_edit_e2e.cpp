// From the edit dialog to the converted file: a user sets crop (spin boxes and a dragged
// rectangle), zoom, colour, a text and a picture watermark, 3D and volume through the real
// dialog, applies, and the files the engine writes from those rows show each setting at its
// place. And the editor's rendered preview is what the conversion writes.

#include "EditTestSupport.h"
#include "MvTestSupport.h"
#include "tst_convertsupport.h"

#include "LxModalHook.h"
#include "LxVideoOperationViewer.h"
#include "MvEditDialogVideoView.h"
#include "MvVideoEditDialog.h"
#include "MvVideoEditorEx.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "QFFPreviewWrapper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <vector>

using namespace edittest;
using converttest::Mp4;
using converttest::Sbs3D;

namespace {

// Asks twice: a call without a buffer gives the count, the second fills the vector. A negative
// count becomes an empty vector.
std::vector<CIInput> inputsOf(MvVideoModelItem* item) {
    const int count = item->inputList(nullptr, 0);
    std::vector<CIInput> inputs(std::max(0, count));
    item->inputList(inputs.data(), count);
    return inputs;
}

// Green is compared with both neighbours, so red and blue may differ by up to twice the tolerance,
// 48 by default.
bool isGray(const QColor& c, int tolerance = 24) {
    return std::abs(c.red() - c.green()) <= tolerance &&
           std::abs(c.green() - c.blue()) <= tolerance;
}

// QRect's right and bottom are the last pixels inside, hence the inclusive loops. The rectangle
// has to lie within the image; an empty one gives 0.
int brightestIn(const QImage& image, const QRect& rect) {
    int best = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, qGray(image.pixel(x, y)));
    return best;
}

// Mean difference per colour channel, from 0 to 255. Both images must have the same size and not
// be empty, so the callers scale them to one size first.
double meanAbsDiff(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Drags the bottom edge of the viewer's rectangle by `dy` widget pixels with the mouse.
void dragBottomEdge(LxVideoOperationViewer* viewer, int dy) {
    // The rectangle is grabbed at the middle of its bottom edge; a negative dy drags upwards and
    // makes it lower in height.
    const QRect onWidget = viewer->focusRectOnWidget();
    const QPoint from(onWidget.center().x(), onWidget.bottom());
    const QPoint to(from.x(), from.y() + dy);
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    // A drag move reports no changed button but the left one as held, so the event is built by
    // hand with both values.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), viewer->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewer, &move);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

// Drives the real editor widgets, converts the resulting records and measures pixels and sound in
// the files. Each test builds its own task list; they share only the output directory, so every
// output needs its own file name.
class tst_EditE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void dialogSettingsReachTheConvertedFiles();
    void renderedPreviewIsWhatTheFileGets();
    void typedCropsAlwaysConvert_data();
    void typedCropsAlwaysConvert();

private:
    QString out(const QString& name) const { return m_dir.filePath(name); }

    // Removed with its content when the test object goes; pictures meant to be looked at go to
    // screenshotDir() instead.
    QTemporaryDir m_dir;
};

void tst_EditE2E::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
}

void tst_EditE2E::cleanup() {
    // Runs after each test function and data row, also after a failed check, so a modal answer
    // left by one does not carry over to the next.
    LxModalHook::clear();
}

// Edits three rows in one dialog, one after another, and converts them only when the dialog is
// closed. The first two rows are written back with Apply, the third by answering Yes on closing,
// so both ways are covered.
void tst_EditE2E::dialogSettingsReachTheConvertedFiles() {
    TaskList list;
    MvVideoModelItem* cropped = list.add(QStringLiteral("quadrants.mp4"));
    MvVideoModelItem* marked = list.add(QStringLiteral("quadrants.mp4"));
    MvVideoModelItem* stereo = list.add(QStringLiteral("quadrants.mp4"), Sbs3D);
    const QString mark = out(QStringLiteral("yellow.png"));
    // The size matters: the watermark rectangle is later expected to take over these 64 by 48
    // pixels.
    QImage yellow(64, 48, QImage::Format_ARGB32);
    yellow.fill(QColor(255, 255, 0));
    QVERIFY(yellow.save(mark));

    MvVideoEditDialog dialog;
    QVERIFY(dialog.init(list.model.get(), list.indexOf(cropped), MvVideoEditorEx::Page_Crop));
    dialog.resize(900, 760);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    MvVideoEditorEx* editor = dialog.editor();
    QTRY_COMPARE(editor->editItem(), cropped);
    const auto w = [&](const char* name) { return dialog.findChild<QWidget*>(name); };
    // A reference to the editor's working record, read again after each change and also after the
    // dialog has moved on to another row.
    const CIInput& in = editor->editedInput();

    // Crop: the left half by its width, then the bottom edge dragged up by a quarter.
    qobject_cast<QCheckBox*>(w("chkKeepAspectRatio"))->setChecked(false);
    // Half of the 320 pixel wide source. The aspect lock is off, so the height stays free for the
    // drag.
    qobject_cast<QSpinBox*>(w("spinCropWidth"))->setValue(160);
    auto* viewer = qobject_cast<LxVideoOperationViewer*>(w("frmOrgVideoViewer"));
    QVERIFY(viewer->isVisible());
    dragBottomEdge(viewer, -viewer->focusRectOnWidget().height() / 4);
    // A quarter off 240 leaves about 180. The drag counts in widget pixels, so the result is only
    // checked to lie within 30 of that.
    QVERIFY2(in.crop.height > 150 && in.crop.height < 210,
             qPrintable(QString::number(in.crop.height)));
    QCOMPARE(qobject_cast<QSpinBox*>(w("spinCropHeight"))->value(), in.crop.height);
    // Typing the exact height removes the rounding of the drag, so the positions checked in the
    // converted frame are known.
    qobject_cast<QSpinBox*>(w("spinCropHeight"))->setValue(180);
    QCOMPARE(QRect(in.crop.left, in.crop.top, in.crop.width, in.crop.height),
             QRect(0, 0, 160, 180));
    qobject_cast<QComboBox*>(w("cmbZoomMode"))->setCurrentIndex(3); // Full
    // The combo box order is not the record's numbering: entry 3 is stored as 0.
    QCOMPARE(in.zoomMode, 0);

    editor->setCurrentPage(MvVideoEditorEx::Page_Effect);
    qobject_cast<QSpinBox*>(w("spinBrightness"))->setValue(30);
    // Takes all colour out, which is what the grey checks on the converted frame rely on.
    qobject_cast<QSlider*>(w("sliderSaturation"))->setValue(-100);

    editor->setCurrentPage(MvVideoEditorEx::Page_Watermark);
    qobject_cast<QCheckBox*>(w("chkWatermarkEnable"))->setChecked(true);
    qobject_cast<QRadioButton*>(w("radioWatermarkText"))->setChecked(true);
    // Key events make the line edit report user edits, which setText would not do through
    // textEdited.
    QTest::keyClicks(qobject_cast<QLineEdit*>(w("edtWatermarkText")), QStringLiteral("MV"));
    qobject_cast<QSpinBox*>(w("spinWatermarkLeft"))->setValue(200);
    qobject_cast<QSpinBox*>(w("spinWatermarkTop"))->setValue(20);
    qobject_cast<QSpinBox*>(w("spinWatermarkTransparent"))->setValue(0);
    // Copied now, because the record behind the reference changes with the next row while the
    // rectangle is still needed for the converted frame.
    const QRect textRect(in.watermark.left, in.watermark.top, in.watermark.width,
                         in.watermark.height);
    // Keeps the rectangle inside the 320 by 240 frame, as brightestIn reads each pixel of it
    // without a bounds check.
    QVERIFY(textRect.right() < 320 && textRect.bottom() < 240 && textRect.width() > 10);

    editor->setCurrentPage(MvVideoEditorEx::Page_Audio);
    qobject_cast<QSpinBox*>(w("spinOutputVolume"))->setValue(50);
    qobject_cast<QPushButton*>(w("btnApply"))->click();
    // The item's own record is read here, not the editor's: 50 in the spin box has arrived as 128
    // after Apply.
    QCOMPARE(cropped->input()->effect.volume, 128);

    // The second row: a picture watermark, half transparent, over the blue quadrant.
    auto* items = qobject_cast<MvEditDialogVideoView*>(w("videoItemView"));
    items->setCurrentIndex(list.indexOf(marked));
    QTRY_COMPARE(editor->editItem(), marked);
    editor->setCurrentPage(MvVideoEditorEx::Page_Watermark);
    qobject_cast<QCheckBox*>(w("chkWatermarkEnable"))->setChecked(true);
    qobject_cast<QSpinBox*>(w("spinWatermarkLeft"))->setValue(20);
    qobject_cast<QSpinBox*>(w("spinWatermarkTop"))->setValue(140);
    qobject_cast<QRadioButton*>(w("radioWatermarkPic"))->setChecked(true);
    // Has to be armed before the click, since the click does not return until the file dialog is
    // closed.
    whenModal([mark](QDialog* files) {
        qobject_cast<QFileDialog*>(files)->selectFile(mark);
        QMetaObject::invokeMethod(files, "accept");
    });
    QTest::mouseClick(qobject_cast<QToolButton*>(w("btnWatermarkPicSel")), Qt::LeftButton);
    // The position typed before the picture was chosen is kept, and the size comes from the
    // picture.
    QCOMPARE(QRect(in.watermark.left, in.watermark.top, in.watermark.width, in.watermark.height),
             QRect(20, 140, 64, 48));
    // Not set for this row by the test; the blended colour expected further down depends on it.
    QCOMPARE(in.watermark.transparency, 50);
    qobject_cast<QPushButton*>(w("btnApply"))->click();

    // The third row: side by side, half width each, on the 3D profile.
    items->setCurrentIndex(list.indexOf(stereo));
    QTRY_COMPARE(editor->editItem(), stereo);
    editor->setCurrentPage(MvVideoEditorEx::Page_3D);
    qobject_cast<QCheckBox*>(w("chk3DEnable"))->setChecked(true);
    qobject_cast<QRadioButton*>(w("radio3DSplitScreen"))->setChecked(true);
    qobject_cast<QRadioButton*>(w("radio3DSideHalf"))->setChecked(true);
    qobject_cast<QSpinBox*>(w("spin3DDepth"))->setValue(1);
    {
        // The answer must be in place before the click, because the question comes up inside it.
        // The block ends its scope right after.
        LxScopedModalAnswer yes(LxModalHook::answerWith(QDialogButtonBox::Yes));
        qobject_cast<QPushButton*>(w("btnClose"))->click(); // asks, Yes writes back
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Apply was not clicked for this row, so the value can only have come from the write-back on
    // closing.
    QCOMPARE(stereo->input()->video3D.type, 2);

    // Convert each row with the engine and look at what came out.
    const QString source = mvtest::fixture(QStringLiteral("quadrants.mp4"));
    // The level of the untouched source, against which the halved volume is measured.
    const double sourceRms = convtest::audioRms(source);
    const struct {
        MvVideoModelItem* item;
        const char* name;
    } runs[] = {{cropped, "cropped.mp4"}, {marked, "marked.mp4"}, {stereo, "stereo.mp4"}};
    for (const auto& run : runs) {
        const convtest::RunResult result = convtest::convert(
            convtest::outputFor(out(run.name), "mp4", "libx264", "aac"), inputsOf(run.item));
        QVERIFY(result.stopped);
        QVERIFY2(!result.error, qPrintable(result.log.join('\n')));
    }

    // Cropped: red above, blue below, both grey and lighter; nothing of the other quadrants;
    // the white text at its rectangle; half the sound.
    const QImage a = convtest::frameAt(out("cropped.mp4"), 1.0);
    QCOMPARE(a.size(), QSize(320, 240));
    const QColor top = convtest::meanColor(a, QRect(20, 100, 40, 40));
    const QColor bottom = convtest::meanColor(a, QRect(20, 200, 40, 30));
    QVERIFY2(isGray(top) && isGray(bottom), qPrintable(top.name() + bottom.name()));
    // Red has a higher luma than blue, so the order of the quadrants still shows after the colour
    // is gone.
    QVERIFY2(top.value() > bottom.value() + 20, qPrintable(top.name() + bottom.name()));
    QVERIFY2(top.value() > 120, qPrintable(top.name()));                  // red's grey, brightened
    const QColor right = convtest::meanColor(a, QRect(250, 100, 40, 40)); // green's place
    QVERIFY2(isGray(right), qPrintable(right.name()));
    QVERIFY(brightestIn(a, textRect) > 235);
    // The counterpart to the check above: plain picture stays below 220, so a pixel over 235 comes
    // from the text and not from the raised brightness.
    QVERIFY(brightestIn(a, QRect(20, 20, 100, 60)) < 220);
    const double rms = convtest::audioRms(out("cropped.mp4"));
    QVERIFY2(std::abs(rms / sourceRms - 0.5) < 0.1, qPrintable(QString::number(rms / sourceRms)));

    // Picture watermark: yellow half over blue is grey; blue around it.
    const QImage b = convtest::frameAt(out("marked.mp4"), 1.0);
    // Ten pixels inside the watermark on each side (it covers 20 to 83 across and 140 to 187
    // down), so blurred edges do not count.
    const QColor blended = convtest::meanColor(b, QRect(30, 150, 44, 28));
    // Half of (255, 255, 0) plus half of (0, 0, 255) gives about 128 in each channel.
    QVERIFY2(convtest::near(blended, QColor(128, 128, 128), 40), qPrintable(blended.name()));
    QVERIFY(convtest::near(convtest::meanColor(b, QRect(100, 150, 40, 40)), QColor(0, 0, 255)));
    QVERIFY(convtest::near(convtest::meanColor(b, QRect(20, 20, 40, 40)), QColor(255, 0, 0)));

    // Side by side: the picture twice, each squeezed to half the width.
    const QImage c = convtest::frameAt(out("stereo.mp4"), 1.0);
    QCOMPARE(c.size(), QSize(320, 240));
    for (int eye = 0; eye < 2; ++eye) {
        // Each eye has 160 pixels, starting at 0 and 160, so its quadrants meet 80 pixels in: red
        // and blue are sampled from 20, green from 110.
        const int x = eye * 160;
        QVERIFY(
            convtest::near(convtest::meanColor(c, QRect(x + 20, 30, 30, 40)), QColor(255, 0, 0)));
        QVERIFY(convtest::near(convtest::meanColor(c, QRect(x + 110, 30, 30, 40)),
                               QColor(0, 128, 0), 60));
        QVERIFY(
            convtest::near(convtest::meanColor(c, QRect(x + 20, 170, 30, 40)), QColor(0, 0, 255)));
    }
}

// Sends one edited record down two paths, a conversion and the editor's own preview, and compares
// the frames at one second. The edits are not applied to the item; the conversion takes the
// editor's working record directly.
void tst_EditE2E::renderedPreviewIsWhatTheFileGets() {
    TaskList list;
    MvVideoModelItem* item = list.add(QStringLiteral("clip.mp4"));
    MvVideoEditorEx editor;
    editor.resize(642, 690);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(editor.setEditItem(item));
    const auto w = [&](const char* name) { return editor.findChild<QWidget*>(name); };
    editor.setCurrentPage(MvVideoEditorEx::Page_Crop);
    qobject_cast<QCheckBox*>(w("chkKeepAspectRatio"))->setChecked(false);
    // The width comes first: a rectangle as wide as the source leaves no room to move its left
    // edge to 60.
    qobject_cast<QSpinBox*>(w("spinCropWidth"))->setValue(200);
    qobject_cast<QSpinBox*>(w("spinCropLeft"))->setValue(60);
    qobject_cast<QSpinBox*>(w("spinCropHeight"))->setValue(180);
    qobject_cast<QComboBox*>(w("cmbZoomMode"))->setCurrentIndex(0); // Letterbox
    editor.setCurrentPage(MvVideoEditorEx::Page_Effect);
    qobject_cast<QSpinBox*>(w("spinContrast"))->setValue(20);
    qobject_cast<QSpinBox*>(w("spinSaturation"))->setValue(-40);
    editor.setCurrentPage(MvVideoEditorEx::Page_Watermark);
    qobject_cast<QCheckBox*>(w("chkWatermarkEnable"))->setChecked(true);
    qobject_cast<QRadioButton*>(w("radioWatermarkText"))->setChecked(true);
    QTest::keyClicks(qobject_cast<QLineEdit*>(w("edtWatermarkText")), QStringLiteral("Preview"));
    qobject_cast<QSpinBox*>(w("spinWatermarkLeft"))->setValue(16);
    qobject_cast<QSpinBox*>(w("spinWatermarkTop"))->setValue(120);
    qobject_cast<QSpinBox*>(w("spinWatermarkTransparent"))->setValue(20);

    // The same record, converted without loss.
    const QString converted = out(QStringLiteral("fidelity.mkv"));
    // A copy, so what the editor does during the preview cannot change what is converted.
    std::vector<CIInput> inputs(1, editor.editedInput());
    const convtest::RunResult run =
        convtest::convert(convtest::outputFor(converted, "matroska", "ffv1", ""), inputs);
    QVERIFY2(!run.error, qPrintable(run.log.join('\n')));
    const QImage file = convtest::frameAt(converted, 1.0);
    QVERIFY(!file.isNull());

    // The editor's rendered picture at the same time.
    qobject_cast<QToolButton*>(w("btnPlay"))->click();
    // Fetched after Play has been clicked; the seek and the render signal below both go through
    // this session.
    QFFPreviewWrapper* session = editor.previewSession();
    QVERIFY(session);
    QTRY_VERIFY(w("btnPause")->isVisible());
    // Playback is paused before the seek, so that no later frames replace the one asked for.
    qobject_cast<QToolButton*>(w("btnPause"))->click();
    QTRY_VERIFY(w("btnPlay")->isVisible());
    // Set up before the seek so its render cannot be missed, and after the pause so that earlier
    // playback is left out.
    QSignalSpy renders(session, &QFFPreviewWrapper::gotOutputRender);
    QVERIFY(session->SeekPos(1));
    // First waits until a render within 0.02 s of the target has arrived, then until the latest
    // one is that close too. Otherwise a late render of another time could be the picture on show.
    QTRY_VERIFY(std::any_of(renders.cbegin(), renders.cend(), [](const QList<QVariant>& args) {
        return std::abs(args.at(0).toDouble() - 1.0) < 0.02;
    }));
    QTRY_VERIFY(std::abs(renders.last().at(0).toDouble() - 1.0) < 0.02);
    const QImage render =
        qobject_cast<LxVideoOperationViewer*>(w("frmOutVideoViewer"))->currentFrame();
    QVERIFY(!render.isNull());
    editor.closePreview();

    // One small size for both pictures, as preview and file may differ in theirs and meanAbsDiff
    // needs them equal.
    const QSize common(160, 120);
    const QImage a = render.convertToFormat(QImage::Format_RGB32)
                         .scaled(common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = file.scaled(common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both pictures are saved before the check, so they are there to look at when it fails.
    a.save(screenshotDir() + QStringLiteral("/edit-preview-render.png"));
    b.save(screenshotDir() + QStringLiteral("/edit-preview-converted.png"));
    const double diff = meanAbsDiff(a, b);
    qInfo("editor preview vs conversion: mean absolute difference %.3f", diff);
    QVERIFY2(diff < 4.0, qPrintable(QString::number(diff)));
    // The untouched source has to differ clearly from the converted frame. Without this, the match
    // above would also pass if both paths dropped the edits.
    const QImage plain = convtest::frameAt(mvtest::fixture(QStringLiteral("clip.mp4")), 1.0)
                             .scaled(common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(meanAbsDiff(plain, b) > 10.0);
}

// Each row gives a rectangle to type and the one the editor should keep. QRect serves as four
// plain numbers here, and it returns zero and negative sizes unchanged.
void tst_EditE2E::typedCropsAlwaysConvert_data() {
    QTest::addColumn<QRect>("typed"); // left, top, width, height as typed, in that order
    QTest::addColumn<QRect>("kept");
    // Fits the source, as 33 + 161 = 194 and 17 + 121 = 138, so it is kept as typed and not
    // rounded to even numbers.
    QTest::newRow("odd sizes") << QRect(33, 17, 161, 121) << QRect(33, 17, 161, 121);
    // Sizes below the minimum come out as 16 by 16, here and in the negative row.
    QTest::newRow("zero size") << QRect(0, 0, 0, 0) << QRect(0, 0, 16, 16);
    QTest::newRow("negative") << QRect(-10, -10, -5, -5) << QRect(0, 0, 16, 16);
    // The size is cut to the full 320 by 240, which leaves no room for an offset, so the typed 10
    // becomes 0.
    QTest::newRow("wider than the source") << QRect(10, 10, 999, 999) << QRect(0, 0, 320, 240);
}

void tst_EditE2E::typedCropsAlwaysConvert() {
    QFETCH(QRect, typed);
    QFETCH(QRect, kept);
    TaskList list;
    MvVideoModelItem* item = list.add(QStringLiteral("quadrants.mp4"));
    MvVideoEditorEx editor;
    QVERIFY(editor.setEditItem(item));
    editor.setCurrentPage(MvVideoEditorEx::Page_Crop);
    const auto spin = [&](const char* name) { return editor.findChild<QSpinBox*>(name); };
    editor.findChild<QCheckBox*>(QStringLiteral("chkKeepAspectRatio"))->setChecked(false);
    // Typed one after another as a user would, size first so the edges may move.
    spin("spinCropWidth")->setValue(typed.width());
    spin("spinCropHeight")->setValue(typed.height());
    spin("spinCropLeft")->setValue(typed.x());
    spin("spinCropTop")->setValue(typed.y());
    // The size is typed once more with the edges in their final place, so the limits must hold in
    // that order too.
    spin("spinCropWidth")->setValue(typed.width());
    spin("spinCropHeight")->setValue(typed.height());
    const CICrop& crop = editor.editedInput().crop;
    QCOMPARE(QRect(crop.left, crop.top, crop.width, crop.height), kept);
    // inputsOf reads from the item, so the crop has to be written back before the conversion.
    QVERIFY(editor.applyEditParams());

    // Named after the data row so that rows do not overwrite each other: "zero size" becomes
    // crop-zero-size.mp4.
    const QString file =
        out(QStringLiteral("crop-%1.mp4").arg(QTest::currentDataTag()).replace(' ', '-'));
    const convtest::RunResult run =
        convtest::convert(convtest::outputFor(file, "mp4", "libx264", "aac"), inputsOf(item));
    QVERIFY(run.stopped);
    QVERIFY2(!run.error, qPrintable(run.log.join('\n')));
    // The output keeps the source's width whatever the crop, even for one of 16 by 16.
    QCOMPARE(convtest::inspect(file).width, 320);
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below.
QTEST_MAIN(tst_EditE2E)
#include "tst_edit_e2e.moc"
