// The edit dialog driven as a user drives it: the save question on leaving an item or the
// dialog, No leaving the item byte for byte as it was, Cancel keeping the user where they
// are, Apply and Restore All, the engine log file, and a screenshot of every page.

#include "EditTestSupport.h"
#include "MvTestSupport.h"
#include "MvTrimItem.h"

#include "LxModalHook.h"
#include "LxProductInfo.h"
#include "LxVideoOperationViewer.h"
#include "MvEditDialogVideoView.h"
#include "MvVideoEditDialog.h"
#include "MvVideoEditorEx.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace edittest;
using converttest::Mp4;
using converttest::Sbs3D;

namespace {

// Answers every message box with `answer`, counting the save questions.
struct QuestionCounter {
    // Goes up only when text, title, buttons and default button all match, so a reworded or
    // rearranged question lands in the other count and fails the test.
    int saveQuestions = 0;
    int other = 0;
    // Read when a box appears, not when the hook is made, so a test can change it between two
    // questions.
    QDialogButtonBox::StandardButton answer = QDialogButtonBox::No;
    // Declared last, so the counters and the answer its lambda reaches through this are
    // initialised before it is. The lambda holds the object's address, so the counter must stay
    // where it was built.
    LxScopedModalAnswer hook{[this](const LxModalHook::Message& message) {
        if (message.text ==
                QStringLiteral("You have changed some settings, do you want to save?") &&
            message.title == QStringLiteral("Edit") &&
            message.buttons ==
                (QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel) &&
            message.defaultButton == QDialogButtonBox::Yes)
            ++saveQuestions;
        else
            ++other;
        return answer;
    }};
};

} // namespace

// Each test gets a fresh task list from init() and usually opens the dialog through open(). Tests
// change widgets by object name, then compare two copies of the settings: the item's own record
// and the editor's edited input, which must reach the item only through a save.
class tst_VideoEditDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    void opensOnTheGivenItemAndPage();
    void closingWithoutChangesAsksNothing();
    void noLeavesTheItemAsItWas();
    void yesWritesBack();
    void cancelStaysOpen();
    void windowCloseAsksToo();
    void otherItemAsksOnceAndCancelReturns();
    void sameItemDoesNothing();
    void applyAndRestoreAll();
    void logFileOnlyWithTheTestOutputFolder();
    void autoPreviewStartsAfterASecond();
    void rowThatCannotBeEditedShowsAClearedEditor();
    void mergedTrimmedRowSavesWhatItTakes();
    void cancelWithNoRowSelectedReturnsToTheEditedRow();
    void screenshots();

private:
    void open(MvVideoModelItem* item, int page);
    template <class T>
    T* w(const char* name) {
        // Looks the widget up by object name, so renaming one in the dialog breaks the tests that
        // use it.
        return widget<T>(m_dialog.get(), name);
    }
    MvVideoEditorEx* editor() { return m_dialog->editor(); }

    // Declared before the dialog so that it is destroyed after it; the dialog works on this list's
    // model.
    std::unique_ptr<TaskList> m_list;
    std::unique_ptr<MvVideoEditDialog> m_dialog;
};

void tst_VideoEditDialog::init() {
    m_list = std::make_unique<TaskList>();
}

// Runs after every test, failed ones included, so nothing a test left in the process reaches the
// next one.
void tst_VideoEditDialog::cleanup() {
    LxModalHook::clear();
    // The dialog goes before the list, because it was given a plain pointer to the list's model.
    m_dialog.reset();
    m_list.reset();
    // The variable belongs to the whole process; left set, later dialogs would go on writing a log
    // file.
    qunsetenv("MV_TEST_OUTPUT_DIR");
    // Two tests switch on the automatic preview in this shared object, and the reload is there to
    // drop that setting again.
    LxProductInfo::instance()->reload();
}

// Opens the dialog on an item and returns once the editor holds it. Changes made by a test before
// that point could be replaced when the item loads.
void tst_VideoEditDialog::open(MvVideoModelItem* item, int page) {
    m_dialog = std::make_unique<MvVideoEditDialog>();
    QVERIFY(m_dialog->init(m_list->model.get(), m_list->indexOf(item), page));
    m_dialog->resize(900, 760);
    m_dialog->show();
    // Retried while events are processed, since the editor need not have the item right after
    // show().
    QTRY_COMPARE(editor()->editItem(), item);
}

