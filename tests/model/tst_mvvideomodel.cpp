// The model core over a tree of test items: indexes, columns and headers, the row size hint,
// forwarding by column key, change notification, lookups, level tests, check states,
// ordering and row moves, all under QAbstractItemModelTester.

#include "LxResourceMgr.h"
#include "ModelTestItems.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QSignalSpy>
#include <QtTest>

using namespace modeltest;
using Item = MvVideoModelItem;

// Each test function, and each row of a data-driven one, gets a new model with the same small tree
// from init() and loses it in cleanup(). Tests address items by name through at(), idx() and
// leaf(). The model tester is attached all the time and set to fatal, so a broken model rule ends
// the program at the signal that exposed it rather than at a later check.
class TstMvVideoModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testerFollowsInsertRemoveAndMove();

    void index_data();
    void index();
    void parentOfIndexes();
    void noColumnsShown();
    void sizeHint_data();
    void sizeHint();
    void headers();
    void keyColumn();
    void shownColumnsAreCopiedAndReset();
    void cellsForwardByKey();
    void plainContainerAnswersNothing();

    void itemDataChanged_data();
    void itemDataChanged();
    void checkChangeNotifiesEveryLevel();
    void itemChangedCoversTheRow();
    void playStateNotifiesOnChange();
    void notifySignals();
    void hiddenSubItemsHaveNoIndex();
    void movesInsideARowHiddenForAMoment();

    void itemByItemPath_data();
    void itemByItemPath();
    void validityAndAncestry();
    void levelTests_data();
    void levelTests();
    void checkOperations();
    void ordering();
    void moves_data();
    void moves();
    void isMoveCanPerformed();
    void typeImagesComeFromTheView();

private:
    // Gives null for an unknown name. The entry stays when an item leaves the tree or is deleted,
    // so a deleted item must not be looked up again.
    MvVideoModelItem* at(const QString& name) const { return m_items.value(name); }
    // Asks the model anew at each call, so the index is right after moves too. It is invalid for
    // an item that is not in the tree.
    QModelIndex idx(const QString& name, int column = 0) const {
        return m_model->itemIndex(at(name), column);
    }
    // The cast is not checked: use it only for names that were added as a Leaf.
    Leaf* leaf(const QString& name) const { return static_cast<Leaf*>(at(name)); }
    template <typename T>
    T* add(T* item, MvVideoModelItemContainer* parent, int position = -1);

    // Created by init() and deleted by cleanup().
    MvVideoModel* m_model = nullptr;
    // Watches m_model and must be deleted before it.
    QAbstractItemModelTester* m_tester = nullptr;
    // Finds items by name and owns none of them. Items inserted without add() are missing here and
    // have to be reached through indexes.
    QHash<QString, MvVideoModelItem*> m_items;
};

// Shown columns in an order that differs from the key table.
static const char* const kColumns[] = {Item::mvvideo_column_name,
                                       Item::mvvideo_column_trimmed_length,
                                       Item::mvvideo_column_duration,
                                       Item::mvvideo_column_profile,
                                       Item::mvvideo_column_output,
                                       Item::mvvideo_column_3dflags,
                                       nullptr};
// Number of keys in kColumns without the closing null. It is also the first column number that is
// out of range, and tests use it that way.
static constexpr int kColumnCount = 6;

// Enters the item under its name, then inserts it. Position -1 appends; any other value is the row
// it gets. A second item of the same name would replace the first in the map. A refused insertion
// ends the program, because the later checks would make no sense on an incomplete tree.
template <typename T>
T* TstMvVideoModel::add(T* item, MvVideoModelItemContainer* parent, int position) {
    m_items.insert(item->name(), item);
    if (!parent->insertChild(item, position))
        qFatal("insertChild failed");
    return item;
}

void TstMvVideoModel::initTestCase() {
    mvtest::enterTestMode();
}

