// The tabbed editor on real probed clips: which pages an item gets, how the crop and
// watermark controls hold their values inside the frame, the text picture, each page's
// defaults, change detection and writing back, applying to all rows, the source chooser of a
// merged row and the output information of the 3D types.

#include "EditTestSupport.h"
#include "MvTestSupport.h"

#include "LxModalHook.h"
#include "LxSettings.h"
#include "LxVideoOperationViewer.h"
#include "MvMergedItem.h"
#include "MvVideoEditorEx.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"
#include "MvWatermarkHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace edittest;
using converttest::Mp3;
using converttest::Mp4;
using converttest::Sbs3D;
using converttest::Wide;

// A test loads an item with setEditItem(), selects a page, works its widgets by object name and
// checks the working copy behind editedInput(). applyEditParams() or the Apply to All button is
// what carries that copy into items, so the tests look at the items before and after. References
// taken from editedInput() stay bound to the working copy and show each later edit.
class tst_VideoEditorEx : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    void pagesFollowTheModel_data();
    void pagesFollowTheModel();
    void cropSpinsStayInsideThePicture();
    void keptAspectRatioMovesTheHeight();
    void draggedRectangleSetsTheSpins();
    void watermarkSpinsStayInsideTheFrame();
    void textWatermarkPicture();
    void colourChangeKeepsTheSize();
    void pictureWatermarkIsAQuarterAtMost();
    void restoreDefaultsPerPage();
    void changeDetectionAndWriteBack();
    void applyToAllReachesAllowedRowsOnly();
    void mergedRowChoosesItsSource();
    void mergedSourceRowEditsThatSourceOnly();
    void outputInformationOf3DTypes_data();
    void outputInformationOf3DTypes();

private:
    template <class T>
    T* w(const char* name) {
        return widget<T>(m_editor.get(), name);
    }
    // The type is one of the Page_ values: 1 for 3D, 2 crop, 3 effect, 4 watermark and 5 audio.
    void showPage(int type) { m_editor->setCurrentPage(type); }

    // The same order as in cleanup(): the editor has to be destroyed before the list that owns its
    // item.
    std::unique_ptr<TaskList> m_list;
    std::unique_ptr<MvVideoEditorEx> m_editor;
};

void tst_VideoEditorEx::init() {
    m_list = std::make_unique<TaskList>();
    m_editor = std::make_unique<MvVideoEditorEx>();
    m_editor->resize(642, 690);
    m_editor->show();
}

// A failed check returns from the test at once, so the hook is cleared here and cannot answer a
// dialog of the next test.
void tst_VideoEditorEx::cleanup() {
    LxModalHook::clear();
    m_editor.reset();
    m_list.reset();
}

// The column "shown" is the page that is open right after loading: 3D if the item has a picture,
// audio if it has only sound.
void tst_VideoEditorEx::pagesFollowTheModel_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("page3D");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("channels");
    QTest::newRow("video and sound")
        << "quadrants.mp4" << int(Mp4) << true << true << true << 1 << "Channels: 2";
    QTest::newRow("sound only") << "audio.mp3" << int(Mp3) << false << false << true << 5
                                << "Channels: 1";
    QTest::newRow("no sound") << "silent.mp4" << int(Mp4) << true << true << false << 1
                              << "Channels: -";
}

void tst_VideoEditorEx::pagesFollowTheModel() {
    QFETCH(QString, fixture);
    QFETCH(int, profile);
    QFETCH(bool, page3D);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(int, shown);
    QFETCH(QString, channels);
    MvVideoModelItem* item = m_list->add(fixture, profile);
    QVERIFY(m_editor->setEditItem(item));
    QCOMPARE(m_editor->isPageEnabled(MvVideoEditorEx::Page_3D), page3D);
    QCOMPARE(m_editor->isPageEnabled(MvVideoEditorEx::Page_Crop), video);
    QCOMPARE(m_editor->isPageEnabled(MvVideoEditorEx::Page_Effect), video);
    QCOMPARE(m_editor->isPageEnabled(MvVideoEditorEx::Page_Watermark), video);
    QCOMPARE(m_editor->isPageEnabled(MvVideoEditorEx::Page_Audio), audio);
    QCOMPARE(m_editor->currentPageType(), shown);
    QCOMPARE(w<QToolButton>("btnPlay")->isEnabled(), true);
    // Apply to All only on the Effect and Watermark pages, the original only on Crop, Effect.
    for (int type = 1; type <= 5; ++type) {
        if (!m_editor->isPageEnabled(type))
            continue;
        showPage(type);
        QCOMPARE(w<QPushButton>("btnApplyToAll")->isVisible(), type == 3 || type == 4);
        QCOMPARE(w<QFrame>("frmOrgVideoContainer")->isVisible(), type == 2 || type == 3);
    }
    auto* org = w<LxVideoOperationViewer>("frmOrgVideoViewer");
    // Without video there is no frame to show, so the viewer falls back to its static picture.
    QCOMPARE(org->isShowStaticPicture(), !video);
    QCOMPARE(w<QLabel>("labelOrgChannels")->text(), channels);
}

