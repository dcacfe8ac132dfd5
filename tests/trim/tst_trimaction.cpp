// "Trim…" in the window: the real dialog, driven through the modal hook, makes a new trimmed
// row of a plain source and rebuilds a trimmed row in its place; Cancel leaves the list alone.

#include "LxModalHook.h"
#include "MvDialogQuestion.h"
#include "MvMainWindow.h"
#include "MvTestSupport.h"
#include "MvTrimAction.h"
#include "MvTrimEditDialog.h"
#include "MvTrimPieceListView.h"
#include "MvTrimPieceWidget.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"
#include "MvVideoView.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Runs `drive` on the trim dialog once its rows are loaded; other dialogs of the add request
// are accepted.
class TrimDialogAnswer {
public:
    using Drive = std::function<int(MvTrimEditDialog*)>;

    // Both handlers capture `this`, and the hook keeps them beyond the constructor. The object
    // must therefore stay alive while dialogs can open; its destructor takes the handlers out
    // again.
    explicit TrimDialogAnswer(Drive drive) {
        LxModalHook::setMessageAnswer([this](const LxModalHook::Message& message) {
            messages << message.text;
            return QDialogButtonBox::Ok;
        });
        LxModalHook::setDialogAnswer([this, drive](LxDialogBase* dialog) -> int {
            const MvDialogQuestion::Kind kind = MvDialogQuestion::kind(dialog);
            if (kind == MvDialogQuestion::AddProgress || kind == MvDialogQuestion::AddResult)
                return QDialog::Accepted;
            auto* trim = qobject_cast<MvTrimEditDialog*>(dialog);
            // A dialog of another kind is rejected and not counted, so it shows up in the test as
            // a wrong result and not as a hang.
            if (!trim)
                return QDialog::Rejected;
            ++trimDialogs;
            trim->show();
            // The current row is chosen some time after show(), so events are processed for up to
            // 5 seconds. On a timeout the dialog is rejected without running `drive`, and the
            // checks after it fail.
            if (!QTest::qWaitFor([trim] { return trim->currentSelItemIndex() >= 0; }, 5000))
                return QDialog::Rejected;
            return drive(trim);
        });
    }
    ~TrimDialogAnswer() { LxModalHook::clear(); }

    QStringList messages;
    int trimDialogs = 0;
};

// Gives null for an unknown name. The callers use the result directly, so the names must match the
// object names in the row widget.
QTimeEdit* field(MvTrimPieceWidget* row, const char* name) {
    return row->findChild<QTimeEdit*>(QLatin1String(name));
}

// Clicks the real OK button, so the dialog's own handling of it runs, and returns UseDialogResult
// in place of a fixed code such as Accepted.
int pressOk(MvTrimEditDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    box->button(QDialogButtonBox::Ok)->click();
    return LxModalHook::UseDialogResult;
}

// Segments as (start, end) in seconds. The input stores start and length, so a start of 6 with a
// length of 4 gives (6, 10).
QList<QPair<double, double>> rangesOf(MvVideoModelItem* trim) {
    QList<QPair<double, double>> ranges;
    for (int i = 0; i < trim->itemCount(); ++i)
        ranges << qMakePair(trim->item(i)->input()->trimStart,
                            trim->item(i)->input()->trimStart + trim->item(i)->input()->trimLength);
    return ranges;
}

} // namespace

class tst_TrimAction : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void trimFromTheWindow();

private:
    QTemporaryDir m_dir;
};

// Test mode is switched on before a window exists, so that standard paths looked up by it already
// point at test locations.
void tst_TrimAction::initTestCase() {
    mvtest::enterTestMode();
    qRegisterMetaType<MvTrimPieceWidget*>();
}

