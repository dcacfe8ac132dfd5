// The item tree: check-state propagation, the container's notifying inserts, removals and
// moves, ownership, lookups within a container and the decoration thumbnail.

#include "LxResourceMgr.h"
#include "ModelTestItems.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace modeltest;

// Builds a small tree of groups and leaves in a real MvVideoModel and checks how the items affect
// each other and what the model announces. QtTest runs init() before and cleanup() after every
// test function and every data row, so a test may uncheck, move or delete items without disturbing
// the next. Functions ending in _data() supply the rows for the function they are named after.
// Tests reach the shared tree through m_items and its helpers, and count model signals with spies,
// while a model tester watches the same signals for inconsistencies.
class TstMvVideoModelItem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkPropagation_data();
    void checkPropagation();
    void insertedChildUpdatesCheckState();
    void removedChildUpdatesCheckState();

    void insertChildren_data();
    void insertChildren();
    void insertChildrenEmptyList();
    void removeChildUnlinksWithoutDeleting();
    void strangerIsRefused();
    void plainListOperationsStaySilent();
    void deletesChildrenInRowOrder();
    void removeAll();

    void outputNameUsability();
    void processStateIsNeverKept();

    void decorationThumbnail_data();
    void decorationThumbnail();
    void decorationThumbnailFromFile();

private:
    // The cast is unchecked, so pass only "G" or "H", which init() creates as Group. A leaf's name
    // would give a pointer of the wrong type, and an unknown name gives null.
    Group* group(const QString& name) const { return static_cast<Group*>(m_items.value(name)); }
    void setState(const QString& name, Qt::CheckState state);
    QString states() const;

    MvVideoModel* m_model = nullptr;
    QAbstractItemModelTester* m_tester = nullptr;
    // Plain pointers for lookup by name, with no ownership. An entry stays after a test has
    // deleted its item, and is dropped only when the next init() clears the table.
    QHash<QString, MvVideoModelItem*> m_items; // root, G, a, b, c, H, d
};

// The list ends in nullptr, and setShownColumns() is handed the array without a count.
static const char* const kColumns[] = {MvVideoModelItem::mvvideo_column_name,
                                       MvVideoModelItem::mvvideo_column_profile, nullptr};

// QtTest calls this once, ahead of the first init(), so test mode is entered before any model
// exists.
void TstMvVideoModelItem::initTestCase() {
    mvtest::enterTestMode();
}

