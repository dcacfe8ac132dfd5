// The trim dialog's record logic on sources whose file the preview cannot open (so no frame
// ever arrives): opening on a plain source, a trimmed item or one of its segments, the
// segment buttons, the links between rows, bar and labels, the save question, the result
// item, the frame cache rule and the log file.

#include "ConvertTestSupport.h"
#include "MvTestSupport.h"

#include "LxModalHook.h"
#include "LxTrimSeekingBar.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvTrimEditDialog.h"
#include "MvTrimFrameCache.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvTrimPieceListView.h"
#include "MvTrimPieceWidget.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"
#include "QFFPreviewWrapper.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <memory>

using namespace converttest;

namespace {

// Runs MvTrimEditDialog on task rows that point at files which do not exist, so every row, time
// and picture comes from the records and none from decoding. source() and trimmed() put rows into
// the model, and open() shows a dialog on one of them and waits for its current segment. Tests
// then work the dialog's widgets and compare its rows through rowsOf(). The dialog leaves the
// model alone: createNewTrimItem() hands out a new item, and the test itself places it with
// appendTrimItem() or editTrimItem().
const QString kName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
const QString kOutput = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);

// What a trimmed row is, for comparing an old row with its rebuilt copy.
struct TrimFacts {
    bool merge = false;
    QString name;
    // Start and length in seconds, not start and end: a segment from 10 to 12 is stored as 10 and
    // 2.
    QList<QPair<double, double>> ranges;
    QStringList names;
    QStringList outputs;

    // The times are compared exactly, so a rebuilt row must carry the same values and not merely
    // close ones.
    bool operator==(const TrimFacts& o) const {
        return merge == o.merge && name == o.name && ranges == o.ranges && names == o.names &&
               outputs == o.outputs;
    }
};

// Copies everything out of the item, so the facts remain valid after the item has been deleted.
TrimFacts factsOf(MvTrimItem* trim) {
    TrimFacts facts;
    facts.merge = trim->isMergeSegments();
    facts.name = trim->name();
    for (int i = 0; i < trim->itemCount(); ++i) {
        MvVideoModelItem* segment = trim->item(i);
        facts.ranges << qMakePair(segment->input()->trimStart, segment->input()->trimLength);
        facts.names << segment->name();
        // The display text and not the raw value, so the extension that goes with the segment's
        // profile is compared as well.
        facts.outputs << segment->data(kOutput, Qt::DisplayRole).toString();
    }
    // A merged item has an output name of its own, put after those of its segments. For separate
    // segments it is left out.
    if (facts.merge)
        facts.outputs << trim->data(kOutput, Qt::DisplayRole).toString();
    return facts;
}

// The rows as whole seconds from start to end, unlike TrimFacts, which holds start and length.
QList<QPair<int, int>> rowsOf(MvTrimEditDialog& dialog) {
    QList<QPair<int, int>> rows;
    MvTrimPieceListView* list = dialog.pieceList();
    for (int i = 0; i < list->pieceCount(); ++i)
        rows << qMakePair(list->pieceAt(i)->trimStart(), list->pieceAt(i)->trimEnd());
    return rows;
}

template <typename T>
T* child(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QLatin1String(name));
    // A wrong name shows up in the test log before the null pointer reaches the caller.
    if (!found)
        qWarning("no child %s", name);
    return found;
}

QImage solid(QColor color) {
    // The size FrameCache pictures have too, 160 x 120, in one flat colour, so pictures can be
    // told apart by simple comparison.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class tst_TrimDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initRefusesWithoutModelOrItem();
    void unopenableSourceSettlesFailed();
    void opensOnAPlainSource();
    void opensOnATrimmedItemOrASegment_data();
    void opensOnATrimmedItemOrASegment();
    void unchangedEditGivesAnEqualRow_data();
    void unchangedEditGivesAnEqualRow();
    void saveQuestionOnCancel_data();
    void saveQuestionOnCancel();
    void segmentButtons();
    void deleteKeyNeedsTwoRows();
    void rowFieldsBarAndLabelsStayLinked();
    void barHandlesNeverMakeARowTooShort();
    void previewSound();
    void resultFromAPlainSource_data();
    void resultFromAPlainSource();
    void editedResultKeepsSegmentsAndOutputs();
    void frameCacheRule_data();
    void frameCacheRule();
    void logFileOnlyWithTestOutputFolder();
    void screenshotWithSegments();

private:
    MvVideoItem* source(double duration = 30, bool video = true);
    MvTrimItem* trimmed(MvVideoItem* source, bool merge,
                        const QList<QPair<double, double>>& ranges);
    // Opens a dialog on `index`, shows it and waits until its current row is chosen.
    std::unique_ptr<MvTrimEditDialog> open(const QModelIndex& index);

    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<MvVideoView> m_view;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Counts over the whole run and is not reset between tests, so each source gets its own path.
    // The last number also gives the base name that resultFromAPlainSource() expects.
    int m_sources = 0;
};

