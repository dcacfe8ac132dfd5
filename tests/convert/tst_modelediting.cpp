// The model's removal, merge and trim rules as tables of selections over a mixed tree, the
// edit predicates, unique names (checked against the full walk over the tree), and the
// profile operations across the list. The model runs under QAbstractItemModelTester.

#include "ConvertTestSupport.h"
#include "MvTestSupport.h"

#include "LxModalHook.h"
#include "MvBDItem.h"
#include "MvDVDItem.h"
#include "MvFileCannotConvertDlg.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvMergedItem.h"
#include "MvProfileItem.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

using namespace converttest;

namespace {

// Key of the output name column. The tests read an item's output file name through it with data()
// and rename an output through it with setData().
const QString kOutput = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);

// Looks an item up by its path of names without failing the test.
MvVideoModelItem* lookUp(MvVideoModel* model, const QString& path) {
    // The walk starts below the root, so the root's own name is not part of a path. "Merge/A"
    // takes two rounds: first the row "Merge", then the row "A" among its children.
    MvVideoModelItem* current = model->rootItem();
    for (const QString& part : path.split(QLatin1Char('/'))) {
        MvVideoModelItem* next = nullptr;
        // The loop does not stop at a match, so among siblings of the same name the last one wins.
        for (int row = 0; current && row < current->itemCount(); ++row) {
            if (current->item(row) && current->item(row)->name() == part)
                next = current->item(row);
        }
        // Null is an ordinary answer here: the removal test relies on it to show that a path is
        // gone.
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

// What the full walk over the tree answers: the base, then base(1), base(2) ... each asked
// of the root.
QString walkedBaseName(MvVideoModel* model, MvVideoModelItem* item, const QString& base,
                       const QString& suffix) {
    // The suffix is joined on only for the question and is not part of the answer. With "a.mp4"
    // taken by another item, base "a" and suffix ".mp4" fail once, "a(1).mp4" passes, and "a(1)"
    // is returned.
    QString candidate = base;
    for (int number = 1; !model->rootItem()->checkOutputFileNameUsablity(item, candidate + suffix);
         ++number)
        candidate = base + QLatin1Char('(') + QString::number(number) + QLatin1Char(')');
    return candidate;
}

// Every item below `item`, hidden outputs included, depth first.
void allItems(MvVideoModelItem* item, QList<MvVideoModelItem*>& items) {
    // A child goes into the list before its own children, and the starting item itself is not
    // added.
    for (int row = 0; row < item->itemCount(); ++row) {
        MvVideoModelItem* child = item->item(row);
        items.append(child);
        allItems(child, items);
    }
    // A media item without rows still has an output container, which the loop over rows cannot
    // reach. It is added by hand so that the outputs also get their turn as askers in the name
    // comparison.
    if (auto* media = qobject_cast<MvMediaItem*>(item); media && media->itemCount() == 0) {
        items.append(media->outputContainer());
        allItems(media->outputContainer(), items);
    }
}

} // namespace

// Every test starts from an empty task list with its own profile catalogue, builds the rows it
// needs and then questions the model. The paths in the data tables are names joined by slashes, so
// the order in which a test appends merged and trimmed items matters: it decides which of them
// gets a number such as "Merge(1)".
class tst_ModelEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    // Qt Test runs a test once for each row of the table that its _data slot fills, with init()
    // and cleanup() around each row. One row therefore cannot see what another removed or renamed.
    void removeSelection_data();
    void removeSelection();
    void removeAllEmptiesTheList();
    void mergeRules_data();
    void mergeRules();
    void appendMergedItemSkipsGroupRows();
    void mergeNamesCountFirstLevelOnly();
    void trimRules_data();
    void trimRules();
    void editPredicates_data();
    void editPredicates();
    void disableAudioRule();

    void outputBaseNameExcludesTheAskingItem();
    void outputNamesMatchTheFullWalk();

    void applyProfileToAllListsRefusals();
    void deletedUserProfileFallsBackToDefault();
    void addedOutputTakesFirstOutputsProfile();
    void profileRelatedInputOutput();
    void outputItemKinds_data();
    void outputItemKinds();
    void outputRowsTakeTheirOwnersInput();
    void effectsToAllReachFirstLevelVolumeOnly();

private:
    // The mixed tree of the removal tables:
    //   A, B, D (DVD: Title_1 with 3 chapters, Title_2), Merge (A, B, E), Clip-E (separate:
    //   E-Segment 1, E-Segment 2), E, BD (Playlist_1, Playlist_2)
    void buildMixedTree();
    // Builds the item but does not put it in the list. The caller either appends it or deletes it.
    MvVideoItem* video(const QString& name, double duration, int profile = Mp4,
                       bool hasVideo = true, int audioStreams = 1);
    // Keeps the order and the repeats of the paths, because some tables select the same row twice
    // or in reverse.
    QList<QModelIndex> indexesOf(const QStringList& paths);
    QModelIndex profile(int id) const { return m_catalogue->index(id); }

    // Members are destroyed in reverse order, so the tester goes before the model and the model
    // before the catalogue it uses, even without cleanup().
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_ModelEditing::init() {
    // The catalogue comes first because the model is built on it. The tester comes last so that it
    // watches the model from its empty state on.
    m_catalogue = std::make_unique<TestCatalogue>();
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_tester = mvtest::watchModel(m_model.get());
}

void tst_ModelEditing::cleanup() {
    // A test may leave a dialog answer behind that captured its local variables by reference. Qt
    // Test calls cleanup() after a failed test too, so the hook never outlives those variables
    // into the next test.
    LxModalHook::clear();
    // Taken down in the reverse order of init(): the tester refers to the model, and the model to
    // the catalogue.
    m_tester.reset();
    m_model.reset();
    m_catalogue.reset();
}

MvVideoItem* tst_ModelEditing::video(const QString& name, double duration, int profileId,
                                     bool hasVideo, int audioStreams) {
    // The name becomes the file's base name: "A" gives "/media/A.mp4", and the tables then find
    // the item as "A".
    return makeVideo(m_model.get(), QStringLiteral("/media/%1.mp4").arg(name), duration,
                     profile(profileId), hasVideo, audioStreams);
}

void tst_ModelEditing::buildMixedTree() {
    // E is created here but joins the list only after the trimmed item, which puts "Clip-E" in
    // front of "E". The focus column of the removal table depends on that order.
    MvVideoItem* a = video(QStringLiteral("A"), 10);
    MvVideoItem* b = video(QStringLiteral("B"), 10);
    MvVideoItem* e = video(QStringLiteral("E"), 10);
    append(m_model.get(),
           {a, b, makeDvd(m_model.get(), QStringLiteral("D"), {3, 0}, profile(Mp4))});
    // Built by hand instead of through appendMergedItem(), since that call needs indexes of rows
    // in the list and E has none yet.
    auto* merged = new MvMergedItem(m_model.get(), m_model.get());
    merged->setName(QStringLiteral("Merge"));
    merged->initFromSources({a, b, e}, profile(Mp4));
    append(m_model.get(), {merged});
    // The false makes a separate trimmed item, whose segments are converted one by one. The two
    // ranges become "E-Segment 1" and "E-Segment 2".
    QVERIFY(
        m_model->appendTrimItem(makeTrim(m_model.get(), e, false, {{0, 2}, {4, 6}}, profile(Mp4))));
    append(m_model.get(), {e, makeBd(m_model.get(), QStringLiteral("BD"), 2, profile(Mp4))});
    // The tables take this order for granted, so a change in how rows are added shows up here and
    // not as a puzzling focus failure later.
    QCOMPARE(firstLevelNames(m_model.get()),
             QStringList({"A", "B", "D", "Merge", "Clip-E", "E", "BD"}));
}

QList<QModelIndex> tst_ModelEditing::indexesOf(const QStringList& paths) {
    QList<QModelIndex> indexes;
    for (const QString& path : paths) {
        MvVideoModelItem* item = find(m_model.get(), path);
        indexes.append(m_model->itemIndex(item, 0));
    }
    return indexes;
}

// "gone" and "kept" are paths checked after the removal. "focus" is the path of the item that
// should be selected next, and an empty one stands for a null pointer.
void tst_ModelEditing::removeSelection_data() {
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("focus");

    // The chapter lies inside the title and goes with it, so the selection counts as the title
    // alone. Focus moves to the sibling that follows.
    QTest::newRow("title and one of its chapters: the title")
        << QStringList{"D/Title_1", "D/Title_1/Chapters/Chapter_1_2"} << true
        << QStringList{"D/Title_1"} << QStringList{"D", "D/Title_2"} << "D/Title_2";
    // Chapters cannot be removed one at a time. The refusal leaves the tree as it was and gives no
    // focus.
    QTest::newRow("a chapter alone: nothing")
        << QStringList{"D/Title_1/Chapters/Chapter_1_1"} << false << QStringList{}
        << QStringList{"D/Title_1/Chapters/Chapter_1_1"} << "";
    QTest::newRow("the chapter container: nothing")
        << QStringList{"D/Title_1/Chapters"} << false << QStringList{}
        << QStringList{"D/Title_1/Chapters"} << "";
    // A disc does not stay behind without titles. The removal moves up a level, and so does the
    // focus: D is row 2, so the next item is "Merge" in row 3 and not something inside the disc.
    QTest::newRow("every title: the disc") << QStringList{"D/Title_1", "D/Title_2"} << true
                                           << QStringList{"D"} << QStringList{"Merge"} << "Merge";
    // The sources inside the merged item are entries of their own. Removing them takes the merged
    // item away, while A, B and E on the first level stay.
    QTest::newRow("every source of the merged item: the merged item")
        << QStringList{"Merge/A", "Merge/B", "Merge/E"} << true << QStringList{"Merge"}
        << QStringList{"A", "B", "E"} << "Clip-E";
    // Two sources are left, so the merged item stays, and the focus stays inside it on the row
    // after the removed one.
    QTest::newRow("one source of the merged item")
        << QStringList{"Merge/B"} << true << QStringList{"Merge/B"}
        << QStringList{"Merge/A", "Merge/E", "B"} << "Merge/E";
    // Selected from the bottom up, to show that the order of the selection does not matter when
    // the model decides whether all children are covered.
    QTest::newRow("every segment: the trimmed item")
        << QStringList{"Clip-E/E-Segment 2", "Clip-E/E-Segment 1"} << true << QStringList{"Clip-E"}
        << QStringList{"E"} << "E";
    // The disc is the last row, so nothing follows it and the focus goes up to E.
    QTest::newRow("every playlist: the disc")
        << QStringList{"BD/Playlist_1", "BD/Playlist_2"} << true << QStringList{"BD"}
        << QStringList{"E"} << "E";
    // The child is listed before its parent, so the removal must drop the covered row first.
    // Otherwise it would reach "Merge/A" again through a parent that is already gone.
    QTest::newRow("a row with one of its own rows: the row")
        << QStringList{"Merge/A", "Merge"} << true << QStringList{"Merge"} << QStringList{"A"}
        << "Clip-E";
    // A repeated index counts once. A second removal of the same row would hit freed memory or
    // take B with it.
    QTest::newRow("the same row twice")
        << QStringList{"A", "A"} << true << QStringList{"A"} << QStringList{"B"} << "B";
    QTest::newRow("the last row: the nearest above")
        << QStringList{"BD"} << true << QStringList{"BD"} << QStringList{"E"} << "E";
    // E is the nearest row above BD but is leaving too, so the search goes on upwards to "Clip-E".
    QTest::newRow("the last two rows: the nearest above that stays")
        << QStringList{"BD", "E"} << true << QStringList{"BD", "E"} << QStringList{"Clip-E"}
        << "Clip-E";
    QTest::newRow("every row: no focus")
        << QStringList{"A", "B", "D", "Merge", "Clip-E", "E", "BD"} << true
        << QStringList{"A", "B", "D", "Merge", "Clip-E", "E", "BD"} << QStringList{} << "";
}

void tst_ModelEditing::removeSelection() {
    QFETCH(QStringList, selection);
    QFETCH(bool, removed);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, kept);
    QFETCH(QString, focus);
    buildMixedTree();

    // Resolved before the removal, since the comparison is by pointer and the focused item has to
    // be the same object before and after.
    MvVideoModelItem* expectedFocus = focus.isEmpty() ? nullptr : find(m_model.get(), focus);
    QList<QModelIndex> indexes = indexesOf(selection);
    // The predicate and the removal itself must agree, because the predicate tells in advance
    // whether the removal will do anything.
    QVERIFY(m_model->isRemoveCanPerformed(indexes) == removed);

    // A non-null marker that is never dereferenced. Where the table expects no focus, the
    // comparison with null passes only if removeIndexes() wrote to the argument, even when it
    // refused.
    MvVideoModelItem* nextFocus = reinterpret_cast<MvVideoModelItem*>(1);
    QCOMPARE(m_model->removeIndexes(indexes, nextFocus), removed);
    QCOMPARE(nextFocus, expectedFocus);
    for (const QString& path : gone)
        QVERIFY2(!lookUp(m_model.get(), path), qPrintable(path));
    for (const QString& path : kept)
        QVERIFY2(lookUp(m_model.get(), path), qPrintable(path));
}