// Each step starts from the rectangle the step before left, so the order matters. The spin box
// ranges know only the smallest size. Whether an edge fits the present width or height is decided
// after the value has changed.
void tst_VideoEditorEx::cropSpinsStayInsideThePicture() {
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"))));
    showPage(MvVideoEditorEx::Page_Crop);
    // Otherwise a change of width would move the height too and blur the single limits.
    w<QCheckBox>("chkKeepAspectRatio")->setChecked(false);
    auto* left = w<QSpinBox>("spinCropLeft");
    auto* top = w<QSpinBox>("spinCropTop");
    auto* width = w<QSpinBox>("spinCropWidth");
    auto* height = w<QSpinBox>("spinCropHeight");
    // 320 minus the smallest width of 16. The range does not shrink for a wider rectangle.
    QCOMPARE(left->maximum(), 304);
    QCOMPARE(width->minimum(), 16);
    QCOMPARE(width->maximum(), 320);
    QCOMPARE(height->maximum(), 240);
    const CICrop& crop = m_editor->editedInput().crop;
    QCOMPARE(crop.width, 320);

    // A left edge that would push the rectangle out pulls it back inside.
    left->setValue(100);
    QCOMPARE(crop.left, 0);
    QCOMPARE(left->value(), 0);
    // Narrow first, then move: the edge may go as far as the width allows.
    width->setValue(101);
    QCOMPARE(crop.width, 101);
    // 219 + 101 = 320, exactly the right border, so this is the last position that is accepted.
    left->setValue(219);
    QCOMPARE(crop.left, 219);
    // A width past the right edge is cut to what fits.
    width->setValue(300);
    QCOMPARE(crop.width, 101);
    QCOMPARE(width->value(), 101);
    // Typed below the smallest size (the spin box's own minimum) and zero.
    width->setValue(0);
    QCOMPARE(width->value(), 16);
    QCOMPARE(crop.width, 16);
    height->setValue(-3);
    QCOMPARE(crop.height, 16);
    // With a height of 16 the lowest top edge is 240 - 16 = 224.
    top->setValue(500);
    QCOMPARE(crop.top, 240 - 16);
    QVERIFY(crop.left + crop.width <= 320 && crop.top + crop.height <= 240);
    QVERIFY(m_editor->isParamsChanged());
}

void tst_VideoEditorEx::keptAspectRatioMovesTheHeight() {
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"))));
    showPage(MvVideoEditorEx::Page_Crop);
    QVERIFY(w<QCheckBox>("chkKeepAspectRatio")->isChecked());
    QVERIFY(w<QComboBox>("cmbAspectRatioMode")->isEnabled());
    // The height follows at the ratio of the picture: 160 * 240 / 320 = 120. Its spin box is
    // updated along with the record.
    w<QSpinBox>("spinCropWidth")->setValue(160);
    const CICrop& crop = m_editor->editedInput().crop;
    QCOMPARE(crop.width, 160);
    QCOMPARE(crop.height, 120);
    QCOMPARE(w<QSpinBox>("spinCropHeight")->value(), 120);
    w<QCheckBox>("chkKeepAspectRatio")->setChecked(false);
    QVERIFY(!w<QComboBox>("cmbAspectRatioMode")->isEnabled());
    // With the ratio released, the height changes alone and the width stays at 160.
    w<QSpinBox>("spinCropHeight")->setValue(200);
    QCOMPARE(crop.width, 160);
    QCOMPARE(crop.height, 200);
}