void tst_TrimDialog::initTestCase() {
    mvtest::enterTestMode();
    qRegisterMetaType<MvTrimPieceWidget*>();
    // No test output folder unless a test sets one.
    qputenv("MV_TEST_OUTPUT_DIR", QByteArray("/nonexistent/trim-tests"));
}

void tst_TrimDialog::init() {
    m_catalogue = std::make_unique<TestCatalogue>();
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_view = std::make_unique<MvVideoView>();
    // The view and the model are told about each other; both links are made before the tester
    // starts watching.
    m_view->setModel(m_model.get());
    m_model->setMvVideoView(m_view.get());
    m_tester = mvtest::watchModel(m_model.get());
}

void tst_TrimDialog::cleanup() {
    // Drops any prepared answer to a message box, so the next test starts without one.
    LxModalHook::clear();
    // The tester and the view both use the model and go before it, and the model uses the
    // catalogue's profiles and goes before that.
    m_tester.reset();
    m_view.reset();
    m_model.reset();
    m_catalogue.reset();
}

MvVideoItem* tst_TrimDialog::source(double duration, bool video) {
    const QString path = QStringLiteral("/media/missing-%1.mp4").arg(++m_sources);
    // A missing file cannot be probed, so the duration and whether there is video are given by the
    // test.
    MvVideoItem* item = makeVideo(m_model.get(), path, duration, m_catalogue->index(Mp4), video);
    append(m_model.get(), {item});
    return item;
}

MvTrimItem* tst_TrimDialog::trimmed(MvVideoItem* src, bool merge,
                                    const QList<QPair<double, double>>& ranges) {
    MvTrimItem* trim = makeTrim(m_model.get(), src, merge, ranges, m_catalogue->index(Mp4));
    // One colour per segment, so a test can see which segment a picture was taken from. They
    // repeat after four.
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < trim->itemCount(); ++i)
        trim->item(i)->setThumbnail(solid(colors[i % 4]));
    // The item is returned even when the model refuses it; the warning is there to explain the
    // failures that would follow.
    if (!m_model->appendTrimItem(trim))
        qWarning("appendTrimItem refused");
    return trim;
}

std::unique_ptr<MvTrimEditDialog> tst_TrimDialog::open(const QModelIndex& index) {
    auto dialog = std::make_unique<MvTrimEditDialog>();
    // A refused index gives no dialog at all, which the tests catch with QVERIFY(dialog).
    if (!dialog->init(index))
        return nullptr;
    dialog->show();
    // The current row is chosen only after the window is shown, once events are handled. Without
    // this wait the bar and the buttons would not yet belong to a row.
    if (!QTest::qWaitFor([&] { return dialog->currentSelItemIndex() >= 0; }, 5000))
        qWarning("no current row");
    return dialog;
}

void tst_TrimDialog::initRefusesWithoutModelOrItem() {
    MvTrimEditDialog dialog;
    QVERIFY(!dialog.init(QModelIndex()));
    QCOMPARE(dialog.pieceList()->pieceCount(), 0);
    QCOMPARE(dialog.editTrimItem(), nullptr);
    QCOMPARE(dialog.editSrcItem(), nullptr);
    MvVideoModelItem* item = nullptr;
    bool isEdit = false;
    // A dialog that was never set up has nothing to build from: it refuses and leaves the pointer
    // null.
    QVERIFY(!dialog.createNewTrimItem(&item, isEdit, m_catalogue->index(Mp4)));
    QCOMPARE(item, nullptr);
}

// The source was moved or deleted after it was added: the dialog says why there is no
// picture, offers no playing, and the preview stays stopped (it does not reopen over and
// over) while the segments are still edited by their times.
void tst_TrimDialog::unopenableSourceSettlesFailed() {
    MvVideoItem* src = source(30);
    auto dialog = open(m_model->itemIndex(src));
    QVERIFY(dialog);
    auto* session = dialog->findChild<QFFPreviewWrapper*>();
    QVERIFY(session);
    // The spies start after open(), so the failure may have been reported already or may still
    // come. That is why the check below allows at most one stop and not exactly one.
    QSignalSpy stops(session, &QFFPreviewWrapper::previewStopped);
    QSignalSpy starts(session, &QFFPreviewWrapper::previewStarted);
    auto* reason = child<QLabel>(dialog.get(), "labelPreviewError");
    // The message depends on the engine's answer and is waited for. The checks after it rely on
    // the failure having settled.
    QTRY_VERIFY(reason->isVisible());
    QVERIFY2(reason->text().contains(QStringLiteral("missing-")), qPrintable(reason->text()));
    for (const char* name : {"btnPlay", "btnPlayTrim", "btnStepFrame", "btnStop"})
        QVERIFY2(!child<QToolButton>(dialog.get(), name)->isEnabled(), name);
    // Editing goes on; nothing the user does makes the preview try again and again.
    child<QToolButton>(dialog.get(), "btnPieceNew")->click();
    // A new segment needs no picture, only times, so it can be added although nothing can be
    // played.
    QCOMPARE(dialog->pieceList()->pieceCount(), 2);
    dialog->pieceList()
        ->pieceAt(1)
        ->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"))
        ->setTime(QTime(0, 0, 12));
    // Long enough for a repeated attempt to show up as further stop signals.
    QTest::qWait(300);
    QVERIFY2(stops.count() <= 1, qPrintable(QString::number(stops.count())));
    QCOMPARE(starts.count(), 0);
    QVERIFY(!child<QToolButton>(dialog.get(), "btnPlayTrim")->isEnabled());
    QVERIFY(reason->isVisible());
}