// Fresh tree per test, three levels:
//   A [A0 A1 A2 [A2x A2y]]   B [B0 B1 B2]   C
void TstMvVideoModel::init() {
    // A fixed zoom keeps the row heights independent of the screen the test runs on.
    LxResourceMgr::instance()->setZoomDPI(1.0);
    m_model = new MvVideoModel;
    // Attached while the model is still empty, so the building of the tree below is checked as
    // well.
    m_tester = new QAbstractItemModelTester(m_model,
                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_model->setShownColumns(kColumns);
    // The entries of the previous test point to items of a model that is gone.
    m_items.clear();
    MvVideoModelItemContainer* root = m_model->rootItem();
    auto* a = add(new Group(m_model, QStringLiteral("A")), root);
    // Without a path a leaf has no input record, so the path lookup also has to pass over items
    // that have none.
    add(new Leaf(m_model, QStringLiteral("A0")), a);
    // The paths are chosen for the lookup test: A2x and C share one, A2y has another prefix, and
    // B2 has "ufile:" a second time in the middle.
    add(new Leaf(m_model, QStringLiteral("A1"), "ufile:/media/a1.mp4"), a);
    auto* a2 = add(new Group(m_model, QStringLiteral("A2")), a);
    add(new Leaf(m_model, QStringLiteral("A2x"), "ufile:/media/dup.mp4"), a2);
    add(new Leaf(m_model, QStringLiteral("A2y"), "udvd:/media/disc/1:2"), a2);
    auto* b = add(new Group(m_model, QStringLiteral("B")), root);
    add(new Leaf(m_model, QStringLiteral("B0")), b);
    add(new Leaf(m_model, QStringLiteral("B1")), b);
    add(new Leaf(m_model, QStringLiteral("B2"), "ufile:/media/ufile:odd.mp4"), b);
    add(new Leaf(m_model, QStringLiteral("C"), "ufile:/media/dup.mp4"), root);
}

// The tester goes first because it is connected to the model.
void TstMvVideoModel::cleanup() {
    delete m_tester;
    m_tester = nullptr;
    delete m_model;
    m_model = nullptr;
    LxResourceMgr::instance()->setZoomDPI(0);
}

// Mixes inserts, moves, check changes, removal of a whole branch and a change of columns in one
// sequence. Each step starts from the tree the previous one left, so steps cannot be reordered
// freely.
void TstMvVideoModel::testerFollowsInsertRemoveAndMove() {
    // The tester checks the whole model after every signal; this walks every kind of change
    // at each of the three levels.
    MvVideoModelItemContainer* root = m_model->rootItem();
    // Row 1 puts D between A and B.
    auto* d = add(new Group(m_model, QStringLiteral("D")), root, 1);
    auto* d0 = add(new Group(m_model, QStringLiteral("D0")), d);
    // Three rows in one call. These leaves are not entered in m_items, so the steps below reach
    // them by row under D0.
    QVERIFY(d0->insertChildren({new Leaf(m_model, QStringLiteral("D0a")),
                                new Leaf(m_model, QStringLiteral("D0b")),
                                new Leaf(m_model, QStringLiteral("D0c"))},
                               0));
    QCOMPARE(childNames(root), QStringLiteral("A D B C"));

    // Each result is the row the item ends up in. At the first level, A D B C becomes D B C A, and
    // then C D B A. A1 goes behind A2 to row 2, and A2y goes ahead of A2x to row 0.
    QCOMPARE(m_model->moveBottom(idx(QStringLiteral("A"))), 3);
    QCOMPARE(m_model->moveTop(idx(QStringLiteral("C"))), 0);
    QCOMPARE(m_model->moveDown(idx(QStringLiteral("A1"))), 2);
    QCOMPARE(m_model->moveUp(idx(QStringLiteral("A2y"))), 0);
    // D0a is row 0 of D0 and moves to row 2, behind D0b and D0c.
    QCOMPARE(m_model->moveBottom(m_model->index(0, 0, m_model->itemIndex(d0))), 2);
    QCOMPARE(childNames(root), QStringLiteral("C D B A"));
    QCOMPARE(childNames(at(QStringLiteral("A"))), QStringLiteral("A0 A2 A1"));
    QCOMPARE(childNames(at(QStringLiteral("A2"))), QStringLiteral("A2y A2x"));
    QCOMPARE(childNames(d0), QStringLiteral("D0b D0c D0a"));

    // Unchecks D0c. Its siblings stay checked, so D0 is partially checked, and so is D above it.
    m_model->uncheckIndex(m_model->index(1, 0, m_model->itemIndex(d0)));
    QCOMPARE(d->checkState(), Qt::PartiallyChecked);
    m_model->checkAll();
    m_model->itemChanged(at(QStringLiteral("A2")));

    // A whole sub-tree leaves, then a row of it comes back elsewhere.
    MvVideoModelItem* a2 = at(QStringLiteral("A2"));
    // Removal takes the branch out without deleting it, so the pointer stays usable and the test
    // can insert it again.
    QVERIFY(static_cast<Group*>(at(QStringLiteral("A")))->removeChild(a2));
    // A detached branch has no indexes at any level: neither the removed item nor the children it
    // still holds.
    QVERIFY(!m_model->itemIndex(a2).isValid());
    QVERIFY(!m_model->itemIndex(a2->item(0)).isValid());
    // A2 now sits between D0b and D0c with both of its children, so its leaves are one level
    // deeper than the tree of init() goes.
    QVERIFY(d0->insertChild(a2, 1));
    QCOMPARE(m_model->parent(idx(QStringLiteral("A2x"))), m_model->itemIndex(a2));
    QCOMPARE(m_model->parent(m_model->itemIndex(a2)), m_model->itemIndex(d0));

    QVERIFY(root->removeChild(d));
    // The removed item belongs to the caller, who has to delete it. A2 went along below D, so
    // neither name may be looked up from here on.
    delete d;
    const char* const fewer[] = {Item::mvvideo_column_profile, Item::mvvideo_column_name, nullptr};
    // Changes the columns under a filled tree: two instead of six, with the name no longer in
    // front.
    m_model->setShownColumns(fewer);
    QCOMPARE(m_model->columnCount(), 2);
    m_model->uncheckAll();
    QCOMPARE(childNames(root), QStringLiteral("C B A"));
}

// The parent is given by name and column, because a cell in another column than 0 is a parent of
// its own kind: it has no children. The bad rows and columns include the first value past the end,
// where an off-by-one error would show.
void TstMvVideoModel::index_data() {
    QTest::addColumn<QString>("parentName"); // empty = the root
    QTest::addColumn<int>("parentColumn");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected"); // empty = invalid

    QTest::newRow("first-level row") << "" << 0 << 1 << 0 << "B";
    QTest::newRow("first-level row, last column") << "" << 0 << 2 << 5 << "C";
    // A's children are A0, A1 and A2, so row 2 is A2.
    QTest::newRow("second level") << "A" << 0 << 2 << 3 << "A2";
    QTest::newRow("third level") << "A2" << 0 << 1 << 0 << "A2y";
    QTest::newRow("row 5 of three children") << "B" << 0 << 5 << 0 << "";
    QTest::newRow("row 3 of three children") << "B" << 0 << 3 << 0 << "";
    QTest::newRow("negative row") << "" << 0 << -1 << 0 << "";
    QTest::newRow("negative column") << "" << 0 << 0 << -1 << "";
    // Columns run from 0 to 5, so 6 is the first one that is not shown.
    QTest::newRow("column not shown") << "" << 0 << 0 << kColumnCount << "";
    QTest::newRow("below a leaf") << "C" << 0 << 0 << 0 << "";
    // Only the cell in column 0 of a row carries its children, as Qt's views expect.
    QTest::newRow("below a cell of column 1") << "A" << 1 << 0 << 0 << "";
}

// An empty parent name stands for the invalid index, which is how Qt addresses the top level, and
// an empty expected name means that no index may come back.
void TstMvVideoModel::index() {
    QFETCH(QString, parentName);
    QFETCH(int, parentColumn);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);

    const QModelIndex parent = parentName.isEmpty() ? QModelIndex() : idx(parentName, parentColumn);
    const QModelIndex result = m_model->index(row, column, parent);
    if (expected.isEmpty()) {
        QVERIFY(!result.isValid());
        return;
    }
    QVERIFY(result.isValid());
    QCOMPARE(m_model->itemByModelIndex(result), at(expected));
    QCOMPARE(result.row(), row);
    QCOMPARE(result.column(), column);
    // Going down by row and column and going up from the item must give equal indexes, since views
    // and items reach the same cell by these two ways.
    QCOMPARE(result, idx(expected, column));
}