// Fresh tree per test: root -> G [a b c], H [d], everything checked.
void TstMvVideoModelItem::init() {
    // Decoration sizes depend on the zoom, so it is fixed for every test.
    // decorationThumbnailFromFile() relies on this value for its 48x36.
    LxResourceMgr::instance()->setZoomDPI(1.0);
    m_model = new MvVideoModel;
    m_model->setShownColumns(kColumns);
    // Attached while the tree is still empty, so the insertions below are checked as well. In
    // Fatal mode an inconsistency ends the run at once instead of being logged.
    m_tester = new QAbstractItemModelTester(m_model,
                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_items.clear();
    m_items.insert(QStringLiteral("root"), m_model->rootItem());
    auto* g = new Group(m_model, QStringLiteral("G"));
    auto* h = new Group(m_model, QStringLiteral("H"));
    QVERIFY(m_model->rootItem()->insertChildren({g, h}, -1));
    m_items.insert(g->name(), g);
    m_items.insert(h->name(), h);
    for (const char* name : {"a", "b", "c"}) {
        auto* leaf = new Leaf(m_model, QString::fromLatin1(name));
        QVERIFY(g->insertChild(leaf, -1));
        m_items.insert(leaf->name(), leaf);
    }
    auto* d = new Leaf(m_model, QStringLiteral("d"));
    QVERIFY(h->insertChild(d, -1));
    m_items.insert(d->name(), d);
    // Inserting the leaves can already have recorded states. Clearing here leaves only the changes
    // that a test's own actions cause, which is what gHistory is compared with.
    g->stateHistory.clear();
}

void TstMvVideoModelItem::cleanup() {
    // The tester was created without a parent, so it is deleted by hand. It goes before the model
    // it watches, so that it does not follow the model's teardown.
    delete m_tester;
    m_tester = nullptr;
    delete m_model;
    m_model = nullptr;
    LxResourceMgr::instance()->setZoomDPI(0);
}

void TstMvVideoModelItem::setState(const QString& name, Qt::CheckState state) {
    // An unknown name gives null, which is reported by name before the pointer is used.
    MvVideoModelItem* item = m_items.value(name);
    QVERIFY2(item, qPrintable(name));
    item->setCheckState(state);
}

// "root G a b c H d" as check-state digits.
QString TstMvVideoModelItem::states() const {
    // Each item must still be alive, as the pointers are used without a check. An item removed
    // from its container still counts here until it is deleted, so its digit shows its own state
    // and not its place in the tree.
    QStringList digits;
    for (const char* name : {"root", "G", "a", "b", "c", "H", "d"})
        digits << QString::number(m_items.value(QString::fromLatin1(name))->checkState());
    return digits.join(QLatin1Char(' '));
}

void TstMvVideoModelItem::checkPropagation_data() {
    // Digits are Qt::CheckState values: 0 unchecked, 1 partially checked, 2 checked. Actions are
    // separated by exactly one space, since an empty piece would have no state to read.
    QTest::addColumn<QString>("actions");  // name=state, in order
    QTest::addColumn<QString>("expected"); // states of root G a b c H d
    QTest::addColumn<QString>("gHistory"); // every state G went through

    QTest::newRow("uncheck a container with three checked children") << "G=0"
                                                                     << "1 0 0 0 0 2 2"
                                                                     << "0";
    QTest::newRow("uncheck one of three children") << "a=0"
                                                   << "1 1 0 2 2 2 2"
                                                   << "1";
    // Traced: a=0 leaves G with 0 2 2, so G turns 1. b=0 gives 0 0 2 and G stays 1, adding nothing
    // to the history. c=0 turns G to 0. The root ends at 1 because H is still checked.
    QTest::newRow("uncheck all three children") << "a=0 b=0 c=0"
                                                << "1 0 0 0 0 2 2"
                                                << "1 0";
    QTest::newRow("uncheck every leaf: the root follows") << "a=0 b=0 c=0 d=0"
                                                          << "0 0 0 0 0 0 0"
                                                          << "1 0";
    // Only the full states are pushed down to children. Setting 1 on G leaves a, b and c at 2, yet
    // the root still turns partial.
    QTest::newRow("partially checked container keeps its children") << "G=1"
                                                                    << "1 1 2 2 2 2 2"
                                                                    << "1";
    QTest::newRow("checking a partial container pushes down") << "a=0 G=2"
                                                              << "2 2 2 2 2 2 2"
                                                              << "1 2";
    // root=0 pushes 0 through G and H to the leaves. d=2 then lifts H to 2, its only child being
    // checked, and the root to 1. G is not on that path, so its history holds the single 0.
    QTest::newRow("uncheck the root, then check one leaf") << "root=0 d=2"
                                                           << "1 0 0 0 0 2 2"
                                                           << "0";
    QTest::newRow("check the root from partial") << "b=0 d=0 root=2"
                                                 << "2 2 2 2 2 2 2"
                                                 << "1 2";
    QTest::newRow("the same state changes nothing") << "a=2 G=2"
                                                    << "2 2 2 2 2 2 2"
                                                    << "";
}

void TstMvVideoModelItem::checkPropagation() {
    QFETCH(QString, actions);
    QFETCH(QString, expected);
    QFETCH(QString, gHistory);

    for (const QString& action : actions.split(QLatin1Char(' '))) {
        const QStringList parts = action.split(QLatin1Char('='));
        setState(parts.at(0), static_cast<Qt::CheckState>(parts.at(1).toInt()));
    }
    QCOMPARE(states(), expected);

    // The end state alone would not show a needless extra step, such as G passing through 1 while
    // it is unchecked directly. The history does.
    QStringList history;
    for (Qt::CheckState state : std::as_const(group(QStringLiteral("G"))->stateHistory))
        history << QString::number(state);
    QCOMPARE(history.join(QLatin1Char(' ')), gHistory);
}

void TstMvVideoModelItem::insertedChildUpdatesCheckState() {
    auto* unchecked = new Leaf(m_model, QStringLiteral("u"));
    unchecked->setCheckState(Qt::Unchecked);
    // H now holds u and d with states 0 and 2, so it turns partial, and the root follows. The
    // insertion itself must trigger this, since no check state is set afterwards.
    QVERIFY(group(QStringLiteral("H"))->insertChild(unchecked, 0));
    QCOMPARE(group(QStringLiteral("H"))->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_model->rootItem()->checkState(), Qt::PartiallyChecked);
    // The children keep their own states.
    QCOMPARE(unchecked->checkState(), Qt::Unchecked);
    QCOMPARE(m_items.value(QStringLiteral("d"))->checkState(), Qt::Checked);
}

void TstMvVideoModelItem::removedChildUpdatesCheckState() {
    setState(QStringLiteral("c"), Qt::Unchecked);
    QCOMPARE(states(), QStringLiteral("1 1 2 2 0 2 2"));
    MvVideoModelItem* c = m_items.value(QStringLiteral("c"));
    QVERIFY(group(QStringLiteral("G"))->removeChild(c));
    // Without c, G holds only checked children and returns to 2, and so does the root. The 0 is
    // c's own state, read from the removed item, so c may be deleted only after this line.
    QCOMPARE(states(), QStringLiteral("2 2 2 2 0 2 2"));
    delete c;
}

void TstMvVideoModelItem::insertChildren_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QString>("order");

    // firstRow is where the first new row lands. G starts with three rows, so both -1 and 9 end up
    // at row 3.
    QTest::newRow("-1 appends") << -1 << 3 << "a b c x y";
    QTest::newRow("at the top") << 0 << 0 << "x y a b c";
    QTest::newRow("in the middle") << 1 << 1 << "a x y b c";
    QTest::newRow("after the last") << 3 << 3 << "a b c x y";
    QTest::newRow("beyond the end appends") << 9 << 3 << "a b c x y";
}