void tst_VideoEditorEx::draggedRectangleSetsTheSpins() {
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"))));
    showPage(MvVideoEditorEx::Page_Crop);
    // Created after loading and changing the page, so signals from those steps are not counted.
    QSignalSpy changed(m_editor.get(), &MvVideoEditorEx::editSettingChanged);
    auto* viewer = w<LxVideoOperationViewer>("frmOrgVideoViewer");
    // What the viewer does when the user lets go of the rectangle.
    const auto drag = [viewer](const QRect& rect) {
        viewer->onFocusRectChanged(rect);
        emit viewer->focusRectChanged(rect);
    };
    // A QRect made from two points includes both corners: 10 to 169 is 160 pixels wide, 20 to 139
    // is 120 high.
    drag(QRect(QPoint(10, 20), QPoint(169, 139)));
    const CICrop& crop = m_editor->editedInput().crop;
    QCOMPARE(QRect(crop.left, crop.top, crop.width, crop.height), QRect(10, 20, 160, 120));
    QCOMPARE(w<QSpinBox>("spinCropLeft")->value(), 10);
    QCOMPARE(w<QSpinBox>("spinCropTop")->value(), 20);
    QCOMPARE(w<QSpinBox>("spinCropWidth")->value(), 160);
    QCOMPARE(w<QSpinBox>("spinCropHeight")->value(), 120);
    // Four spin boxes take new values, yet the editor reports the drag as one change.
    QCOMPARE(changed.count(), 1);
    // A rectangle reaching past the picture is pulled back inside.
    emit viewer->focusRectChanged(QRect(QPoint(-40, 0), QPoint(400, 10)));
    QCOMPARE(QRect(crop.left, crop.top, crop.width, crop.height), QRect(0, 0, 320, 16));

    // Arrow keys on the viewer move the rectangle by one pixel.
    drag(QRect(10, 20, 160, 120));
    QTest::keyClick(viewer, Qt::Key_Right);
    QTest::keyClick(viewer, Qt::Key_Down);
    QCOMPARE(crop.left, 11);
    QCOMPARE(crop.top, 21);

    // The index in the combo box is not the stored value: entry 2 stands for zoom mode 4.
    w<QComboBox>("cmbZoomMode")->setCurrentIndex(2);
    QCOMPARE(m_editor->editedInput().zoomMode, 4);
}

// Positions are limited by the output frame, not by the 320x240 source. A value that does not fit
// is refused and the old one comes back. It is not moved to the nearest place that fits.
void tst_VideoEditorEx::watermarkSpinsStayInsideTheFrame() {
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"), Wide)));
    showPage(MvVideoEditorEx::Page_Watermark);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    auto* left = w<QSpinBox>("spinWatermarkLeft");
    auto* width = w<QSpinBox>("spinWatermarkWidth");
    // The watermark lives in the output frame of the profile, 640x360.
    QCOMPARE(left->maximum(), 640);
    QCOMPARE(w<QSpinBox>("spinWatermarkHeight")->maximum(), 360);
    QCOMPARE(w<QSpinBox>("spinWatermarkTransparent")->maximum(), 99);
    const AVWaterMark& mark = m_editor->editedInput().watermark;
    // The width has to be set first, since the left edge is checked against it.
    width->setValue(200);
    QCOMPARE(mark.width, 200);
    left->setValue(500); // 500 + 200 > 640: refused
    QCOMPARE(mark.left, 0);
    QCOMPARE(left->value(), 0);
    // 440 + 200 = 640 just fits.
    left->setValue(440);
    QCOMPARE(mark.left, 440);
    // 440 + 201 = 641 is one pixel too wide, so the width stays at 200.
    width->setValue(201);
    QCOMPARE(mark.width, 200);
    w<QSpinBox>("spinWatermarkTransparent")->setValue(30);
    QCOMPARE(mark.transparency, 30);
}