void TstMvVideoModel::parentOfIndexes() {
    QVERIFY(!m_model->parent(QModelIndex()).isValid());
    // The root has no index of its own, so the parent of a first-level row is the invalid index.
    QVERIFY(!m_model->parent(idx(QStringLiteral("B"))).isValid());
    // The child is in column 3, but the parent index is in column 0. Otherwise the tester and the
    // views would see two different parents for one row.
    QCOMPARE(m_model->parent(idx(QStringLiteral("B1"), 3)), idx(QStringLiteral("B")));
    QCOMPARE(m_model->parent(idx(QStringLiteral("A2x"))), idx(QStringLiteral("A2")));
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->rowCount(idx(QStringLiteral("A"))), 3);
    // Same row as the line above, but asked through column 2, which has no children.
    QCOMPARE(m_model->rowCount(idx(QStringLiteral("A"), 2)), 0);
    QCOMPARE(m_model->rowCount(idx(QStringLiteral("C"))), 0);
    // The number of columns is the same on every level tried here, not only at the top.
    QCOMPARE(m_model->columnCount(idx(QStringLiteral("A2"))), kColumnCount);
    QVERIFY(!m_model->itemIndex(nullptr).isValid());
    QVERIFY(!m_model->itemIndex(m_model->rootItem()).isValid());
}

// A model that was never given columns still counts its rows but can address none of their cells.
void TstMvVideoModel::noColumnsShown() {
    MvVideoModel empty;
    QAbstractItemModelTester tester(&empty, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto* item = new Leaf(&empty, QStringLiteral("only"));
    QVERIFY(empty.rootItem()->insertChild(item, -1));

    QCOMPARE(empty.columnCount(), 0);
    QCOMPARE(empty.rowCount(), 1);
    // With zero columns, column 0 is already out of range.
    QVERIFY(!empty.index(0, 0).isValid());
    for (int role : {int(Qt::DisplayRole), int(Qt::SizeHintRole), int(Qt::CheckStateRole)})
        QVERIFY(!empty.data(empty.itemIndex(item, 0), role).isValid());
    // The counter shows that the item was not asked at all, not merely that its answer was
    // dropped. The tester has looked at the model by then as well.
    QCOMPARE(item->dataCalls, 0);
    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::TextAlignmentRole)})
        QVERIFY(!empty.headerData(0, Qt::Horizontal, role).isValid());
    QCOMPARE(empty.headerName(0), QString());
    // Outside the shown columns the key is null, whereas the header name is an empty string.
    QVERIFY(!empty.columnKey(0));
}

// The height is 40 times the zoom, cut to a whole number: 40 × 1.5 is 60, and 40 × 1.26 is 50.4,
// which gives 50.
void TstMvVideoModel::sizeHint_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("height");

    QTest::newRow("zoom 1.0") << 1.0 << 40;
    QTest::newRow("zoom 1.5") << 1.5 << 60;
    QTest::newRow("zoom 1.26 truncates") << 1.26 << 50;
}

void TstMvVideoModel::sizeHint() {
    QFETCH(double, zoom);
    QFETCH(int, height);
    // Set after the model was built, so the model has to use the current zoom and not one
    // remembered from its construction.
    LxResourceMgr::instance()->setZoomDPI(zoom);

    Leaf* b1 = leaf(QStringLiteral("B1"));
    // The tester may have read this item before, so the test compares with a starting count and
    // not with zero.
    const int callsBefore = b1->dataCalls;
    // The width is 0 in all columns; only the height is prescribed, and it is the same across the
    // row.
    for (int column = 0; column < kColumnCount; ++column)
        QCOMPARE(m_model->data(idx(QStringLiteral("B1"), column), Qt::SizeHintRole).toSize(),
                 QSize(0, height));
    QCOMPARE(b1->dataCalls, callsBefore); // the model answers itself
    // Containers get the same height as leaves.
    QCOMPARE(m_model->data(idx(QStringLiteral("A"), 2), Qt::SizeHintRole).toSize(),
             QSize(0, height));
    QVERIFY(!m_model->data(QModelIndex(), Qt::SizeHintRole).isValid());
}

