// The trim dialog's segment rows and their list: linked start, end and duration fields that
// never leave the allowed range, silent setters, names that follow the positions, the current
// row, removal and moves.

#include "LxAutoTimeEidt.h"
#include "LxPlaySeekingBar.h"
#include "MvTrimPieceListView.h"
#include "MvTrimPieceWidget.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Turns seconds into the value a time field holds: 3690 becomes 01:01:30. QTime wraps at midnight,
// so this holds for less than a day.
QTime at(int seconds) {
    return QTime(0, 0).addSecs(seconds);
}

QStringList names(const MvTrimPieceListView& list) {
    QStringList result;
    for (int i = 0; i < list.pieceCount(); ++i)
        result << list.pieceAt(i)->pieceName();
    return result;
}

// Start values of the rows, in list order, to tell rows apart.
QList<int> starts(const MvTrimPieceListView& list) {
    QList<int> result;
    for (int i = 0; i < list.pieceCount(); ++i)
        result << list.pieceAt(i)->trimStart();
    return result;
}

// Finds a row's time field by object name and gives null when there is none; the tests use the
// result unchecked.
LxAutoTimeEidt* field(MvTrimPieceWidget* row, const char* name) {
    return row->findChild<LxAutoTimeEidt*>(QLatin1String(name));
}

} // namespace

// Checks rows and their list on their own, with plain numbers of seconds and no clip. Each test
// builds its own widgets, and rows in a list are told apart by their start values because their
// names change with position.
class tst_TrimPieceList : public QObject {
    Q_OBJECT

private slots:
    // The signal spy keeps its arguments as QVariant, and this registration lets the row pointer
    // of currentItemChanged be stored and read back.
    void initTestCase() { qRegisterMetaType<MvTrimPieceWidget*>(); }
    void fieldsStayConsistent_data();
    void fieldsStayConsistent();
    void silentSettersAndLabels();
    void typedTextAndReturnKey();

    void namesFollowPositions();
    void currentRowIsTheOnlyEditableOne();
    void hostStyleFollowsTheCurrentRow();
    void removeSelectsNeighbour_data();
    void removeSelectsNeighbour();
    void movesAtTheEdgesAndForeignRows();
    void movedRowIsRevealed();
};

// One edit of a row [10, 20] of a 30 s source (minimum 1 s) through one of its time fields.
void tst_TrimPieceList::fieldsStayConsistent_data() {
    // `typed` goes into the named field; `start` and `end` are the range expected afterwards. The
    // two lists hold the values the signals must carry, in order, and an empty list means the
    // signal must not be sent.
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("startSignals");
    QTest::addColumn<QList<int>>("endSignals");

    const QList<int> none;
    QTest::newRow("start inside") << "tmTrimStart" << 12 << 12 << 20 << QList<int>{12} << none;
    // The start can go no further than the end minus the minimum length, 20 - 1 = 19. Typing 25 or
    // 20 therefore gives 19, and the end does not move to make room.
    QTest::newRow("start past end - 1")
        << "tmTrimStart" << 25 << 19 << 20 << QList<int>{19} << none;
    QTest::newRow("start at end") << "tmTrimStart" << 20 << 19 << 20 << QList<int>{19} << none;
    QTest::newRow("start unchanged") << "tmTrimStart" << 10 << 10 << 20 << none << none;
    QTest::newRow("end inside") << "tmTrimEnd" << 15 << 10 << 15 << none << QList<int>{15};
    // The same limit from the other side: the end stays at least at 10 + 1 = 11, so both 5 and 10
    // become 11.
    QTest::newRow("end before start + 1") << "tmTrimEnd" << 5 << 10 << 11 << none << QList<int>{11};
    QTest::newRow("end at start") << "tmTrimEnd" << 10 << 10 << 11 << none << QList<int>{11};
    QTest::newRow("end at source end") << "tmTrimEnd" << 30 << 10 << 30 << none << QList<int>{30};
    QTest::newRow("duration inside") << "tmTrimDuration" << 5 << 10 << 15 << none << QList<int>{15};
    // The duration moves only the end, which stops at the source's length: 10 + 29 = 39 is cut to
    // 30.
    QTest::newRow("duration past the source")
        << "tmTrimDuration" << 29 << 10 << 30 << none << QList<int>{30};
    // A zero duration is raised to the 1 s minimum, which puts the end at 11.
    QTest::newRow("duration zero") << "tmTrimDuration" << 0 << 10 << 11 << none << QList<int>{11};
    QTest::newRow("duration unchanged") << "tmTrimDuration" << 10 << 10 << 20 << none << none;
}