// Follows the text picture from typing to the item: the editor renders the text to a PNG in the
// temporary folder and points its working copy at that file. applyEditParams() then gives the item
// a picture under the path its own helper holds.
void tst_VideoEditorEx::textWatermarkPicture() {
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"))));
    showPage(MvVideoEditorEx::Page_Watermark);
    const AVWaterMark& mark = m_editor->editedInput().watermark;
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    w<QRadioButton>("radioWatermarkText")->setChecked(true);
    QVERIFY(w<QLineEdit>("edtWatermarkText")->isEnabled());
    QVERIFY(!w<QLineEdit>("edtWatermarkPic")->isEnabled());
    // With the check box on but no text, nothing goes to the engine.
    QVERIFY(!mark.file);
    QTest::keyClicks(w<QLineEdit>("edtWatermarkText"), QStringLiteral("MV"));
    QVERIFY(mark.file);
    // Copied into a QString because mark.file is only a pointer, which may change with the working
    // copy.
    const QString path = QString::fromUtf8(mark.file);
    QVERIFY(path.startsWith(LxSettings::instance()->outputTempDir()));
    QVERIFY(path.endsWith(QStringLiteral(".png")));
    const QImage picture(path);
    QVERIFY(!picture.isNull());
    // As long as no size has been entered by hand, the watermark has the size of the rendered
    // picture.
    QCOMPARE(QSize(mark.width, mark.height), picture.size());
    QCOMPARE(w<QSpinBox>("spinWatermarkWidth")->value(), mark.width);
    // The text picture is the editor's own until written back.
    MvVideoModelItem* item = m_editor->editItem();
    QVERIFY(item->mvWatermarkHelper()->textImagePath != path);
    // Return does not leave the line edit.
    QTest::keyClick(w<QLineEdit>("edtWatermarkText"), Qt::Key_Return);
    QCOMPARE(w<QLineEdit>("edtWatermarkText")->text(), QStringLiteral("MV"));

    QVERIFY(m_editor->applyEditParams());
    const MvWatermarkHelper* helper = item->mvWatermarkHelper();
    QVERIFY(helper->enabled);
    QCOMPARE(helper->text, QStringLiteral("MV"));
    QVERIFY(item->input()->watermark.file);
    const QString itemPicture = QString::fromUtf8(item->input()->watermark.file);
    // The record and the helper have to name the same file, or the item would show one picture and
    // manage another.
    QCOMPARE(itemPicture, helper->textImagePath);
    QCOMPARE(QImage(itemPicture).size(), picture.size());
    // The ratio is the width divided by the frame width of 320. It is a share, so it can be used
    // for frames of other sizes.
    QCOMPARE(helper->widthRatio, mark.width / 320.0);
    QVERIFY(!m_editor->isParamsChanged());
}

void tst_VideoEditorEx::colourChangeKeepsTheSize() {
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"))));
    showPage(MvVideoEditorEx::Page_Watermark);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    w<QRadioButton>("radioWatermarkText")->setChecked(true);
    QTest::keyClicks(w<QLineEdit>("edtWatermarkText"), QStringLiteral("Hi"));
    // Typing gave the mark the size of its picture, so the own size is entered after the text.
    w<QSpinBox>("spinWatermarkWidth")->setValue(50);
    w<QSpinBox>("spinWatermarkHeight")->setValue(20);
    // Prepared before the click, because the colour dialog runs its own event loop and the click
    // does not return until it is closed.
    whenModal([](QDialog* dialog) {
        // currentColor is a property of QColorDialog. Setting it by name works through the QDialog
        // pointer without a cast.
        dialog->setProperty("currentColor", QColor(255, 0, 0));
        dialog->accept();
    });
    QTest::mouseClick(w<QToolButton>("btnWatermarkTextColor"), Qt::LeftButton);
    const AVWaterMark& mark = m_editor->editedInput().watermark;
    QCOMPARE(QSize(mark.width, mark.height), QSize(50, 20));
    const QImage picture(QString::fromUtf8(mark.file));
    bool red = false;
    // One pixel of pure opaque red is enough. Smoothed edges of the letters have blended colours,
    // so most pixels cannot be expected to match.
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixelColor(x, y) == QColor(255, 0, 0, 255);
    QVERIFY(red);
}