void tst_VideoEditDialog::opensOnTheGivenItemAndPage() {
    // Without a model init() has to refuse by returning false.
    QVERIFY(!MvVideoEditDialog().init(nullptr, QModelIndex(), 1));
    // Added first so that the item under test sits in row 1; row 0 could also be a mere default.
    m_list->add(QStringLiteral("clip.mp4"));
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    open(item, MvVideoEditorEx::Page_Watermark);
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Edit"));
    QCOMPARE(m_dialog->showPage(), int(MvVideoEditorEx::Page_Watermark));
    QCOMPARE(m_dialog->lastEditItem().row(), 1);
    // Apply waits for a change, while Restore All is available from the start.
    QVERIFY(!w<QPushButton>("btnApply")->isEnabled());
    QVERIFY(w<QPushButton>("btnRestoreAll")->isEnabled());
    // The list shows the name column only, with no header.
    auto* view = w<MvEditDialogVideoView>("videoItemView");
    QVERIFY(view->isHeaderHidden());
    int shown = 0;
    for (int column = 0; column < m_list->model->columnCount(); ++column)
        shown += view->isColumnHidden(column) ? 0 : 1;
    QCOMPARE(shown, 1);
    QVERIFY(m_dialog->findChild<QFrame*>(QStringLiteral("lxDialogExClient")));
}

void tst_VideoEditDialog::closingWithoutChangesAsksNothing() {
    open(m_list->add(QStringLiteral("quadrants.mp4")), MvVideoEditorEx::Page_Effect);
    QuestionCounter counter;
    w<QPushButton>("btnClose")->click();
    // Both counts matter: no save question, and no other message box either.
    QCOMPARE(counter.saveQuestions + counter.other, 0);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(!m_dialog->isVisible());
}

void tst_VideoEditDialog::noLeavesTheItemAsItWas() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    // Taken before the dialog opens, so a change made by merely loading the item would show up as
    // well.
    const QByteArray record = recordBytes(item);
    const QString helpers = helperState(item);
    open(item, MvVideoEditorEx::Page_Crop);
    w<QCheckBox>("chkKeepAspectRatio")->setChecked(false);
    w<QSpinBox>("spinCropWidth")->setValue(100);
    // Changes are spread over three pages on purpose: leaving must ask once for all of them, not
    // once per page.
    editor()->setCurrentPage(MvVideoEditorEx::Page_Effect);
    w<QSlider>("sliderBrightness")->setValue(30);
    editor()->setCurrentPage(MvVideoEditorEx::Page_Watermark);
    w<QCheckBox>("chkWatermarkEnable")->setChecked(true);
    QVERIFY(w<QPushButton>("btnApply")->isEnabled());

    QuestionCounter counter;
    counter.answer = QDialogButtonBox::No;
    // QDialog turns Escape into reject(), so this key has to meet the same question as the Close
    // button.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QCOMPARE(counter.saveQuestions, 1);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(!m_dialog->isVisible());
    // Comparing the whole record also catches fields that no page here has touched.
    QCOMPARE(recordBytes(item), record);
    QCOMPARE(helperState(item), helpers);
}

void tst_VideoEditDialog::yesWritesBack() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    open(item, MvVideoEditorEx::Page_Effect);
    // Created after open(), so only row updates from the save are counted and not those from
    // loading.
    QSignalSpy rows(m_list->model.get(), &QAbstractItemModel::dataChanged);
    w<QSlider>("sliderSaturation")->setValue(-50);
    QuestionCounter counter;
    counter.answer = QDialogButtonBox::Yes;
    w<QPushButton>("btnClose")->click();
    QCOMPARE(counter.saveQuestions, 1);
    // Saving turns the Close button's result into Accepted; with No, or with nothing changed, it
    // is Rejected.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(item->input()->effect.saturation, -50.0);
    QVERIFY(!rows.isEmpty());
}

void tst_VideoEditDialog::cancelStaysOpen() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    open(item, MvVideoEditorEx::Page_Effect);
    w<QSlider>("sliderHue")->setValue(10);
    QuestionCounter counter;
    counter.answer = QDialogButtonBox::Cancel;
    m_dialog->reject();
    QCOMPARE(counter.saveQuestions, 1);
    QVERIFY(m_dialog->isVisible());
    // Cancel touches neither side: the item still has 0 and the editor still holds the unsaved 10.
    QCOMPARE(item->input()->effect.hue, 0.0);
    QCOMPARE(editor()->editedInput().effect.hue, 10.0);
}

