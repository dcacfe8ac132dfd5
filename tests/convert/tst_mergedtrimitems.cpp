// Merged and trimmed items: what they are made of, what they hand to the engine, their cells,
// their check boxes and the names of their segments, under QAbstractItemModelTester.

#include "ConvertTestSupport.h"
#include "MvTestSupport.h"

#include "MvDVDItem.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvMergedItem.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

using namespace converttest;

namespace {

// Exercises merged and trimmed items in a real task model: each test builds sources with video(),
// adds them through append() or the model's own calls, then reads back cells, engine records,
// check states and names. init() makes a fresh catalogue, model and model tester for each test,
// and the tests reach them through the fixture's members. Some items go into the model as rows,
// others stand alone on the stack and are asked directly. The column names below are the keys that
// data(), setData() and flags() take in place of column numbers.
const QString kName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
const QString kOriginalLength = QString::fromLatin1(MvVideoModelItem::mvvideo_column_duration);
// Holds the trimmed length, while mvvideo_column_duration is the full source length and is called
// kOriginalLength here. A 90 s source cut to 20 s counts 90 under that one and 20 under this one.
const QString kDuration = QString::fromLatin1(MvVideoModelItem::mvvideo_column_trimmed_length);
const QString kProfile = QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile);
const QString kOutput = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);
const QString kResolution = QString::fromLatin1(MvVideoModelItem::mvvideo_column_resolution);

// Builds an edit request. The flags say which parts are meant to be applied; depth, volume,
// brightness and crop are filled in whatever the flags are, so a part applied without its flag
// would show up in a compare.
CIInput editRecord(int flags, int type3D = 0) {
    CIInput in;
    // Has to come before the assignments, which it would wipe; fields not set below are then known
    // to be zero.
    std::memset(&in, 0, sizeof(in));
    in.editFlags = flags;
    in.video3D.type = type3D;
    in.video3D.depth = 7;
    in.effect.volume = 256;
    // Differs from the 0.0 that mergedTrimTakesOnlyA3DChange() expects to find after a refused
    // edit.
    in.effect.brightness = 40;
    in.crop.width = 100;
    in.crop.height = 100;
    return in;
}

} // namespace

// Qt Test runs the private slots as tests, apart from initTestCase(), init() and cleanup(). A slot
// ending in _data feeds the test of the same name, which then runs once per row, with init() and
// cleanup() around each row.
class tst_MergedTrimItems : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first init(), so catalogues and models are built with test mode already
    // on.
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    void mergeCollectsInputsOfEverySourceKind();
    void mergedRowsAndRecords();
    void mergedCellsSumTheSources();
    void mergedTakesOnlyA3DChange();
    void mergedCheckStateFollowsItsOutputs();
    void mergedProfileReachesEveryInput();

    void trimModesDecideWhatIsConverted_data();
    void trimModesDecideWhatIsConverted();
    void segmentCellsInMergedMode();
    void movesRenumberSegmentsAndKeepUserNames();
    void trimNamesFollowTheSource();
    void mergedTrimTakesOnlyA3DChange();
    void separateTrimIsAThreeStateGroup();
    void percentInNames_data();
    void percentInNames();

private:
    MvVideoItem* video(const QString& name, double duration, bool hasVideo = true);

    // Declared in order of dependence. Members are destroyed in reverse, which gives the same
    // order as cleanup(): tester, model, catalogue.
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// The order matters: the model is built on the catalogue's profile model, and the tester needs the
// finished model to watch.
void tst_MergedTrimItems::init() {
    m_catalogue = std::make_unique<TestCatalogue>();
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_tester = mvtest::watchModel(m_model.get());
}

// Takes things down in the reverse order of init(), so the tester does not outlive the model it
// watches, nor the model the catalogue its profiles come from.
void tst_MergedTrimItems::cleanup() {
    m_tester.reset();
    m_model.reset();
    m_catalogue.reset();
}

// Makes a source on the Mp4 profile from a bare name: "a" becomes /media/a.mp4, which need not
// exist. The item is not yet a row of the model; the tests pass it to append() themselves.
MvVideoItem* tst_MergedTrimItems::video(const QString& name, double duration, bool hasVideo) {
    // One arg() call does not look again at the text it has put in, so a name such as "50%1 off"
    // arrives whole as "/media/50%1 off.mp4". percentInNames() relies on this.
    return makeVideo(m_model.get(), QStringLiteral("/media/%1.mp4").arg(name), duration,
                     m_catalogue->index(Mp4), hasVideo);
}