void tst_TrimDialog::opensOnAPlainSource() {
    MvVideoItem* src = source(30.6);
    src->input()->trimStart = 2.0;
    // The end is 2.0 + 20.7 = 22.7, shown as 22, and the duration of 30.6 is shown as 30.
    src->input()->trimLength = 20.7;
    auto dialog = open(m_model->itemIndex(src));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Clip"));
    QCOMPARE(dialog->editSrcItem(), src);
    QCOMPARE(dialog->editTrimItem(), nullptr);
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{2, 22}}));
    MvTrimPieceWidget* row = dialog->pieceList()->pieceAt(0);
    QCOMPARE(row->maximum(), 30);
    // No frame was decoded, so the row shows the model's general video picture and says that it is
    // not a real one.
    QVERIFY(!row->isRealFrame());
    QCOMPARE(row->thumbnail(), m_model->imgThumbVideoImage());
    QCOMPARE(row->pieceName(), QStringLiteral("Segment 1"));
    QCOMPARE(dialog->currentSelItemIndex(), 0);
    QVERIFY(row->isEditable());

    auto* bar = child<LxTrimSeekingBar>(dialog.get(), "trimSeekingBar");
    QCOMPARE(bar->maximum(), 30);
    QCOMPARE(bar->trimStart(), 2);
    QCOMPARE(bar->trimEnd(), 22);
    QCOMPARE(child<QLabel>(dialog.get(), "labelTotalTime")->text(), QStringLiteral("00:00:30"));
    QCOMPARE(child<QLabel>(dialog.get(), "labelTrimStart")->text(), QStringLiteral("00:00:02"));
    QCOMPARE(child<QLabel>(dialog.get(), "labelTrimEnd")->text(), QStringLiteral("00:00:22"));
    QCOMPARE(child<QLabel>(dialog.get(), "labelPiecesInfo")->text(),
             QStringLiteral("1 Segment(s) / Total Duration 00:00:20"));
    QVERIFY(!child<QCheckBox>(dialog.get(), "chkMerge")->isChecked());
    QVERIFY(!child<QToolButton>(dialog.get(), "btnPause")->isVisible());
    QVERIFY(!child<QToolButton>(dialog.get(), "btnSpeakerOff")->isVisible());
    QVERIFY(!child<QToolButton>(dialog.get(), "btnStop")->isEnabled());

    // Accepting one unchanged row changes nothing, unless a new row is asked for anyway.
    QVERIFY(!dialog->isModified(true));
    // The argument decides whether one row that still equals its source counts as unchanged. With
    // false, the same row is reported as modified.
    QVERIFY(dialog->isModified(false));
    // Merging alone is a change, even with one segment and the same times.
    child<QCheckBox>(dialog.get(), "chkMerge")->setChecked(true);
    QVERIFY(dialog->isModified(true));
}

void tst_TrimDialog::opensOnATrimmedItemOrASegment_data() {
    QTest::addColumn<bool>("merge");
    QTest::addColumn<int>("segment"); // -1: the trimmed item itself
    QTest::newRow("separate, the item") << false << -1;
    QTest::newRow("merged, the item") << true << -1;
    QTest::newRow("separate, third segment") << false << 2;
    QTest::newRow("merged, second segment") << true << 1;
}