void TstMvVideoModelItem::insertChildren() {
    QFETCH(int, position);
    QFETCH(int, firstRow);
    QFETCH(QString, order);

    Group* g = group(QStringLiteral("G"));
    auto* x = new Leaf(m_model, QStringLiteral("x"));
    auto* y = new Leaf(m_model, QStringLiteral("y"));
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);

    QVERIFY(g->insertChildren({x, y}, position));
    QCOMPARE(childNames(g), order);
    QCOMPARE(x->parentItem(), g);
    QCOMPARE(y->parentItem(), g);
    // Both items must arrive in one announcement, covering rows firstRow to firstRow + 1 under G.
    // Inserting in the middle at 1, for example, reports rows 1 to 2.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), m_model->itemIndex(g));
    QCOMPARE(inserted.at(0).at(1).toInt(), firstRow);
    QCOMPARE(inserted.at(0).at(2).toInt(), firstRow + 1);
}

void TstMvVideoModelItem::insertChildrenEmptyList() {
    // Watches the signal sent before an insertion, so a call that starts one and then gives up
    // would be noticed too.
    QSignalSpy aboutToInsert(m_model, &QAbstractItemModel::rowsAboutToBeInserted);
    QVERIFY(!group(QStringLiteral("G"))->insertChildren({}, -1));
    QVERIFY(!group(QStringLiteral("G"))->insertChild(nullptr, -1));
    QCOMPARE(aboutToInsert.count(), 0);
    QCOMPARE(childNames(group(QStringLiteral("G"))), QStringLiteral("a b c"));
}