void tst_TrimPieceList::fieldsStayConsistent() {
    QFETCH(QString, fieldName);
    QFETCH(int, typed);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, startSignals);
    QFETCH(QList<int>, endSignals);

    MvTrimPieceWidget row;
    // The numbers are the source length, start, end and minimum length, all in seconds.
    row.setupPiece(QStringLiteral("Segment 1"), 30, 10, 20, 1, nullptr);
    row.setEditable(true);
    // The spies are created after the setup, so they count only what the edit itself sends.
    QSignalSpy startSpy(&row, &MvTrimPieceWidget::trimStartChanged);
    QSignalSpy endSpy(&row, &MvTrimPieceWidget::trimEndChanged);

    field(&row, fieldName.toLatin1().constData())->setTime(at(typed));

    QCOMPARE(row.trimStart(), start);
    QCOMPARE(row.trimEnd(), end);
    // Whole lists are compared, not just the last value. If typing 25 sent 25 and then 19, or if
    // the linked fields set each other off, the extra signals would show up here.
    QList<int> gotStarts;
    for (const auto& args : startSpy)
        gotStarts << args.at(0).toInt();
    QList<int> gotEnds;
    for (const auto& args : endSpy)
        gotEnds << args.at(0).toInt();
    QCOMPARE(gotStarts, startSignals);
    QCOMPARE(gotEnds, endSignals);
    // Every field shows the stored range.
    QCOMPARE(field(&row, "tmTrimStart")->time(), at(start));
    // The fields have to follow the corrected range and not the typed text: after 25 is typed as
    // the start, they must read 19, 20 and a duration of 1.
    QCOMPARE(field(&row, "tmTrimEnd")->time(), at(end));
    QCOMPARE(field(&row, "tmTrimDuration")->time(), at(end - start));
}

void tst_TrimPieceList::silentSettersAndLabels() {
    MvTrimPieceWidget row;
    // A source longer than an hour makes the labels show their hour part as well.
    row.setupPiece(QStringLiteral("Segment 1"), 3700, 10, 20, 1, nullptr);
    QSignalSpy startSpy(&row, &MvTrimPieceWidget::trimStartChanged);
    QSignalSpy endSpy(&row, &MvTrimPieceWidget::trimEndChanged);

    // These setters change the range without sending signals, so code that reacts to a signal by
    // setting the row again cannot start a loop.
    row.onTrimStartChanged(5);
    row.onTrimEndChanged(3690);
    QCOMPARE(startSpy.count(), 0);
    QCOMPARE(endSpy.count(), 0);
    QCOMPARE(row.trimStart(), 5);
    QCOMPARE(row.trimEnd(), 3690);
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("labelPieceTrimStart"))->text(),
             QStringLiteral("00:00:05"));
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("labelPieceTrimEnd"))->text(),
             QStringLiteral("01:01:30"));
    // The duration is worked out from the two ends: 3690 - 5 = 3685 s, which is 01:01:25.
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("labelPieceTrimDuration"))->text(),
             QStringLiteral("01:01:25"));
    // The small bar spans the whole source, while its usable part follows the segment.
    auto* bar = row.findChild<LxPlaySeekingBar*>(QStringLiteral("sliderTrimRange"));
    QCOMPARE(bar->maximum(), 3700);
    QCOMPARE(bar->minUsablePos(), 5);
    QCOMPARE(bar->maxUsablePos(), 3690);

    // The time fields cannot go past the source.
    QCOMPARE(field(&row, "tmTrimEnd")->maximumTime(), at(3700));
}

