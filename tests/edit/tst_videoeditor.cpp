// The single-page editor a host embeds: opening an item, the trim fields that keep
// 0 <= start < end <= duration in whole seconds, effects and volume, crop and watermark on
// their tabs, sources without picture or sound, writing back and change detection.

#include "EditTestSupport.h"
#include "MvTestSupport.h"

#include "LxVideoOperationViewer.h"
#include "MvVideoEditor.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvWatermarkHelper.h"
#include "QFFPreviewWrapper.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace edittest;

namespace {

// Counts from midnight, so a field showing 00:00:10 gives 10. The trim fields hold spans of time
// rather than times of day.
int seconds(const QTimeEdit* edit) {
    return QTime(0, 0).secsTo(edit->time());
}

// The inverse of seconds(): at(6) is 00:00:06. QTime wraps at midnight, so this holds for spans
// under 24 hours.
QTime at(int s) {
    return QTime(0, 0).addSecs(s);
}

} // namespace

// Each test drives the editor as a user would, finding the child widgets by object name, and
// compares what they show with editedInput(), the editor's working copy of the item's settings.
// The item itself changes when GetEditParams() writes that copy back.
class tst_VideoEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    void opensTheItem();
    void refusesWhatItCannotOpen();
    void trimFieldsKeepTheRange();
    void volumeRoundTrip();
    void cropAndWatermarkTabs();
    void soundOnlyAndSilentSources();
    void writeBackAndChanges();
    void playControlsFollowTheSession();
    void screenshot();

private:
    // Searches the shared m_editor. A test that makes a second editor has to call widget() on that
    // one itself.
    template <class T>
    T* w(const char* name) {
        return widget<T>(m_editor.get(), name);
    }

    // Declared before the editor, so the list outlives it even when cleanup() has not run.
    std::unique_ptr<TaskList> m_list;
    std::unique_ptr<MvVideoEditor> m_editor;
};

// Runs before each test, so no edits carry over from one to the next. The editor must be shown,
// since isVisible() is false for a child of a hidden window whatever its own state.
void tst_VideoEditor::init() {
    m_list = std::make_unique<TaskList>();
    m_editor = std::make_unique<MvVideoEditor>();
    m_editor->resize(640, 520);
    m_editor->show();
}

// The editor goes first, while the list whose index and item it was given still exists.
void tst_VideoEditor::cleanup() {
    m_editor.reset();
    m_list.reset();
}

void tst_VideoEditor::opensTheItem() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("clip10s.mp4"));
    item->input()->trimLength = 0; // untrimmed
    // The second argument is the tab to open on, which the next line reads back.
    QVERIFY(m_editor->Init(m_list->indexOf(item), 2));
    QCOMPARE(w<QTabWidget>("tabVideoEdit")->currentIndex(), 2);
    // The probe record is packed: read its fields by value.
    const double duration = item->input()->mediaInfo.duration;
    // The stored length of 0 stands for the whole source, and opening turns it into the real
    // duration in the working copy. That filling in must not count as an edit, hence the
    // isParamsChanged() check below.
    QCOMPARE(m_editor->editedInput().trimLength, duration);
    QCOMPARE(seconds(w<QTimeEdit>("tmTrimLength")), 10);
    QCOMPARE(w<QLabel>("labelTrimEnd")->text(), QStringLiteral("00:00:10"));
    QCOMPARE(w<QLabel>("labelTotalTime")->text(), QStringLiteral("00:00:10"));
    QVERIFY(!m_editor->isParamsChanged());
    QVERIFY(w<QToolButton>("btnPlay")->isVisible());
    QVERIFY(!w<QToolButton>("btnPause")->isVisible());
    QVERIFY(!w<QToolButton>("btnStop")->isEnabled());
    QVERIFY(w<QToolButton>("btnPlayTrim")->isEnabled());
    QVERIFY(!w<QFrame>("frmVideoEditorHeader")->isVisible());
    QCOMPARE(w<QSpinBox>("spinCropWidth")->minimum(), 32);
    QCOMPARE(w<QSpinBox>("spinCropHeight")->minimum(), 24);
    // The left edge stops at 608, which leaves room for the narrowest crop of 32 in a width of
    // 640.
    QCOMPARE(w<QSpinBox>("spinCropLeft")->maximum(), 640 - 32);
}