// Shows all the keys at once and compares the header texts for the display and tooltip roles. The
// name column is the exception: its display text is empty, while its tooltip and headerName() keep
// the text.
void TstMvVideoModel::headers() {
    // Every key, in the order of the key table.
    m_model->setShownColumns(Item::mvvideo_columnname_translate);
    // The key table ends with a null, so it can be passed as the list of shown columns as it is.
    QCOMPARE(m_model->columnCount(), Item::ColumnKeyCount);

    // In the order of the key table and one per key; a new key needs its text at the same place
    // here.
    const QStringList texts = {QStringLiteral("Index"),          QStringLiteral("File Name"),
                               QStringLiteral("Resolution"),     QStringLiteral("Original Length"),
                               QStringLiteral("Duration"),       QStringLiteral("Profile"),
                               QStringLiteral("Status"),         QStringLiteral("Output Name"),
                               QStringLiteral("Estimated Size"), QStringLiteral("File Path"),
                               QStringLiteral("Operation"),      QStringLiteral("Type")};
    // Column of "File Name" in the full table. In kColumns the same key is column 0.
    const int nameColumn = 1;
    for (int section = 0; section < Item::ColumnKeyCount; ++section) {
        const QString text = texts.at(section);
        QCOMPARE(QString::fromLatin1(Item::mvvideo_columntooltip_translate[section]), text);
        QCOMPARE(m_model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(),
                 section == nameColumn ? QString() : text);
        QCOMPARE(m_model->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString(), text);
        QCOMPARE(m_model->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);
        // Roles other than display, tooltip and alignment get no answer, nor do vertical headers.
        QVERIFY(!m_model->headerData(section, Qt::Horizontal, Qt::DecorationRole).isValid());
        QVERIFY(!m_model->headerData(section, Qt::Vertical, Qt::DisplayRole).isValid());
        QCOMPARE(m_model->headerName(section), text); // the name column included
    }
    // The name column's display value is an empty string and not a missing value. The comparison
    // in the loop could not tell the two apart, as both turn into an empty string.
    QVERIFY(m_model->headerData(nameColumn, Qt::Horizontal, Qt::DisplayRole).isValid());
    // Sections just past either end have no header.
    QVERIFY(!m_model->headerData(Item::ColumnKeyCount, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QVERIFY(!m_model->headerData(-1, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // The entry after the last key is the null that ends the table.
    QVERIFY(!Item::mvvideo_columnname_translate[Item::ColumnKeyCount]);
    QCOMPARE(QString::fromLatin1(Item::mvvideo_columnname_context),
             QStringLiteral("MvVideo_ColumnName_String"));
    QCOMPARE(QString::fromLatin1(Item::mvvideo_columntooltip_context),
             QStringLiteral("MvVideo_ColumnToolTip_String"));
}

// Covers both directions, key to column and column to key. The constants are easy to mix up: the
// one named trimmed_length holds "Duration", and the one named duration holds "Original Length".
void TstMvVideoModel::keyColumn() {
    // Keys are compared by text: a copy of the text finds the column too.
    const QByteArray duration("Duration");
    QCOMPARE(m_model->keyColumn(duration.constData()), 1); // mvvideo_column_trimmed_length
    QCOMPARE(m_model->keyColumn(Item::mvvideo_column_trimmed_length), 1);
    QCOMPARE(m_model->keyColumn(Item::mvvideo_column_duration), 2); // "Original Length"
    QCOMPARE(m_model->keyColumn(Item::mvvideo_column_3dflags), 5);
    // Minus one stands for a key that exists but is not shown, as well as for an unknown text and
    // for null.
    QCOMPARE(m_model->keyColumn(Item::mvvideo_column_status), -1); // not shown
    // The comparison is case-sensitive: "Duration" is column 1, "duration" is nothing.
    QCOMPARE(m_model->keyColumn("duration"), -1);
    QCOMPARE(m_model->keyColumn(nullptr), -1);
    QCOMPARE(QByteArray(m_model->columnKey(2)), QByteArray("Original Length"));
    QVERIFY(!m_model->columnKey(kColumnCount));
    QVERIFY(!m_model->columnKey(-1));

    // Repeated keys: the first column wins.
    const char* const twice[] = {Item::mvvideo_column_profile, Item::mvvideo_column_name,
                                 Item::mvvideo_column_profile, nullptr};
    // Profile is in columns 0 and 2 here, and the lookup answers 0.
    m_model->setShownColumns(twice);
    QCOMPARE(m_model->keyColumn("Profile"), 0);
}

// Passes keys from short-lived buffers to show that the model keeps its own copy of the texts, and
// counts one model reset for each change of the columns.
void TstMvVideoModel::shownColumnsAreCopiedAndReset() {
    QSignalSpy reset(m_model, &QAbstractItemModel::modelReset);
    {
        QList<QByteArray> texts = {"Status", "File Name"};
        const char* keys[] = {texts[0].constData(), texts[1].constData(), nullptr};
        m_model->setShownColumns(keys);
        // Overwrites the first text and then frees both. A model that had kept the pointers would
        // now read "xxxxxx" or released memory.
        texts[0].fill('x');
        texts.clear();
    }
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_model->columnCount(), 2);
    QCOMPARE(QByteArray(m_model->columnKey(0)), QByteArray("Status"));
    QCOMPARE(m_model->keyColumn(Item::mvvideo_column_name), 1);

    // A null list is accepted and hides all columns, which is again announced as a reset.
    m_model->setShownColumns(nullptr);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(m_model->columnCount(), 0);
}

// A test leaf answers its name under "File Name" and the key itself under other keys, and it
// remembers the last key it was asked for. The returned text therefore shows which key the model
// made out of the column number.
void TstMvVideoModel::cellsForwardByKey() {
    Leaf* b1 = leaf(QStringLiteral("B1"));
    QCOMPARE(m_model->data(idx(QStringLiteral("B1"), 0)).toString(), QStringLiteral("B1"));
    // Column 1 of kColumns is the key "Duration".
    QCOMPARE(m_model->data(idx(QStringLiteral("B1"), 1)).toString(), QStringLiteral("Duration"));
    QCOMPARE(b1->lastKey, QStringLiteral("Duration"));
    QCOMPARE(m_model->data(idx(QStringLiteral("B1"), 2)).toString(),
             QStringLiteral("Original Length"));
    // New items start out checked.
    QCOMPARE(m_model->data(idx(QStringLiteral("B1"), 0), Qt::CheckStateRole).toInt(),
             int(Qt::Checked));

    // Flags: the base flags with the item's flags for that key.
    QVERIFY(m_model->flags(idx(QStringLiteral("B1"), 0)) & Qt::ItemIsUserCheckable);
    QCOMPARE(b1->lastKey, QStringLiteral("File Name"));
    // The check box flag comes from the item and only for the name key, so the same row lacks it
    // in column 3.
    QVERIFY(!(m_model->flags(idx(QStringLiteral("B1"), 3)) & Qt::ItemIsUserCheckable));
    QCOMPARE(b1->lastKey, QStringLiteral("Profile"));
    QCOMPARE(m_model->flags(QModelIndex()), Qt::ItemFlags());

    // setData goes to the item and reports its result.
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    // The leaf accepts a check state in the name column only. The change also reaches its parents,
    // so there may be several signals, and the test asks merely for one or more.
    QVERIFY(m_model->setData(idx(QStringLiteral("B1"), 0), int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(b1->checkState(), Qt::Unchecked);
    QVERIFY(!changed.isEmpty());
    // The item turns this down, and the model must pass the refusal on to the view. The key was
    // still delivered to it.
    QVERIFY(!m_model->setData(idx(QStringLiteral("B1"), 4), QStringLiteral("x"), Qt::EditRole));
    QCOMPARE(b1->lastKey, QStringLiteral("Output Name"));
    QVERIFY(!m_model->setData(QModelIndex(), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(!m_model->data(QModelIndex()).isValid());
}

// The base container, without the overrides of the test group, has no data and no flags of its
// own. The row must nevertheless be a valid one that can be selected.
void TstMvVideoModel::plainContainerAnswersNothing() {
    auto* plain = new MvVideoModelItemContainer(m_model);
    QVERIFY(m_model->rootItem()->insertChild(plain, -1));
    const QModelIndex cell = m_model->itemIndex(plain, 0);
    QVERIFY(cell.isValid());
    QCOMPARE(plain->itemType(), Item::Type_ModelItemContainer);
    QVERIFY(
        !plain->data(QString::fromLatin1(Item::mvvideo_column_index), Qt::DisplayRole).isValid());
    QVERIFY(!m_model->data(cell).isValid());
    QCOMPARE(plain->flags(QString::fromLatin1(Item::mvvideo_column_name)), Qt::ItemFlags());
    // The item contributes nothing, so what remains are the flags that the model adds for any
    // valid cell.
    QCOMPARE(m_model->flags(cell), Qt::ItemFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    QVERIFY(!m_model->setData(cell, int(Qt::Unchecked), Qt::CheckStateRole));
    // The refused change left the state as it was.
    QCOMPARE(plain->checkState(), Qt::Checked);
}

// A change is named by its key, and the model has to turn it into the column where that key is
// shown at the moment. An expected column of -1 means that there is no cell to announce.
void TstMvVideoModel::itemDataChanged_data() {
    QTest::addColumn<QString>("name"); // "root" for the root
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("column"); // expected column, -1 = no dataChanged
    QTest::addColumn<bool>("header");

    QTest::newRow("first-level row, profile")
        << "B" << QByteArray(Item::mvvideo_column_profile) << 3 << false;
    QTest::newRow("third level, last column")
        << "A2y" << QByteArray(Item::mvvideo_column_3dflags) << 5 << false;
    QTest::newRow("key given as a copy of the text") << "C" << QByteArray("Duration") << 1 << false;
    // A key that is not shown is dropped without a signal, so items need not know which columns
    // are visible.
    QTest::newRow("key not shown") << "C" << QByteArray(Item::mvvideo_column_status) << -1 << false;
    QTest::newRow("the root: the header follows")
        << "root" << QByteArray(Item::mvvideo_column_name) << -1 << true;
}

void TstMvVideoModel::itemDataChanged() {
    QFETCH(QString, name);
    QFETCH(QByteArray, key);
    QFETCH(int, column);
    QFETCH(bool, header);

    // The root is not in m_items, so its name is handled here.
    MvVideoModelItem* item = name == QLatin1String("root") ? m_model->rootItem() : at(name);
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanged(m_model, &QAbstractItemModel::headerDataChanged);
    m_model->itemDataChanged(item, key.constData());

    // One signal for a shown key, none for a hidden key or for the root, which has no cells.
    QCOMPARE(changed.count(), column < 0 ? 0 : 1);
    if (column >= 0) {
        const QModelIndex topLeft = changed.at(0).at(0).value<QModelIndex>();
        const QModelIndex bottomRight = changed.at(0).at(1).value<QModelIndex>();
        QCOMPARE(topLeft, idx(name, column));
        // A single cell: both corners are the same index.
        QCOMPARE(bottomRight, topLeft);
    }
    // The root's state is shown in the header, so its change is sent as a header change instead.
    QCOMPARE(headerChanged.count(), header ? 1 : 0);

    // Null arguments and column -1 are ignored.
    m_model->itemDataChanged(nullptr, key.constData());
    // The cast picks the version that takes a key; the two calls below use the one that takes a
    // column number.
    m_model->itemDataChanged(item, static_cast<const char*>(nullptr));
    m_model->itemDataChanged(item, -1);
    m_model->itemDataChanged(item, kColumnCount);
    QCOMPARE(changed.count(), column < 0 ? 0 : 1);
}

// A check change climbs to the root, and each level whose state changes announces itself once.
void TstMvVideoModel::checkChangeNotifiesEveryLevel() {
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanged(m_model, &QAbstractItemModel::headerDataChanged);
    at(QStringLiteral("A2x"))->setCheckState(Qt::Unchecked);

    // A2x, then A2 and A turn partially checked; the root's state reaches the header.
    QList<MvVideoModelItem*> cells;
    for (const QList<QVariant>& args : std::as_const(changed)) {
        const QModelIndex cell = args.at(0).value<QModelIndex>();
        // The check box is in the name column, which is column 0 here.
        QCOMPARE(cell.column(), 0);
        QCOMPARE(args.at(1).value<QModelIndex>(), cell);
        cells << m_model->itemByModelIndex(cell);
    }
    // From the item upwards: A2x was set, A2 is mixed because A2y is still checked, and A is mixed
    // because of A2. B and C keep their state and must not appear.
    QCOMPARE(cells, (QList<MvVideoModelItem*>{at(QStringLiteral("A2x")), at(QStringLiteral("A2")),
                                              at(QStringLiteral("A"))}));
    QCOMPARE(headerChanged.count(), 1);
    // A partially checked root does not count as checked.
    QVERIFY(!m_model->isVirtualRootChecked());
}

// A change of the whole item is sent as one range from column 0 to the last column, not as one
// signal per cell.
void TstMvVideoModel::itemChangedCoversTheRow() {
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    m_model->itemChanged(at(QStringLiteral("A2x")));
    QCOMPARE(changed.count(), 1);
    const QModelIndex topLeft = changed.at(0).at(0).value<QModelIndex>();
    const QModelIndex bottomRight = changed.at(0).at(1).value<QModelIndex>();
    QCOMPARE(topLeft, idx(QStringLiteral("A2x"), 0));
    QCOMPARE(bottomRight, idx(QStringLiteral("A2x"), kColumnCount - 1));
    QVERIFY(bottomRight.isValid());

    m_model->itemChanged(nullptr);
    // This leaf knows the model but has no parent, so it has no index and there is nothing to
    // announce. It may live on the stack because the tree never takes it over.
    Leaf detached(m_model, QStringLiteral("detached"));
    m_model->itemChanged(&detached);
    QCOMPARE(changed.count(), 1);
}

// The second setPlayState() with the same value must send nothing, so three calls give two
// signals. The change is announced in the first column.
void TstMvVideoModel::playStateNotifiesOnChange() {
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    MvVideoModelItem* b0 = at(QStringLiteral("B0"));
    QCOMPARE(b0->playState(), Item::PlayState_Stopped);
    b0->setPlayState(Item::PlayState_Playing);
    b0->setPlayState(Item::PlayState_Playing);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), idx(QStringLiteral("B0"), 0));
    b0->setPlayState(Item::PlayState_Paused);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(b0->playState(), Item::PlayState_Paused);
}

// The two notifications are separate signals that carry the given index: one for changed data, the
// other for changed edit data. Both report success for a valid index.
void TstMvVideoModel::notifySignals() {
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    QSignalSpy edited(m_model, &MvVideoModel::editDataChanged);
    const QModelIndex cell = idx(QStringLiteral("B2"), 4);
    QVERIFY(m_model->notifyModelIndexChanged(cell));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), cell);
    QVERIFY(m_model->notifyIndexEditDataChanged(cell));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).value<QModelIndex>(), cell);
}

void TstMvVideoModel::hiddenSubItemsHaveNoIndex() {
    // A sub-item that its owner does not show as a row gets no index, and changes below it
    // never reach the view.
    auto* owner = add(new HidingItem(m_model, QStringLiteral("owner")), m_model->rootItem());
    // The hidden container exists from the start. What changes is whether its owner counts it as a
    // row, which it does from two items on.
    Group* hidden = owner->hidden();
    auto* first = new Leaf(m_model, QStringLiteral("first"));
    owner->addToHidden(first);
    // The owner answers position 0 for the container even while its item count is 0. Having a
    // position is therefore not enough for an index; the row must also be among those the owner
    // counts.
    QCOMPARE(hidden->index(), 0);
    QVERIFY(m_model->itemIndex(owner).isValid());
    QVERIFY(!m_model->itemIndex(hidden).isValid());
    // The leaf sits properly in its container, but the container is no row, so the whole branch
    // below it is out of reach.
    QVERIFY(!m_model->itemIndex(first).isValid());
    QVERIFY(!m_model->isItemValid(first));

    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    // Three ways of announcing a change, on the leaf and on the container. A signal here would
    // carry an invalid index to the views.
    first->setPlayState(Item::PlayState_Playing);
    m_model->itemChanged(first);
    m_model->itemDataChanged(hidden, Item::mvvideo_column_name);
    QCOMPARE(changed.count(), 0);

    // With a second item the container row appears, and its rows have indexes.
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    // The container now goes from one item to two, so its own row appears at that moment.
    owner->addToHidden(new Leaf(m_model, QStringLiteral("second")));
    // One insertion under the owner covers both leaves, because the container's row brings its
    // contents along. A further signal for the leaf would count it twice.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), m_model->itemIndex(owner));
    QCOMPARE(m_model->parent(m_model->itemIndex(first)), m_model->itemIndex(hidden));
    // The same kind of change that was dropped above is now sent, since the leaf has an index.
    first->setPlayState(Item::PlayState_Stopped);
    QCOMPARE(changed.count(), 1);
}

void TstMvVideoModel::movesInsideARowHiddenForAMoment() {
    // Moving one of two items takes one out first, so the container row hides until it is put
    // back; the removal and the insertion are both announced under the container all the same.
    auto* owner = add(new HidingItem(m_model, QStringLiteral("owner")), m_model->rootItem());
    owner->addToHidden(new Leaf(m_model, QStringLiteral("x")));
    owner->addToHidden(new Leaf(m_model, QStringLiteral("y")));
    // Kept across the move on purpose: the container is the same item in the same row afterwards,
    // so the signals can be compared with it.
    const QModelIndex container = m_model->itemIndex(owner->hidden());
    QVERIFY(container.isValid());

    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    // The steps are x y, then y alone, then y x. In the middle the owner's item count is 0, and an
    // index for the container worked out at that moment would be invalid, which would put the
    // insertion under the wrong parent.
    QCOMPARE(m_model->moveDown(m_model->index(0, 0, container)), 1);
    QCOMPARE(childNames(owner->hidden()), QStringLiteral("y x"));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<QModelIndex>(), container);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), container);
    // Both rows are back, and the container counts as a row again.
    QCOMPARE(m_model->rowCount(container), 2);
}