void tst_TrimDialog::opensOnATrimmedItemOrASegment() {
    QFETCH(bool, merge);
    QFETCH(int, segment);
    MvTrimItem* trim = trimmed(source(), merge, {{1, 4}, {10.9, 12.5}, {20, 30}});
    // A segment has an index of its own below the trimmed item, and the dialog accepts either.
    const QModelIndex index =
        segment < 0 ? m_model->itemIndex(trim) : m_model->itemIndex(trim->item(segment));
    auto dialog = open(index);
    QVERIFY(dialog);
    // Opening a segment still edits the whole trimmed item. A trimmed item and a plain source
    // exclude each other, so the source item is null.
    QCOMPARE(dialog->editTrimItem(), trim);
    QCOMPARE(dialog->editSrcItem(), nullptr);
    // Whole seconds: 10.9 to 12.5 gives 10 to 12.
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{1, 4}, {10, 12}, {20, 30}}));
    for (int i = 0; i < 3; ++i) {
        MvTrimPieceWidget* row = dialog->pieceList()->pieceAt(i);
        // Each row remembers the segment it came from, which lets the result copy that segment
        // later.
        QCOMPARE(row->segmentItem(), trim->item(i));
        QVERIFY(row->isRealFrame());
        QCOMPARE(row->thumbnail(), trim->item(i)->thumbnail());
    }
    // -1 stands for the item itself and then the first row is current; otherwise it is the row of
    // the segment that was opened.
    QCOMPARE(dialog->currentSelItemIndex(), qMax(0, segment));
    QCOMPARE(child<QCheckBox>(dialog.get(), "chkMerge")->isChecked(), merge);
    QVERIFY(!dialog->isModified(true));
}

void tst_TrimDialog::unchangedEditGivesAnEqualRow_data() {
    QTest::addColumn<bool>("merge");
    QTest::newRow("separate") << false;
    QTest::newRow("merged") << true;
}

void tst_TrimDialog::unchangedEditGivesAnEqualRow() {
    QFETCH(bool, merge);
    // One row before and one after, besides the item's own source. The item is row 2 of 4, so a
    // result placed at the front or at the end would be noticed.
    source(10);
    MvTrimItem* trim = trimmed(source(), merge, {{1, 4}, {10, 12}, {20, 30}});
    // A name typed by the user, which cannot be worked out again from the source and therefore
    // shows whether it was carried over.
    trim->item(1)->setData(kOutput, QStringLiteral("my own name"), Qt::EditRole);
    source(10);
    const TrimFacts before = factsOf(trim);
    const int row = m_model->itemIndex(trim).row();

    auto dialog = open(m_model->itemIndex(trim));
    QVERIFY(dialog);
    QVERIFY(!dialog->isModified(true));
    dialog->accept();
    MvVideoModelItem* result = nullptr;
    bool isEdit = false;
    // The item was made with Mp4 and another profile is passed on purpose. The outputs must stay
    // equal, so kept segments keep their own profile.
    QVERIFY(dialog->createNewTrimItem(&result, isEdit, m_catalogue->index(Mkv)));
    QVERIFY(isEdit);
    // Puts the result in the place of the old item, so the row number stays the same.
    QVERIFY(m_model->editTrimItem(dialog->editTrimItem(), result));
    // Once the list holds the new item the old one is deleted here by the test. The facts in
    // before were copied earlier and do not need it.
    delete trim;

    auto* rebuilt = qobject_cast<MvTrimItem*>(result);
    QVERIFY(rebuilt);
    QCOMPARE(m_model->itemIndex(rebuilt).row(), row);
    QCOMPARE(m_model->rowCount(), 4);
    const TrimFacts after = factsOf(rebuilt);
    // The parts are compared one by one first, so a failure names the part that differs; the full
    // comparison at the end also covers the merge flag.
    QCOMPARE(after.ranges, before.ranges);
    QCOMPARE(after.names, before.names);
    if (!merge)
        QCOMPARE(after.outputs, before.outputs);
    QVERIFY(after == before);
}

void tst_TrimDialog::saveQuestionOnCancel_data() {
    QTest::addColumn<bool>("byClose"); // the window's close button instead of Escape
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result"); // -1: still open
    for (bool byClose : {false, true}) {
        const char* how = byClose ? "close" : "escape";
        // With no question asked the answer is not used, so a value that is no real choice stands
        // in its place.
        QTest::addRow("%s, no change: no question", how)
            << byClose << false << int(QDialogButtonBox::NoButton) << int(QDialog::Rejected);
        QTest::addRow("%s, change, No", how)
            << byClose << true << int(QDialogButtonBox::No) << int(QDialog::Rejected);
        QTest::addRow("%s, change, Yes", how)
            << byClose << true << int(QDialogButtonBox::Yes) << int(QDialog::Accepted);
        // Cancel takes back the closing: the dialog stays open with no result set.
        QTest::addRow("%s, change, Cancel", how)
            << byClose << true << int(QDialogButtonBox::Cancel) << -1;
    }
}