// The picture is larger than the 320x240 frame in both directions. Each side is limited to a
// quarter of the frame, 320 / 4 = 80 and 240 / 4 = 60, and as both have the ratio 4:3 the two
// limits are reached together.
void tst_VideoEditorEx::pictureWatermarkIsAQuarterAtMost() {
    // The folder is deleted with this object, so it has to live until the last check.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("mark.png"));
    QImage big(400, 300, QImage::Format_ARGB32);
    big.fill(Qt::yellow);
    QVERIFY(big.save(png));
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"))));
    showPage(MvVideoEditorEx::Page_Watermark);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    w<QRadioButton>("radioWatermarkPic")->setChecked(true);
    // The QVERIFY and QCOMPARE inside leave only this function when they fail. The test itself
    // goes on after the click.
    whenModal([png](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        QCOMPARE(files->windowTitle(), QStringLiteral("Select Picture"));
        files->selectFile(png);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
    });
    QTest::mouseClick(w<QToolButton>("btnWatermarkPicSel"), Qt::LeftButton);
    QCOMPARE(w<QLineEdit>("edtWatermarkPic")->text(), png);
    const AVWaterMark& mark = m_editor->editedInput().watermark;
    QCOMPARE(QSize(mark.width, mark.height), QSize(80, 60));
    // A chosen picture is used from where it lies, unlike the text picture, which the editor
    // writes itself.
    QCOMPARE(QString::fromUtf8(mark.file), png);
}

// The button resets the page that is open, so each block opens its page, changes something and
// restores it. The profile with 3D is used because its 3D defaults differ from "off".
void tst_VideoEditorEx::restoreDefaultsPerPage() {
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"), Sbs3D)));
    const CIInput& in = m_editor->editedInput();
    auto* restore = w<QPushButton>("btnRestoreDefaults");

    showPage(MvVideoEditorEx::Page_3D);
    // Switching 3D off is stored as type 0, which makes a plain reset to zero distinguishable from
    // the profile's default of type 2.
    w<QCheckBox>("chk3DEnable")->setChecked(false);
    QCOMPARE(in.video3D.type, 0);
    restore->click();
    // The profile's 3D defaults, not type 0.
    QCOMPARE(in.video3D.type, 2);
    QCOMPARE(in.video3D.depth, 10);
    QVERIFY(in.editFlags & CIEditFlag_Video3D);
    QVERIFY(w<QRadioButton>("radio3DSideHalf")->isChecked());

    showPage(MvVideoEditorEx::Page_Crop);
    w<QCheckBox>("chkKeepAspectRatio")->setChecked(false);
    w<QSpinBox>("spinCropWidth")->setValue(100);
    // Entry 3 moves the zoom mode away from its default of 1, so the check after the reset proves
    // something.
    w<QComboBox>("cmbZoomMode")->setCurrentIndex(3);
    restore->click();
    QCOMPARE(QRect(in.crop.left, in.crop.top, in.crop.width, in.crop.height),
             QRect(0, 0, 320, 240));
    QCOMPARE(in.zoomMode, 1);
    QVERIFY(w<QCheckBox>("chkKeepAspectRatio")->isChecked());
    QCOMPARE(w<QComboBox>("cmbAspectRatioMode")->currentData().toInt(), 0);

    showPage(MvVideoEditorEx::Page_Effect);
    // Brightness is changed through the spin box and hue through the slider, to show that each of
    // the two follows the other.
    w<QSpinBox>("spinBrightness")->setValue(40);
    w<QSlider>("sliderHue")->setValue(-30);
    QCOMPARE(in.effect.brightness, 40.0);
    QCOMPARE(w<QSlider>("sliderBrightness")->value(), 40);
    QCOMPARE(w<QSpinBox>("spinHue")->value(), -30);
    restore->click();
    QCOMPARE(in.effect.brightness, 0.0);
    QCOMPARE(in.effect.hue, 0.0);
    QCOMPARE(in.effect.deinterlace, 0);

    showPage(MvVideoEditorEx::Page_Watermark);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    w<QRadioButton>("radioWatermarkText")->setChecked(true);
    QTest::keyClicks(w<QLineEdit>("edtWatermarkText"), QStringLiteral("X"));
    w<QSpinBox>("spinWatermarkTransparent")->setValue(10);
    restore->click();
    // The restored mark is empty: zero size, no file and the default transparency of 50.
    QCOMPARE(QRect(in.watermark.left, in.watermark.top, in.watermark.width, in.watermark.height),
             QRect(0, 0, 0, 0));
    QCOMPARE(in.watermark.transparency, 50);
    QVERIFY(!in.watermark.file);
    // Neither button is checked after the reset, a state a user cannot reach by clicking once one
    // of them has been chosen.
    QVERIFY(!w<QRadioButton>("radioWatermarkText")->isChecked());
    QVERIFY(!w<QRadioButton>("radioWatermarkPic")->isChecked());
    QVERIFY(w<QLineEdit>("edtWatermarkText")->text().isEmpty());

    showPage(MvVideoEditorEx::Page_Audio);
    // 1 percent of 256 is 2.56, stored as 3, and is still shown as 1.
    w<QSpinBox>("spinOutputVolume")->setValue(1);
    QCOMPARE(in.effect.volume, 3);
    QCOMPARE(w<QSlider>("outputVolume")->value(), 1);
    restore->click();
    QCOMPARE(in.effect.volume, 256);
    QCOMPARE(w<QSpinBox>("spinOutputVolume")->value(), 100);
}