void tst_TrimPieceList::typedTextAndReturnKey() {
    // A row inside a dialog with a default button: Return in a field takes the typed value and
    // does not press the button.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new MvTrimPieceWidget(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // A default button is pressed by Return unless the focused widget takes the key for itself,
    // which is the case under test.
    ok->setDefault(true);
    layout->addWidget(row);
    layout->addWidget(ok);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    row->setupPiece(QStringLiteral("Segment 1"), 30, 10, 20, 1, nullptr);
    row->setEditable(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    LxAutoTimeEidt* end = field(row, "tmTrimEnd");
    end->setFocus();
    end->setCurrentSection(QDateTimeEdit::SecondSection);
    // With the seconds selected, the typed digits replace the 20, so 00:00:20 turns into 00:00:25.
    end->setSelectedSection(QDateTimeEdit::SecondSection);
    QTest::keyClicks(end, QStringLiteral("25"));
    QTest::keyClick(end, Qt::Key_Return);
    // The value must be stored by Return itself; the field still has focus and nothing else has
    // happened that could commit it.
    QCOMPARE(row->trimEnd(), 25);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(dialog.isVisible());
}

void tst_TrimPieceList::namesFollowPositions() {
    MvTrimPieceListView list;
    list.appendPiece(30, 0, 10, 1, nullptr);
    list.appendPiece(30, 10, 20, 1, nullptr);
    MvTrimPieceWidget* third = list.appendPiece(30, 20, 30, 1, nullptr);
    QCOMPARE(third->pieceName(), QStringLiteral("Segment 3"));
    // The total is the sum of the segment lengths, here 10 + 10 + 10.
    QCOMPARE(list.totalDuration(), 30);

    // The new row lands at index 1 and those below it move down and are renamed, so the row that
    // was "Segment 3" is now "Segment 4".
    list.insertPieceAfter(list.pieceAt(0), 30, 5, 30, 1, nullptr);
    QCOMPARE(starts(list), (QList<int>{0, 5, 10, 20}));
    QCOMPARE(names(list), (QStringList{"Segment 1", "Segment 2", "Segment 3", "Segment 4"}));
    // A row that is not in the list puts the new row at the top.
    MvTrimPieceWidget stranger;
    list.insertPieceAfter(&stranger, 30, 1, 2, 1, nullptr);
    QCOMPARE(starts(list), (QList<int>{1, 0, 5, 10, 20}));
    QCOMPARE(list.pieceAt(0)->pieceName(), QStringLiteral("Segment 1"));

    // The layout shows the rows in list order.
    auto* layout = list.widget()->layout();
    QCOMPARE(list.widget()->objectName(), QStringLiteral("smsListContent"));
    // The list and the layout each keep an order of their own. If a change updated only one, the
    // rows on screen would no longer match the positions that name them.
    for (int i = 0; i < list.pieceCount(); ++i)
        QCOMPARE(layout->itemAt(i)->widget(), list.pieceAt(i));

    // The row starting at 1 swaps with the one starting at 0. The names stay with the positions,
    // so the moved row is now "Segment 2".
    QVERIFY(list.movePieceDown(list.pieceAt(0)));
    QCOMPARE(starts(list), (QList<int>{0, 1, 5, 10, 20}));
    QCOMPARE(names(list).at(1), QStringLiteral("Segment 2"));
    for (int i = 0; i < list.pieceCount(); ++i)
        QCOMPARE(layout->itemAt(i)->widget(), list.pieceAt(i));
}

void tst_TrimPieceList::currentRowIsTheOnlyEditableOne() {
    MvTrimPieceListView list;
    MvTrimPieceWidget* a = list.appendPiece(30, 0, 10, 1, nullptr);
    MvTrimPieceWidget* b = list.appendPiece(30, 10, 20, 1, nullptr);
    list.resize(700, 200);
    list.show();
    // isVisible() is false for children of a window that is not shown, so the field and label
    // checks below need the list on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Created after the rows are added, so a change of current row made while adding them is not
    // counted.
    QSignalSpy current(&list, &MvTrimPieceListView::currentItemChanged);

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).value<MvTrimPieceWidget*>(), b);
    QVERIFY(b->isEditable());
    QVERIFY(!a->isEditable());
    // The property is a string that style sheets can select on: "1" marks the current row, and it
    // reads as empty on the others.
    QCOMPARE(b->property("currentSel").toString(), QStringLiteral("1"));
    // Fields and labels take turns: the current row shows its time fields, and the others show the
    // same values as labels.
    QVERIFY(field(b, "tmTrimStart")->isVisible());
    QVERIFY(!b->findChild<QLabel*>(QStringLiteral("labelPieceTrimStart"))->isVisible());

    // Clicking the current row again changes nothing and emits nothing.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(current.count(), 1);

    // A press on the row's range bar makes the row current too.
    QTest::mouseClick(a->findChild<LxPlaySeekingBar*>(QStringLiteral("sliderTrimRange")),
                      Qt::LeftButton);
    // The press landed on a child widget, yet it has to reach the row and from there the list, or
    // a row could not be picked by its bar.
    QCOMPARE(list.currentPiece(), a);
    QVERIFY(!b->isEditable());
    QCOMPARE(b->property("currentSel").toString(), QString());
    QVERIFY(b->findChild<QLabel*>(QStringLiteral("labelPieceTrimStart"))->isVisible());
}