// Prefixes are removed from the stored path, not from the text that is asked for, so callers must
// pass a path without "ufile:".
void TstMvVideoModel::itemByItemPath_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found"); // name, empty = none
    QTest::addColumn<bool>("isAdded");  // isAddedItemByItemPath of the same text

    QTest::newRow("without the ufile: prefix") << "/media/a1.mp4"
                                               << "A1" << true;
    QTest::newRow("with the prefix it does not match") << "ufile:/media/a1.mp4"
                                                       << "" << false;
    QTest::newRow("case-sensitive") << "/Media/a1.mp4"
                                    << "" << false;
    QTest::newRow("backslashes are no separators here") << "\\media\\a1.mp4"
                                                        << "" << false;
    // A2x and C have the same path. The search goes into A and A2 before it comes to C, although C
    // is on a higher level.
    QTest::newRow("depth first: the nested one wins") << "/media/dup.mp4"
                                                      << "A2x" << true;
    // B2 is stored as "ufile:/media/ufile:odd.mp4". Taking out both occurrences leaves
    // "/media/odd.mp4".
    QTest::newRow("every ufile: is removed") << "/media/odd.mp4"
                                             << "B2" << true;
    // Only "ufile:" is removed, so a disc path has to be asked for with its prefix.
    QTest::newRow("other prefixes stay") << "udvd:/media/disc/1:2"
                                         << "A2y" << true;
    QTest::newRow("unknown path") << "/media/none.mp4"
                                  << "" << false;
}