void tst_MergedTrimItems::mergeCollectsInputsOfEverySourceKind() {
    const QModelIndex mp4 = m_catalogue->index(Mp4);
    MvVideoItem* a = video(QStringLiteral("a"), 5);
    MvVideoItem* b = video(QStringLiteral("b"), 6);
    MvVideoItem* c = video(QStringLiteral("c"), 30);
    append(m_model.get(), {a, b, c});

    auto* ab = new MvMergedItem(m_model.get(), m_model.get());
    ab->setName(QStringLiteral("Merge"));
    QVERIFY(ab->initFromSources({a, b}, mp4));
    append(m_model.get(), {ab});
    MvTrimItem* trim = makeTrim(m_model.get(), c, false, {{1, 4}, {10, 12}}, mp4);
    QVERIFY(m_model->appendTrimItem(trim));

    // A merged item gives its inputs, a trimmed item its segments, a plain source itself.
    MvMergedItem all(m_model.get(), nullptr);
    // The name is set before the sources are taken in; the output checked below, All.mp4, is
    // derived from it.
    all.setName(QStringLiteral("All"));
    QVERIFY(all.initFromSources({ab, trim, a}, mp4));
    // Two inputs from ab, two segments from trim and a itself: 2 + 2 + 1 = 5. The source a is
    // reached twice, through ab and directly, and both are kept: duplicates are not folded.
    QCOMPARE(all.inputCount(), 5);
    const QStringList expected = {QStringLiteral("a"), QStringLiteral("b"),
                                  QStringLiteral("c-Segment 1"), QStringLiteral("c-Segment 2"),
                                  QStringLiteral("a")};
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(all.item(row)->name(), expected.at(row));
    // Ranges are given as start and end, records hold start and length: {1, 4} becomes start 1 and
    // length 4 - 1 = 3.
    QCOMPARE(all.item(2)->input()->trimStart, 1.0);
    QCOMPARE(all.item(2)->input()->trimLength, 3.0);
    // The output is named after the merged item.
    QCOMPARE(all.data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("All.mp4"));

    // One plain source is not enough for a merge: initFromSources() returns false, although the
    // input has been taken in and is counted. Callers have to check the result, not the input
    // count.
    MvMergedItem single(m_model.get(), nullptr);
    QVERIFY(!single.initFromSources({a}, mp4));
    QCOMPARE(single.inputCount(), 1);
}