void tst_VideoEditorEx::changeDetectionAndWriteBack() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    const QByteArray before = recordBytes(item);
    QVERIFY(m_editor->setEditItem(item));
    QVERIFY(!m_editor->isParamsChanged());
    QSignalSpy changed(m_editor.get(), &MvVideoEditorEx::editSettingChanged);
    showPage(MvVideoEditorEx::Page_Effect);
    w<QSlider>("sliderSaturation")->setValue(-100);
    // At least one signal, because only the fact of a change matters here, not how often it is
    // announced.
    QVERIFY(changed.count() >= 1);
    QVERIFY(m_editor->isParamsChanged());
    // Nothing reaches the item before it is written back.
    QCOMPARE(recordBytes(item), before);
    // Going back to the loaded value clears the change, so the editor compares values and does not
    // just remember that something was touched.
    w<QSlider>("sliderSaturation")->setValue(0);
    QVERIFY(!m_editor->isParamsChanged());

    w<QSlider>("sliderSaturation")->setValue(-100);
    showPage(MvVideoEditorEx::Page_Audio);
    w<QSpinBox>("spinOutputVolume")->setValue(50);
    // One call writes the edits of both pages, also of the effect page that is no longer open. A
    // volume of 50 percent is stored as 128.
    QVERIFY(m_editor->applyEditParams());
    QCOMPARE(item->input()->effect.saturation, -100.0);
    QCOMPARE(item->input()->effect.volume, 128);
    QVERIFY(!m_editor->isParamsChanged());

    // A load replaces every copy.
    MvVideoModelItem* other = m_list->add(QStringLiteral("clip.mp4"));
    // Loading another item must not carry the saturation of -100 over, neither in the working copy
    // nor in the slider.
    QVERIFY(m_editor->setEditItem(other));
    QCOMPARE(m_editor->editedInput().effect.saturation, 0.0);
    QCOMPARE(w<QSlider>("sliderSaturation")->value(), 0);
}