void tst_ModelEditing::removeAllEmptiesTheList() {
    // An empty list has nothing to remove, and the answer is false both before the tree is built
    // and after it has been emptied.
    QVERIFY(!m_model->removeAll());
    buildMixedTree();
    QVERIFY(m_model->removeAll());
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->removeAll());
    // The freed output names are free again.
    MvVideoItem* again = video(QStringLiteral("A"), 5);
    // If the removed rows still held their names, this would be "A(1).mp4".
    QCOMPARE(outputFileName(again->outputItem(0)), QStringLiteral("A.mp4"));
    // The item never joined the list, so the test still owns it.
    delete again;
}

// A merge needs at least two selected rows, all of which can serve as sources. A disc or a chapter
// container in the selection spoils it, whatever else is selected.
void tst_ModelEditing::mergeRules_data() {
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<bool>("possible");
    QTest::newRow("two sources") << QStringList{"A", "B"} << true;
    QTest::newRow("one source") << QStringList{"A"} << false;
    // Selected rows are counted, not distinct items, so a clip can be merged with itself.
    QTest::newRow("the same source twice") << QStringList{"A", "A"} << true;
    QTest::newRow("a source and a DVD") << QStringList{"A", "D"} << false;
    QTest::newRow("a DVD and a Blu-ray") << QStringList{"D", "BD"} << false;
    QTest::newRow("a source and a chapter container")
        << QStringList{"A", "D/Title_1/Chapters"} << false;
    // Titles and playlists count as sources like plain files, and they may come from different
    // discs.
    QTest::newRow("a title and a playlist") << QStringList{"D/Title_1", "BD/Playlist_2"} << true;
    QTest::newRow("a merged item and a trimmed item") << QStringList{"Merge", "Clip-E"} << true;
}