void tst_TrimDialog::saveQuestionOnCancel() {
    QFETCH(bool, byClose);
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(int, result);
    MvTrimItem* trim = trimmed(source(), false, {{1, 4}, {10, 12}});
    const TrimFacts before = factsOf(trim);

    QList<LxModalHook::Message> asked;
    // Answers the question in place of a message box, which would block the test, and notes what
    // was asked. It is created before the dialog and so outlives it.
    LxScopedModalAnswer scoped([&](const LxModalHook::Message& message) {
        asked << message;
        return QDialogButtonBox::StandardButton(answer);
    });
    auto dialog = open(m_model->itemIndex(trim));
    QVERIFY(dialog);
    if (change)
        dialog->pieceList()
            ->pieceAt(1)
            ->findChild<QTimeEdit*>(QStringLiteral("tmTrimEnd"))
            ->setTime(QTime(0, 0, 20));
    // QDialog starts with result 0, the same as Rejected. With -1, a dialog that was not closed
    // can be told from one that was rejected.
    dialog->setResult(-1);
    if (byClose)
        dialog->close();
    else
        QTest::keyClick(dialog.get(), Qt::Key_Escape);

    // Exactly one question: closing the window must not ask a second time on its way through
    // reject.
    QCOMPARE(asked.size(), change ? 1 : 0);
    if (change) {
        QCOMPARE(asked.at(0).kind, LxModalHook::Question);
        QCOMPARE(asked.at(0).title, QStringLiteral("Clip"));
        QCOMPARE(asked.at(0).text,
                 QStringLiteral("You have changed some settings, do you want to save?"));
        QCOMPARE(asked.at(0).buttons,
                 QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        QCOMPARE(asked.at(0).defaultButton, QDialogButtonBox::Yes);
    }
    QCOMPARE(dialog->result(), result);
    QCOMPARE(dialog->isVisible(), result == -1);
    // The dialog itself never changes the list.
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->rootItem()->item(1), trim);
    QVERIFY(factsOf(trim) == before);
}

void tst_TrimDialog::segmentButtons() {
    MvTrimItem* trim = trimmed(source(), false, {{0, 5}, {10, 15}});
    auto dialog = open(m_model->itemIndex(trim));
    QVERIFY(dialog);
    auto* remove = child<QToolButton>(dialog.get(), "btnPieceRemove");
    auto* up = child<QToolButton>(dialog.get(), "btnPieceMoveUp");
    auto* down = child<QToolButton>(dialog.get(), "btnPieceMoveDown");
    auto* split = child<QToolButton>(dialog.get(), "btnPieceSplit");
    QVERIFY(remove->isEnabled());
    // The first row is current, so it cannot move up, but it can move down and, with two rows, be
    // removed.
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());
    // The position (0) lies on no row's inside.
    QVERIFY(!split->isEnabled());

    // A new row at the position goes after the current one, becomes current and takes the
    // picture of the row that starts there too.
    QTest::mouseClick(child<QToolButton>(dialog.get(), "btnPieceNew"), Qt::LeftButton);
    // A new row runs from the position to the end of the source, here 0 to 30. It is placed behind
    // the current row and not at the end of the list.
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{0, 5}, {0, 30}, {10, 15}}));
    QCOMPARE(dialog->currentSelItemIndex(), 1);
    MvTrimPieceWidget* added = dialog->pieceList()->pieceAt(1);
    QCOMPARE(added->pieceName(), QStringLiteral("Segment 2"));
    // Names follow the place in the list, so the old second row becomes the third.
    QCOMPARE(dialog->pieceList()->pieceAt(2)->pieceName(), QStringLiteral("Segment 3"));
    QVERIFY(added->isRealFrame());
    QCOMPARE(added->thumbnail(), trim->item(0)->thumbnail());
    // A new row has no segment behind it, so its values have to come from the item's input when
    // the result is built.
    QCOMPARE(added->segmentItem(), nullptr);
    QCOMPARE(child<QLabel>(dialog.get(), "labelPiecesInfo")->text(),
             QStringLiteral("3 Segment(s) / Total Duration 00:00:40"));
    QVERIFY(up->isEnabled());
    QVERIFY(down->isEnabled());

    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{0, 5}, {10, 15}, {0, 30}}));
    // The selection moves with the row, so the button can be clicked again to move the same row
    // further.
    QCOMPARE(dialog->currentSelItemIndex(), 2);
    QVERIFY(!down->isEnabled());
    QCOMPARE(added->pieceName(), QStringLiteral("Segment 3"));

    // Removing the last row makes the previous one current.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{0, 5}, {10, 15}}));
    QCOMPARE(dialog->currentSelItemIndex(), 1);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{10, 15}, {0, 5}}));
    QCOMPARE(dialog->currentSelItemIndex(), 0);
    // Removing the first row makes the next one current.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{0, 5}}));
    QCOMPARE(dialog->currentSelItemIndex(), 0);
    // One segment must always remain, so the last row cannot be removed.
    QVERIFY(!remove->isEnabled());
    QVERIFY(dialog->isModified(true));
}