// An invalid index must be turned down by both opening and writing back, with a false return in
// each case.
void tst_VideoEditor::refusesWhatItCannotOpen() {
    QVERIFY(!m_editor->Init(QModelIndex(), 0));
    bool all = true;
    QVERIFY(!m_editor->GetEditParams(QModelIndex(), all));
}

void tst_VideoEditor::trimFieldsKeepTheRange() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("clip10s.mp4"));
    QVERIFY(m_editor->Init(m_list->indexOf(item), 1));
    auto* start = w<QTimeEdit>("tmTrimStart");
    auto* end = w<QTimeEdit>("tmTrimEnd");
    auto* length = w<QTimeEdit>("tmTrimLength");
    // Bound once and read after each step, so it has to refer to the editor's live record. A
    // returned copy would keep showing the values from before the first edit.
    const CIInput& in = m_editor->editedInput();

    end->setTime(at(6));
    QCOMPARE(in.trimLength, 6.0);
    QCOMPARE(seconds(length), 6);
    start->setTime(at(2));
    QCOMPARE(in.trimStart, 2.0);
    QCOMPARE(in.trimLength, 4.0); // the end stays
    QCOMPARE(seconds(end), 6);
    // A start at or after the end becomes end - 1.
    start->setTime(at(8));
    // With the end at 6, the typed 8 turns into 5 and the length into 1.
    QCOMPARE(seconds(start), 5);
    QCOMPARE(in.trimStart, 5.0);
    QCOMPARE(in.trimLength, 1.0);
    // A length of 0 becomes one second, a length past the end of the file what is left.
    length->setTime(at(0));
    QCOMPARE(seconds(length), 1);
    length->setTime(at(9));
    // The start is at 5 in a 10 second file, so the typed 9 is cut to the 5 seconds that remain.
    QCOMPARE(seconds(length), 5);
    QCOMPARE(in.trimLength, 5.0);
    QCOMPARE(seconds(end), 10);
    // An end at or before the start becomes start + 1.
    end->setTime(at(4));
    // The start is still 5, so the typed 4 moves up to 6 and the length is one second again.
    QCOMPARE(seconds(end), 6);
    QCOMPARE(w<QLabel>("labelTrimStart")->text(), QStringLiteral("00:00:05"));
    QCOMPARE(w<QLabel>("labelTrimEnd")->text(), QStringLiteral("00:00:06"));
    QVERIFY(m_editor->isParamsChanged());
    m_editor->resetAll();
    QCOMPARE(in.trimStart, 0.0);
    QCOMPARE(in.trimLength, 10.0);
}

void tst_VideoEditor::volumeRoundTrip() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    QVERIFY(m_editor->Init(m_list->indexOf(item), 0));
    w<QSpinBox>("spxOutputVolume")->setValue(1);
    // The stored volume has 256 as its neutral value, so one hundredth of it, 2.56, is kept as 3.
    // The slider must still show 1 and not a value worked back from the rounded number.
    QCOMPARE(m_editor->editedInput().effect.volume, 3);
    QCOMPARE(w<QSlider>("outputVolume")->value(), 1);
    w<QSpinBox>("spxBrightness")->setValue(-40);
    QCOMPARE(m_editor->editedInput().effect.brightness, -40.0);
    QCOMPARE(w<QSlider>("sliderBrightness")->value(), -40);
    w<QSlider>("previewVolume")->setValue(70);
    QCOMPARE(w<QSlider>("previewVolume")->toolTip(), QStringLiteral("70%"));
    int value = 0;
    QVERIFY(m_editor->previewVolume(value));
    QCOMPARE(value, 70);
    // Switching the preview sound off keeps its level: previewVolume() returns false but still
    // fills in 30.
    m_editor->setPreviewVolume(false, 30);
    QVERIFY(!m_editor->previewVolume(value));
    QCOMPARE(value, 30);
    QVERIFY(w<QToolButton>("btnSpeakerOff")->isVisible());
    m_editor->resetCurrentPage();
    QCOMPARE(m_editor->editedInput().effect.volume, 256);
    QCOMPARE(m_editor->editedInput().effect.brightness, 0.0);
}