void tst_ModelEditing::mergeRules() {
    QFETCH(QStringList, selection);
    QFETCH(bool, possible);
    buildMixedTree();
    QCOMPARE(m_model->isMergeCanPerformed(indexesOf(selection)), possible);
}

void tst_ModelEditing::appendMergedItemSkipsGroupRows() {
    buildMixedTree();
    // Group rows are skipped, which leaves no source here and one source in the next call. Both
    // are fewer than two, so nothing is added and the list keeps its seven rows.
    QVERIFY(!m_model->appendMergedItem(indexesOf({"D", "BD"})));
    QVERIFY(!m_model->appendMergedItem(indexesOf({"A"})));
    QCOMPARE(m_model->rowCount(), 7);

    // Unlike isMergeCanPerformed(), which refuses a selection with a disc in it, this call passes
    // over D and goes on. D brings in none of its titles, "Title_2" counts because it is selected
    // itself, and "Merge" is opened into its sources A, B and E. That makes five inputs, with A in
    // there twice.
    QVERIFY(m_model->appendMergedItem(indexesOf({"A", "D", "D/Title_2", "Merge"})));
    // The seven old rows are 0 to 6, so the new item is row 7.
    auto* merged = qobject_cast<MvMergedItem*>(m_model->rootItem()->item(7));
    QVERIFY(merged);
    QCOMPARE(merged->name(), QStringLiteral("Merge(1)"));
    QStringList inputs;
    for (int row = 0; row < merged->inputCount(); ++row)
        inputs.append(merged->item(row)->name());
    QCOMPARE(inputs, QStringList({"A", "Title_2", "A", "B", "E"}));
    QCOMPARE(merged->data(kOutput, Qt::DisplayRole).toString(), QStringLiteral("Merge(1).mp4"));
    QCOMPARE(merged->profileIndex(), m_catalogue->model()->defaultIndex());
}

