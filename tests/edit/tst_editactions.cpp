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

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace edittest;

// Qt Test runs init() before and cleanup() after every test slot, so each one starts with an empty
// list and its own window, view and actions. The tests trigger the real actions; the modal dialog
// that then opens is driven by a hook installed beforehand, and the results are read from the
// rows.
class tst_EditActions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    void enabledForEditableRows();
    void editAppliesAndTheListShowsIt();
    void quickEditOkAndCancel();

private:
    std::unique_ptr<TaskList> m_list;
    std::unique_ptr<QMainWindow> m_window;
    // Raw pointer: the window owns the view as its parent and central widget, so it must not be
    // deleted here and is stale once m_window is reset.
    MvVideoView* m_view = nullptr;
    MvEditActions* m_actions = nullptr;
};

// Model and view are told about each other before the actions are made, because the actions take
// both.
void tst_EditActions::init() {
    m_list = std::make_unique<TaskList>();
    m_window = std::make_unique<QMainWindow>();
    m_view = new MvVideoView(m_window.get());
    m_view->setModel(m_list->model.get());
    m_list->model->setMvVideoView(m_view);
    m_window->setCentralWidget(m_view);
    m_actions = new MvEditActions(m_window.get(), m_list->model.get(), m_view);
    m_window->show();
}

// The hook goes first so that no answer outlives its test. The window goes before the list,
// because its view still shows the list's model.
void tst_EditActions::cleanup() {
    LxModalHook::clear();
    m_window.reset();
    m_list.reset();
}

void tst_EditActions::enabledForEditableRows() {
    QCOMPARE(m_actions->editAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(m_actions->editAction()->text(), QStringLiteral("Edit…"));
    QCOMPARE(m_actions->quickEditAction()->text(), QStringLiteral("Quick Edit…"));
    m_actions->update(false);
    QVERIFY(!m_actions->editAction()->isEnabled());
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    m_view->setCurrentIndex(m_list->indexOf(item));
    // The state is recomputed on an explicit call, so the test calls update() again after making
    // the new row current.
    m_actions->update(false);
    QVERIFY(m_actions->editAction()->isEnabled());
    QVERIFY(m_actions->quickEditAction()->isEnabled());
    m_actions->update(true); // converting
    QVERIFY(!m_actions->editAction()->isEnabled());
    QVERIFY(!m_actions->quickEditAction()->isEnabled());
}

void tst_EditActions::editAppliesAndTheListShowsIt() {
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    m_view->setCurrentIndex(m_list->indexOf(item));
    m_actions->update(false);
    int dialogs = 0;
    // The first argument answers message boxes, the second drives dialogs. It must exist before
    // trigger(), which does not return until the dialog is finished.
    LxScopedModalAnswer hook(LxModalHook::answerWith(QDialogButtonBox::No),
                             [&](LxDialogBase* dialog) -> int {
                                 auto* edit = qobject_cast<MvVideoEditDialog*>(dialog);
                                 // An unexpected dialog is turned away uncounted, so the check for
                                 // one dialog fails instead of the test hanging.
                                 if (!edit)
                                     return QDialog::Rejected;
                                 ++dialogs;
                                 auto* apply = widget<QPushButton>(edit, "btnApply");
                                 auto* saturation = widget<QSlider>(edit, "sliderSaturation");
                                 // The first item is loaded once the dialog's loop runs.
                                 if (!QTest::qWaitFor([&] { return saturation->isEnabled(); }))
                                     return QDialog::Rejected;
                                 saturation->setValue(-80);
                                 apply->click();
                                 // Leaving by reject() after Apply shows that the value reached
                                 // the row through Apply and not through the closing.
                                 edit->reject();
                                 // The dialog has already ended itself, so no result code is
                                 // forced on it.
                                 return LxModalHook::UseDialogResult;
                             });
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
    const QByteArray before = recordBytes(item);
    // The hook captures both variables by reference, so changing them between the two triggers
    // turns the same hook from Cancel into OK.
    int result = QDialog::Rejected;
    bool applyToAll = false;
    LxScopedModalAnswer hook({}, [&](LxDialogBase* dialog) -> int {
        auto* quick = qobject_cast<MvQuickEditDialog*>(dialog);
        if (!quick)
            return QDialog::Rejected;
        // Brightness is moved in both runs; the unchanged bytes after the first show that a
        // rejected dialog drops a real edit.
        widget<QSlider>(quick, "sliderBrightness")->setValue(35);
        if (applyToAll)
            widget<QCheckBox>(quick, "chkApplyToAll")->setChecked(true);
        return result;
    });
    m_actions->quickEditAction()->trigger();
    QCOMPARE(recordBytes(item), before);

    result = QDialog::Accepted;
    applyToAll = true;
    m_actions->quickEditAction()->trigger();
    QCOMPARE(item->input()->effect.brightness, 35.0);
    // The second row was not the current one; it gets 35 through the checkbox alone.
    QCOMPARE(other->input()->effect.brightness, 35.0);
}

// The class is declared in a .cpp file, so its moc output has to be included below for the slots
// to be found.
QTEST_MAIN(tst_EditActions)
#include "tst_editactions.moc"