// Three steps on the same list, each building on the one before: create the trimmed row, cancel an
// edit of it, then replace it.
void tst_TrimAction::trimFromTheWindow() {
    MvMainWindow window;
    window.setOutputFolder(m_dir.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MvVideoModel* model = window.model();
    QAction* trim = window.trimAction()->action();
    QCOMPARE(trim->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QVERIFY(!trim->isEnabled());

    // A plain source becomes a new trimmed row of two segments.
    TrimDialogAnswer answer([](MvTrimEditDialog* dialog) {
        // On the 10 second clip the first row is cut to 0 to 4. The new row reaches to the end of
        // the clip, so moving its start to 6 gives 6 to 10.
        MvTrimPieceListView* list = dialog->pieceList();
        field(list->pieceAt(0), "tmTrimEnd")->setTime(QTime(0, 0, 4));
        dialog->findChild<QToolButton*>(QStringLiteral("btnPieceNew"))->click();
        field(list->pieceAt(1), "tmTrimStart")->setTime(QTime(0, 0, 6));
        return pressOk(dialog);
    });
    // The spy is connected before the paths are added, so the signal cannot be missed however
    // early it comes.
    QSignalSpy appended(model, &MvVideoModel::filesAppended);
    window.addPaths({mvtest::fixture(QStringLiteral("clip10s.mp4"))});
    QVERIFY(appended.wait(30000));
    QCOMPARE(model->rowCount(), 1);
    window.view()->setCurrentIndex(model->index(0, 0));
    QTRY_VERIFY(trim->isEnabled());
    // The key press below has to reach the action as a shortcut, and Qt delivers window shortcuts
    // to the active window.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(answer.trimDialogs, 1);
    QCOMPARE(model->rowCount(), 2);
    MvVideoModelItem* made = model->rootItem()->item(1);
    QCOMPARE(made->itemType(), MvVideoModelItem::Type_TrimItem);
    QCOMPARE(rangesOf(made), (QList<QPair<double, double>>{{0, 4}, {6, 10}}));
    QCOMPARE(window.view()->currentItem(), model->itemIndex(made));
    QVERIFY(answer.messages.isEmpty());
    // `answer` lives until the end of the function, so its handlers are removed by hand before the
    // next ones are installed.
    LxModalHook::clear();

    // Cancel on a segment of it: the dialog showed the segments as they were, the row stays.
    QList<QPair<int, int>> shown;
    int shownCurrent = -1;
    {
        // The rows are copied before reject(), as the dialog and its widgets are not reached from
        // outside the handler.
        TrimDialogAnswer cancel([&](MvTrimEditDialog* dialog) {
            for (int i = 0; i < dialog->pieceList()->pieceCount(); ++i)
                shown << qMakePair(dialog->pieceList()->pieceAt(i)->trimStart(),
                                   dialog->pieceList()->pieceAt(i)->trimEnd());
            shownCurrent = dialog->currentSelItemIndex();
            dialog->reject();
            return LxModalHook::UseDialogResult;
        });
        // The index is that of the second segment, not of its row. The dialog still opens with all
        // segments, and the one asked for, number 1, is current.
        QVERIFY(!window.trimAction()->trimIndex(model->itemIndex(made->item(1))));
        QCOMPARE(cancel.trimDialogs, 1);
    }
    QCOMPARE(shown, (QList<QPair<int, int>>{{0, 4}, {6, 10}}));
    QCOMPARE(shownCurrent, 1);
    QCOMPARE(model->rootItem()->item(1), made);

    // OK after removing a segment rebuilds the row in its place.
    QPointer<MvVideoModelItem> old(made);
    {
        TrimDialogAnswer edit([](MvTrimEditDialog* dialog) {
            dialog->findChild<QToolButton*>(QStringLiteral("btnPieceRemove"))->click();
            return pressOk(dialog);
        });
        // The first segment is made current, so the remove button in the dialog takes away 0 to 4
        // and leaves 6 to 10.
        window.view()->selectionModel()->setCurrentIndex(model->itemIndex(made->item(0)),
                                                         QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        QTRY_VERIFY(trim->isEnabled());
        trim->trigger();
        QCOMPARE(edit.trimDialogs, 1);
    }
    QCOMPARE(model->rowCount(), 2);
    MvVideoModelItem* rebuilt = model->rootItem()->item(1);
    // The old row may be gone by now, so `made` serves just as an address to compare and must not
    // be dereferenced.
    QVERIFY(rebuilt != made);
    QCOMPARE(rangesOf(rebuilt), (QList<QPair<double, double>>{{6, 10}}));
    QTRY_VERIFY(old.isNull()); // the replaced row is released
}

QTEST_MAIN(tst_TrimAction)
#include "tst_trimaction.moc"