void tst_TrimDialog::deleteKeyNeedsTwoRows() {
    auto dialog = open(m_model->itemIndex(source()));
    QVERIFY(dialog);
    // With a single row the key does nothing. It must not close the dialog either, which the last
    // check covers.
    QTest::keyClick(dialog.get(), Qt::Key_Delete);
    QCOMPARE(dialog->pieceList()->pieceCount(), 1);
    QTest::mouseClick(child<QToolButton>(dialog.get(), "btnPieceNew2"), Qt::LeftButton);
    QCOMPARE(dialog->pieceList()->pieceCount(), 2);
    QTest::keyClick(dialog.get(), Qt::Key_Delete);
    QCOMPARE(dialog->pieceList()->pieceCount(), 1);
    QVERIFY(dialog->isVisible());
}

void tst_TrimDialog::rowFieldsBarAndLabelsStayLinked() {
    auto dialog = open(m_model->itemIndex(source()));
    QVERIFY(dialog);
    MvTrimPieceWidget* row = dialog->pieceList()->pieceAt(0);
    auto* bar = child<LxTrimSeekingBar>(dialog.get(), "trimSeekingBar");
    row->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"))->setTime(QTime(0, 0, 7));
    // Changing the duration keeps the start and moves the end: 7 + 12 = 19.
    row->findChild<QTimeEdit*>(QStringLiteral("tmTrimDuration"))->setTime(QTime(0, 0, 12));
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{7, 19}}));
    QCOMPARE(bar->trimStart(), 7);
    QCOMPARE(bar->trimEnd(), 19);
    QCOMPARE(child<QLabel>(dialog.get(), "labelTrimStart")->text(), QStringLiteral("00:00:07"));
    QCOMPARE(child<QLabel>(dialog.get(), "labelTrimEnd")->text(), QStringLiteral("00:00:19"));
    QCOMPARE(child<QLabel>(dialog.get(), "labelPiecesInfo")->text(),
             QStringLiteral("1 Segment(s) / Total Duration 00:00:12"));

    // Another row made current carries its own range to the bar.
    QTest::mouseClick(child<QToolButton>(dialog.get(), "btnPieceNew"), Qt::LeftButton);
    // The new row covers the whole source, so the bar leaves the first row's range and shows 0 to
    // 30.
    QCOMPARE(bar->trimStart(), 0);
    QCOMPARE(bar->trimEnd(), 30);
    // Chooses the first row again. It must have kept 7 to 19 while the other row was current.
    dialog->pieceList()->procItemClicked(row);
    QCOMPARE(bar->trimStart(), 7);
    QCOMPARE(bar->trimEnd(), 19);
}

void tst_TrimDialog::barHandlesNeverMakeARowTooShort() {
    auto dialog = open(m_model->itemIndex(source()));
    QVERIFY(dialog);
    auto* bar = child<LxTrimSeekingBar>(dialog.get(), "trimSeekingBar");
    // The signals are sent without moving the handles, so whatever the bar shows at the end was
    // set by the dialog. The end is reported first, changing 0 to 30 into 0 to 12.
    emit bar->trimEndChanged(12);
    emit bar->trimStartChanged(4);
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{4, 12}}));
    // Reports past the other handle are held at the minimum length.
    emit bar->trimStartChanged(15);
    // The minimum length is one second: a start reported at 15 is held at 12 - 1 = 11.
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{11, 12}}));
    emit bar->trimEndChanged(3);
    // The same from the other side: an end reported at 3 is held at 11 + 1 = 12, so the row does
    // not change.
    QCOMPARE(rowsOf(*dialog), (QList<QPair<int, int>>{{11, 12}}));
    QCOMPARE(bar->trimStart(), 11);
    QCOMPARE(bar->trimEnd(), 12);
}

void tst_TrimDialog::previewSound() {
    MvTrimEditDialog dialog;
    auto* on = child<QToolButton>(&dialog, "btnSpeakerOn");
    auto* off = child<QToolButton>(&dialog, "btnSpeakerOff");
    auto* slider = child<QSlider>(&dialog, "previewVolume");
    // isVisible() is true only for widgets in a shown window, so the dialog is shown although no
    // source was set.
    dialog.show();
    int value = 0;
    QVERIFY(dialog.previewVolume(value));
    // Sound starts switched on and at half volume.
    QCOMPARE(value, 50);
    dialog.setPreviewVolume(false, 30);
    QVERIFY(!dialog.previewVolume(value));
    // The value is reported even while the sound is off, so it is there again when the sound
    // returns.
    QCOMPARE(value, 30);
    QVERIFY(off->isVisible());
    QVERIFY(!on->isVisible());
    QVERIFY(!slider->isEnabled());
    QCOMPARE(slider->toolTip(), QStringLiteral("30%"));
    // The button shown while the sound is off switches it back on.
    QTest::mouseClick(off, Qt::LeftButton);
    QVERIFY(dialog.previewVolume(value));
    QVERIFY(on->isVisible());
    QVERIFY(slider->isEnabled());
}