void TstMvVideoModelItem::removeChildUnlinksWithoutDeleting() {
    Group* g = group(QStringLiteral("G"));
    // The QPointer turns null when the item is destroyed, so it shows below that removal left b
    // alive.
    QPointer<MvVideoModelItem> b = m_items.value(QStringLiteral("b"));
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);

    QVERIFY(g->removeChild(b));
    QCOMPARE(childNames(g), QStringLiteral("a c"));
    QVERIFY(b);
    QCOMPARE(b->parentItem(), g); // kept, only the list forgets it
    QCOMPARE(b->index(), -1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    // b still names G as its parent, yet the second removal is refused. Membership is decided by
    // the container's list, not by the parent pointer, and a refusal sends no signal.
    QVERIFY(!g->removeChild(b));
    QCOMPARE(removed.count(), 1);
    delete b.data();
}

void TstMvVideoModelItem::strangerIsRefused() {
    Group* g = group(QStringLiteral("G"));
    MvVideoModelItem* d = m_items.value(QStringLiteral("d")); // child of H, not of G
    QSignalSpy aboutToRemove(m_model, &QAbstractItemModel::rowsAboutToBeRemoved);
    // Each move reports -1 for an item that is not in this container's list, and d must stay under
    // H.
    QCOMPARE(g->moveChildTop(d), -1);
    QCOMPARE(g->moveChildUp(d), -1);
    QCOMPARE(g->moveChildDown(d), -1);
    QCOMPARE(g->moveChildBottom(d), -1);
    QVERIFY(!g->removeChild(d));
    QCOMPARE(g->itemIndex(d), -1);
    QCOMPARE(aboutToRemove.count(), 0);
    QCOMPARE(d->parentItem(), group(QStringLiteral("H")));
}