void TstMvVideoModel::itemByItemPath() {
    QFETCH(QString, asked);
    QFETCH(QString, found);
    QFETCH(bool, isAdded);

    MvVideoModelItem* result = m_model->itemByItemPath(m_model->rootItem(), asked);
    QCOMPARE(result, found.isEmpty() ? nullptr : at(found));
    // The shorter question must agree with the full search from the root, in misses as well as in
    // hits.
    QCOMPARE(m_model->isAddedItemByItemPath(asked), isAdded);
    // A parent without children, and no parent, find nothing.
    QCOMPARE(m_model->itemByItemPath(at(QStringLiteral("A1")), asked), nullptr);
    // The search looks below the given parent and not at the parent itself: A1 does not find its
    // own path either.
    QCOMPARE(m_model->itemByItemPath(nullptr, asked), nullptr);
}

// Valid means that the item can be reached from the root and has a row; the root itself does not
// count.
void TstMvVideoModel::validityAndAncestry() {
    MvVideoModelItem* a2x = at(QStringLiteral("A2x"));
    QVERIFY(m_model->isItemValid(a2x));
    QVERIFY(m_model->isIndexValid(idx(QStringLiteral("A2x"))));
    QVERIFY(!m_model->isItemValid(m_model->rootItem()));
    QVERIFY(!m_model->isItemValid(nullptr));
    QVERIFY(!m_model->isIndexValid(QModelIndex()));

    QVERIFY(m_model->isAncestorItem(at(QStringLiteral("A")), a2x));
    // In the ancestor test an item counts as its own ancestor. The descendant test below leaves
    // that case out.
    QVERIFY(m_model->isAncestorItem(a2x, a2x));
    QVERIFY(m_model->isAncestorItem(m_model->rootItem(), a2x));
    QVERIFY(!m_model->isAncestorItem(at(QStringLiteral("B")), a2x));
    QVERIFY(!m_model->isAncestorItem(a2x, at(QStringLiteral("A"))));
    // The upper item is the first argument in both tests, in spite of the second one's name: A
    // comes first, and the question is whether A2x lies below it.
    QVERIFY(m_model->isDescendantItem(at(QStringLiteral("A")), a2x));
    QVERIFY(!m_model->isDescendantItem(a2x, a2x));
    QVERIFY(!m_model->isDescendantItem(at(QStringLiteral("B")), a2x));
    QVERIFY(!m_model->isDescendantItem(nullptr, a2x));

    // An item taken out of the tree is no longer valid; the search never touches the item
    // itself, so asking about one deleted meanwhile is safe.
    auto* b = static_cast<Group*>(at(QStringLiteral("B")));
    MvVideoModelItem* b1 = at(QStringLiteral("B1"));
    // Removal hands the item back to the test, which deletes it a few lines further on.
    QVERIFY(b->removeChild(b1));
    QVERIFY(!m_model->isItemValid(b1));
    delete b1;
    // Asks with a pointer to a deleted object, so an implementation that follows the pointer
    // instead of comparing it would fail here.
    QVERIFY(!m_model->isItemValid(b1));
}

