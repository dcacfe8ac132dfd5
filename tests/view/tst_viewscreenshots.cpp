// The task list over real probed sources: a video, an audio file, a multi-output item, a
// merged item and a CUE sheet. Saves a picture of each mode at zoom 1.0 and 1.5 into the build
// tree for a reviewer, and edits an output name and a profile in place on real items.
#include "LxResourceMgr.h"
#include "MvCUEItem.h"
#include "MvCueSheetLoader.h"
#include "MvMediaItem.h"
#include "MvProfileBox.h"
#include "MvProfileChoice.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Each test gets a fresh model, view and model tester from buildList, while one profile model made
// in initTestCase serves them all. The tests show the view through showView, drive it with
// synthetic mouse and key events, then read the result back from the model or the item. QVERIFY
// inside a helper returns from that helper alone, so tests look at QTest::currentTestFailed after
// buildList before touching the list. Rows are addressed by number, so the order in which
// buildList adds them matters.
class TstViewScreenshots : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void screenshots_data();
    void screenshots();
    void outputNameStaysUnique();
    void profileChosenInPlace();

private:
    // Probes a fixture into a first-level row; null (the test fails) when it cannot.
    MvVideoItem* addFile(const QString& fixture, const QModelIndex& profile);
    void buildList();
    void showView(int width, int height);
    // Reaches first-level rows only, since no parent is passed; the column is looked up by key, so
    // tests don't depend on column order.
    QModelIndex cell(int row, const char* key) const {
        return m_model->index(row, m_model->keyColumn(key));
    }

    // Declared first so that it is destroyed last: the task model is handed a raw pointer to it.
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<MvVideoView> m_view;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TstViewScreenshots::initTestCase() {
    mvtest::enterTestMode();
    m_profiles = std::make_unique<MvProfileModel>();
    QVERIFY(QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR)));
}

void TstViewScreenshots::init() {
    // Runs before each data row too; the two editing tests keep this zoom, while screenshots()
    // replaces it with its own.
    LxResourceMgr::instance()->setZoomDPI(1.0);
}

// Runs after failed tests as well. The view and the tester both point at the model, so they go
// before it.
void TstViewScreenshots::cleanup() {
    m_view.reset();
    m_tester.reset();
    m_model.reset();
    LxResourceMgr::instance()->setZoomDPI(0);
}

MvVideoItem* TstViewScreenshots::addFile(const QString& fixture, const QModelIndex& profile) {
    auto* item = new MvVideoItem(m_model.get());
    QString message;
    // A failed item has not joined the tree yet, so it must be deleted here. Once inserted it is
    // reached through the tree, and the returned pointer is only for looking at it.
    if (!item->loadFile(mvtest::fixture(fixture), message, false, profile)) {
        delete item;
        qWarning("%s: %s", qPrintable(fixture), qPrintable(message));
        return nullptr;
    }
    m_model->rootItem()->insertChild(item, -1);
    return item;
}

// Files go in as row 0 clip.mp4, 1 audio.mp3, 2 clip10s.mp4, 3 surround51.mp4 and 4
// anamorphic.mp4. Add new fixtures after these, or the row numbers used in the tests will point at
// other items.
void TstViewScreenshots::buildList() {
    m_model = std::make_unique<MvVideoModel>();
    m_model->setProfileModel(m_profiles.get());
    m_view = std::make_unique<MvVideoView>();
    m_view->setModel(m_model.get());
    m_model->setMvVideoView(m_view.get());
    m_view->ensurePolished(); // the default style supplies the type pictures
    // Attached while the list is still empty, so it watches every insertion below; in QtTest mode
    // a broken model rule fails the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    const QModelIndex video = m_profiles->defaultIndex();
    const QModelIndex audio = m_profiles->indexOfProfileName(QStringLiteral("MP3 Audio"));
    QVERIFY(video.isValid());
    QVERIFY(audio.isValid());
    QVERIFY(addFile(QStringLiteral("clip.mp4"), video));
    QVERIFY(addFile(QStringLiteral("audio.mp3"), audio));
    MvVideoItem* multi = addFile(QStringLiteral("clip10s.mp4"), video);
    QVERIFY(multi);
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(multi)));
    QVERIFY(addFile(QStringLiteral("surround51.mp4"), video));
    QVERIFY(addFile(QStringLiteral("anamorphic.mp4"), video));
    // Counting back from the end picks the two files just added: with 5 rows, that is rows 3 and
    // 4.
    const int rows = m_model->rowCount();
    QVERIFY(m_model->appendMergedItem({m_model->index(rows - 2, 0), m_model->index(rows - 1, 0)}));

    MvCueSheetLoader loader(false, QSize(160, 120));
    QString error;
    MvCUEItem* sheet =
        loader.load(mvtest::fixture(QStringLiteral("loading/cue/album.cue")),
                    MvProfileChoice::fromCatalogue(m_profiles.get(), audio), m_model.get(), error);
    QVERIFY2(sheet, qPrintable(error));
    sheet->setModelOfTree(m_model.get());
    m_model->rootItem()->insertChild(sheet, -1);
}

void TstViewScreenshots::showView(int width, int height) {
    m_view->resize(width, height);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // Expanding makes child rows visible, and the pending events are then handled so that later
    // visualRect calls see the new layout.
    m_view->expandAll();
    QCoreApplication::processEvents();
}