// The third row has sound only and serves as the control: its record has to stay the same byte for
// byte through both rounds.
void tst_VideoEditorEx::applyToAllReachesAllowedRowsOnly() {
    MvVideoModelItem* first = m_list->add(QStringLiteral("quadrants.mp4"));
    MvVideoModelItem* second = m_list->add(QStringLiteral("clip.mp4"));
    MvVideoModelItem* sound = m_list->add(QStringLiteral("audio.mp3"), Mp3);
    const QByteArray soundBefore = recordBytes(sound);
    QVERIFY(m_editor->setEditItem(first));
    showPage(MvVideoEditorEx::Page_Effect);
    w<QSpinBox>("spinBrightness")->setValue(25);

    int questions = 0;
    // The hook captures this by reference, so assigning a new value later changes the reply to the
    // next question.
    QDialogButtonBox::StandardButton answer = QDialogButtonBox::No;
    LxScopedModalAnswer hook([&](const LxModalHook::Message& message) {
        ++questions;
        if (message.text !=
            QStringLiteral("Are you sure you want to apply the settings to all items?"))
            QTest::qFail("unexpected question", __FILE__, __LINE__);
        return answer;
    });
    // Answered with No: the question is counted, but the second row keeps its brightness of 0.
    w<QPushButton>("btnApplyToAll")->click();
    QCOMPARE(questions, 1);
    QCOMPARE(second->input()->effect.brightness, 0.0);

    answer = QDialogButtonBox::Yes;
    w<QPushButton>("btnApplyToAll")->click();
    QCOMPARE(first->input()->effect.brightness, 25.0);
    QCOMPARE(second->input()->effect.brightness, 25.0);
    QCOMPARE(recordBytes(sound), soundBefore);

    // The watermark goes to the rows with a picture, at the same place relative to the frame.
    showPage(MvVideoEditorEx::Page_Watermark);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    w<QRadioButton>("radioWatermarkText")->setChecked(true);
    QTest::keyClicks(w<QLineEdit>("edtWatermarkText"), QStringLiteral("All"));
    w<QSpinBox>("spinWatermarkLeft")->setValue(32);
    w<QPushButton>("btnApplyToAll")->click();
    // The third question: No and Yes for the effects, and Yes again for the watermark, as the
    // answer has not been changed since.
    QCOMPARE(questions, 3);
    QVERIFY(second->mvWatermarkHelper()->enabled);
    QCOMPARE(second->mvWatermarkHelper()->text, QStringLiteral("All"));
    QVERIFY(second->input()->watermark.file);
    // The relative place comes out as 32 pixels again in the frame of the second row.
    QCOMPARE(second->input()->watermark.left, 32);
    // The record could name a picture that was never written, so the file itself is checked too.
    QVERIFY(QFile::exists(QString::fromUtf8(second->input()->watermark.file)));
    QCOMPARE(recordBytes(sound), soundBefore);
}

void tst_VideoEditorEx::mergedRowChoosesItsSource() {
    // The sound comes first on purpose: the first source with video is then index 1, which differs
    // from the default index 0.
    MvVideoModelItem* sound = m_list->add(QStringLiteral("audio.mp3"));
    MvVideoModelItem* picture = m_list->add(QStringLiteral("quadrants.mp4"));
    // Merging keeps the two original rows, so the new row is number 2.
    QVERIFY(m_list->model->appendMergedItem({m_list->indexOf(sound), m_list->indexOf(picture)}));
    auto* merged =
        qobject_cast<MvMergedItem*>(m_list->model->itemByModelIndex(m_list->model->index(2, 0)));
    QVERIFY(merged);
    QVERIFY(m_editor->setEditItem(merged));
    // Only 3D is edited on the merged row; the preview opens on the first source with video.
    QVERIFY(m_editor->isPageEnabled(MvVideoEditorEx::Page_3D));
    QVERIFY(!m_editor->isPageEnabled(MvVideoEditorEx::Page_Crop));
    QVERIFY(!m_editor->isPageEnabled(MvVideoEditorEx::Page_Audio));
    auto* chooser = w<QComboBox>("cmbChildItem");
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->currentIndex(), 1);
    // The cast copies the field out of the packed probe record. QCOMPARE takes references, which
    // cannot bind to packed fields.
    QCOMPARE(int(m_editor->editedInput().mediaInfo.width), 320);

    // The 3D settings stay across the sources, everything else comes from the chosen one.
    w<QCheckBox>("chk3DEnable")->setChecked(true);
    w<QRadioButton>("radio3DSplitScreen")->setChecked(true);
    w<QRadioButton>("radioTopBottom")->setChecked(true);
    QCOMPARE(m_editor->editedInput().video3D.type, 3);
    // Changes to the source without video. The 3D type 3 chosen above has to survive, while the
    // media information is replaced.
    chooser->setCurrentIndex(0);
    QCOMPARE(m_editor->childIndex(), 0);
    QCOMPARE(int(m_editor->editedInput().mediaInfo.hasVideo), 0);
    QCOMPARE(m_editor->editedInput().video3D.type, 3);
    QVERIFY(w<QRadioButton>("radioTopBottom")->isChecked());

    QVERIFY(m_editor->isParamsChanged());
    QVERIFY(m_editor->applyEditParams());
    // One write reaches each source of the merged row, also the one that was not selected in the
    // chooser.
    for (int row = 0; row < merged->inputCount(); ++row)
        QCOMPARE(merged->item(row)->input()->video3D.type, 3);
}