void TstMvVideoModelItem::plainListOperationsStaySilent() {
    // The plain list operations are for building trees; the model hears nothing of them.
    Group* g = group(QStringLiteral("G"));
    QSignalSpy inserting(m_model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy removing(m_model, &QAbstractItemModel::rowsAboutToBeRemoved);

    auto* loose = new Group(m_model, QStringLiteral("loose"));
    auto* p = new Leaf(m_model, QStringLiteral("p"));
    auto* q = new Leaf(m_model, QStringLiteral("q"));
    loose->appendItem(QList<MvVideoModelItem*>{p, q});
    // Moves q from row 1 to row 0, turning p q into q p. Below, p->setIndex(0) reaches the same
    // list from the child's side and turns it back.
    loose->setItemIndex(q, 0);
    QCOMPARE(childNames(loose), QStringLiteral("q p"));
    QCOMPARE(p->index(), 1);
    p->setIndex(0);
    QCOMPARE(childNames(loose), QStringLiteral("p q"));
    loose->setItemIndex(p, 5); // outside the rows: ignored
    QCOMPARE(childNames(loose), QStringLiteral("p q"));
    // Rows outside the list are ignored, not clamped to the nearest one. With p and q present,
    // removing 7 or -1 leaves both.
    loose->removeItem(7);
    loose->removeItem(-1);
    QCOMPARE(loose->itemCount(), 2);
    QCOMPARE(loose->item(2), nullptr);
    QCOMPARE(loose->item(-1), nullptr);
    QCOMPARE(p->parentItem(), loose);
    QCOMPARE(loose->index(), -1);

    // A container outside the model inserts and removes without telling the model.
    auto* r = new Leaf(m_model, QStringLiteral("r"));
    // The return value tells whether the list changed, not whether the model was told, so it is
    // true here although no signal is sent.
    QVERIFY(loose->insertChild(r, 1));
    QVERIFY(loose->removeChild(r));
    delete r;
    QCOMPARE(inserting.count(), 0);
    QCOMPARE(removing.count(), 0);

    // Once it joins the tree, one insertion is announced, and its rows then notify.
    QVERIFY(g->insertChild(loose, -1));
    // loose brings p and q along, but only its own row under G is announced.
    QCOMPARE(inserting.count(), 1);
    QVERIFY(loose->insertChild(new Leaf(m_model, QStringLiteral("s")), -1));
    QCOMPARE(inserting.count(), 2);
    QCOMPARE(childNames(loose), QStringLiteral("p q s"));
}

void TstMvVideoModelItem::deletesChildrenInRowOrder() {
    auto* owner = new Group(m_model, QStringLiteral("owner"));
    QStringList destroyed;
    for (const char* name : {"x", "y", "z"}) {
        auto* leaf = new Leaf(m_model, QString::fromLatin1(name));
        // The lambda keeps a copy of the pointer to the string literal, which outlives the loop.
        // The list is captured by reference, so owner must be deleted before this function
        // returns.
        connect(leaf, &QObject::destroyed, this,
                [&destroyed, name]() { destroyed << QString::fromLatin1(name); });
        owner->appendItem(leaf);
    }
    // Row order now differs from creation order, so the result shows that deletion follows the
    // rows: z x y, not x y z.
    owner->setItemIndex(owner->item(2), 0); // z x y
    delete owner;
    QCOMPARE(destroyed.join(QLatin1Char(' ')), QStringLiteral("z x y"));
}

void TstMvVideoModelItem::removeAll() {
    auto* owner = new Group(m_model, QStringLiteral("owner"));
    QPointer<MvVideoModelItem> x = new Leaf(m_model, QStringLiteral("x"));
    QPointer<MvVideoModelItem> y = new Leaf(m_model, QStringLiteral("y"));
    owner->appendItem(QList<MvVideoModelItem*>{x, y});

    // With false the list is emptied but the items live on and belong to the caller, so they can
    // be appended again below. With true they are deleted.
    owner->removeAll(false);
    QCOMPARE(owner->itemCount(), 0);
    QVERIFY(x && y);

    owner->appendItem(QList<MvVideoModelItem*>{x, y});
    owner->removeAll(true);
    QCOMPARE(owner->itemCount(), 0);
    QVERIFY(!x && !y);
    delete owner;
}

void TstMvVideoModelItem::outputNameUsability() {
    auto* a = static_cast<Leaf*>(m_items.value(QStringLiteral("a")));
    auto* d = static_cast<Leaf*>(m_items.value(QStringLiteral("d")));
    a->outputName = QStringLiteral("movie.mp4");
    d->outputName = QStringLiteral("clip.mkv");
    MvVideoModelItemContainer* root = m_model->rootItem();

    // The root looks below its direct children: a sits under G and d under H, and both names count
    // as taken. The first argument is an item to leave out, so a may keep its own name. Comparison
    // is case-sensitive, so "Movie.mp4" is free.
    QVERIFY(!root->checkOutputFileNameUsablity(nullptr, QStringLiteral("movie.mp4")));
    QVERIFY(!root->checkOutputFileNameUsablity(nullptr, QStringLiteral("clip.mkv")));
    QVERIFY(root->checkOutputFileNameUsablity(a, QStringLiteral("movie.mp4")));
    QVERIFY(root->checkOutputFileNameUsablity(nullptr, QStringLiteral("Movie.mp4")));
}

void TstMvVideoModelItem::processStateIsNeverKept() {
    MvVideoModelItem* a = m_items.value(QStringLiteral("a"));
    // The setters have no lasting effect on this item: both getters still return their undefined
    // values afterwards.
    a->setProcessState(MvVideoModelItem::State_Finish);
    a->setProcessPercentage(70);
    QCOMPARE(a->processState(), MvVideoModelItem::State_Undef);
    QCOMPARE(a->processPercentage(), -1);
    // Both enumerations are known to the meta-object system by name.
    const QMetaObject& meta = MvVideoModelItem::staticMetaObject;
    // The numeric values are pinned, so renumbering either enumeration fails here.
    QCOMPARE(meta.enumerator(meta.indexOfEnumerator("ItemType")).keyToValue("Type_TrimMediaItem"),
             18);
    QCOMPARE(meta.enumerator(meta.indexOfEnumerator("ProcessState")).keyToValue("State_Error"), 5);
    // An index of -1 means that no enumeration of this name is registered with the class.
    QCOMPARE(meta.indexOfEnumerator("PlayState"), -1);
}

void TstMvVideoModelItem::decorationThumbnail_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("zoom 1.0") << 1.0 << QSize(48, 36);
    QTest::newRow("zoom 1.5") << 1.5 << QSize(72, 54);
    // The slot is 48x36 times the zoom, cut to whole pixels: 52.8x39.6 becomes 52x39, where
    // rounding would give 53x40.
    QTest::newRow("zoom 1.1 truncates") << 1.1 << QSize(52, 39);
    QTest::newRow("zoom 2.0") << 2.0 << QSize(96, 72);
}