void tst_ModelEditing::mergeNamesCountFirstLevelOnly() {
    MvVideoItem* a = video(QStringLiteral("a"), 3);
    MvVideoItem* b = video(QStringLiteral("b"), 3);
    append(m_model.get(), {a, b});
    // Asking for a name does not reserve it: the first merged item below still gets plain "Merge".
    QCOMPARE(m_model->buildUsableMergeItemName(), QStringLiteral("Merge"));
    QVERIFY(m_model->appendMergedItem(indexesOf({"a", "b"})));
    QVERIFY(m_model->appendMergedItem(indexesOf({"a", "b"})));
    QCOMPARE(firstLevelNames(m_model.get()), QStringList({"a", "b", "Merge", "Merge(1)"}));

    // A merged item named like the next candidate, but below another row, does not count.
    auto* group = new MvVideoModelItemContainer(m_model.get(), m_model.get());
    auto* nested = new MvMergedItem(m_model.get(), m_model.get());
    nested->setName(QStringLiteral("Merge(2)"));
    // The nested item hangs below the group and the group goes into the list, so the name is in
    // the tree but not on the first level.
    group->appendItem(nested);
    append(m_model.get(), {group});
    QCOMPARE(m_model->buildUsableMergeItemName(), QStringLiteral("Merge(2)"));

    // Trimmed items the same way: "Clip-movie" taken gives "Clip-movie(1)" from "movie(1)".
    MvVideoItem* movie = video(QStringLiteral("movie"), 30);
    append(m_model.get(), {movie});
    QVERIFY(m_model->appendTrimItem(makeTrim(m_model.get(), movie, true, {{0, 3}}, profile(Mp4))));
    QString used;
    // The number goes into the source name first and the prefix is put in front afterwards. The
    // second result hands back that numbered source name, from which the segments are named.
    QCOMPARE(m_model->buildUsableTrimItemName(QStringLiteral("movie"), used),
             QStringLiteral("Clip-movie(1)"));
    QCOMPARE(used, QStringLiteral("movie(1)"));
    // A free name gets no number, and the value left in "used" by the previous call is
    // overwritten.
    QCOMPARE(m_model->buildUsableTrimItemName(QStringLiteral("other"), used),
             QStringLiteral("Clip-other"));
    QCOMPARE(used, QStringLiteral("other"));
}

// A source must be longer than one second to be trimmed: 1.01 passes and 1.0 does not. Groups and
// merged items are refused whatever their length.
void tst_ModelEditing::trimRules_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("possible");
    QTest::newRow("a source of 1.01 s") << "long" << true;
    QTest::newRow("a source of exactly 1.0 s") << "short" << false;
    QTest::newRow("a DVD title") << "D/Title_1" << true;
    // A chapter can be trimmed although it cannot be removed.
    QTest::newRow("a DVD chapter") << "D/Title_1/Chapters/Chapter_1_1" << true;
    QTest::newRow("a DVD") << "D" << false;
    QTest::newRow("the chapter container") << "D/Title_1/Chapters" << false;
    QTest::newRow("a Blu-ray playlist") << "BD/Playlist_1" << true;
    QTest::newRow("a merged item") << "Merge" << false;
    // This source lasts 1.01 s, so its length is not the reason: being inside a merged item is.
    QTest::newRow("a source inside a merged item") << "Merge/long" << false;
    // The segment covers just one second of the source, yet the trimmed item and its segment can
    // both be trimmed again.
    QTest::newRow("a trimmed item") << "Clip-long" << true;
    QTest::newRow("a segment") << "Clip-long/long-Segment 1" << true;
}

void tst_ModelEditing::trimRules() {
    QFETCH(QString, path);
    QFETCH(bool, possible);
    MvVideoItem* longer = video(QStringLiteral("long"), 1.01);
    MvVideoItem* shorter = video(QStringLiteral("short"), 1.0);
    append(m_model.get(),
           {longer, shorter, makeDvd(m_model.get(), QStringLiteral("D"), {2}, profile(Mp4)),
            makeBd(m_model.get(), QStringLiteral("BD"), 1, profile(Mp4))});
    // Takes the name "Merge" and holds its own "long" and "short", which gives the table its path
    // "Merge/long".
    QVERIFY(m_model->appendMergedItem(indexesOf({"long", "short"})));
    QVERIFY(m_model->appendTrimItem(makeTrim(m_model.get(), longer, true, {{0, 1}}, profile(Mp4))));
    QCOMPARE(m_model->isTrimCanPerformed(m_model->itemIndex(find(m_model.get(), path))), possible);
    QVERIFY(!m_model->isTrimCanPerformed(QModelIndex()));
}

// Picture and sound edits depend on what the source contains. The 3D edit also needs an output of
// the item's own that has a picture.
void tst_ModelEditing::editPredicates_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("edit3D");
    QTest::newRow("video with sound") << "clip" << true << true << true;
    // The source has a picture to edit, but the MP3 output has none, so only the 3D edit is ruled
    // out.
    QTest::newRow("video with an audio-only profile") << "tomp3" << true << true << false;
    QTest::newRow("sound only") << "sound" << false << true << false;
    QTest::newRow("silent video") << "silent" << true << false << true;
    // A merged item is not edited for picture or sound itself, only its sources are. It does own
    // the single output, so the 3D edit belongs to it and not to "Merge/clip".
    QTest::newRow("merged item with a picture") << "Merge" << false << false << true;
    QTest::newRow("merged item of sound only") << "Merge(1)" << false << false << false;
    QTest::newRow("a merged item's source") << "Merge/clip" << true << true << false;
    QTest::newRow("merging trimmed item") << "Clip-clip" << true << true << true;
    QTest::newRow("its segment") << "Clip-clip/clip-Segment 1" << true << true << false;
    // Here it is the other way round from the merging item: each segment has its own output, so
    // the 3D edit moves from the trimmed item down to the segment.
    QTest::newRow("separate trimmed item") << "Clip-clip(1)" << true << true << false;
    QTest::newRow("its segment, converted on its own")
        << "Clip-clip(1)/clip(1)-Segment 1" << true << true << true;
}

