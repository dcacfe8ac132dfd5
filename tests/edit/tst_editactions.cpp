// The window's "Edit…" and "Quick Edit…" commands: they open the library's dialogs on the
// current row, what the user accepts reaches the row (and the list is told), Cancel leaves
// the row as it was.

#include "EditTestSupport.h"
#include "MvTestSupport.h"

#include "LxModalHook.h"
#include "MvEditActions.h"
#include "MvQuickEditDialog.h"
#include "MvVideoEditDialog.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"
#include "MvWatermarkHelper.h"
#include "MvWatermarkPicture.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using namespace edittest;

// Plays the user of the two edit commands: a test probes a generated clip into a row, makes the
// row current, calls update() so that the actions follow, and triggers one of them. The dialog
// runs inside trigger(), so a handler installed beforehand works its widgets by object name and
// decides its result. The row is checked once trigger() has returned. init() builds a new list,
// window, view and actions for each test, and cleanup() takes them down again, window first.
class tst_EditActions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    void enabledForEditableRows();
    void editAppliesAndTheListShowsIt();
    void quickEditOkAndCancel();
    void quickEditTextChangedWhileOff();
    void quickEditKeepsItsTimesAcrossALanguageChange();

private:
    // Declared before the window, so that even without cleanup() the window would be destroyed
    // first and the model it shows last.
    std::unique_ptr<TaskList> m_list;
    std::unique_ptr<QMainWindow> m_window;
    // Owned by the window as its central widget: it dangles from cleanup() until the next init()
    // assigns it anew.
    MvVideoView* m_view = nullptr;
    MvEditActions* m_actions = nullptr;
};

void tst_EditActions::init() {
    m_list = std::make_unique<TaskList>();
    m_window = std::make_unique<QMainWindow>();
    m_view = new MvVideoView(m_window.get());
    m_view->setModel(m_list->model.get());
    // The link runs both ways: the view was given the model above, and the model is given the view
    // here.
    m_list->model->setMvVideoView(m_view);
    m_window->setCentralWidget(m_view);
    m_actions = new MvEditActions(m_window.get(), m_list->model.get(), m_view);
    m_window->show();
}

// Qt Test calls this after a failed test too. The window goes before the list because its view
// still points to the list's model.
void tst_EditActions::cleanup() {
    // Handlers capture a test's locals by reference, so none may stay installed once that test has
    // returned.
    LxModalHook::clear();
    m_window.reset();
    m_list.reset();
}

void tst_EditActions::enabledForEditableRows() {
    QCOMPARE(m_actions->editAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(m_actions->editAction()->text(), QStringLiteral("Edit…"));
    QCOMPARE(m_actions->quickEditAction()->text(), QStringLiteral("Quick Edit…"));
    // The list is still empty: not converting is not enough, there must be a current row as well.
    m_actions->update(false);
    QVERIFY(!m_actions->editAction()->isEnabled());
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    m_view->setCurrentIndex(m_list->indexOf(item));
    m_actions->update(false);
    QVERIFY(m_actions->editAction()->isEnabled());
    QVERIFY(m_actions->quickEditAction()->isEnabled());
    m_actions->update(true); // converting
    QVERIFY(!m_actions->editAction()->isEnabled());
    QVERIFY(!m_actions->quickEditAction()->isEnabled());
}

// The dialog ends through reject(), so the value can reach the row only by way of the Apply
// button.
void tst_EditActions::editAppliesAndTheListShowsIt() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    m_view->setCurrentIndex(m_list->indexOf(item));
    m_actions->update(false);
    int dialogs = 0;
    LxScopedModalAnswer hook(LxModalHook::answerWith(QDialogButtonBox::No),
                             [&](LxDialogBase* dialog) -> int {
                                 // Any other library dialog is rejected and not counted, so it
                                 // neither blocks the run nor passes for the edit dialog.
                                 auto* edit = qobject_cast<MvVideoEditDialog*>(dialog);
                                 if (!edit)
                                     return QDialog::Rejected;
                                 ++dialogs;
                                 auto* apply = widget<QPushButton>(edit, "btnApply");
                                 // Its enabled state doubles as the sign that the item is loaded.
                                 // If the wait below times out, nothing is set and the saturation
                                 // check fails.
                                 auto* saturation = widget<QSlider>(edit, "sliderSaturation");
                                 // The first item is loaded once the dialog's loop runs.
                                 if (!QTest::qWaitFor([&] { return saturation->isEnabled(); }))
                                     return QDialog::Rejected;
                                 saturation->setValue(-80);
                                 apply->click();
                                 edit->reject();
                                 // reject() has already closed the dialog, so the handler passes
                                 // on that result instead of naming one.
                                 return LxModalHook::UseDialogResult;
                             });
    // Created after the row was added and selected, so signals from the set-up are not counted.
    QSignalSpy cells(m_list->model.get(), &QAbstractItemModel::dataChanged);
    m_actions->editAction()->trigger();
    QCOMPARE(dialogs, 1);
    QCOMPARE(item->input()->effect.saturation, -80.0);
    QVERIFY(!cells.isEmpty());
    QCOMPARE(m_view->currentItem().row(), 0);
}