void TstMvVideoModelItem::decorationThumbnail() {
    QFETCH(double, zoom);
    QFETCH(QSize, expected);
    LxResourceMgr::instance()->setZoomDPI(zoom);

    // Only a thumbnail: the decoration is scaled from it when asked, the thumbnail stays.
    Leaf item(m_model, QStringLiteral("thumb"));
    QImage thumb(160, 120, QImage::Format_RGB32);
    thumb.fill(Qt::red);
    item.setThumbnail(thumb);
    // Valid refers to a stored decoration only. It stays false here even though
    // decorationThumbnail() can deliver a picture made from the thumbnail.
    QVERIFY(!item.isDecorationThumbnailValid());
    QCOMPARE(item.decorationThumbnail().size(), expected);
    QCOMPARE(item.decorationThumbnail().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(item.thumbnail().size(), QSize(160, 120));

    // A decoration of another aspect is stored scaled to the slot, aspect ignored.
    QImage wide(300, 50, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    item.setDecorationThumbnail(wide);
    QVERIFY(item.isDecorationThumbnailValid());
    // Keeping the 6:1 shape of the 300x50 picture would give 48x8 at zoom 1.0 instead of the full
    // slot.
    QCOMPARE(item.decorationThumbnail().size(), expected);
    // The red thumbnail is still set, so blue shows that a stored decoration takes precedence over
    // it.
    QCOMPARE(item.decorationThumbnail().pixelColor(0, 0), QColor(Qt::blue));

    // Nothing at all gives a null picture.
    Leaf empty(m_model, QStringLiteral("empty"));
    QVERIFY(empty.decorationThumbnail().isNull());
}

void TstMvVideoModelItem::decorationThumbnailFromFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("pic.png"));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(png));

    Leaf item(m_model, QStringLiteral("file"));
    item.setThumbnailByFile(png);
    QCOMPARE(item.thumbnail().size(), QSize(64, 64));
    item.setDecorationThumbnailByFile(png);
    // The square picture is stretched to the 4:3 slot, as with a decoration set from an image.
    QCOMPARE(item.decorationThumbnail().size(), QSize(48, 36));

    // A file that cannot be loaded clears the stored decoration instead of leaving the old one.
    // The thumbnail is cleared the same way next, after which there is no source left and the
    // decoration is null.
    item.setDecorationThumbnailByFile(dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(!item.isDecorationThumbnailValid());
    item.setThumbnailByFile(dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(item.thumbnail().isNull());
    QVERIFY(item.decorationThumbnail().isNull());
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below,
// after the class.
QTEST_MAIN(TstMvVideoModelItem)
#include "tst_mvvideomodelitem.moc"