void tst_VideoEditDialog::windowCloseAsksToo() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    open(item, MvVideoEditorEx::Page_Effect);
    w<QSlider>("sliderContrast")->setValue(10);
    QuestionCounter counter;
    counter.answer = QDialogButtonBox::Cancel;
    // close() returns false when the dialog refuses the close event, which is how Cancel shows
    // here.
    QVERIFY(!m_dialog->close());
    QVERIFY(m_dialog->isVisible());
    // The refused close has kept the change, so the second attempt asks again, this time with No.
    counter.answer = QDialogButtonBox::No;
    QVERIFY(m_dialog->close());
    // Asked once per close, never twice through the base class.
    QCOMPARE(counter.saveQuestions, 2);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(item->input()->effect.contrast, 0.0);
}

void tst_VideoEditDialog::otherItemAsksOnceAndCancelReturns() {
    MvVideoModelItem* first = m_list->add(QStringLiteral("quadrants.mp4"));
    MvVideoModelItem* second = m_list->add(QStringLiteral("clip.mp4"));
    open(first, MvVideoEditorEx::Page_Effect);
    w<QSlider>("sliderBrightness")->setValue(15);
    auto* view = w<MvEditDialogVideoView>("videoItemView");
    QuestionCounter counter;
    counter.answer = QDialogButtonBox::Cancel;
    // The question comes up during this call. On Cancel the dialog must also undo the move, so the
    // last edited row is back at 0.
    view->setCurrentIndex(m_list->indexOf(second));
    QCOMPARE(counter.saveQuestions, 1);
    QCOMPARE(editor()->editItem(), first);
    QCOMPARE(m_dialog->lastEditItem().row(), 0);
    QCOMPARE(editor()->editedInput().effect.brightness, 15.0);

    counter.answer = QDialogButtonBox::Yes;
    view->setCurrentIndex(m_list->indexOf(second));
    QCOMPARE(counter.saveQuestions, 2);
    QCOMPARE(editor()->editItem(), second);
    // The value goes to the item being left, not to the one just picked.
    QCOMPARE(first->input()->effect.brightness, 15.0);
    // The second item has just been loaded and has no changes of its own, so Apply is off again.
    QVERIFY(!w<QPushButton>("btnApply")->isEnabled());
    QCOMPARE(m_dialog->lastEditItem().row(), 1);
}

void tst_VideoEditDialog::sameItemDoesNothing() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    open(item, MvVideoEditorEx::Page_Effect);
    w<QSlider>("sliderBrightness")->setValue(15);
    QuestionCounter counter;
    auto* view = w<MvEditDialogVideoView>("videoItemView");
    // Clearing the selection first makes the next line a real selection change that lands on the
    // item already being edited. Neither step may ask or reload, so the unsaved 15 stays.
    view->selectionModel()->clearSelection();
    view->setCurrentIndex(m_list->indexOf(item));
    QCOMPARE(counter.saveQuestions, 0);
    QCOMPARE(editor()->editedInput().effect.brightness, 15.0);
}

void tst_VideoEditDialog::applyAndRestoreAll() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"), Sbs3D);
    open(item, MvVideoEditorEx::Page_Effect);
    auto* apply = w<QPushButton>("btnApply");
    apply->click(); // nothing changed: nothing happens
    QCOMPARE(item->input()->effect.brightness, 0.0);
    w<QSlider>("sliderBrightness")->setValue(20);
    QVERIFY(apply->isEnabled());
    apply->click();
    QVERIFY(!apply->isEnabled());
    QCOMPARE(item->input()->effect.brightness, 20.0);

    // Restore All resets every enabled page; the 3D page takes the profile's defaults.
    editor()->setCurrentPage(MvVideoEditorEx::Page_3D);
    // Switched off by hand so that Restore All has something to bring back on the 3D page.
    w<QCheckBox>("chk3DEnable")->setChecked(false);
    w<QPushButton>("btnRestoreAll")->click();
    QVERIFY(apply->isEnabled());
    const CIInput& in = editor()->editedInput();
    QCOMPARE(in.effect.brightness, 0.0);
    // Restoring does not mean zero everywhere: brightness returns to 0, but this profile's default
    // 3D type is 2.
    QCOMPARE(in.video3D.type, 2);
    QCOMPARE(in.crop.width, 320);
    // Restore All changes the edited settings and leaves Apply enabled; this click is what carries
    // them into the item, replacing the 20 applied earlier.
    apply->click();
    QCOMPARE(item->input()->effect.brightness, 0.0);
    QCOMPARE(item->input()->video3D.type, 2);
}