void tst_VideoEditor::cropAndWatermarkTabs() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    QVERIFY(m_editor->Init(m_list->indexOf(item), 2));
    // With the ratio kept, a new width could change the height as well, and the numbers below
    // would depend on both.
    w<QCheckBox>("chkKeepAspectRatio")->setChecked(false);
    w<QSpinBox>("spinCropWidth")->setValue(10); // below the smallest
    const CIInput& in = m_editor->editedInput();
    QCOMPARE(in.crop.width, 32);
    w<QSpinBox>("spinCropLeft")->setValue(300);
    // The crop is 32 wide in a picture of 320, so its left edge can go no further than 288.
    QCOMPARE(in.crop.left, 288);
    w<QSpinBox>("spinCropWidth")->setValue(100);
    // Position wins over size here: at left 288 there are 32 columns left, so the typed 100 falls
    // back to 32, in the record and in the field.
    QCOMPARE(in.crop.width, 32);
    QCOMPARE(w<QSpinBox>("spinCropWidth")->value(), 32);

    w<QTabWidget>("tabVideoEdit")->setCurrentIndex(3);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    QVERIFY(w<QRadioButton>("radioWatermarkText")->isChecked());
    QTest::keyClicks(w<QLineEdit>("edtWatermarkText"), QStringLiteral("Ok"));
    QVERIFY(in.watermark.file);
    QVERIFY(in.watermark.width > 0 && in.watermark.height > 0);
    // The item's own text picture stays as it was until the host takes the settings.
    QVERIFY(QString::fromUtf8(in.watermark.file) != item->mvWatermarkHelper()->textImagePath);
    // Arrow keys on the output viewer move the watermark.
    QTest::keyClick(w<LxVideoOperationViewer>("wdgOutVideo"), Qt::Key_Right);
    QCOMPARE(in.watermark.left, 1);
}

void tst_VideoEditor::soundOnlyAndSilentSources() {
    MvVideoModelItem* sound = m_list->add(QStringLiteral("audio.mp3"), converttest::Mp3);
    QVERIFY(m_editor->Init(m_list->indexOf(sound), 0));
    auto* tabs = w<QTabWidget>("tabVideoEdit");
    QVERIFY(!tabs->isTabEnabled(2));
    QVERIFY(!tabs->isTabEnabled(3));
    QVERIFY(!w<QSlider>("sliderBrightness")->isEnabled());
    QVERIFY(!w<QCheckBox>("chkDeinterlacing")->isEnabled());
    QVERIFY(w<QSlider>("outputVolume")->isEnabled());
    QVERIFY(w<LxVideoOperationViewer>("wdgOrgVideo")->isShowStaticPicture());
    QVERIFY(w<LxVideoOperationViewer>("wdgOutVideo")->isShowStaticPicture());

    // A second editor leaves m_editor on the sound-only item for the last check. It needs no
    // show(), as isEnabled() does not depend on visibility.
    MvVideoEditor silentEditor;
    MvVideoModelItem* silent = m_list->add(QStringLiteral("silent.mp4"));
    QVERIFY(silentEditor.Init(m_list->indexOf(silent), 0));
    QVERIFY(!widget<QSlider>(&silentEditor, "outputVolume")->isEnabled());
    QVERIFY(!widget<QSpinBox>(&silentEditor, "spxOutputVolume")->isEnabled());

    m_editor->setAudioMode();
    QCOMPARE(tabs->count(), 2);
}