// Follows one merged item through three layouts: inputs alone, inputs with an "Outputs" row after
// them, and back to inputs alone once the second output is gone.
void tst_MergedTrimItems::mergedRowsAndRecords() {
    MvVideoItem* a = video(QStringLiteral("a"), 2);
    MvVideoItem* b = video(QStringLiteral("b"), 3);
    MvVideoItem* c = video(QStringLiteral("c"), 4);
    append(m_model.get(), {a, b, c});
    QVERIFY(m_model->appendMergedItem(
        {m_model->itemIndex(a), m_model->itemIndex(b), m_model->itemIndex(c)}));
    // The three sources hold rows 0 to 2, so the new merge is row 3.
    auto* merged = qobject_cast<MvMergedItem*>(m_model->rootItem()->item(3));
    QVERIFY(merged);
    QCOMPARE(m_model->rowCount(m_model->itemIndex(merged)), 3);

    // The buffer must hold every input; a short one only learns the count.
    std::vector<CIInput> records(3);
    // Zeroed so that an untouched record can be told by its empty path after the call with the
    // short buffer.
    std::memset(records.data(), 0, sizeof(CIInput) * 3);
    // A null buffer of size 0 is the way to ask for the count before allocating.
    QCOMPARE(merged->inputList(nullptr, 0), 3);
    QCOMPARE(merged->inputList(records.data(), 2), 3);
    QCOMPARE(records[0].path[0], '\0');
    QCOMPARE(merged->inputList(records.data(), 3), 3);
    QCOMPARE(ffRecordText(records[2].path), QByteArray("ufile:/media/c.mp4"));

    // A second output brings the "Outputs" row after the inputs.
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(merged)));
    // Three inputs and the "Outputs" row. From here on itemCount() is no longer the number of
    // inputs, so code that walks the inputs must stop before the last row.
    QCOMPARE(merged->itemCount(), 4);
    MvVideoModelItem* outputs = merged->item(merged->itemCount() - 1);
    QCOMPARE(outputs->itemType(), MvVideoModelItem::Type_MediaOutputItemContainer);
    QCOMPARE(outputs->name(), QStringLiteral("Outputs"));
    QCOMPARE(merged->itemIndex(outputs), 3);
    // The first output keeps the plain name and the second gets "(1)" before the extension, so the
    // two do not collide in one folder.
    QCOMPARE(outputFileName(outputs->item(0)), QStringLiteral("Merge.mp4"));
    QCOMPARE(outputFileName(outputs->item(1)), QStringLiteral("Merge(1).mp4"));
    // With two outputs there is no single file name or profile to show on the merged row, so its
    // output cell is empty, its profile index invalid and its profile cell without flags.
    QVERIFY(!merged->data(kOutput, Qt::DisplayRole).isValid());
    QVERIFY(!merged->profileIndex().isValid());
    QCOMPARE(merged->flags(kProfile), Qt::ItemFlags());

    // Inputs move among themselves; the "Outputs" row stays last and cannot be removed.
    MvVideoModelItem* last = merged->item(2);
    // Row 2 is the last input. Row 3 exists, but it is the "Outputs" row, so moving down is
    // refused with -1 and the order stays as it was.
    QCOMPARE(merged->moveChildDown(last), -1);
    QCOMPARE(merged->moveChildBottom(last), -1);
    // A successful move returns the new row. The order is now c, a, b.
    QCOMPARE(merged->moveChildTop(last), 0);
    QCOMPARE(merged->item(0)->name(), QStringLiteral("c"));
    // The bottom for an input is row 2, not 3. This puts c back behind a and b, still above the
    // "Outputs" row.
    QCOMPARE(merged->moveChildBottom(merged->item(0)), 2);
    QVERIFY(!merged->removeChild(outputs));
    QCOMPARE(merged->item(3), outputs);

    // Removing the second output takes the row away again.
    auto* container = static_cast<MvMediaOutputItemContainer*>(outputs);
    MvVideoModelItem* second = container->item(1);
    // The pointer was fetched beforehand because removeChild() takes the item out of the container
    // and leaves it to the caller, who deletes it on the next line.
    QVERIFY(container->removeChild(second));
    delete second;
    QCOMPARE(merged->itemCount(), 3);
    // With one output left, the merged row answers the output cell itself again, as it did before
    // addItemOutput().
    QCOMPARE(merged->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("Merge.mp4"));
}