void TstViewScreenshots::screenshots_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("mode");
    // The row name also becomes part of the picture's file name: "list-1.5" is saved as
    // taskview-list-1.5.png. Keep the names unique, or one picture overwrites another.
    QTest::newRow("list-1.0") << 1.0 << int(MvVideoView::Mode_List);
    QTest::newRow("report-1.0") << 1.0 << int(MvVideoView::Mode_Report);
    QTest::newRow("list-1.5") << 1.5 << int(MvVideoView::Mode_List);
    QTest::newRow("report-1.5") << 1.5 << int(MvVideoView::Mode_Report);
}

void TstViewScreenshots::screenshots() {
    QFETCH(double, zoom);
    QFETCH(int, mode);
    // Set before buildList so the view is created and polished at this zoom. The window grows with
    // it: 1.5 gives 1350 by 1140.
    LxResourceMgr::instance()->setZoomDPI(zoom);
    buildList();
    if (QTest::currentTestFailed())
        return;
    m_view->setViewMode(MvVideoView::ViewMode(mode));
    showView(int(900 * zoom), int(760 * zoom));
    // Select one row and hover another, so every state shows.
    m_view->selectItem(m_model->index(1, 0));
    QTest::mouseMove(m_view->viewport(), m_view->visualRect(m_model->index(0, 0)).center());
    QCoreApplication::processEvents();

    // Every first-level row was laid out with the height of its mode.
    const int firstLevel = mode == MvVideoView::Mode_List ? int(76 * zoom) : int(40 * zoom);
    // At 1.5 a row must be 114 pixels high in list mode and 60 in report mode. The comparison is
    // retried because layout may settle only after more events.
    for (int row = 0; row < m_model->rowCount(); ++row)
        QTRY_COMPARE(m_view->visualRect(m_model->index(row, 0)).height(), firstLevel);

    const QImage picture = m_view->grab().toImage();
    QVERIFY(!picture.isNull());
    const QString path = QStringLiteral(MV_SCREENSHOT_DIR "/taskview-%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(picture.save(path), qPrintable(path));
}

void TstViewScreenshots::outputNameStaysUnique() {
    buildList();
    if (QTest::currentTestFailed())
        return;
    showView(900, 700);
    const QModelIndex first = cell(0, MvVideoModelItem::mvvideo_column_output);
    const QModelIndex second = cell(3, MvVideoModelItem::mvvideo_column_output);
    const QString taken = first.data(Qt::EditRole).toString();
    QVERIFY(!taken.isEmpty());

    // Rename the fourth row's output to the first row's name, in place.
    const QPoint point = m_view->visualRect(second).center();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, point);
    auto* editor = qobject_cast<QLineEdit*>(m_view->indexWidget(second));
    QVERIFY(editor);
    // Typing then replaces the old name instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, taken);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt disposes of a closed editor through the event loop, so this has to wait.
    QTRY_VERIFY(!m_view->indexWidget(second));
    const QString renamed = second.data(Qt::EditRole).toString();
    QVERIFY(!renamed.isEmpty());
    // Names differing only in case count as the same. The test leaves the replacement name open,
    // but the row that already held the name must keep it.
    QVERIFY2(renamed.compare(taken, Qt::CaseInsensitive) != 0, qPrintable(renamed));
    QCOMPARE(first.data(Qt::EditRole).toString(), taken);
}

void TstViewScreenshots::profileChosenInPlace() {
    buildList();
    if (QTest::currentTestFailed())
        return;
    showView(900, 700);
    const QModelIndex profileCell = cell(0, MvVideoModelItem::mvvideo_column_profile);
    MvVideoModelItem* item = m_model->itemByModelIndex(profileCell);
    const QModelIndex wanted =
        m_profiles->indexOfProfileName(QStringLiteral("MKV H.265/AAC Video"));
    QVERIFY(wanted.isValid());
    // The item must start with another profile, otherwise the final comparison would pass even if
    // the click chose nothing. Only the IdMask bits of the ids are compared.
    QVERIFY((item->profileIndex().internalId() & MvProfileModel::IdMask) !=
            (wanted.internalId() & MvProfileModel::IdMask));

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                      m_view->visualRect(profileCell).center());
    auto* box = qobject_cast<MvProfileBox*>(m_view->indexWidget(profileCell));
    QVERIFY(box);
    QVERIFY(box->isPopupVisible());
    QTreeView* list = box->popupView();
    // Row and parent come from m_profiles, so this relies on the popup list showing that same
    // model.
    const QModelIndex entry = list->model()->index(wanted.row(), 0, wanted.parent());
    // An entry outside the viewport could not be hit by the click.
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    // Compared without waiting, so the choice must reach the item during the click itself.
    QCOMPARE(item->profileIndex().internalId() & MvProfileModel::IdMask,
             wanted.internalId() & MvProfileModel::IdMask);
    // The box is expected to go away once the pointer moves to another row, which may take a few
    // events.
    QTest::mouseMove(m_view->viewport(), m_view->visualRect(cell(1, "File Name")).center());
    QTRY_VERIFY(!m_view->indexWidget(profileCell));
}

QTEST_MAIN(TstViewScreenshots)
#include "tst_viewscreenshots.moc"