void tst_ModelEditing::editPredicates() {
    QFETCH(QString, path);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(bool, edit3D);
    // The fetched bool named "video" hides the member function of that name, hence the "this->".
    MvVideoItem* clip = this->video(QStringLiteral("clip"), 10);
    MvVideoItem* tomp3 = this->video(QStringLiteral("tomp3"), 10, Mp3);
    MvVideoItem* sound = this->video(QStringLiteral("sound"), 10, Mp4, false);
    MvVideoItem* sound2 = this->video(QStringLiteral("sound2"), 10, Mp4, false);
    MvVideoItem* silent = this->video(QStringLiteral("silent"), 10, Mp4, true, 0);
    append(m_model.get(), {clip, tomp3, sound, sound2, silent});
    // The order of these four calls fixes the names in the table: "Merge" has the picture,
    // "Merge(1)" only sound, "Clip-clip" merges its segments and "Clip-clip(1)" keeps them
    // separate.
    QVERIFY(m_model->appendMergedItem(indexesOf({"clip", "sound"})));
    QVERIFY(m_model->appendMergedItem(indexesOf({"sound", "sound2"})));
    QVERIFY(m_model->appendTrimItem(makeTrim(m_model.get(), clip, true, {{0, 3}}, profile(Mp4))));
    QVERIFY(m_model->appendTrimItem(makeTrim(m_model.get(), clip, false, {{0, 3}}, profile(Mp4))));

    MvVideoModelItem* item = find(m_model.get(), path);
    QCOMPARE(m_model->isVideoEditCanPerformed(item), video);
    QCOMPARE(m_model->isAudioEditCanPerformed(item), audio);
    QCOMPARE(m_model->is3DEditCanPerformed(item), edit3D);
    QVERIFY(!m_model->is3DEditCanPerformed(nullptr));
}

// The rule looks at the profile alone, so no item is needed. An invalid index counts as a refusal.
void tst_ModelEditing::disableAudioRule() {
    QVERIFY(!m_model->isDisableAudioCanPerformed(profile(Psp)));
    QVERIFY(m_model->isDisableAudioCanPerformed(profile(Mp4)));
    QVERIFY(m_model->isDisableAudioCanPerformed(profile(Mp3)));
    QVERIFY(!m_model->isDisableAudioCanPerformed(QModelIndex()));
}

void tst_ModelEditing::outputBaseNameExcludesTheAskingItem() {
    MvVideoItem* a = video(QStringLiteral("a"), 3);
    append(m_model.get(), {a});
    MvMediaOutputItem* own = a->outputItem(0);
    // The name is held by the asker itself, so it is free for the asker. Without this exclusion an
    // item asked again for its own name would move on to "a(1)".
    QCOMPARE(m_model->buildUsableOutputBaseName(own, QStringLiteral("a"), QStringLiteral(".mp4")),
             QStringLiteral("a"));
    // A media item may ask in place of its output, and then the names of its own outputs do not
    // stand in the way either.
    QCOMPARE(m_model->buildUsableOutputBaseName(a, QStringLiteral("a"), QStringLiteral(".mp4")),
             QStringLiteral("a"));
    // Null excludes nobody, so "a.mp4" counts as taken.
    QCOMPARE(
        m_model->buildUsableOutputBaseName(nullptr, QStringLiteral("a"), QStringLiteral(".mp4")),
        QStringLiteral("a(1)"));
    // The extension is part of the name; the folder is not.
    QCOMPARE(
        m_model->buildUsableOutputBaseName(nullptr, QStringLiteral("a"), QStringLiteral(".mkv")),
        QStringLiteral("a"));
    MvVideoItem* second = video(QStringLiteral("a"), 3);
    // The output name is chosen when the item is built, before it joins the list.
    QCOMPARE(outputFileName(second->outputItem(0)), QStringLiteral("a(1).mp4"));
    append(m_model.get(), {second});
    MvVideoItem* third = video(QStringLiteral("a"), 3);
    QCOMPARE(outputFileName(third->outputItem(0)), QStringLiteral("a(2).mp4"));
    delete third;

    // A freed number is the first choice again.
    QVERIFY(m_model->rootItem()->removeChild(a));
    delete a;
    MvVideoItem* fourth = video(QStringLiteral("a"), 3);
    QCOMPARE(outputFileName(fourth->outputItem(0)), QStringLiteral("a.mp4"));
    delete fourth;
}