void tst_TrimDialog::resultFromAPlainSource_data() {
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("video");
    QTest::newRow("separate video") << false << true;
    QTest::newRow("merged video") << true << true;
    QTest::newRow("separate audio") << false << false;
}

void tst_TrimDialog::resultFromAPlainSource() {
    QFETCH(bool, merge);
    QFETCH(bool, video);
    MvVideoItem* src = source(30, video);
    auto dialog = open(m_model->itemIndex(src));
    QVERIFY(dialog);
    MvTrimPieceListView* list = dialog->pieceList();
    list->pieceAt(0)->findChild<QTimeEdit*>(QStringLiteral("tmTrimEnd"))->setTime(QTime(0, 0, 8));
    // Row 0 now runs from 0 to 8. The new row starts as 0 to 30 and becomes 20 to 30 once its
    // start is set.
    QTest::mouseClick(child<QToolButton>(dialog.get(), "btnPieceNew"), Qt::LeftButton);
    list->pieceAt(1)
        ->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"))
        ->setTime(QTime(0, 0, 20));
    // The flag marks the picture as a real frame, as if the preview had delivered it.
    list->pieceAt(1)->setThumbnail(solid(Qt::magenta), true);
    child<QCheckBox>(dialog.get(), "chkMerge")->setChecked(merge);

    MvVideoModelItem* occupied = src;
    // Starts with the wrong value, so the check below shows that the call really sets it to false
    // for a plain source.
    bool isEdit = true;
    // Refused without a place for the result, and also when that place already holds an item, so
    // an existing pointer is not overwritten.
    QVERIFY(!dialog->createNewTrimItem(nullptr, isEdit, m_catalogue->index(Mp4)));
    QVERIFY(!dialog->createNewTrimItem(&occupied, isEdit, m_catalogue->index(Mp4)));
    MvVideoModelItem* result = nullptr;
    QVERIFY(dialog->createNewTrimItem(&result, isEdit, m_catalogue->index(Mp4)));
    QVERIFY(!isEdit);
    auto* trim = qobject_cast<MvTrimItem*>(result);
    QVERIFY(trim);
    QCOMPARE(trim->isMergeSegments(), merge);
    // The parent row shows a general picture for merged or separate segments, and the real frames
    // belong to the segments.
    QCOMPARE(trim->thumbnail(),
             merge ? m_model->imgThumbTrimMergeImage() : m_model->imgThumbTrimImage());
    QCOMPARE(trim->itemCount(), 2);
    QCOMPARE(trim->item(0)->input()->trimStart, 0.0);
    QCOMPARE(trim->item(0)->input()->trimLength, 8.0);
    QCOMPARE(trim->item(1)->input()->trimStart, 20.0);
    // The result holds lengths, so the row from 20 to 30 becomes start 20 and length 10.
    QCOMPARE(trim->item(1)->input()->trimLength, 10.0);
    if (video) {
        // A placeholder stays a placeholder, a decoded frame becomes the segment's picture.
        QCOMPARE(trim->item(0)->thumbnail(), m_model->imgThumbVideoImage());
        QCOMPARE(trim->item(1)->thumbnail(), solid(Qt::magenta));
    } else {
        // Without video even a picture marked as real is passed over in favour of the model's
        // audio picture.
        QCOMPARE(trim->item(1)->thumbnail(), m_model->imgThumbAudioImage());
    }
    QCOMPARE(m_model->rowCount(), 1); // the dialog does not touch the list
    QVERIFY(m_model->appendTrimItem(trim));
    QCOMPARE(m_model->rowCount(), 2);
    // m_sources still holds the number of the source created above, the only one in this test.
    const QString base = QStringLiteral("missing-%1").arg(m_sources);
    QCOMPARE(trim->name(), QStringLiteral("Clip-%1").arg(base));
    QCOMPARE(trim->item(1)->name(), QStringLiteral("%1-Segment 2").arg(base));
}