// The five answers are written as one string of ones and zeros, in the order given for the column.
void TstMvVideoModel::levelTests_data() {
    QTest::addColumn<QString>("name");     // empty = the invalid index
    QTest::addColumn<QString>("expected"); // virtual root, first, second, first child, last child

    // The invalid index stands for the root, and the root is neither a first nor a last child.
    QTest::newRow("invalid index") << ""
                                   << "1 0 0 0 0";
    QTest::newRow("first first-level row") << "A"
                                           << "0 1 0 1 0";
    QTest::newRow("last first-level row") << "C"
                                          << "0 1 0 0 1";
    QTest::newRow("first second-level row") << "B0"
                                            << "0 0 1 1 0";
    QTest::newRow("middle second-level row") << "B1"
                                             << "0 0 1 0 0";
    QTest::newRow("last second-level row") << "A2"
                                           << "0 0 1 0 1";
    // From the third level on neither level test applies, but the place among the siblings is
    // still told.
    QTest::newRow("third level") << "A2y"
                                 << "0 0 0 0 1";
}

void TstMvVideoModel::levelTests() {
    QFETCH(QString, name);
    QFETCH(QString, expected);

    // An empty name cannot go through idx(), since there is no item for it in the map.
    const QModelIndex index = name.isEmpty() ? QModelIndex() : idx(name);
    const QStringList answers = {QString::number(m_model->isItemVirtualRootItem(index)),
                                 QString::number(m_model->isItemFirstLevelItem(index)),
                                 QString::number(m_model->isItemSecondLevelItem(index)),
                                 QString::number(m_model->isItemFirstChild(index)),
                                 QString::number(m_model->isItemLastChild(index))};
    QCOMPARE(answers.join(QLatin1Char(' ')), expected);
}

// Follows the states down and up: setting a container sets everything below it, and setting a leaf
// recomputes its parents.
void TstMvVideoModel::checkOperations() {
    QVERIFY(m_model->isVirtualRootChecked());
    QVERIFY(m_model->isAllFirstLevelItemStatus(Qt::Checked));

    m_model->uncheckIndex(idx(QStringLiteral("B")));
    QCOMPARE(at(QStringLiteral("B2"))->checkState(), Qt::Unchecked);
    // With B unchecked while A and C are checked, the root is partial, so it is neither checked
    // nor unchecked.
    QVERIFY(!m_model->isVirtualRootChecked());
    QVERIFY(!m_model->isVirtualRootUnchecked());
    QVERIFY(!m_model->isAllFirstLevelItemStatus(Qt::Checked));

    m_model->uncheckAll();
    QVERIFY(m_model->isVirtualRootUnchecked());
    QVERIFY(m_model->isAllFirstLevelItemStatus(Qt::Unchecked));
    QCOMPARE(at(QStringLiteral("A2y"))->checkState(), Qt::Unchecked);

    // One leaf checked in an otherwise empty tree makes A2, A and the root partial.
    m_model->checkIndex(idx(QStringLiteral("A2y")));
    QCOMPARE(at(QStringLiteral("A"))->checkState(), Qt::PartiallyChecked);
    QVERIFY(m_model->isAllFirstLevelItemStatus(Qt::Unchecked) == false);
    // The level tests treat the invalid index as the root, but checking it must not check the
    // whole tree; that takes checkAll().
    m_model->checkIndex(QModelIndex()); // nothing for the invalid index
    QCOMPARE(m_model->rootItem()->checkState(), Qt::PartiallyChecked);

    m_model->checkAll();
    QVERIFY(m_model->isVirtualRootChecked());
    QCOMPARE(at(QStringLiteral("B1"))->checkState(), Qt::Checked);

    MvVideoModel empty;
    // Without any first-level rows the question is true for both states, so callers cannot take it
    // as a sign that something is checked.
    QVERIFY(empty.isAllFirstLevelItemStatus(Qt::Checked));
    QVERIFY(empty.isAllFirstLevelItemStatus(Qt::Unchecked));
}

// The order value is 65536 times a row plus the item's own row below it. A first-level row counts
// as the multiplied part: B is row 1, which gives 65536, and its third child adds 2.
void TstMvVideoModel::ordering() {
    QCOMPARE(m_model->getItemOrder(nullptr), qint64(0));
    QCOMPARE(m_model->getItemOrder(at(QStringLiteral("A"))), qint64(0));
    QCOMPARE(m_model->getItemOrder(at(QStringLiteral("B"))), qint64(65536));
    // The third child of the second first-level row.
    QCOMPARE(m_model->getItemOrder(at(QStringLiteral("B2"))), qint64(65538));
    // Only the last two levels count: A2 is row 2 of A and A2y is row 1 of A2, which gives 131073.
    // That is more than B2's 65538 although A2y comes earlier in the tree, so the order of
    // third-level items against other branches is not the order on screen.
    QCOMPARE(m_model->getItemOrder(at(QStringLiteral("A2y"))), qint64(2 * 65536 + 1));

    // B and its first child have the same value, 65536, so they compare as equal. B2 with 65538
    // comes after A1 with 1, and A1 comes before C.
    QCOMPARE(m_model->compareOrder(at(QStringLiteral("B")), at(QStringLiteral("B0"))), 0);
    QCOMPARE(m_model->compareOrder(at(QStringLiteral("B2")), at(QStringLiteral("A1"))), 1);
    QCOMPARE(m_model->compareOrder(at(QStringLiteral("A1")), at(QStringLiteral("C"))), -1);
}