void tst_ModelEditing::outputNamesMatchTheFullWalk() {
    // Names that collide on purpose, in every kind of item.
    QList<MvVideoModelItem*> clips;
    // Five clips from the same path compete for one base name, which gives the numbering something
    // to climb over.
    for (int i = 0; i < 5; ++i)
        clips.append(video(QStringLiteral("clip"), 10));
    append(m_model.get(), clips);
    append(m_model.get(), {makeDvd(m_model.get(), QStringLiteral("D"), {2, 0}, profile(Mp4))});
    QVERIFY(m_model->appendMergedItem(indexesOf({"clip", "D/Title_2"})));
    QVERIFY(m_model->appendTrimItem(
        makeTrim(m_model.get(), clips.at(0), true, {{0, 2}, {3, 4}}, profile(Mp4))));
    QVERIFY(m_model->appendTrimItem(
        makeTrim(m_model.get(), clips.at(1), false, {{0, 2}, {3, 4}}, profile(Mp4))));

    // Bases that are taken, that already carry a number, that belong to other kinds of item, and
    // one that is free. If "clip(1).mp4" is taken, the base "clip(1)" leads to "clip(1)(1)", not
    // to "clip(2)".
    const QStringList bases = {"clip",      "clip(1)",   "clip(3)",        "Merge",
                               "Clip-clip", "D_Title_1", "clip-Segment 1", "fresh"};
    const QStringList suffixes = {".mp4", ".mkv", ".mp3"};
    // Puts 8 bases with 3 suffixes, 24 questions, to the model for every asker and compares each
    // answer with the walk. The step name in the failure text tells after which edit the two
    // parted.
    auto compareAll = [&](const char* step) {
        // The askers are gathered anew on each call, because the steps in between add and delete
        // items. The null entry stands for a question without an exclusion.
        QList<MvVideoModelItem*> askers{nullptr};
        allItems(m_model->rootItem(), askers);
        for (MvVideoModelItem* asker : std::as_const(askers)) {
            for (const QString& base : bases) {
                for (const QString& suffix : suffixes) {
                    const QString expected = walkedBaseName(m_model.get(), asker, base, suffix);
                    const QString actual = m_model->buildUsableOutputBaseName(asker, base, suffix);
                    if (actual != expected)
                        QFAIL(qPrintable(QStringLiteral("%1: %2 %3 for %4: %5, walk %6")
                                             .arg(QLatin1String(step), base, suffix,
                                                  asker ? asker->name() : QStringLiteral("-"),
                                                  actual, expected)));
                }
            }
        }
    };
    compareAll("built");

    // Renamed by the user, given another extension, a second output, moves and removals.
    QVERIFY(clips.at(2)->setData(kOutput, QStringLiteral("clip(1)"), Qt::EditRole));
    compareAll("renamed");
    QString message;
    // The change of profile swaps the extension, so one ".mp4" name is released and one ".mkv"
    // name is taken.
    QVERIFY(clips.at(3)->setProfileIndex(profile(Mkv), nullptr, false, true, message));
    compareAll("other extension");
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(clips.at(4))));
    compareAll("second output");
    QVERIFY(m_model->moveTop(m_model->itemIndex(clips.at(4))) == 0);
    auto* container = static_cast<MvMediaOutputItemContainer*>(
        static_cast<MvMediaItem*>(clips.at(4))->outputContainer());
    // The second output moves to row 0 of the container. The names taken stay the same, only their
    // order changes.
    QCOMPARE(container->moveChildTop(container->item(1)), 0);
    compareAll("moved");
    // After the move, row 0 is the output that was added last. It is detached before it is
    // deleted, so its name has to be released on the way out.
    MvVideoModelItem* dropped = container->item(0);
    QVERIFY(container->removeChild(dropped));
    delete dropped;
    compareAll("output removed");
    MvVideoModelItem* focus = nullptr;
    QVERIFY(m_model->removeIndexes(indexesOf({"clip", "D/Title_1"}), focus));
    compareAll("rows removed");
    QVERIFY(m_model->removeIndex(m_model->itemIndex(m_model->rootItem()->item(0)), focus));
    compareAll("first row removed");
    // The columns are the same as before, so no name changes and the answers must still match the
    // walk afterwards.
    m_model->setShownColumns(shownColumns());
    compareAll("model reset");
}

void tst_ModelEditing::applyProfileToAllListsRefusals() {
    MvVideoItem* clip = video(QStringLiteral("clip"), 10);
    MvVideoItem* sound = video(QStringLiteral("sound"), 10, Mp4, false);
    MvVideoItem* twoOutputs = video(QStringLiteral("two"), 10);
    MvVideoItem* tuned = video(QStringLiteral("tuned"), 10, Psp);
    append(m_model.get(), {clip, sound, twoOutputs, tuned});
    // With two outputs, the test can see that the profile reaches each output and not only the
    // first.
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(twoOutputs)));
    // What the user set on the tuned item's output travels with the profile.
    tuned->output(0, false)->width = 160;
    tuned->output(0, false)->height = 120;

    QStringList shownFiles;
    QStringList shownReasons;
    QString shownTitle;
    QString shownLabel;
    int runs = 0;
    // Answers the dialog in place of a user and notes down what it shows, since the dialog is only
    // at hand during this call. Another kind of dialog is rejected and not counted.
    LxModalHook::setDialogAnswer([&](LxDialogBase* dialog) {
        auto* list = qobject_cast<MvFileCannotConvertDlg*>(dialog);
        if (!list)
            return int(QDialog::Rejected);
        ++runs;
        shownFiles = list->files();
        shownReasons = list->reasons();
        shownTitle = list->windowTitle();
        shownLabel = list->findChild<QLabel*>(QStringLiteral("label"))->text();
        return int(QDialog::Accepted);
    });

    // Set up before the call so that no change signal is missed.
    QSignalSpy changes(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->applyProfile2All(profile(Psp), tuned, nullptr);
    QCOMPARE(runs, 1);
    QCOMPARE(shownTitle, QStringLiteral("Profile"));
    QCOMPARE(shownLabel, QStringLiteral("Failed to set profile for the following file(s):"));
    // The PSP profile needs a picture and sound: the audio file refuses it, alone.
    QCOMPARE(shownFiles, QStringList{"sound"});
    QCOMPARE(shownReasons.size(), 1);
    QVERIFY(shownReasons.at(0).contains(QStringLiteral("PSP")));
    // A refusal leaves the old profile in place.
    QCOMPARE(sound->profileIndex(), profile(Mp4));
    QCOMPARE(clip->profileIndex(), profile(Psp));
    QCOMPARE(clip->output(0, false)->width, 160);
    QCOMPARE(twoOutputs->outputItem(0)->profileIndex(), profile(Psp));
    QCOMPARE(twoOutputs->outputItem(1)->output(0, false)->height, 120);
    // The tuned item itself is left as it is.
    for (const QList<QVariant>& change : std::as_const(changes))
        QVERIFY(change.at(0).toModelIndex().internalPointer() != tuned);

    // Nothing refuses: no dialog. An unknown profile changes nothing.
    m_model->applyProfile2All(profile(Mkv), nullptr, nullptr);
    QCOMPARE(runs, 1);
    QCOMPARE(sound->profileIndex(), profile(Mkv));
    QCOMPARE(tuned->profileIndex(), profile(Mkv));
    m_model->applyProfile2All(QModelIndex(), nullptr, nullptr);
    QCOMPARE(sound->profileIndex(), profile(Mkv));
}