void tst_VideoEditDialog::logFileOnlyWithTheTestOutputFolder() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    QTemporaryDir dir;
    // A folder that does not exist must not be created, and the message is dropped without an
    // error.
    const QString missing = dir.filePath(QStringLiteral("none"));
    qputenv("MV_TEST_OUTPUT_DIR", missing.toLocal8Bit());
    open(item, MvVideoEditorEx::Page_Effect);
    // The signal is emitted by the test itself, so no engine has to run to produce a log line.
    emit editor()->gotOutputLog(QStringLiteral("dropped\n"));
    // The first dialog is destroyed before the check, so a file written on closing would be
    // noticed too.
    m_dialog.reset();
    QVERIFY(!QFile::exists(missing));

    qputenv("MV_TEST_OUTPUT_DIR", dir.path().toLocal8Bit());
    open(item, MvVideoEditorEx::Page_Effect);
    emit editor()->gotOutputLog(QStringLiteral("first line\n"));
    emit editor()->gotOutputLog(QStringLiteral("second"));
    QFile log(dir.filePath(QStringLiteral("edit_log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Read while the dialog is still open, so each message must already be on disk. Messages are
    // joined as they come, and no newline is added after "second".
    QCOMPARE(log.readAll(), QByteArray("first line\nsecond"));
}

void tst_VideoEditDialog::autoPreviewStartsAfterASecond() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    // Set before the dialog is built, so the setting is in place whenever the dialog looks at it.
    LxProductInfo::instance()->setExtendParam(QStringLiteral("isEditDialogAutoPreview"),
                                              QStringLiteral("1"));
    open(item, MvVideoEditorEx::Page_Effect);
    // Nothing plays right after opening; the session has to appear within the three seconds
    // allowed below.
    QVERIFY(!editor()->previewSession());
    // The timer asks the editor to play; the session is made on that first request.
    QTRY_VERIFY_WITH_TIMEOUT(editor()->previewSession(), 3000);
}

// A merged trimmed row takes only the 3D setting: only its page is offered, Apply saves it
// into every segment, and nothing is left to ask about.
void tst_VideoEditDialog::mergedTrimmedRowSavesWhatItTakes() {
    MvVideoModelItem* source = m_list->add(QStringLiteral("clip.mp4"));
    // Two segments, 0 to 1 and 2 to 3, so the loop further down can show that saving reaches more
    // than the first one.
    MvTrimItem* trim = converttest::makeTrim(m_list->model.get(), source, true, {{0, 1}, {2, 3}},
                                             m_list->profile(converttest::Mp4));
    converttest::append(m_list->model.get(), {trim});
    // Asks for the effect page, which this row does not offer; the dialog must fall back to the 3D
    // page, as checked below.
    open(trim, MvVideoEditorEx::Page_Effect);
    QVERIFY(editor()->isPageEnabled(MvVideoEditorEx::Page_3D));
    for (int page : {MvVideoEditorEx::Page_Crop, MvVideoEditorEx::Page_Effect,
                     MvVideoEditorEx::Page_Watermark, MvVideoEditorEx::Page_Audio})
        QVERIFY2(!editor()->isPageEnabled(page), qPrintable(QString::number(page)));
    QCOMPARE(m_dialog->showPage(), int(MvVideoEditorEx::Page_3D));
    w<QCheckBox>("chk3DEnable")->setChecked(true);
    auto* apply = w<QPushButton>("btnApply");
    QVERIFY(apply->isEnabled());
    apply->click();
    QVERIFY(!apply->isEnabled());
    QVERIFY(trim->input()->editFlags & CIEditFlag_Video3D);
    // The flag on the row alone is not enough: every segment has its own record and must carry
    // both the flag and a 3D type.
    for (int i = 0; i < trim->itemCount(); ++i) {
        QVERIFY(trim->item(i)->input()->editFlags & CIEditFlag_Video3D);
        QVERIFY(trim->item(i)->input()->video3D.type != 0);
    }
    QuestionCounter counter;
    // Closing shows that Apply left no difference behind, since one would bring up the save
    // question.
    w<QPushButton>("btnClose")->click();
    QCOMPARE(counter.saveQuestions, 0);
    QVERIFY(!m_dialog->isVisible());
}

// The user had deselected the row being edited and then picks another: Cancel puts the
// highlight back on the row the editor holds.
void tst_VideoEditDialog::cancelWithNoRowSelectedReturnsToTheEditedRow() {
    MvVideoModelItem* first = m_list->add(QStringLiteral("quadrants.mp4"));
    MvVideoModelItem* second = m_list->add(QStringLiteral("clip.mp4"));
    open(first, MvVideoEditorEx::Page_Effect);
    w<QSlider>("sliderBrightness")->setValue(15);
    auto* view = w<MvEditDialogVideoView>("videoItemView");
    // From here on no row is selected while the editor still holds the first item, so the way back
    // cannot be taken from the view's previous selection.
    view->selectionModel()->clearSelection();
    QuestionCounter counter;
    counter.answer = QDialogButtonBox::Cancel;
    // Goes through the selection model and not setCurrentIndex(), so the dialog has to react to
    // the selection itself changing.
    view->selectionModel()->select(m_list->indexOf(second),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(counter.saveQuestions, 1);
    QCOMPARE(editor()->editItem(), first);
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    // Exactly one row must be selected, so the refused second row may not stay highlighted beside
    // the first.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(m_list->model->itemByModelIndex(selected.first()), first);
    QCOMPARE(m_dialog->lastEditItem().row(), 0);
}

void tst_VideoEditDialog::rowThatCannotBeEditedShowsAClearedEditor() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    QVERIFY(m_list->model->addItemOutput(m_list->indexOf(item)));
    // The first child of the video's row is the container for its outputs. It is a row in the list
    // but has no input record, so there is nothing to edit.
    const QModelIndex outputs = m_list->model->index(0, 0, m_list->indexOf(item));
    MvVideoModelItem* container = m_list->model->itemByModelIndex(outputs);
    QVERIFY(container && !container->input());
    LxProductInfo::instance()->setExtendParam(QStringLiteral("isEditDialogAutoPreview"),
                                              QStringLiteral("1"));
    // Built by hand because the container's own index is at hand already, with the crop page asked
    // for although no page will be enabled.
    m_dialog = std::make_unique<MvVideoEditDialog>();
    QVERIFY(m_dialog->init(m_list->model.get(), outputs, MvVideoEditorEx::Page_Crop));
    m_dialog->show();
    QTRY_COMPARE(editor()->editItem(), container);
    QVERIFY(!w<QPushButton>("btnRestoreAll")->isEnabled());
    QVERIFY(!w<QToolButton>("btnPlay")->isEnabled());
    // Walks the page numbers from 3D to audio, which relies on them being consecutive.
    for (int type = MvVideoEditorEx::Page_3D; type <= MvVideoEditorEx::Page_Audio; ++type)
        QVERIFY(!editor()->isPageEnabled(type));
    QVERIFY(!editor()->isParamsChanged());
    // The automatic preview asks, but a cleared editor does not play.
    auto* timer = m_dialog->findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    // Watches the dialog's own timer, so the test knows that the preview request really came
    // before it checks that no session was made.
    QSignalSpy fired(timer, &QTimer::timeout);
    QVERIFY(fired.wait(3000));
    QVERIFY(!editor()->previewSession());
}

void tst_VideoEditDialog::screenshots() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"), Sbs3D);
    m_list->add(QStringLiteral("clip.mp4"));
    m_list->add(QStringLiteral("audio.mp3"), converttest::Mp3);
    open(item, MvVideoEditorEx::Page_3D);
    // With a picture in both viewers: play, wait for a frame, pause.
    w<QToolButton>("btnPlay")->click();
    auto* output = w<LxVideoOperationViewer>("frmOutVideoViewer");
    // Pausing too early would leave the viewers empty in the pictures, so a first frame is awaited
    // and then the Pause button.
    QTRY_VERIFY(!output->currentFrame().isNull());
    QTRY_VERIFY(w<QToolButton>("btnPause")->isVisible());
    w<QToolButton>("btnPause")->click();
    // Indexed by page number, which starts at 1 for the 3D page, so the first entry only fills
    // slot 0 and the order must follow the page numbers.
    const char* names[] = {"", "3d", "crop", "effect", "watermark", "audio"};
    for (int type = MvVideoEditorEx::Page_3D; type <= MvVideoEditorEx::Page_Audio; ++type) {
        editor()->setCurrentPage(type);
        // Lets the page switch be laid out before the dialog is grabbed.
        QCoreApplication::processEvents();
        const QImage shot = m_dialog->grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(screenshotDir() + QStringLiteral("/editdialog-%1.png").arg(names[type])));
    }
}

// Supplies main() with a QApplication, without which no dialog could be created.
QTEST_MAIN(tst_VideoEditDialog)
#include "tst_videoeditdialog.moc"