void tst_MergedTrimItems::mergedCellsSumTheSources() {
    MvVideoItem* full = video(QStringLiteral("full"), 60.4);
    MvVideoItem* cut = video(QStringLiteral("cut"), 90);
    // The cuts are written before initFromSources(), since the merged item copies the input
    // records; a later change to the source would not reach the sums.
    cut->input()->trimStart = 5;
    cut->input()->trimLength = 20;
    MvVideoItem* whole = video(QStringLiteral("whole"), 10);
    whole->input()->trimLength = 0; // the whole source
    append(m_model.get(), {full, cut, whole});
    MvMergedItem merged(m_model.get(), nullptr);
    merged.setName(QStringLiteral("Merge"));
    QVERIFY(merged.initFromSources({full, cut, whole}, m_catalogue->index(Mp4)));

    // Full source lengths, cuts ignored: 60.4 + 90 + 10 = 160.4 s, shown without the fraction as
    // 00:02:40.
    QCOMPARE(merged.data(kOriginalLength, Qt::DisplayRole).toString(), QStringLiteral("00:02:40"));
    // What will be converted: 60.4 + 20 + 10 = 90.4 s. A trimLength of 0 counts as the whole 10 s,
    // not as nothing. The display text drops the fraction, while Qt::UserRole and
    // calcConvertTime() keep it.
    QCOMPARE(merged.data(kDuration, Qt::DisplayRole).toString(), QStringLiteral("00:01:30"));
    QCOMPARE(merged.data(kDuration, Qt::UserRole).toDouble(), 90.4);
    QCOMPARE(merged.calcConvertTime(), 90.4);
    QCOMPARE(merged.data(kDuration, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
    // No resolution is given for a merge, even here where the made-up sources share one size.
    QVERIFY(!merged.data(kResolution, Qt::DisplayRole).isValid());
    QCOMPARE(merged.data(kName, Qt::ToolTipRole).toString(), QStringLiteral("Merge"));
    // The inputs answer their own cells.
    QCOMPARE(merged.item(1)->data(kDuration, Qt::DisplayRole).toString(),
             QStringLiteral("00:00:20"));
}

void tst_MergedTrimItems::mergedTakesOnlyA3DChange() {
    MvVideoItem* a = video(QStringLiteral("a"), 2);
    MvVideoItem* b = video(QStringLiteral("b"), 2);
    append(m_model.get(), {a, b});
    MvMergedItem merged(m_model.get(), nullptr);
    QVERIFY(merged.initFromSources({a, b}, m_catalogue->index(Mp4)));

    const CIInput crop = editRecord(CIEditFlag_Crop);
    // Crop and 3D together: the 3D part alone would be accepted, but the request is judged as a
    // whole, so the added crop flag makes updateInputData() refuse it and nothing is applied in
    // part.
    const CIInput cropAnd3D = editRecord(CIEditFlag_Crop | CIEditFlag_Video3D, 3);
    MvCropHelper helper;
    QVERIFY(!merged.updateInputData(&crop, &helper, nullptr));
    QVERIFY(!merged.updateInputData(&cropAnd3D, &helper, nullptr));
    // Still the width of the made-up source, not the 100 that editRecord() puts in its crop.
    QCOMPARE(merged.item(0)->input()->crop.width, 320);

    const CIInput only3D = editRecord(CIEditFlag_Video3D, 3);
    QVERIFY(merged.updateInputData(&only3D, nullptr, nullptr));
    for (int row = 0; row < 2; ++row) {
        // Each input gets both the 3D type and the edit flag that puts it in force.
        QCOMPARE(merged.item(row)->input()->video3D.type, 3);
        QVERIFY(merged.item(row)->input()->editFlags & CIEditFlag_Video3D);
    }
    // The sources themselves are untouched: the merged item holds copies.
    QCOMPARE(a->input()->video3D.type, 0);
}

void tst_MergedTrimItems::mergedCheckStateFollowsItsOutputs() {
    MvVideoItem* a = video(QStringLiteral("a"), 2);
    MvVideoItem* b = video(QStringLiteral("b"), 2);
    append(m_model.get(), {a, b});
    QVERIFY(m_model->appendMergedItem({m_model->itemIndex(a), m_model->itemIndex(b)}));
    auto* merged = qobject_cast<MvMergedItem*>(m_model->rootItem()->item(2));
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(merged)));
    MvVideoModelItem* outputs = merged->outputContainer();

    // Unchecking the merged row is passed down to both of its outputs.
    QVERIFY(merged->setData(kName, int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(outputs->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(outputs->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(merged->outputCount(true), 0);
    // The sources a and b are still checked while the merge is not, so the root is in between.
    QCOMPARE(m_model->rootItem()->checkState(), Qt::PartiallyChecked);

    // One output checked again: the container and the merged item show partially checked.
    outputs->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(merged->checkState(), Qt::PartiallyChecked);
    QCOMPARE(merged->outputCount(true), 1);
    // With true, output() counts checked outputs alone: the first output is unchecked, so index 0
    // is the second one and index 1 gives null.
    QCOMPARE(merged->output(0, true), outputs->item(1)->output(0, false));
    QVERIFY(!merged->output(1, true));

    // A report from an input does not count, nor does removing an input.
    merged->onItemCheckStateChanged(merged->item(0), Qt::Unchecked);
    QCOMPARE(merged->checkState(), Qt::PartiallyChecked);
    MvVideoModelItem* focus = nullptr;
    QVERIFY(m_model->removeIndex(m_model->itemIndex(merged->item(0)), focus));
    // One input is fewer than initFromSources() accepts, yet a merge already in the model stays
    // when it shrinks to this.
    QCOMPARE(merged->inputCount(), 1);
    QCOMPARE(merged->checkState(), Qt::PartiallyChecked);
    QCOMPARE(outputs->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(outputs->item(1)->checkState(), Qt::Checked);
}

void tst_MergedTrimItems::mergedProfileReachesEveryInput() {
    MvVideoItem* a = video(QStringLiteral("a"), 2);
    MvVideoItem* silent = video(QStringLiteral("silent"), 2, true);
    // Makes a source without sound: no audio streams and -1 as the chosen stream. Both are set
    // before the merge copies the record.
    silent->input()->mediaInfo.audioCount = 0;
    silent->input()->audioStream = -1;
    append(m_model.get(), {a, silent});
    MvMergedItem merged(m_model.get(), nullptr);
    merged.setName(QStringLiteral("Merge"));
    QVERIFY(merged.initFromSources({a, silent}, m_catalogue->index(Mp4)));

    QString message;
    // The profile's default 3D output, side by side at half width, has to reach each input's
    // record as type 2, not just the merged item's output.
    QVERIFY(merged.setProfileIndex(m_catalogue->index(Sbs3D), nullptr, false, true, message));
    for (int row = 0; row < 2; ++row)
        QCOMPARE(merged.item(row)->input()->video3D.type, 2);
    QCOMPARE(merged.profileIndex(), m_catalogue->index(Sbs3D));

    // An audio profile is refused by the input without sound, and the output keeps its own.
    QVERIFY(!merged.setProfileIndex(m_catalogue->index(Mp3), nullptr, false, true, message));
    // The message names the input that refused, so the user can tell which of the sources is in
    // the way.
    QVERIFY(message.contains(QStringLiteral("silent")));
    QCOMPARE(merged.profileIndex(), m_catalogue->index(Sbs3D));
    // A refused profile does no lasting harm: the merge can still be converted, with the video
    // profile it had.
    QVERIFY(merged.isConvertExecutable(message));
    QVERIFY(!merged.isAudioOnly());
    // Starts at -1 so that the 0 checked below must have been written by firstVideoInput(), which
    // returns the input and reports its row through the reference.
    int row = -1;
    QCOMPARE(merged.firstVideoInput(row), merged.item(0));
    QCOMPARE(row, 0);
}

// The two modes convert the same ranges, 1 + 2 + 3 = 6 s. Merged, the trimmed item is the task and
// holds the records, the output and the time. Separate, it is just a group and answers 0 to each
// of these, because its segments are the tasks.
void tst_MergedTrimItems::trimModesDecideWhatIsConverted_data() {
    QTest::addColumn<bool>("merge");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<double>("convertTime");
    QTest::addColumn<QStringList>("convertList");
    QTest::newRow("merged: one task of three records")
        << true << 3 << 1 << 6.0 << QStringList{QStringLiteral("Clip-c")};
    QTest::newRow("separate: the segments one by one")
        << false << 0 << 0 << 0.0
        << QStringList{QStringLiteral("c-Segment 1"), QStringLiteral("c-Segment 2"),
                       QStringLiteral("c-Segment 3")};
}

void tst_MergedTrimItems::trimModesDecideWhatIsConverted() {
    QFETCH(bool, merge);
    QFETCH(int, records);
    QFETCH(int, outputs);
    QFETCH(double, convertTime);
    QFETCH(QStringList, convertList);

    MvVideoItem* c = video(QStringLiteral("c"), 30);
    append(m_model.get(), {c});
    // The source is unchecked so that the convert list holds nothing but what the trimmed item
    // contributes.
    c->setCheckState(Qt::Unchecked);
    MvTrimItem* trim =
        makeTrim(m_model.get(), c, merge, {{0, 1}, {5, 7}, {10, 13}}, m_catalogue->index(Mp4));
    QVERIFY(m_model->appendTrimItem(trim));

    QCOMPARE(trim->inputList(nullptr, 0), records);
    QCOMPARE(trim->outputCount(true), outputs);
    QCOMPARE(trim->calcConvertTime(), convertTime);
    if (merge) {
        std::vector<CIInput> buffer(3);
        std::memset(buffer.data(), 0, sizeof(CIInput) * 3);
        QCOMPARE(trim->inputList(buffer.data(), 2), 3);
        // Length is checked rather than start: the first segment starts at 0, which a zeroed
        // record shows as well, but its length of 1 would give away a write into the short buffer.
        QCOMPARE(buffer[0].trimLength, 0.0);
        QCOMPARE(trim->inputList(buffer.data(), 3), 3);
        QCOMPARE(buffer[1].trimStart, 5.0);
        QCOMPARE(buffer[2].trimLength, 3.0);
        QCOMPARE(trim->data(kDuration, Qt::DisplayRole).toString(), QStringLiteral("00:00:06"));
        // Each segment counts the full length of its source, so three cuts of one 30 s file make
        // 90 s.
        QCOMPARE(trim->data(kOriginalLength, Qt::DisplayRole).toString(),
                 QStringLiteral("00:01:30"));
    } else {
        QVERIFY(!trim->data(kDuration, Qt::DisplayRole).isValid());
    }

    QList<QModelIndex> list;
    double total = 0;
    QTemporaryDir out;
    QVERIFY(m_model->createConvertItemList(list, total, nullptr, out.path()));
    QStringList names;
    for (const QModelIndex& index : list)
        names.append(m_model->itemByModelIndex(index)->name());
    QCOMPARE(names, convertList);
    // The same 6 s in both modes: from the one merged task, or added up from the three segments.
    QCOMPARE(total, 6.0);
}

void tst_MergedTrimItems::segmentCellsInMergedMode() {
    MvVideoItem* c = video(QStringLiteral("c"), 30);
    append(m_model.get(), {c});
    MvTrimItem* trim = makeTrim(m_model.get(), c, true, {{2, 4}}, m_catalogue->index(Mp4));
    QVERIFY(m_model->appendTrimItem(trim));
    auto* segment = qobject_cast<MvTrimMediaItem*>(trim->item(0));
    // The checks below depend on the segment knowing its mode: isMerged() is true because
    // makeTrim() was told to merge.
    QVERIFY(segment && segment->isMerged());

    // A merged segment shows its source cells only: no check box, profile or output.
    QCOMPARE(segment->data(kName, Qt::ToolTipRole).toString(), QStringLiteral("c-Segment 1"));
    QVERIFY(!segment->data(kName, Qt::CheckStateRole).isValid());
    QVERIFY(!segment->data(kOutput, Qt::DisplayRole).isValid());
    QCOMPARE(segment->data(kDuration, Qt::DisplayRole).toString(), QStringLiteral("00:00:02"));
    QCOMPARE(segment->flags(kName), Qt::ItemFlags());
    QVERIFY(!segment->setData(kOutput, QStringLiteral("x"), Qt::EditRole));
    QCOMPARE(segment->outputCount(false), 0);
    QVERIFY(!segment->profileIndex().isValid());
    QString message;
    // Having no output and no profile of its own does not make a merged segment count as an
    // obstacle to converting.
    QVERIFY(segment->isConvertExecutable(message));

    // The trimmed item carries the output.
    QCOMPARE(trim->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("Clip-c.mp4"));
    // Checkable with just two states, unlike a separate group, which also gets
    // Qt::ItemIsAutoTristate (see separateTrimIsAThreeStateGroup()).
    QCOMPARE(trim->flags(kName), Qt::ItemFlags(Qt::ItemIsUserCheckable));
    QCOMPARE(trim->flags(kOutput), Qt::ItemFlags(Qt::ItemIsEditable));
    // The edited text is the base name; the extension is added back when shown, so "joined" reads
    // as joined.mp4.
    QVERIFY(trim->setData(kOutput, QStringLiteral("joined"), Qt::EditRole));
    QCOMPARE(trim->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("joined.mp4"));
}

void tst_MergedTrimItems::movesRenumberSegmentsAndKeepUserNames() {
    MvVideoItem* c = video(QStringLiteral("c"), 30);
    append(m_model.get(), {c});
    MvTrimItem* trim =
        makeTrim(m_model.get(), c, false, {{0, 1}, {5, 7}, {10, 13}}, m_catalogue->index(Mp4));
    QVERIFY(m_model->appendTrimItem(trim));
    // The pointers are kept because rows change below: each one goes on meaning the same segment
    // after moves and removals.
    MvVideoModelItem* first = trim->item(0);
    MvVideoModelItem* second = trim->item(1);
    MvVideoModelItem* third = trim->item(2);
    QCOMPARE(second->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("c-Segment 2.mp4"));

    // The user names the third segment's output; renumbering leaves it alone.
    QVERIFY(third->setData(kOutput, QStringLiteral("ending"), Qt::EditRole));
    // The new order is second, first, third. Names go by position, so first and second swap
    // numbers, and their output names, not edited by the user, swap along with them.
    QCOMPARE(m_model->moveTop(m_model->itemIndex(second)), 0);
    QCOMPARE(second->name(), QStringLiteral("c-Segment 1"));
    QCOMPARE(first->name(), QStringLiteral("c-Segment 2"));
    QCOMPARE(first->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("c-Segment 2.mp4"));
    QCOMPARE(second->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("c-Segment 1.mp4"));
    QCOMPARE(third->name(), QStringLiteral("c-Segment 3"));
    QCOMPARE(third->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("ending.mp4"));

    // Removing a segment closes the gap.
    QVERIFY(trim->removeChild(first));
    // removeChild() leaves the segment to the caller. Third now stands at row 1 and is therefore
    // "Segment 2".
    delete first;
    QCOMPARE(third->name(), QStringLiteral("c-Segment 2"));
}

void tst_MergedTrimItems::trimNamesFollowTheSource() {
    const QModelIndex mp4 = m_catalogue->index(Mp4);
    // One title with three chapters, so the last chapter is Chapter_1_3.
    MvDVDItem* dvd = makeDvd(m_model.get(), QStringLiteral("MYDISC"), {3}, mp4);
    MvVideoItem* movie = video(QStringLiteral("movie"), 30);
    append(m_model.get(), {dvd, movie});

    MvVideoModelItem* title = find(m_model.get(), QStringLiteral("MYDISC/Title_1"));
    MvVideoModelItem* chapter =
        find(m_model.get(), QStringLiteral("MYDISC/Title_1/Chapters/Chapter_1_3"));
    QVERIFY(title && chapter);
    MvTrimItem* fromChapter = makeTrim(m_model.get(), chapter, true, {{0, 5}}, mp4);
    // The name of a disc part is prefixed with the level above it: a chapter gets its title,
    // passing over the "Chapters" row between them, and a title gets its disc.
    QCOMPARE(fromChapter->usedName(), QStringLiteral("Title_1_Chapter_1_3"));
    QCOMPARE(fromChapter->name(), QStringLiteral("Clip-Title_1_Chapter_1_3"));
    MvTrimItem* fromTitle = makeTrim(m_model.get(), title, true, {{0, 5}}, mp4);
    QCOMPARE(fromTitle->usedName(), QStringLiteral("MYDISC_Title_1"));
    // These two were not put into the model, so the test deletes them itself.
    delete fromChapter;
    delete fromTitle;

    // A second clip of the same source gets a numbered name, and so do its segments.
    MvTrimItem* clip = makeTrim(m_model.get(), movie, false, {{0, 5}}, mp4);
    QVERIFY(m_model->appendTrimItem(clip));
    // The "(1)" depends on the first clip being in the model already: names are compared with the
    // rows that exist when the trimmed item is made.
    MvTrimItem* again = makeTrim(m_model.get(), movie, false, {{0, 5}, {6, 9}}, mp4);
    QCOMPARE(again->name(), QStringLiteral("Clip-movie(1)"));
    QVERIFY(m_model->appendTrimItem(again));
    // The number belongs to the source part of the name, before "-Segment", and is separate from
    // the segment's own number.
    QCOMPARE(again->item(1)->name(), QStringLiteral("movie(1)-Segment 2"));

    // Rebuilt from the edited item with its outputs: same names, same output names.
    auto* rebuilt = new MvTrimItem(m_model.get(), m_model.get());
    QVERIFY(rebuilt->initFromTrimItem(again, false, false, mp4));
    auto* kept = new MvTrimMediaItem(m_model.get(), rebuilt);
    // Takes over the second segment, {6, 9}, with a new end: 6 to 8 gives a length of 2. As the
    // sole segment of the rebuilt item it becomes "Segment 1".
    QVERIFY(kept->initFromSegment(qobject_cast<MvTrimMediaItem*>(again->item(1)), 6, 8, true, mp4));
    rebuilt->appendItem(kept);
    // The item being edited is found through one of its segments. The rebuilt one takes over its
    // place, row 3, after the disc, the movie and the first clip.
    QVERIFY(m_model->editTrimItem(again->item(0), rebuilt));
    QCOMPARE(m_model->rootItem()->item(3), rebuilt);
    QCOMPARE(rebuilt->name(), QStringLiteral("Clip-movie(1)"));
    QCOMPARE(kept->name(), QStringLiteral("movie(1)-Segment 1"));
    QCOMPARE(kept->input()->trimLength, 2.0);
    // The replaced item is no longer in the model, so deleting it is up to the test.
    delete again;
}

void tst_MergedTrimItems::mergedTrimTakesOnlyA3DChange() {
    MvVideoItem* c = video(QStringLiteral("c"), 30);
    append(m_model.get(), {c});
    MvTrimItem* trim = makeTrim(m_model.get(), c, true, {{0, 2}, {4, 6}}, m_catalogue->index(Mp4));
    QVERIFY(m_model->appendTrimItem(trim));

    // Unchecked, it stays so while its segments change.
    trim->setCheckState(Qt::Unchecked);
    QCOMPARE(trim->outputCount(true), 0);
    MvVideoModelItem* focus = nullptr;
    // A segment added to an unchecked merged trim and removed again must not check the trim in
    // passing.
    auto* extra = new MvTrimMediaItem(m_model.get(), trim);
    QVERIFY(extra->initFromSource(c, 8, 9, m_catalogue->index(Mp4)));
    QVERIFY(trim->insertChild(extra, -1));
    QVERIFY(m_model->removeIndex(m_model->itemIndex(extra), focus));
    QCOMPARE(trim->checkState(), Qt::Unchecked);

    const CIInput effect = editRecord(CIEditFlag_Effect);
    QVERIFY(!trim->updateInputData(&effect, nullptr, nullptr));
    // The refused effect left the record alone; editRecord() carries a brightness of 40.
    QCOMPARE(trim->input()->effect.brightness, 0.0);
    const CIInput only3D = editRecord(CIEditFlag_Video3D, 4);
    QVERIFY(trim->updateInputData(&only3D, nullptr, nullptr));
    // A merged trim keeps an input record of its own besides those of its segments, and a 3D
    // change has to be written to both so that they agree.
    QCOMPARE(trim->input()->video3D.type, 4);
    QCOMPARE(trim->item(0)->input()->video3D.type, 4);
    QCOMPARE(trim->item(1)->input()->video3D.type, 4);

    // Separate segments are edited one by one, never through their group.
    MvTrimItem* separate = makeTrim(m_model.get(), c, false, {{0, 2}}, m_catalogue->index(Mp4));
    QVERIFY(m_model->appendTrimItem(separate));
    QVERIFY(!separate->updateInputData(&only3D, nullptr, nullptr));
}

void tst_MergedTrimItems::separateTrimIsAThreeStateGroup() {
    MvVideoItem* c = video(QStringLiteral("c"), 30);
    append(m_model.get(), {c});
    MvTrimItem* trim =
        makeTrim(m_model.get(), c, false, {{0, 2}, {4, 6}, {8, 9}}, m_catalogue->index(Mp4));
    QVERIFY(m_model->appendTrimItem(trim));
    // Separate mode makes the row a group: its state is worked out from its segments, hence the
    // third state.
    QCOMPARE(trim->flags(kName), Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    QVERIFY(!trim->data(kOutput, Qt::DisplayRole).isValid());

    trim->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(trim->checkState(), Qt::PartiallyChecked);
    // Checking works in both directions: one unchecked segment made the group partial, and
    // unchecking the group now reaches each segment.
    QVERIFY(trim->setData(kName, int(Qt::Unchecked), Qt::CheckStateRole));
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(trim->item(row)->checkState(), Qt::Unchecked);
        QCOMPARE(trim->item(row)->outputCount(true), 0);
    }
}

// The names contain place markers of QString::arg(). In a chain such as "%1-Segment %2" with
// arg(name).arg(1), "50%1 off" would have its own %1 filled by the second call and come out as
// "501 off-Segment %2".
void tst_MergedTrimItems::percentInNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("%1") << QStringLiteral("50%1 off");
    QTest::newRow("%2") << QStringLiteral("a%2b%1");
    QTest::newRow("%%") << QStringLiteral("100%% sure");
}

void tst_MergedTrimItems::percentInNames() {
    // Names are data, never part of a format: segments, clips and merges keep them whole.
    QFETCH(QString, name);
    const QModelIndex mp4 = m_catalogue->index(Mp4);
    MvVideoItem* movie = video(name, 30);
    MvVideoItem* other = video(QStringLiteral("other"), 5);
    append(m_model.get(), {movie, other});

    MvTrimItem* clip = makeTrim(m_model.get(), movie, false, {{0, 5}, {6, 9}}, mp4);
    QCOMPARE(clip->name(), QStringLiteral("Clip-") + name);
    QVERIFY(m_model->appendTrimItem(clip));
    QCOMPARE(clip->item(0)->name(), name + QStringLiteral("-Segment 1"));
    QCOMPARE(clip->item(1)->name(), name + QStringLiteral("-Segment 2"));
    // Made while the first clip is in the model, so the numbered suffix is tested together with a
    // name holding markers.
    MvTrimItem* again = makeTrim(m_model.get(), movie, false, {{0, 5}}, mp4);
    QCOMPARE(again->name(), QStringLiteral("Clip-") + name + QStringLiteral("(1)"));
    delete again;

    auto* merged = new MvMergedItem(m_model.get(), m_model.get());
    merged->setName(name);
    QVERIFY(merged->initFromSources({movie, other}, mp4));
    append(m_model.get(), {merged});
    QCOMPARE(merged->item(0)->name(), name);
    // The source's output already has the name: the merge's gets the numbered one.
    QCOMPARE(merged->data(kOutput, Qt::DisplayRole).toString(), name + QStringLiteral("(1).mp4"));
}

// The test class is declared in a .cpp file, so its moc output is included after it; without that
// the Q_OBJECT members would have no definitions.
QTEST_MAIN(tst_MergedTrimItems)
#include "tst_mergedtrimitems.moc"