void tst_VideoEditor::writeBackAndChanges() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    // A snapshot of the item's record. Comparing it after the edits shows that they stayed in the
    // editor until GetEditParams().
    const QByteArray before = recordBytes(item);
    QVERIFY(m_editor->Init(m_list->indexOf(item), 0));
    w<QSlider>("sliderSaturation")->setValue(-100);
    w<QTabWidget>("tabVideoEdit")->setCurrentIndex(3);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    QTest::keyClicks(w<QLineEdit>("edtWatermarkText"), QStringLiteral("Quick"));
    w<QCheckBox>("chkApplyToAll")->setChecked(true);
    QVERIFY(m_editor->isParamsChanged());
    QCOMPARE(recordBytes(item), before);

    bool applyToAll = false;
    QVERIFY(m_editor->GetEditParams(m_list->indexOf(item), applyToAll));
    QVERIFY(applyToAll);
    const CIInput* input = item->input();
    QCOMPARE(input->effect.saturation, -100.0);
    const MvWatermarkHelper* helper = item->mvWatermarkHelper();
    QCOMPARE(helper->text, QStringLiteral("Quick"));
    QVERIFY(input->watermark.file);
    QCOMPARE(QString::fromUtf8(input->watermark.file), helper->textImagePath);
    QCOMPARE(QImage(helper->textImagePath).size(),
             QSize(input->watermark.width, input->watermark.height));
    // The ratio is the mark's width relative to the source picture, which is 320 wide here.
    QCOMPARE(helper->widthRatio, input->watermark.width / 320.0);
    // Writing back also makes the current settings the new baseline for change detection.
    QVERIFY(!m_editor->isParamsChanged());
}

void tst_VideoEditor::playControlsFollowTheSession() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("clip10s.mp4"));
    QVERIFY(m_editor->Init(m_list->indexOf(item), 1));
    w<QTimeEdit>("tmTrimStart")->setTime(at(4));
    w<QToolButton>("btnPlay")->click();
    QFFPreviewWrapper* session = m_editor->previewSession();
    QVERIFY(session);
    // The buttons follow the session through the event loop, so the test has to wait for them
    // instead of checking straight after the click.
    QTRY_VERIFY(w<QToolButton>("btnPause")->isVisible());
    QVERIFY(w<QToolButton>("btnStop")->isEnabled());
    QVERIFY(w<QToolButton>("btnStepFrame")->isEnabled());
    QVERIFY(!w<QToolButton>("btnPlayTrim")->isEnabled());
    QTRY_VERIFY(!w<LxVideoOperationViewer>("wdgOutVideo")->currentFrame().isNull());
    w<QToolButton>("btnPause")->click();
    QTRY_VERIFY(w<QToolButton>("btnPlay")->isVisible());
    // "Play section" goes on with the whole-file session it finds.
    m_editor->on_playTrim();
    // The slot is called directly because a click() on a disabled button does nothing, and this
    // button was seen disabled during the session. The same pointer means that no second session
    // was made.
    QCOMPARE(m_editor->previewSession(), session);
    QTRY_VERIFY(w<QToolButton>("btnPause")->isVisible());
    // Stopping ends the session; the next request makes a new one.
    w<QToolButton>("btnStop")->click();
    // The local session pointer must not be used from here on, as the editor has let go of the
    // object.
    QTRY_VERIFY(!m_editor->previewSession());
    QVERIFY(w<QToolButton>("btnPlayTrim")->isEnabled());
    QVERIFY(!w<QToolButton>("btnStop")->isEnabled());
    QCOMPARE(w<QLabel>("labelCurrentTime")->text(), QStringLiteral("00:00:00"));
}

void tst_VideoEditor::screenshot() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    QVERIFY(m_editor->Init(m_list->indexOf(item), 2));
    w<QToolButton>("btnPlay")->click();
    QTRY_VERIFY(!w<LxVideoOperationViewer>("wdgOutVideo")->currentFrame().isNull());
    // Pausing on a decoded frame keeps the picture still while the window is grabbed.
    w<QToolButton>("btnPause")->click();
    QTRY_VERIFY(w<QToolButton>("btnPlay")->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(
        m_editor->grab().toImage().save(screenshotDir() + QStringLiteral("/videoeditor-crop.png")));
}

QTEST_MAIN(tst_VideoEditor)
#include "tst_videoeditor.moc"