void tst_EditActions::quickEditOkAndCancel() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    MvVideoModelItem* other = m_list->add(QStringLiteral("clip.mp4"));
    m_view->setCurrentIndex(m_list->indexOf(item));
    m_actions->update(false);
    // The whole record is compared byte by byte, so a cancelled dialog that changed any other
    // field is noticed too.
    const QByteArray before = recordBytes(item);
    int result = QDialog::Rejected;
    bool applyToAll = false;
    // One handler serves both runs: it reads result and applyToAll by reference, so changing them
    // between the triggers turns Cancel into OK for all rows.
    LxScopedModalAnswer hook({}, [&](LxDialogBase* dialog) -> int {
        auto* quick = qobject_cast<MvQuickEditDialog*>(dialog);
        if (!quick)
            return QDialog::Rejected;
        // Moved in the cancelled run as well, otherwise an unchanged record would prove nothing.
        widget<QSlider>(quick, "sliderBrightness")->setValue(35);
        if (applyToAll)
            widget<QCheckBox>(quick, "chkApplyToAll")->setChecked(true);
        return result;
    });
    m_actions->quickEditAction()->trigger();
    QCOMPARE(recordBytes(item), before);

    result = QDialog::Accepted;
    // The other row is never current, so 35 can reach it only through this box.
    applyToAll = true;
    m_actions->quickEditAction()->trigger();
    QCOMPARE(item->input()->effect.brightness, 35.0);
    QCOMPARE(other->input()->effect.brightness, 35.0);
}

// The user types a new watermark text and switches the watermark off before OK: the row keeps
// the new text with its own picture, so switching it on later shows the new text, not the old
// picture stretched into the new text's size.
void tst_EditActions::quickEditTextChangedWhileOff() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    MvWatermarkHelper* mark = item->mvWatermarkHelper();
    // The path must exist before renderText() below writes the old picture to it.
    mark->ensureTextImagePath();
    mark->text = QStringLiteral("Old");
    const QSize old =
        MvWatermarkPicture::renderText(mark->text, mark->font, mark->color, mark->textImagePath);
    m_view->setCurrentIndex(m_list->indexOf(item));
    m_actions->update(false);
    LxScopedModalAnswer hook({}, [&](LxDialogBase* dialog) -> int {
        auto* quick = qobject_cast<MvQuickEditDialog*>(dialog);
        if (!quick)
            return QDialog::Rejected;
        widget<QTabWidget>(quick, "tabVideoEdit")->setCurrentIndex(3);
        auto* enable = widget<QCheckBox>(quick, "chkWatermarkEnable");
        enable->setChecked(true);
        auto* text = widget<QLineEdit>(quick, "edtWatermarkText");
        // With the old text selected, the first key replaces it; otherwise the typed text would be
        // added to it.
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("A much longer text"));
        enable->setChecked(false);
        return QDialog::Accepted;
    });
    m_actions->quickEditAction()->trigger();
    QCOMPARE(mark->text, QStringLiteral("A much longer text"));
    QTemporaryDir dir;
    // Rendered separately from the row's own text, font and colour, so equal pixels show that the
    // row's file holds the new text.
    const QString expected = dir.filePath(QStringLiteral("expected.png"));
    const QSize size =
        MvWatermarkPicture::renderText(mark->text, mark->font, mark->color, expected);
    // Guards the test itself: the two texts must differ in width for a stale picture or size to
    // matter.
    QVERIFY(size.width() > old.width());
    QCOMPARE(QImage(mark->textImagePath), QImage(expected));
    // The size the row keeps for the watermark is the new text's.
    QVERIFY(mark->widthRatio > 0);
    // Switched off, the record names no file, although the helper keeps text and picture.
    QCOMPARE(item->input()->watermark.file, nullptr);
}

// Retranslating a form puts its designed label texts back, which would wipe times written at run
// time; the labels are therefore read before and after.
void tst_EditActions::quickEditKeepsItsTimesAcrossALanguageChange() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("clip10s.mp4"));
    m_view->setCurrentIndex(m_list->indexOf(item));
    m_actions->update(false);
    const char* names[] = {"labelCurrentTime", "labelTotalTime", "labelTrimStart", "labelTrimEnd"};
    QStringList before;
    QStringList after;
    LxScopedModalAnswer hook({}, [&](LxDialogBase* dialog) -> int {
        widget<QTabWidget>(dialog, "tabVideoEdit")->setCurrentIndex(1);
        widget<QTimeEdit>(dialog, "tmTrimStart")->setTime(QTime(0, 0, 1));
        widget<QTimeEdit>(dialog, "tmTrimEnd")->setTime(QTime(0, 0, 3));
        for (const char* name : names)
            before << widget<QLabel>(dialog, name)->text();
        // What installing another language's catalogue sends to every widget.
        QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
        // findChildren() returns only descendants, so the dialog itself has to be added.
        widgets.prepend(dialog);
        for (QWidget* w : widgets) {
            QEvent change(QEvent::LanguageChange);
            // Delivered before sendEvent() returns, so the labels can be read right after the
            // loop.
            QCoreApplication::sendEvent(w, &change);
        }
        for (const char* name : names)
            after << widget<QLabel>(dialog, name)->text();
        return QDialog::Rejected;
    });
    m_actions->quickEditAction()->trigger();
    // The texts follow the order of names: from index 2 on come trim start and trim end, and index
    // 1 is the total time, which must not be zero.
    QCOMPARE(before.mid(2), (QStringList{"00:00:01", "00:00:03"}));
    QVERIFY(before[1] != QStringLiteral("00:00:00"));
    QCOMPARE(after, before);
}

QTEST_MAIN(tst_EditActions)
#include "tst_editactions.moc"