// The opposite of the merged row: on a source below it the 3D page is off and the other pages are
// on. An edit there has to stay with that source.
void tst_VideoEditorEx::mergedSourceRowEditsThatSourceOnly() {
    MvVideoModelItem* a = m_list->add(QStringLiteral("quadrants.mp4"));
    MvVideoModelItem* b = m_list->add(QStringLiteral("clip.mp4"));
    QVERIFY(m_list->model->appendMergedItem({m_list->indexOf(a), m_list->indexOf(b)}));
    auto* merged =
        qobject_cast<MvMergedItem*>(m_list->model->itemByModelIndex(m_list->model->index(2, 0)));
    QVERIFY(merged);
    MvVideoModelItem* first = merged->item(0);
    MvVideoModelItem* second = merged->item(1);
    // Taken before the edit, so that any write to the neighbouring source shows up.
    const QByteArray secondBefore = recordBytes(second);
    QVERIFY(m_editor->setEditItem(first));
    QVERIFY(m_editor->isPageEnabled(MvVideoEditorEx::Page_Crop));
    QVERIFY(!m_editor->isPageEnabled(MvVideoEditorEx::Page_3D));
    showPage(MvVideoEditorEx::Page_Effect);
    w<QSpinBox>("spinContrast")->setValue(-20);
    QVERIFY(m_editor->applyEditParams());
    QCOMPARE(first->input()->effect.contrast, -20.0);
    QCOMPARE(recordBytes(second), secondBefore);
    // The merged row works on its own copy of the item, so the original row in the list keeps its
    // contrast of 0.
    QCOMPARE(a->input()->effect.contrast, 0.0);
}

// The frame is 640x360. Full side by side doubles the width to 1280 and gives each eye a whole
// frame. The half types keep the frame and divide it: 640 / 2 = 320 wide, or 360 / 2 = 180 high.
void tst_VideoEditorEx::outputInformationOf3DTypes_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("eyes");
    QTest::newRow("side by side") << "radio3DSide"
                                  << "Resolution: 1280*360"
                                  << "Left/Right Eye Size: 640*360";
    QTest::newRow("side by side half") << "radio3DSideHalf"
                                       << "Resolution: 640*360"
                                       << "Left/Right Eye Size: 320*360";
    QTest::newRow("top and bottom half") << "radioTopBottomHalf"
                                         << "Resolution: 640*360"
                                         << "Left/Right Eye Size: 640*180";
}

void tst_VideoEditorEx::outputInformationOf3DTypes() {
    QFETCH(QString, radio);
    QFETCH(QString, resolution);
    QFETCH(QString, eyes);
    QVERIFY(m_editor->setEditItem(m_list->add(QStringLiteral("quadrants.mp4"), Wide)));
    QCOMPARE(w<QLabel>("labelOutResolution")->text(), QStringLiteral("Resolution: 640*360"));
    QCOMPARE(w<QLabel>("labelOutAspectRatio")->text(), QStringLiteral("Aspect Ratio: 16:9"));
    // Until 3D is switched on, the label has only its caption and no size.
    QCOMPARE(w<QLabel>("labelOutLREyeResolution")->text(), QStringLiteral("Left/Right Eye Size:"));
    QCOMPARE(w<QLabel>("labelOrgResolution")->text(), QStringLiteral("Resolution: 320*240"));
    // The steps go from general to special: first 3D itself, then the split screen group, then the
    // layout within it.
    w<QCheckBox>("chk3DEnable")->setChecked(true);
    w<QRadioButton>("radio3DSplitScreen")->setChecked(true);
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid during the lookup.
    w<QRadioButton>(radio.toLatin1().constData())->setChecked(true);
    QCOMPARE(w<QLabel>("labelOutResolution")->text(), resolution);
    QCOMPARE(w<QLabel>("labelOutLREyeResolution")->text(), eyes);
}

QTEST_MAIN(tst_VideoEditorEx)
#include "tst_videoeditorex.moc"