// The result is the new row, or -1 if the item is already as far as it can go. The order shows
// that a refused move leaves the siblings alone.
void TstMvVideoModel::moves_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("order"); // the parent's children afterwards

    QTest::newRow("up: first row") << "B0"
                                   << "up" << -1 << "B0 B1 B2";
    QTest::newRow("top: first row") << "B0"
                                    << "top" << -1 << "B0 B1 B2";
    QTest::newRow("down: last row") << "B2"
                                    << "down" << -1 << "B0 B1 B2";
    QTest::newRow("bottom: last row") << "B2"
                                      << "bottom" << -1 << "B0 B1 B2";
    // Taking B1 out leaves B0 B2, and it goes in at the end as row 2. The target row is counted in
    // the list without the moved item.
    QTest::newRow("bottom: second of three") << "B1"
                                             << "bottom" << 2 << "B0 B2 B1";
    QTest::newRow("top: third of three") << "B2"
                                         << "top" << 0 << "B2 B0 B1";
    QTest::newRow("up: second") << "B1"
                                << "up" << 0 << "B1 B0 B2";
    QTest::newRow("down: first") << "B0"
                                 << "down" << 1 << "B1 B0 B2";
    // The same rules apply at the other levels, where the parent is the root or a nested
    // container.
    QTest::newRow("first level: down") << "A"
                                       << "down" << 1 << "B A C";
    QTest::newRow("first level: up the last") << "C"
                                              << "up" << 1 << "A C B";
    QTest::newRow("third level: up the last") << "A2y"
                                              << "up" << 0 << "A2y A2x";
    QTest::newRow("third level: down the last") << "A2y"
                                                << "down" << -1 << "A2x A2y";
}

void TstMvVideoModel::moves() {
    QFETCH(QString, name);
    QFETCH(QString, move);
    QFETCH(int, result);
    QFETCH(QString, order);

    MvVideoModelItem* item = at(name);
    const QModelIndex index = idx(name);
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(m_model, &QAbstractItemModel::rowsMoved);

    // A value that no move returns, so it cannot be mistaken for a result.
    int row = -2;
    if (move == QLatin1String("top"))
        row = m_model->moveTop(index);
    else if (move == QLatin1String("up"))
        row = m_model->moveUp(index);
    else if (move == QLatin1String("down"))
        row = m_model->moveDown(index);
    else
        row = m_model->moveBottom(index);

    QCOMPARE(row, result);
    // Reads the parent from the item after the move, which also shows that it was put back under
    // the same one.
    QCOMPARE(childNames(item->parentItem()), order);
    // A move is a removal followed by an insertion under the same parent.
    QCOMPARE(removed.count(), result < 0 ? 0 : 1);
    QCOMPARE(inserted.count(), result < 0 ? 0 : 1);
    // Because rows are removed and inserted instead of moved, Qt drops persistent indexes to the
    // moved row. Whoever holds one has to look the item up again.
    QCOMPARE(moved.count(), 0);
    if (result >= 0) {
        // The first row given in the insertion signal is the row that the call returned.
        QCOMPARE(inserted.at(0).at(1).toInt(), result);
        QCOMPARE(idx(name).row(), result);
        // The item is out of the tree for a moment, and its check state must survive that.
        QCOMPARE(item->checkState(), Qt::Checked);
    }
}

// Whether an item may be moved depends on its type: a list of DVD chapters stays where it is,
// while an ordinary container can go.
void TstMvVideoModel::isMoveCanPerformed() {
    QVERIFY(m_model->isMoveCanPerformed(idx(QStringLiteral("A2"))));
    QVERIFY(!m_model->isMoveCanPerformed(QModelIndex()));
    // An ordinary test group that reports the chapter type, so the type alone makes the
    // difference.
    auto* chapters =
        add(new Group(m_model, QStringLiteral("chapters"), Item::Type_DVDChapterItemContainer),
            static_cast<Group*>(at(QStringLiteral("B"))));
    QVERIFY(!m_model->isMoveCanPerformed(m_model->itemIndex(chapters)));
    // Invalid indexes and the root never move.
    QCOMPARE(m_model->moveUp(QModelIndex()), -1);
    QCOMPARE(m_model->moveBottom(QModelIndex()), -1);
}

// The model keeps no pictures of its own. Without a view it answers with null images, and with one
// it passes on the view's images.
void TstMvVideoModel::typeImagesComeFromTheView() {
    QVERIFY(m_model->imgThumbVideoImage().isNull());
    QVERIFY(m_model->imgThumbCueImageSmall().isNull());

    // Created on the heap so that it can be destroyed in the middle of the test, while the model
    // still refers to it.
    auto* view = new MvVideoView;
    m_model->setMvVideoView(view);
    QCOMPARE(m_model->view(), view);
    QVERIFY(!view->imgThumbVideoImage().isNull());
    QCOMPARE(m_model->imgThumbVideoImage(), view->imgThumbVideoImage());
    QCOMPARE(m_model->imgThumbAudioImageSmall(), view->imgThumbAudioImageSmall());
    QCOMPARE(m_model->imgThumbOutput3DImage(), view->imgThumbOutput3DImage());

    // A destroyed view is forgotten rather than called.
    delete view;
    // The model must notice the destruction by itself, since nobody calls setMvVideoView(nullptr)
    // here.
    QVERIFY(!m_model->view());
    QVERIFY(m_model->imgThumbVideoImage().isNull());
}

// The class with Q_OBJECT is defined in this source, so its moc output has to be included after
// it.
QTEST_MAIN(TstMvVideoModel)
#include "tst_mvvideomodel.moc"
