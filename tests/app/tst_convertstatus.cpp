/*
 * Checks the table that shows how a conversion run is going, without converting anything: entries
 * are put into the status model by hand and moved from state to state. What a view would read is
 * then compared, through the display, tool tip and custom roles. Signal spies count the
 * notifications, while a model tester watches that the model keeps Qt's rules for item models. The
 * last test is separate and covers the text the panel makes from a number of seconds.
 */
#include "MvConvertPanel.h"
#include "MvConvertStatusModel.h"
#include "MvTestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using State = MvConvertStatusModel::State;

// The state of each entry of a conversion run as the window shows it, and the time format
// of the panel.
class TstConvertStatus : public QObject {
    Q_OBJECT

private:
    // The third entry has an empty source path and stands for a merge, which namesAndPaths()
    // relies on. All three start as Waiting with 0 percent, no reason and no item;
    // notStartedAndGoneItems() fills in the items itself.
    static QVector<MvConvertStatusModel::Entry> threeEntries() {
        QVector<MvConvertStatusModel::Entry> entries(3);
        entries[0] = {"clip", "/in/clip.mp4", "/out/clip.mp4", MvConvertStatusModel::Waiting, 0, {},
                      {}};
        entries[1] = {"talk", "/in/talk.mp3", "/out/talk.mp4", MvConvertStatusModel::Waiting, 0, {},
                      {}};
        entries[2] = {"Merge", "", "/out/Merge.mp4", MvConvertStatusModel::Waiting, 0, {}, {}};
        return entries;
    }

private slots:
    void initTestCase() { mvtest::enterTestMode(); }