void tst_TrimDialog::editedResultKeepsSegmentsAndOutputs() {
    // Rows kept from the edited item copy their segment; new rows come from the item's input.
    MvTrimItem* trim = trimmed(source(), false, {{0, 5}, {10, 15}});
    trim->item(1)->setData(kOutput, QStringLiteral("kept name"), Qt::EditRole);
    // Opened on the second segment, so the row added below lands at index 2, behind it.
    auto dialog = open(m_model->itemIndex(trim->item(1)));
    QVERIFY(dialog);
    QCOMPARE(dialog->currentSelItemIndex(), 1);
    QTest::mouseClick(child<QToolButton>(dialog.get(), "btnPieceNew"), Qt::LeftButton);
    dialog->pieceList()
        ->pieceAt(2)
        ->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"))
        ->setTime(QTime(0, 0, 25));
    QVERIFY(dialog->isModified(true));

    MvVideoModelItem* result = nullptr;
    bool isEdit = false;
    QVERIFY(dialog->createNewTrimItem(&result, isEdit, m_catalogue->index(Mp4)));
    QVERIFY(isEdit);
    // Given a segment and not the trimmed item itself; the whole item is still the one replaced,
    // as the row count at the end shows.
    QVERIFY(m_model->editTrimItem(trim->item(0), result));
    delete trim;
    auto* rebuilt = qobject_cast<MvTrimItem*>(result);
    QCOMPARE(rebuilt->itemCount(), 3);
    QCOMPARE(rebuilt->item(2)->input()->trimStart, 25.0);
    // The new row ends with the source, so a start at 25 of 30 leaves a length of 5.
    QCOMPARE(rebuilt->item(2)->input()->trimLength, 5.0);
    // The typed name survives the rebuild, and the extension is added when it is displayed.
    QCOMPARE(rebuilt->item(1)->data(kOutput, Qt::DisplayRole).toString(),
             QStringLiteral("kept name.mp4"));
    QCOMPARE(m_model->rowCount(), 2);
}

void tst_TrimDialog::frameCacheRule_data() {
    QTest::addColumn<double>("cached");
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("usable");
    QTest::newRow("same time") << 10.0 << 10.0 << true;
    QTest::newRow("start 0.2 s later") << 10.0 << 10.2 << true;
    // The tolerance for a start after the cached frame lies between 0.2 and 0.3 seconds.
    QTest::newRow("start 0.3 s later") << 10.0 << 10.3 << false;
    // The frame is 0.96 seconds past the start, but both lie in second 10. Rows hold whole
    // seconds, so the frame still stands for that start.
    QTest::newRow("start within the frame's second") << 10.96 << 10.0 << true;
    QTest::newRow("start long before") << 20.0 << 5.0 << false;
}

void tst_TrimDialog::frameCacheRule() {
    QFETCH(double, cached);
    QFETCH(double, start);
    QFETCH(bool, usable);
    MvTrimFrameCache cache;
    // An empty cache is not usable even for time 0, so an unset time cannot pass for a frame at
    // the start.
    QVERIFY(!cache.isUsable(0));
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::cyan);
    cache.store(frame, cached);
    // Pictures are stored at the fixed size of a row picture, 160 x 120, whatever the shape of the
    // frame.
    QCOMPARE(cache.image().size(), QSize(160, 120));
    QCOMPARE(cache.isUsable(start), usable);
}

void tst_TrimDialog::logFileOnlyWithTestOutputFolder() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("trim_log.txt"));
    {
        // The output folder still names a path that does not exist, so this dialog has nowhere to
        // write.
        MvTrimEditDialog dialog;
        // Called by name, as the signal system would do it. The result is false when no such slot
        // exists, so a rename fails the test.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onGotOutputLog",
                                          Q_ARG(QString, QStringLiteral("not written"))));
    }
    QVERIFY(!QFile::exists(log));

    // Set before the dialog is created. The block around the dialog ends its life before the file
    // is read.
    qputenv("MV_TEST_OUTPUT_DIR", dir.path().toLocal8Bit());
    {
        MvTrimEditDialog dialog;
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onGotOutputLog",
                                          Q_ARG(QString, QStringLiteral("first line"))));
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onGotOutputLog",
                                          Q_ARG(QString, QStringLiteral("second line\n"))));
    }
    // Put back before the checks, because a failing one leaves the function and the folder would
    // stay set for later tests.
    qputenv("MV_TEST_OUTPUT_DIR", QByteArray("/nonexistent/trim-tests"));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A missing line end is added and an existing one is not doubled, so both messages end with
    // exactly one.
    QCOMPARE(file.readAll(), QByteArray("first line\nsecond line\n"));
}

void tst_TrimDialog::screenshotWithSegments() {
    // Four segments use the four colours once each, so every row in the picture looks different.
    MvTrimItem* trim = trimmed(source(), true, {{0, 5}, {8, 12}, {15, 21}, {24, 30}});
    auto dialog = open(m_model->itemIndex(trim->item(1)));
    QVERIFY(dialog);
    dialog->resize(760, 560);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Saving does not create folders, so the target has to exist first. MV_SCREENSHOT_DIR must be
    // a string literal, as it is joined with the file name when compiling.
    QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR));
    QVERIFY(dialog->grab().save(QStringLiteral(MV_SCREENSHOT_DIR "/trimdialog-segments.png")));
}

QTEST_MAIN(tst_TrimDialog)
#include "tst_trimdialog.moc"