void tst_ModelEditing::deletedUserProfileFallsBackToDefault() {
    MvProfileModel* catalogue = m_catalogue->model();
    // A copy of the MKV profile. Item c below uses the original, which shows that deleting the
    // copy does not touch items on the profile it came from.
    MvProfileItem mine(catalogue->profileByModelIndex(profile(Mkv)), nullptr);
    const QModelIndex userIndex = catalogue->addUserProfile(mine, QStringLiteral("Mine"));
    QVERIFY2(userIndex.isValid(), qPrintable(catalogue->lastError()));

    MvVideoItem* a = video(QStringLiteral("a"), 10);
    MvVideoItem* b = video(QStringLiteral("b"), 10);
    MvVideoItem* c = video(QStringLiteral("c"), 10, Mkv);
    append(m_model.get(), {a, b, c});
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(b)));
    QString message;
    QVERIFY(a->setProfileIndex(userIndex, nullptr, false, true, message));
    // Only the second output of b gets the user profile, so the fallback has to look at each
    // output and not just at the item.
    QVERIFY(b->outputItem(1)->setProfileIndex(userIndex, nullptr, false, true, message));

    // The index is looked up again by the profile's id just before the deletion.
    QVERIFY(catalogue->deleteUserProfile(
        catalogue->indexOfProfileId(userIndex.data(MvProfileModel::IdRole).toInt())));
    QCOMPARE(a->profileIndex(), catalogue->defaultIndex());
    QCOMPARE(b->outputItem(1)->profileIndex(), catalogue->defaultIndex());
    // The first output never used the deleted profile and must keep its own.
    QCOMPARE(b->outputItem(0)->profileIndex(), profile(Mp4));
    QCOMPARE(c->profileIndex(), profile(Mkv));
}

void tst_ModelEditing::addedOutputTakesFirstOutputsProfile() {
    MvVideoItem* clip = video(QStringLiteral("clip"), 10, Mkv);
    append(m_model.get(), {clip, makeDvd(m_model.get(), QStringLiteral("D"), {0}, profile(Mp4))});
    MvTrimItem* trim = makeTrim(m_model.get(), clip, true, {{0, 3}}, profile(Mp4));
    QVERIFY(m_model->appendTrimItem(trim));

    QVERIFY(m_model->addItemOutput(m_model->itemIndex(clip)));
    QCOMPARE(clip->outputCount(false), 2);
    QCOMPARE(clip->outputItem(1)->profileIndex(), profile(Mkv));
    // The first output already holds "clip.mkv", so the second gets the next number with the same
    // extension.
    QCOMPARE(outputFileName(clip->outputItem(1)), QStringLiteral("clip(1).mkv"));
    // Two outputs show up as one row below the clip, not as two.
    QCOMPARE(m_model->rowCount(m_model->itemIndex(clip)), 1);

    // Discs, merging trimmed items and their segments take no further output, and neither does an
    // invalid index.
    QVERIFY(!m_model->addItemOutput(m_model->itemIndex(find(m_model.get(), "D"))));
    QVERIFY(!m_model->addItemOutput(m_model->itemIndex(trim)));
    QVERIFY(!m_model->addItemOutput(m_model->itemIndex(trim->item(0))));
    QVERIFY(!m_model->addItemOutput(QModelIndex()));
}

// The call succeeds only where one input and one output clearly belong together.
void tst_ModelEditing::profileRelatedInputOutput() {
    MvVideoItem* clip = video(QStringLiteral("clip"), 10);
    MvVideoItem* two = video(QStringLiteral("two"), 10);
    append(m_model.get(), {clip, two});
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(two)));
    QVERIFY(m_model->appendMergedItem(indexesOf({"clip", "two"})));
    MvTrimItem* merging = makeTrim(m_model.get(), clip, true, {{1, 3}}, profile(Mp4));
    MvTrimItem* separate = makeTrim(m_model.get(), clip, false, {{1, 3}}, profile(Mp4));
    QVERIFY(m_model->appendTrimItem(merging));
    QVERIFY(m_model->appendTrimItem(separate));

    CIInput* input = nullptr;
    COOutput* output = nullptr;
    QVERIFY(m_model->getProfileRelatedInputOutput(clip, input, output));
    QCOMPARE(input, clip->input());
    QCOMPARE(output, clip->output(0, false));
    // With two outputs there is no single one to hand back, so the call refuses.
    QVERIFY(!m_model->getProfileRelatedInputOutput(two, input, output));
    MvVideoModelItem* merged = find(m_model.get(), "Merge");
    QVERIFY(m_model->getProfileRelatedInputOutput(merged, input, output));
    // A merged item has several inputs, and the first source stands for all of them.
    QCOMPARE(input, merged->item(0)->input());
    QVERIFY(m_model->getProfileRelatedInputOutput(merging, input, output));
    QCOMPARE(input, merging->input());
    // The segments of a separate trimmed item have the outputs, so the item itself has none to
    // offer.
    QVERIFY(!m_model->getProfileRelatedInputOutput(separate, input, output));
    QVERIFY(!m_model->getProfileRelatedInputOutput(nullptr, input, output));
}