void tst_TrimPieceList::hostStyleFollowsTheCurrentRow() {
    // A host's rule on the property reaches the row that becomes current, and leaves it again.
    qApp->setStyleSheet(QStringLiteral(
        "MvTrimPieceWidget[currentSel=\"1\"] { background-color: rgb(200, 10, 30); }"));
    MvTrimPieceListView list;
    MvTrimPieceWidget* a = list.appendPiece(30, 0, 10, 1, nullptr);
    MvTrimPieceWidget* b = list.appendPiece(30, 10, 20, 1, nullptr);
    list.resize(700, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Samples a point two pixels in from the bottom right corner, where the row's background is
    // expected and not one of its controls.
    const auto corner = [](MvTrimPieceWidget* row) {
        return row->grab().toImage().pixelColor(row->width() - 2, row->height() - 2);
    };
    // Makes the row current by a direct call. Qt evaluates property selectors when a widget is
    // polished, so the row has to be restyled when the property changes or its colour stays as it
    // was.
    list.procItemClicked(a);
    QCOMPARE(corner(a), QColor(200, 10, 30));
    list.procItemClicked(b);
    QCOMPARE(corner(b), QColor(200, 10, 30));
    // The former row must have lost the colour by the time the new one has it.
    QVERIFY(corner(a) != QColor(200, 10, 30));
    // The sheet applies to the whole application, so it is taken off again before other tests run.
    qApp->setStyleSheet(QString());
}

void tst_TrimPieceList::removeSelectsNeighbour_data() {
    QTest::addColumn<int>("removed");
    // The rows start at 0, 10 and 20, so the expected start value tells which row became current.
    QTest::addColumn<int>("currentStart");
    QTest::newRow("first: the next") << 0 << 10;
    QTest::newRow("middle: the next") << 1 << 20;
    // There is no row after the last one, so the choice falls back to the one before it, starting
    // at 10.
    QTest::newRow("last: the previous") << 2 << 10;
}

void tst_TrimPieceList::removeSelectsNeighbour() {
    QFETCH(int, removed);
    QFETCH(int, currentStart);
    MvTrimPieceListView list;
    for (int i = 0; i < 3; ++i)
        list.appendPiece(30, i * 10, i * 10 + 10, 1, nullptr);
    MvTrimPieceWidget* row = list.pieceAt(removed);
    list.procItemClicked(row);
    // QPointer turns null when its object is destroyed. Checking it right after the removal
    // requires the row to be deleted at once and not later from the event loop.
    QPointer<MvTrimPieceWidget> watch(row);

    QVERIFY(list.removePiece(row, true));
    QVERIFY(watch.isNull());
    QCOMPARE(list.pieceCount(), 2);
    QCOMPARE(list.currentPiece()->trimStart(), currentStart);
    QVERIFY(list.currentPiece()->isEditable());
    QCOMPARE(names(list), (QStringList{"Segment 1", "Segment 2"}));
    // The row no longer exists here, so the list may only look the pointer up among its rows and
    // refuse it, without reading through it.
    QVERIFY(!list.removePiece(row, true));
}

void tst_TrimPieceList::movesAtTheEdgesAndForeignRows() {
    MvTrimPieceListView list;
    MvTrimPieceWidget* top = list.appendPiece(30, 0, 10, 1, nullptr);
    MvTrimPieceWidget* bottom = list.appendPiece(30, 10, 20, 1, nullptr);
    MvTrimPieceWidget stranger;
    // A move that cannot be made returns false and changes nothing; the comparison of start values
    // at the end confirms the order.
    QVERIFY(!list.movePieceUp(top));
    QVERIFY(!list.movePieceDown(bottom));
    QVERIFY(!list.movePieceUp(&stranger));
    QCOMPARE(list.indexOfPiece(&stranger), -1);
    QVERIFY(!list.containsPiece(&stranger));
    QVERIFY(!list.containsPiece(nullptr));
    // Index 2 is one past the last of two rows. Both it and a negative index give null instead of
    // reading outside the list.
    QCOMPARE(list.pieceAt(2), nullptr);
    QCOMPARE(list.pieceAt(-1), nullptr);
    QCOMPARE(starts(list), (QList<int>{0, 10}));
}

void tst_TrimPieceList::movedRowIsRevealed() {
    MvTrimPieceListView list;
    // Twelve rows in a window 120 pixels high are more than fit, so there is something to scroll.
    for (int i = 0; i < 12; ++i)
        list.appendPiece(600, i * 10, i * 10 + 10, 1, nullptr);
    list.resize(700, 120);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QScrollBar* bar = list.verticalScrollBar();
    // The scroll range is known only after the layout has run, so it is polled.
    QTRY_VERIFY(bar->maximum() > 0);

    // Making the last row current scrolls it fully into view.
    MvTrimPieceWidget* last = list.pieceAt(11);
    list.procItemClicked(last);
    // Row geometry is measured in the full content, of which the viewport shows the part from the
    // bar's value to that value plus its height. At value 400 and height 118, a bottom edge up to
    // 518 is in view.
    QTRY_VERIFY(last->geometry().bottom() <= bar->value() + list.viewport()->height());

    // Moving the top row down from a scrolled list brings it back into view.
    MvTrimPieceWidget* first = list.pieceAt(0);
    // The list is still scrolled to its end, so the top row is out of view when it moves to index
    // 1.
    QVERIFY(list.movePieceDown(first));
    // Together the two checks place the row's top edge inside the visible part: not above it, and
    // not below its lower edge.
    QTRY_VERIFY(first->geometry().top() >= bar->value());
    QTRY_VERIFY(first->geometry().top() < bar->value() + list.viewport()->height());
}

QTEST_MAIN(tst_TrimPieceList)
#include "tst_trimpiecelist.moc"