    // A run's life: all waiting, one converting with its percent, then done, failed with its
    // reason as tool tip, cancelled; every change notified for exactly its row.
    void stateChanges() {
        MvConvertStatusModel model;
        // The tester is attached while the model is still empty, so it also sees the reset made by
        // setEntries(). A broken model rule is reported as a failure of this test.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setEntries(threeEntries());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.countIn(MvConvertStatusModel::Waiting), 3);
        // Builds a fresh index at each call, so the text is what the model holds at that moment.
        const auto status = [&model](int row) {
            return model.index(row, MvConvertStatusModel::StatusColumn).data().toString();
        };
        QCOMPARE(status(0), QStringLiteral("Waiting"));

        // Created after the entries are set, so the counts below start from zero: one change of
        // state and one of percent give 2.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setState(0, MvConvertStatusModel::Converting);
        model.setPercent(0, 40);
        QCOMPARE(status(0), QStringLiteral("Converting 40%"));
        QCOMPARE(changed.count(), 2);
        // A change has to be announced from the first to the last column of its row, so that a
        // view repaints the whole row and no other.
        for (const QList<QVariant>& args : changed) {
            QCOMPARE(args.at(0).toModelIndex(), model.index(0, 0));
            QCOMPARE(args.at(1).toModelIndex(),
                     model.index(0, MvConvertStatusModel::ColumnCount - 1));
        }
        model.setPercent(0, 40); // no change, no notification
        model.setPercent(7, 10); // no such row
        QCOMPARE(changed.count(), 2);
        // A percent above the range is limited to 100 rather than stored or ignored.
        model.setPercent(0, 250);
        QCOMPARE(model.index(0, 0).data(MvConvertStatusModel::PercentRole).toInt(), 100);

        model.setState(0, MvConvertStatusModel::Done);
        // The reason travels with the state but stays out of the status text, which is just the
        // word Failed; it shows up in the tool tip.
        model.setState(1, MvConvertStatusModel::Failed, QStringLiteral("Encoder not found"));
        model.setState(2, MvConvertStatusModel::Cancelled);
        QCOMPARE(status(0), QStringLiteral("Done"));
        QCOMPARE(status(1), QStringLiteral("Failed"));
        QCOMPARE(status(2), QStringLiteral("Cancelled"));
        QCOMPARE(
            model.index(1, MvConvertStatusModel::StatusColumn).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Encoder not found"));
        // An entry without a reason gives an invalid variant and not an empty string.
        QVERIFY(
            !model.index(0, MvConvertStatusModel::StatusColumn).data(Qt::ToolTipRole).isValid());
        // The state can be read from the first column too, as an int, so the check does not depend
        // on the displayed text.
        QCOMPARE(model.index(1, 0).data(MvConvertStatusModel::StateRole).toInt(),
                 int(MvConvertStatusModel::Failed));
        QCOMPARE(model.countIn(MvConvertStatusModel::Done), 1);
    }

    // A row that never started says so; a finished row whose item leaves the list goes too,
    // the others stay.
    void notStartedAndGoneItems() {
        MvConvertStatusModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // These two are on the heap because the test deletes them itself, while the third lives
        // until the test ends.
        auto* first = new QObject;
        auto* second = new QObject;
        QObject kept;
        QVector<MvConvertStatusModel::Entry> entries = threeEntries();
        entries[0].item = first;
        entries[1].item = second;
        entries[2].item = &kept;
        // The items have to be in the entries before they are handed over, because the model works
        // on what setEntries() received.
        model.setEntries(entries);
        // This leaves one finished row, one still waiting and one that never started, so the two
        // deletions below meet different states.
        model.setState(0, MvConvertStatusModel::Done);
        model.setState(2, MvConvertStatusModel::NotStarted);
        QCOMPARE(model.index(2, MvConvertStatusModel::StatusColumn).data().toString(),
                 QStringLiteral("Not started"));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        delete first;
        delete second; // still waiting: a running entry is never dropped
        // The removal is polled, so it may also come later through the event loop. Of the two
        // deleted items, just the finished one may take its row along.
        QTRY_COMPARE(removed.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        // The rows behind the removed one move up: talk goes from row 1 to 0 and Merge from 2 to
        // 1.
        QCOMPARE(model.entry(0).name, QStringLiteral("talk"));
        QCOMPARE(model.entry(1).name, QStringLiteral("Merge"));
    }

    // The output column shows the file name, its tool tip the whole path; an item without a
    // single source (a merge) shows its name as the tool tip of its name.
    void namesAndPaths() {
        MvConvertStatusModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setEntries(threeEntries());
        QCOMPARE(model.index(0, MvConvertStatusModel::OutputColumn).data().toString(),
                 QStringLiteral("clip.mp4"));
        QCOMPARE(
            model.index(0, MvConvertStatusModel::OutputColumn).data(Qt::ToolTipRole).toString(),
            QStringLiteral("/out/clip.mp4"));
        // With a single source, the tool tip of the name is the full path of that source.
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("/in/clip.mp4"));
        QCOMPARE(model.index(2, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Merge"));

        // The output path can change after the entries are set, and the cell has to show the new
        // file name.
        model.setOutput(0, "/out/clip(1).mp4");
        QCOMPARE(model.index(0, MvConvertStatusModel::OutputColumn).data().toString(),
                 QStringLiteral("clip(1).mp4"));
        QCOMPARE(model.headerData(MvConvertStatusModel::StatusColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Status"));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    // Hours, minutes and seconds are padded to two digits: 125 is 2 * 60 + 5 and gives 00:02:05.
    void formatSeconds_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("minutes and seconds") << 125 << "00:02:05";
        QTest::newRow("hours") << 3 * 3600 + 59 * 60 + 59 << "03:59:59";
        // Hours are not wrapped into days and may grow past two digits.
        QTest::newRow("more than a day") << 100 * 3600 << "100:00:00";
        // A negative value means that the time is not known, and dashes keep the text as wide as a
        // normal time.
        QTest::newRow("unknown") << -1 << "--:--:--";
    }

    void formatSeconds() {
        QFETCH(int, seconds);
        // QTEST compares the result with the text column of the current data row, so that column
        // needs no QFETCH.
        QTEST(MvConvertPanel::formatSeconds(seconds), "text");
    }
};

QTEST_MAIN(TstConvertStatus)
#include "tst_convertstatus.moc"