// hasVideo describes what comes out, not what the source contains: the clip with the MP3 profile
// has a picture but gives false. Rows that are not output items give false for both kinds.
void tst_ModelEditing::outputItemKinds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<bool>("is3D");
    QTest::newRow("video") << "clip" << true << true << false;
    QTest::newRow("video with 3D output") << "deep" << true << true << true;
    QTest::newRow("audio-only profile") << "tomp3" << true << false << false;
    QTest::newRow("sound source") << "sound" << true << false << false;
    QTest::newRow("merged with a picture") << "Merge" << true << true << false;
    QTest::newRow("merged sound") << "Merge(1)" << true << false << false;
    QTest::newRow("a merged item's source") << "Merge/clip" << false << false << false;
    QTest::newRow("merging trimmed item") << "Clip-clip" << true << true << false;
    QTest::newRow("separate trimmed item") << "Clip-clip(1)" << false << false << false;
}

void tst_ModelEditing::outputItemKinds() {
    QFETCH(QString, path);
    QFETCH(bool, result);
    QFETCH(bool, hasVideo);
    QFETCH(bool, is3D);
    MvVideoItem* clip = video(QStringLiteral("clip"), 10);
    MvVideoItem* deep = video(QStringLiteral("deep"), 10, Sbs3D);
    MvVideoItem* tomp3 = video(QStringLiteral("tomp3"), 10, Mp3);
    MvVideoItem* sound = video(QStringLiteral("sound"), 10, Mp4, false);
    append(m_model.get(), {clip, deep, tomp3, sound});
    QVERIFY(m_model->appendMergedItem(indexesOf({"clip", "sound"})));
    // The same sound source twice is enough for a merged item without a picture, "Merge(1)".
    QVERIFY(m_model->appendMergedItem(indexesOf({"sound", "sound"})));
    QVERIFY(m_model->appendTrimItem(makeTrim(m_model.get(), clip, true, {{0, 3}}, profile(Mp4))));
    QVERIFY(m_model->appendTrimItem(makeTrim(m_model.get(), clip, false, {{0, 3}}, profile(Mp4))));

    // Both start as true, so a false in the table is met only if the call writes the value, also
    // when it answers that the row is not an output item.
    bool video = true;
    bool threeD = true;
    QCOMPARE(m_model->isOutputItem(m_model->itemIndex(find(m_model.get(), path)), video, threeD),
             result);
    QCOMPARE(video, hasVideo);
    QCOMPARE(threeD, is3D);
}

// The output rows of an item with two outputs show the kind of their owner's input.
void tst_ModelEditing::outputRowsTakeTheirOwnersInput() {
    MvVideoItem* clip = video(QStringLiteral("clip"), 10);
    MvVideoItem* deep = video(QStringLiteral("deep"), 10, Sbs3D);
    MvVideoItem* sound = video(QStringLiteral("sound"), 10, Mp4, false);
    append(m_model.get(), {clip, deep, sound});
    const struct {
        MvVideoItem* item;
        bool hasVideo;
        bool is3D;
    } cases[] = {{clip, true, false}, {deep, true, true}, {sound, false, false}};
    for (const auto& c : cases) {
        // The second output is what turns the outputs into rows with valid indexes of their own.
        QVERIFY(m_model->addItemOutput(m_model->itemIndex(c.item)));
        QCOMPARE(c.item->outputCount(false), 2);
        for (int n = 0; n < 2; ++n) {
            const QModelIndex row = m_model->itemIndex(c.item->outputItem(n));
            QVERIFY(row.isValid());
            // Each flag starts as the opposite of what is expected, so a call that left it alone
            // would fail in either direction.
            bool video = !c.hasVideo;
            bool threeD = !c.is3D;
            QVERIFY(m_model->isOutputItem(row, video, threeD));
            QCOMPARE(video, c.hasVideo);
            QCOMPARE(threeD, c.is3D);
        }
    }
}

void tst_ModelEditing::effectsToAllReachFirstLevelVolumeOnly() {
    MvVideoItem* clip = video(QStringLiteral("clip"), 10);
    MvVideoItem* sound = video(QStringLiteral("sound"), 10, Mp4, false);
    MvVideoItem* silent = video(QStringLiteral("silent"), 10, Mp4, true, 0);
    append(m_model.get(), {clip, sound, silent});
    QVERIFY(m_model->appendMergedItem(indexesOf({"clip", "sound"})));
    MvVideoModelItem* merged = find(m_model.get(), "Merge");

    CIInput given;
    // Starts from the clip's whole record, so that only the four effect values set below differ
    // from it.
    std::memcpy(&given, clip->input(), sizeof(CIInput));
    given.effect.brightness = 30;
    given.effect.hue = -20;
    given.effect.deinterlace = 1;
    given.effect.volume = 512;
    m_model->applyEffect2All(&given, true);

    QCOMPARE(clip->input()->effect.brightness, 30.0);
    QCOMPARE(clip->input()->effect.volume, 512);
    QCOMPARE(silent->input()->effect.hue, -20.0);
    QCOMPARE(silent->input()->effect.volume, 256);    // no sound to turn up
    QCOMPARE(sound->input()->effect.brightness, 0.0); // no picture
    // The sound source takes the volume but not the brightness, while the silent clip takes the
    // picture settings but not the volume: each setting goes only where the source has a stream
    // for it.
    QCOMPARE(sound->input()->effect.volume, 512);
    // Inside the merged item: picture settings yes, volume no.
    QCOMPARE(merged->item(0)->input()->effect.brightness, 30.0);
    QCOMPARE(merged->item(0)->input()->effect.deinterlace, 1);
    QCOMPARE(merged->item(0)->input()->effect.volume, 256);
    QCOMPARE(merged->item(1)->input()->effect.volume, 256);

    // The record handed in is left alone even when it is an item's own.
    clip->input()->effect.brightness = 5;
    m_model->applyEffect2All(clip->input(), false);
    QCOMPARE(clip->input()->effect.brightness, 5.0);
    QCOMPARE(silent->input()->effect.brightness, 5.0);
}

// Supplies main(). The moc file is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(tst_ModelEditing)
#include "tst_modelediting.moc"
