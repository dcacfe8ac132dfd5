// The task list view driven through its real widgets under the offscreen platform: layout of
// both modes, row heights, the check boxes (rows and header), the row buttons and their
// delayed triggers, dropped files, selection, and the in-place editors.
#include "LxResourceMgr.h"
#include "MvCheckBoxHeaderView.h"
#include "MvEditDialogVideoView.h"
#include "MvProfileBox.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvVideoItemInputDelegate.h"
#include "MvVideoItemOperationDelegate.h"
#include "MvVideoItemOutputDelegate.h"
#include "MvVideoModel.h"
#include "ViewTestItems.h"
#include "ViewTestSupport.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

const char* const NameKey = MvVideoModelItem::mvvideo_column_name;
// The two length keys are easily mixed up: OriginalKey is the duration column, hidden in both
// modes, while DurationKey is the trimmed length, which report mode shows.
const char* const OriginalKey = MvVideoModelItem::mvvideo_column_duration;
const char* const DurationKey = MvVideoModelItem::mvvideo_column_trimmed_length;
const char* const ProfileKey = MvVideoModelItem::mvvideo_column_profile;
const char* const OperationKey = MvVideoModelItem::mvvideo_column_operation;
const char* const OutputKey = MvVideoModelItem::mvvideo_column_output;
const char* const TypeKey = MvVideoModelItem::mvvideo_column_3dflags;

} // namespace

// Qt Test runs init() before and cleanup() after each test and each data row, so a test starts
// with a new, empty model at zoom 1.0. The view is not made there: a test calls createView()
// itself, after it has set the zoom or filled the model if the first layout should depend on them.
// The rectangle helpers ask the view's own delegates, so clicks land where the delegates hit-test
// and no coordinates are written into the tests.
class TstVideoView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setModelAcceptsOnlyTheTaskModel();
    void listColumnWidths_data();
    void listColumnWidths();
    void rowHeights_data();
    void rowHeights();
    void thumbnailAndButtonGeometry_data();
    void thumbnailAndButtonGeometry();
    void switchingModes();
    void reportColumnsAreRemembered();
    void rowCheckBoxClick();
    void spaceTogglesCheckBox();
    void headerCheckBox();
    void headerCheckBoxNeedsPressAndReleaseOnIt();
    void headerSectionLeavesRoomForTheBox();
    void rowButtons_data();
    void rowButtons();
    void pauseOnThePlayingRow();
    void deleteButton();
    void dropFiles();
    void contextMenuSelection();
    void editOutputName();
    void chooseProfileInPlace();
    void rightClickDoesNotOpenProfileEditor();

private:
    // A shown view of `width` viewport pixels over the current model.
    void createView(int width = 800);
    // Builds the index anew on each call, so it fits the rows as they are now. Without a key it is
    // the File Name cell, the one with the check box and the picture.
    QModelIndex row(int r, const QModelIndex& parent = QModelIndex(), const char* key = NameKey) {
        return m_model->index(r, m_model->keyColumn(key), parent);
    }
    int column(const char* key) const { return m_model->keyColumn(key); }
    int sectionWidth(const char* key) const {
        // A hidden section has size 0 here.
        return m_view->header()->sectionSize(m_model->keyColumn(key));
    }
    QRect checkRectOf(const QModelIndex& index);
    QRect playRectOf(const QModelIndex& index);
    QRect buttonRectOf(const QModelIndex& index, int button);
    void settle() { QCoreApplication::processEvents(); }

    // Declared in order of dependence. Members are destroyed in reverse, so the view and the
    // tester go before the model they watch, and the model before the profile model it was given.
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<TestVideoView> m_view;
};

void TstVideoView::initTestCase() {
    mvtest::enterTestMode();
    // Made once and shared by all tests, so a change one test made to the profiles would be seen
    // by those after it.
    m_profiles = std::make_unique<MvProfileModel>();
}

void TstVideoView::init() {
    // Pins the zoom, so that the pixel numbers in the tests do not depend on the screen. Tests
    // with a zoom column replace it before they create the view.
    LxResourceMgr::instance()->setZoomDPI(1.0);
    m_model = std::make_unique<MvVideoModel>();
    m_model->setProfileModel(m_profiles.get());
}

void TstVideoView::cleanup() {
    // The view and the tester refer to the model by plain pointer and must be gone before it.
    // Resetting an empty pointer does nothing, so this also works for a test that ended before
    // createView().
    m_view.reset();
    m_tester.reset();
    m_model.reset();
    LxResourceMgr::instance()->setZoomDPI(0);
}

void TstVideoView::createView(int width) {
    m_view = std::make_unique<TestVideoView>();
    // The indentation would otherwise come from the style, and it shifts the cells of the tree
    // column.
    m_view->setIndentation(20);
    // With both scroll bars off, the viewport width does not depend on how many rows a test adds.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setModel(m_model.get());
    m_model->setMvVideoView(m_view.get());
    // From here on the tester rechecks the model whenever it signals a change, and an
    // inconsistency fails the running test. Rows added later in a test are covered too.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_view->resize(width, 600);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // The column widths follow the viewport, not the widget, so the frame is measured once the
    // view is shown and added to the size. With a frame of 2 in all, the widget becomes 802 wide
    // for a viewport of 800.
    const int frame = m_view->width() - m_view->viewport()->width();
    m_view->resize(width + frame, 600);
    QTRY_COMPARE(m_view->viewport()->width(), width);
    settle();
}

// The box in viewport coordinates, as the input delegate computes it. Ask again after a change of
// mode, zoom or rows, since the rectangle moves with the cell.
QRect TstVideoView::checkRectOf(const QModelIndex& index) {
    int width = 0;
    return m_view->inputDelegate()->checkRect(m_view->cellOption(index), index, &width);
}

QRect TstVideoView::playRectOf(const QModelIndex& index) {
    const QStyleOptionViewItem option = m_view->cellOption(index);
    int checkWidth = 0;
    // Called for checkWidth alone: thumbnailRect() needs the width the check box takes up to know
    // where the picture area starts.
    m_view->inputDelegate()->checkRect(option, index, &checkWidth);
    QRect thumbnail;
    QRect play;
    int area = 0;
    m_view->inputDelegate()->thumbnailRect(index, option.rect, checkWidth, &thumbnail, &play,
                                           &area);
    // Remains an invalid rectangle when the row has no picture.
    return play;
}

QRect TstVideoView::buttonRectOf(const QModelIndex& index, int button) {
    // An index of whichever column will do, since sibling() moves to the operation cell of the
    // same row.
    const QModelIndex cell = index.sibling(index.row(), column(OperationKey));
    QRect rects[MvVideoItemOperationDelegate::ButtonCount];
    m_view->operationDelegate()->buttonRects(cell, m_view->cellOption(cell).rect, rects);
    // `button` is a value of the delegate's button enum and must be below ButtonCount. A button
    // the row does not offer has an invalid rectangle.
    return rects[button];
}

void TstVideoView::setModelAcceptsOnlyTheTaskModel() {
    createView();
    QStandardItemModel other;
    // The view already holds the task model, so the refusal shows as both accessors still
    // returning it.
    m_view->setModel(&other);
    QCOMPARE(m_view->mvVideoModel(), m_model.get());
    QCOMPARE(m_view->model(), m_model.get());
    // The seven columns, found by key.
    QCOMPARE(m_model->columnCount(), 7);
    for (const char* key :
         {NameKey, OriginalKey, DurationKey, ProfileKey, OperationKey, OutputKey, TypeKey})
        QVERIFY(m_model->keyColumn(key) >= 0);
}

void TstVideoView::listColumnWidths_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QList<int>>("widths"); // Type, Profile, Operation, Output Name, File Name
    // Output = (800 - (20 + 125) - 36 - 82 - 50) / 2 = 243, with the half pixel cut off. File Name
    // takes the rest: 800 - 50 - 82 - 36 - 243 = 389.
    QTest::newRow("zoom 1.0, 800 wide") << 1.0 << QList<int>{50, 82, 36, 243, 389};
    // Output = (800 - (int)(20 + 187.5) - 44 - 118 - 70) / 2 = 180.
    QTest::newRow("zoom 1.5, 800 wide") << 1.5 << QList<int>{70, 118, 44, 180, 388};
}

void TstVideoView::listColumnWidths() {
    QFETCH(double, zoom);
    QFETCH(QList<int>, widths);
    // Set before the view exists, so that its first layout already uses this zoom.
    LxResourceMgr::instance()->setZoomDPI(zoom);
    createView(800);
    QCOMPARE(m_view->viewMode(), MvVideoView::Mode_List);
    QVERIFY(m_view->header()->isHidden());
    QCOMPARE(sectionWidth(TypeKey), widths.at(0));
    QCOMPARE(sectionWidth(ProfileKey), widths.at(1));
    QCOMPARE(sectionWidth(OperationKey), widths.at(2));
    QCOMPARE(sectionWidth(OutputKey), widths.at(3));
    QCOMPARE(sectionWidth(NameKey), widths.at(4));
    // Visual order File Name, Output Name, Type, Profile, Operation; both lengths hidden.
    QHeaderView* header = m_view->header();
    // visualIndex() is the place on screen and column() the model's number. The five shown columns
    // fill places 0 to 4, which leaves 5 and 6 to the hidden ones.
    QCOMPARE(header->visualIndex(column(NameKey)), 0);
    QCOMPARE(header->visualIndex(column(OutputKey)), 1);
    QCOMPARE(header->visualIndex(column(TypeKey)), 2);
    QCOMPARE(header->visualIndex(column(ProfileKey)), 3);
    QCOMPARE(header->visualIndex(column(OperationKey)), 4);
    QVERIFY(m_view->isColumnHidden(column(OriginalKey)));
    QVERIFY(m_view->isColumnHidden(column(DurationKey)));

    // The widths follow the viewport.
    const int frame = m_view->width() - m_view->viewport()->width();
    m_view->resize(1000 + frame, 600);
    QTRY_COMPARE(m_view->viewport()->width(), 1000);
    // Checks the sum alone: the five shown columns fill the viewport exactly, with no gap and no
    // overhang from rounding.
    QCOMPARE(sectionWidth(NameKey) + sectionWidth(OutputKey) + sectionWidth(TypeKey) +
                 sectionWidth(ProfileKey) + sectionWidth(OperationKey),
             1000);
}

void TstVideoView::rowHeights_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1.0") << 1.0;
    QTest::newRow("zoom 1.5") << 1.5;
}

void TstVideoView::rowHeights() {
    QFETCH(double, zoom);
    LxResourceMgr::instance()->setZoomDPI(zoom);
    // row 0: children A and B, B with one child B1; row 1 plain.
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 2, 2, 2);
    auto* grandChild = new ViewTestItem(m_model.get(), QStringLiteral("B1"));
    // item() returns the plain item type. The cast holds because fillModel() makes the children
    // ViewTestItems, which are containers.
    static_cast<MvVideoModelItemContainer*>(rows.at(0)->item(1))->insertChild(grandChild, 0);
    createView();
    const int strip = m_view->openItemBottomHeight();
    QCOMPARE(strip, 10); // the default style's closing strip
    // These indexes are kept for the whole test. That works because C is later appended below
    // them, so none of their rows shifts.
    const QModelIndex first = row(0);
    const QModelIndex a = row(0, first);
    const QModelIndex b = row(1, first);
    const QModelIndex b1 = row(0, b);

    m_view->expand(first);
    settle();
    // Retried because the view may work out its rows again only after events have run.
    QTRY_COMPARE(m_view->visualRect(first).height(), int(76 * zoom));
    QCOMPARE(m_view->visualRect(a).height(), int(58 * zoom));
    // The lowest visible row of the expanded group carries the closing strip.
    QTRY_COMPARE(m_view->visualRect(b).height(), int(58 * zoom + strip));
    QCOMPARE(m_view->visualRect(row(1)).height(), int(76 * zoom));

    // With B open, B1 is the lowest visible row of the group, so the strip moves from B down one
    // level; closing B brings it back.
    m_view->expand(b);
    QTRY_COMPARE(m_view->visualRect(b).height(), int(58 * zoom));
    QTRY_COMPARE(m_view->visualRect(b1).height(), int(58 * zoom + strip));
    m_view->collapse(b);
    QTRY_COMPARE(m_view->visualRect(b).height(), int(58 * zoom + strip));

    // A child added below the last one takes the strip over.
    auto* c = new ViewTestItem(m_model.get(), QStringLiteral("C"));
    // -1 appends, so C becomes row 2 under the first row.
    rows.at(0)->insertChild(c, -1);
    QTRY_COMPARE(m_view->visualRect(row(2, first)).height(), int(58 * zoom + strip));
    QTRY_COMPARE(m_view->visualRect(b).height(), int(58 * zoom));

    m_view->setViewMode(MvVideoView::Mode_Report);
    QTRY_COMPARE(m_view->visualRect(first).height(), int(40 * zoom));
    // C carried the strip in list mode. Its plain 40 here shows that report mode adds none.
    QTRY_COMPARE(m_view->visualRect(row(2, first)).height(), int(40 * zoom));
}

void TstVideoView::thumbnailAndButtonGeometry_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1.0") << 1.0;
    QTest::newRow("zoom 1.5") << 1.5;
}

void TstVideoView::thumbnailAndButtonGeometry() {
    QFETCH(double, zoom);
    LxResourceMgr::instance()->setZoomDPI(zoom);
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 2, 2, 2);
    // Gets no thumbnail. As the last of three rows it also makes row 1 a middle row, which can
    // move both up and down.
    auto* bare = new ViewTestItem(m_model.get(), QStringLiteral("no picture"));
    m_model->rootItem()->insertChild(bare, -1);
    createView();
    // A child has no visual rectangle while its parent is closed, and the second case below
    // measures one.
    m_view->expand(row(0));
    settle();

    struct Case {
        QModelIndex index;
        QSize thumbnail;
        int area;
    };
    // The picture is 80x60 on the first level and 64x48 below it, and its area is 10 unscaled
    // pixels wider. At zoom 1.5 this gives 120x90 in an area of 130, and 96x72 in 106.
    const Case cases[] = {
        {row(0), QSize(int(80 * zoom), int(60 * zoom)), int(80 * zoom + 10)},
        {row(0, row(0)), QSize(int(64 * zoom), int(48 * zoom)), int(64 * zoom + 10)}};
    for (const Case& c : cases) {
        const QStyleOptionViewItem option = m_view->cellOption(c.index);
        int checkWidth = 0;
        const QRect check = m_view->inputDelegate()->checkRect(option, c.index, &checkWidth);
        QVERIFY(check.isValid());
        // The width reserved for the box includes space around it, and the picture area starts
        // after that.
        QVERIFY(checkWidth > check.width());
        QRect thumbnail;
        QRect play;
        int area = 0;
        m_view->inputDelegate()->thumbnailRect(c.index, option.rect, checkWidth, &thumbnail, &play,
                                               &area);
        QCOMPARE(thumbnail.size(), c.thumbnail);
        QCOMPARE(area, c.area);
        // The picture is centred in its area, which covers x to x + area - 1, and QRect::center()
        // halves left + right downwards. With x = 30 and area = 90, the centre is (60 + 89) / 2 =
        // 74; an 80 wide picture covers 35 to 114, and its centre is 74 too.
        const int x = option.rect.left() + checkWidth;
        QCOMPARE(thumbnail.center(),
                 QPoint((2 * x + area - 1) / 2, (option.rect.top() + option.rect.bottom()) / 2));
        // The button grows with the zoom, 32 to 48 pixels, but not with the row's level: both
        // cases expect the same size.
        QCOMPARE(play.size(), QSize(int(32 * zoom), int(32 * zoom)));
        QCOMPARE(play.center(), thumbnail.center());
    }
    // No picture: no thumbnail area, no button.
    QVERIFY(!playRectOf(row(2)).isValid());

    // Operation buttons of a middle row that can move: profile setting, move up, move down
    // stacked without gaps and centred (deleting is the model's to allow).
    const QModelIndex middle = row(1);
    const QRect setting = buttonRectOf(middle, MvVideoItemOperationDelegate::ProfileSetting);
    const QRect up = buttonRectOf(middle, MvVideoItemOperationDelegate::MoveUp);
    const QRect down = buttonRectOf(middle, MvVideoItemOperationDelegate::MoveDown);
    // 14 pixels at zoom 1.0 and 21 at 1.5.
    const int side = int(14 * zoom);
    QCOMPARE(setting.size(), QSize(side, side));
    QCOMPARE(up.size(), QSize(side, side));
    // QRect::bottom() is the last row of pixels inside the rectangle, so a neighbour without a gap
    // starts one below it.
    QCOMPARE(down.top(), up.bottom() + 1);
    QCOMPARE(setting.left(), up.left());
    const QModelIndex cell = middle.sibling(middle.row(), column(OperationKey));
    const QRect cellRect = m_view->visualRect(cell);
    const QRect deleteRect = buttonRectOf(middle, MvVideoItemOperationDelegate::Delete);
    const int stack = down.bottom() - setting.top() + 1;
    // If the model allows deleting, Delete takes a place between ProfileSetting and MoveDown: the
    // span is then 4 * 14 = 56 at zoom 1.0 instead of 3 * 14 = 42.
    QCOMPARE(stack, deleteRect.isValid() ? 4 * side : 3 * side);
    // One pixel of difference is allowed, because both middles are halved in whole numbers.
    QVERIFY(qAbs((setting.top() + down.bottom()) / 2 - (cellRect.top() + cellRect.bottom()) / 2) <=
            1);

    // In report mode the picture is the small one at its own size.
    m_view->setViewMode(MvVideoView::Mode_Report);
    // The new mode changes row heights and columns, so pending layout work has to run before a
    // rectangle is read.
    settle();
    const QStyleOptionViewItem option = m_view->cellOption(row(1));
    int checkWidth = 0;
    m_view->inputDelegate()->checkRect(option, row(1), &checkWidth);
    QRect thumbnail;
    QRect play;
    int area = 0;
    m_view->inputDelegate()->thumbnailRect(row(1), option.rect, checkWidth, &thumbnail, &play,
                                           &area);
    // Here the size comes from the item's own small picture and not from a zoomed box, so the area
    // is that width plus the same 10.
    QCOMPARE(thumbnail.size(), rows.at(1)->decorationThumbnail().size());
    QCOMPARE(area, thumbnail.width() + 10);
    QCOMPARE(play.size(), QSize(int(20 * zoom), int(20 * zoom)));
}

void TstVideoView::switchingModes() {
    viewtest::fillModel(m_model.get(), 3);
    createView();
    // Set up before the first switch, so that it covers both. Changing the mode must not announce
    // a new selection.
    QSignalSpy spy(m_view.get(), &MvVideoView::selectedItemsChanged);
    m_view->setViewMode(MvVideoView::Mode_Report);
    QCOMPARE(m_view->viewMode(), MvVideoView::Mode_Report);
    QVERIFY(m_view->header()->isVisible());
    QVERIFY(m_view->isColumnHidden(column(OriginalKey)));
    QVERIFY(!m_view->isColumnHidden(column(DurationKey)));
    // The row buttons belong to list mode: their column goes away here, while the trimmed length
    // appears.
    QVERIFY(m_view->isColumnHidden(column(OperationKey)));
    QVERIFY(!m_view->isColumnHidden(column(TypeKey)));
    QVERIFY(!m_view->isColumnHidden(column(ProfileKey)));

    m_view->setViewMode(MvVideoView::Mode_List);
    QVERIFY(m_view->header()->isHidden());
    QVERIFY(m_view->isColumnHidden(column(DurationKey)));
    QVERIFY(!m_view->isColumnHidden(column(OperationKey)));
    // Type is back at its list width, so nothing of the report layout has leaked into list mode.
    QCOMPARE(sectionWidth(TypeKey), 50);
    QCOMPARE(spy.count(), 0);
}

void TstVideoView::reportColumnsAreRemembered() {
    viewtest::fillModel(m_model.get(), 3);
    createView(800);
    m_view->setViewMode(MvVideoView::Mode_Report);
    // First time: weights 20 : 6 : 16 : 12 : 3 of 800, the last column taking the remainder.
    QCOMPARE(sectionWidth(NameKey), 280);
    // The weights add up to 57 and each share is cut to whole pixels: 800 * 20 / 57 = 280, then
    // 84, 224 and 168. Type gets 800 - 756 = 44, a little more than its own share of 42.
    QCOMPARE(sectionWidth(DurationKey), 84);
    QCOMPARE(sectionWidth(ProfileKey), 224);
    QCOMPARE(sectionWidth(OutputKey), 168);
    QCOMPARE(sectionWidth(TypeKey), 44);
    QHeaderView* header = m_view->header();
    const char* const order[] = {NameKey, DurationKey, ProfileKey, OutputKey, TypeKey};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(header->visualIndex(column(order[i])), i);

    // The user widens Output Name and moves Type before Profile.
    header->resizeSection(column(OutputKey), 300);
    // moveSection() takes places on screen, not column numbers, hence visualIndex(). Type moves
    // from place 4 to 2, which pushes Profile to 3 and Output Name to 4.
    header->moveSection(header->visualIndex(column(TypeKey)), 2);
    // List mode lays the columns out in its own way, so going there and back shows that the user's
    // order and widths were recorded.
    m_view->setViewMode(MvVideoView::Mode_List);
    m_view->setViewMode(MvVideoView::Mode_Report);
    QCOMPARE(header->visualIndex(column(TypeKey)), 2);
    QCOMPARE(header->visualIndex(column(ProfileKey)), 3);
    // Recorded widths sum above the viewport: no column but the last gets narrower than
    // recorded; the last one (now Output Name) takes what is left.
    QCOMPARE(sectionWidth(NameKey), 280);
    QCOMPARE(sectionWidth(DurationKey), 84);
    QCOMPARE(sectionWidth(TypeKey), 44);
    QCOMPARE(sectionWidth(ProfileKey), 224);
    // This is 168 although 300 was recorded: 280 + 84 + 44 + 224 + 300 = 932 does not fit into
    // 800, and the last column bears the whole difference.
    QCOMPARE(sectionWidth(OutputKey), 800 - 280 - 84 - 44 - 224);

    // A wider viewport scales the widths recorded when the user last sized a column (their
    // sum is 932 there); the last column takes the remainder.
    header->resizeSection(column(OutputKey), 300);
    const int frame = m_view->width() - m_view->viewport()->width();
    // 1864 is twice 932, so each recorded width doubles: 280 to 560, 84 to 168, 44 to 88 and 224
    // to 448. The last column gets 1864 - 1264 = 600.
    m_view->resize(1864 + frame, 600);
    QTRY_COMPARE(m_view->viewport()->width(), 1864);
    QTRY_COMPARE(sectionWidth(NameKey), 560);
    QCOMPARE(sectionWidth(TypeKey), 88);
    QCOMPARE(sectionWidth(OutputKey), 1864 - 560 - 168 - 88 - 448);
    QCOMPARE(sectionWidth(DurationKey) + sectionWidth(TypeKey) + sectionWidth(ProfileKey) +
                 sectionWidth(NameKey) + sectionWidth(OutputKey),
             1864);
}

// Clicks on the box in both modes and checks the item and, in list mode, the header's summary with
// it. The rows start checked, so the first click on a row clears it.
void TstVideoView::rowCheckBoxClick() {
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 3);
    createView();
    QCOMPARE(m_view->checkBoxHeader()->checkState(), int(Qt::Checked));
    const QModelIndex second = row(1);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, checkRectOf(second).center());
    QCOMPARE(rows.at(1)->checkState(), Qt::Unchecked);
    // One of three rows is clear, so the header shows the state in between.
    QCOMPARE(m_view->checkBoxHeader()->checkState(), int(Qt::PartiallyChecked));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, checkRectOf(second).center());
    QCOMPARE(rows.at(1)->checkState(), Qt::Checked);
    QCOMPARE(m_view->checkBoxHeader()->checkState(), int(Qt::Checked));
    // Only the box toggles: a click on the text beside it selects the row and leaves it.
    const QRect cell = m_view->visualRect(second);
    // Ten pixels in from the right edge of the File Name cell, at the far end from the box.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 10, cell.center().y()));
    QCOMPARE(rows.at(1)->checkState(), Qt::Checked);
    QCOMPARE(m_view->currentItem(), second);

    // The same in report mode.
    m_view->setViewMode(MvVideoView::Mode_Report);
    // The rows are laid out anew for report mode, and checkRectOf() must see the new places.
    settle();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, checkRectOf(row(0)).center());
    QCOMPARE(rows.at(0)->checkState(), Qt::Unchecked);

    // A double-click comes as press, release, double-click, release: it toggles once.
    const QPoint box = checkRectOf(row(2)).center();
    // Row 2 starts checked. The first click clears it, and the double-click that follows must
    // leave it alone; a second toggle would show as Checked below.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, box);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, box);
    // mouseDClick() sends no release of its own, so the sequence is completed by hand.
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(rows.at(2)->checkState(), Qt::Unchecked);
    // The next single click toggles again.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, box);
    QCOMPARE(rows.at(2)->checkState(), Qt::Checked);
}

void TstVideoView::spaceTogglesCheckBox() {
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 2);
    createView();
    m_view->setFocus();
    // Space acts on the current cell, and row() gives the File Name cell, which is the one that
    // can be checked.
    m_view->setCurrentIndex(row(0));
    QTest::keyClick(m_view.get(), Qt::Key_Space);
    QCOMPARE(rows.at(0)->checkState(), Qt::Unchecked);
    QTest::keyClick(m_view.get(), Qt::Key_Space);
    QCOMPARE(rows.at(0)->checkState(), Qt::Checked);
}

void TstVideoView::headerCheckBox() {
    createView();
    m_view->setViewMode(MvVideoView::Mode_Report);
    MvCheckBoxHeaderView* header = m_view->checkBoxHeader();
    QCOMPARE(header->checkSection(), column(NameKey));
    QCOMPARE(header->checkState(), int(Qt::Unchecked)); // empty list

    // Filled after the view was made, so the header has to follow the insertion. With 1 as the
    // interval each of the three rows gets two children.
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 3, 1, 2);
    QCOMPARE(header->checkState(), int(Qt::Checked));
    rows.at(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(header->checkState(), int(Qt::PartiallyChecked));

    // Created after the changes above, so that it counts from the click on.
    QSignalSpy spy(header, &MvCheckBoxHeaderView::checkStateChanged);
    const QRect box = header->checkBoxRect();
    QVERIFY(box.isValid());
    // Partially checked becomes checked; every row and child follows.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, box.center());
    // The click reaches nine items, three rows with two children each, yet the header reports a
    // single change.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), int(Qt::Checked));
    for (ViewTestItem* item : rows) {
        QCOMPARE(item->checkState(), Qt::Checked);
        QCOMPARE(item->item(1)->checkState(), Qt::Checked);
    }
    // From checked, a click leads to unchecked. The state in between comes from the rows and not
    // from clicking.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(header->checkState(), int(Qt::Unchecked));
    for (ViewTestItem* item : rows)
        QCOMPARE(item->checkState(), Qt::Unchecked);
    // The header follows the rows, and setting the same state again says nothing.
    spy.clear();
    // One checked child among unchecked rows is enough for the state in between. This is the one
    // signal counted below; setting that state again adds none.
    rows.at(0)->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(header->checkState(), int(Qt::PartiallyChecked));
    header->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(spy.count(), 1);

    // Removing every row leaves the box unchecked.
    while (m_model->rootItem()->itemCount() > 0) {
        MvVideoModelItem* first = m_model->rootItem()->item(0);
        // Taking a row out leaves it to the caller, so it is deleted here, after the model has let
        // go of it.
        m_model->rootItem()->removeChild(first);
        delete first;
    }
    QCOMPARE(header->checkState(), int(Qt::Unchecked));
}

void TstVideoView::headerCheckBoxNeedsPressAndReleaseOnIt() {
    viewtest::fillModel(m_model.get(), 2);
    createView();
    m_view->setViewMode(MvVideoView::Mode_Report);
    MvCheckBoxHeaderView* header = m_view->checkBoxHeader();
    const QRect box = header->checkBoxRect();
    // At the height of the box but 40 pixels to its right, so the horizontal position alone
    // decides.
    const QPoint outside(box.right() + 40, box.center().y());
    // Each half of a click on the box is tried with the other half outside it, and neither may
    // toggle. The rows start checked, so the header has to stay checked throughout.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, outside);
    QCOMPARE(header->checkState(), int(Qt::Checked));
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, outside);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(header->checkState(), int(Qt::Checked));

    // Hidden File Name section: its area never toggles anything.
    m_view->setColumnHidden(column(NameKey), true);
    QVERIFY(!header->checkBoxRect().isValid());
    // The point was stored before the section was hidden, because checkBoxRect() no longer gives
    // one. The click goes to where the box used to be.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(header->checkState(), int(Qt::Checked));
}

void TstVideoView::headerSectionLeavesRoomForTheBox() {
    createView();
    MvCheckBoxHeaderView* header = m_view->checkBoxHeader();
    header->setMinimumSectionSize(0); // so the hints are not raised to the minimum
    const int name = column(NameKey);
    const int withBox = header->sectionSizeHint(name);
    // -1 gives no section a check box. The difference between the two hints is then the room for
    // the box alone, whatever the title text and font.
    header->setCheckSection(-1);
    const int without = header->sectionSizeHint(name);
    // Put back before asking for the rectangle, which is valid only while a section carries the
    // box.
    header->setCheckSection(name);
    const QRect box = header->checkBoxRect();
    const int margin = header->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, header);
    // The box, the style's margin on both sides and 2 more pixels. A box 13 wide with a margin of
    // 3 would need 13 + 6 + 2 = 21.
    QCOMPARE(withBox - without, box.width() + 2 * margin + 2);
}

void TstVideoView::rowButtons_data() {
    QTest::addColumn<int>("rowNumber");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("expected"); // the signal, empty for none
    // The expected signal is kept as the text SIGNAL() makes, so that it can be compared with the
    // entries of the list in rowButtons(). Row 1 is the one of the three rows with a neighbour on
    // both sides.
    QTest::newRow("play") << 1 << "play" << QByteArray(SIGNAL(triggerCurItemPlay()));
    QTest::newRow("profile setting")
        << 1 << "setting" << QByteArray(SIGNAL(triggerCurItemProfileSetting()));
    QTest::newRow("move up") << 1 << "up" << QByteArray(SIGNAL(triggerCurItemMoveUp()));
    QTest::newRow("move down") << 1 << "down" << QByteArray(SIGNAL(triggerCurItemMoveDown()));
    QTest::newRow("move up, first row") << 0 << "up" << QByteArray();
    QTest::newRow("move down, last row") << 2 << "down" << QByteArray();
    QTest::newRow("play, no input record") << 2 << "play" << QByteArray();
}

void TstVideoView::rowButtons() {
    QFETCH(int, rowNumber);
    QFETCH(QString, button);
    QFETCH(QByteArray, expected);
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 3);
    // input() now returns null for the last row, which keeps its picture and so its play button's
    // rectangle.
    rows.at(2)->setPlayable(false);
    createView();
    // Another row is made current first, so that a click on row 1 has to change the current row.
    m_view->selectItem(row(0));
    const QModelIndex index = row(rowNumber);
    QRect target;
    if (button == QLatin1String("play"))
        target = playRectOf(index);
    else if (button == QLatin1String("setting"))
        target = buttonRectOf(index, MvVideoItemOperationDelegate::ProfileSetting);
    else if (button == QLatin1String("up"))
        target = buttonRectOf(index, MvVideoItemOperationDelegate::MoveUp);
    else
        target = buttonRectOf(index, MvVideoItemOperationDelegate::MoveDown);
    // Holds for the cases without a signal too. The button has a place and is really hit, so
    // silence means that the request was refused and not that the click missed.
    QVERIFY(target.isValid());

    QStringList events;
    connect(m_view.get(), &MvVideoView::selectedItemsChanged, this,
            [&events]() { events << QStringLiteral("selection"); });
    const QByteArray all[] = {
        SIGNAL(triggerCurItemPlay()),           SIGNAL(triggerCurItemPause()),
        SIGNAL(triggerCurItemProfileSetting()), SIGNAL(triggerCurItemDelete()),
        SIGNAL(triggerCurItemMoveUp()),         SIGNAL(triggerCurItemMoveDown())};
    // Kept in the order of `all`, so that the same position gives a signal's text and its spy. All
    // six are watched to catch a wrong request as well as a missing one.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& signal : all)
        spies.push_back(std::make_unique<QSignalSpy>(m_view.get(), signal.constData()));

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, target.center());
    if (expected.isEmpty()) {
        // Longer than the view's delay before it acts: no request comes.
        QSignalSpy anything(m_view.get(), &MvVideoView::triggerCurItemPlay);
        // wait() runs the event loop, which gives a delayed request of whatever kind the time to
        // arrive. It returns false when the time is up, and the loop below then checks all six
        // signals.
        QVERIFY(!anything.wait(300));
        for (const auto& spy : spies)
            QCOMPARE(spy->count(), 0);
        return;
    }
    QSignalSpy* wanted = nullptr;
    for (size_t i = 0; i < spies.size(); ++i) {
        if (all[i] == expected)
            wanted = spies[i].get();
    }
    // The action is delayed; the row becomes current (with its selection notice) first.
    QCOMPARE(wanted->count(), 0);
    // The zero count just above shows that the request has not been sent yet, so wait() cannot
    // miss it. It returns as soon as the signal comes.
    QVERIFY(wanted->wait(1000));
    QCOMPARE(wanted->count(), 1);
    QCOMPARE(m_view->currentItem(), index);
    QVERIFY(!events.isEmpty());
    for (const auto& spy : spies) {
        if (spy.get() != wanted)
            QCOMPARE(spy->count(), 0);
    }
}

void TstVideoView::pauseOnThePlayingRow() {
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 2);
    createView();
    // With the row playing, a click on the same rectangle asks for a pause instead of a start.
    rows.at(0)->setPlayState(MvVideoModelItem::PlayState_Playing);
    QSignalSpy pause(m_view.get(), &MvVideoView::triggerCurItemPause);
    QSignalSpy play(m_view.get(), &MvVideoView::triggerCurItemPlay);
    m_view->selectItem(row(0));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, playRectOf(row(0)).center());
    // There is no wait in between: unlike the requests in rowButtons(), this one has arrived when
    // mouseClick() returns.
    QCOMPARE(pause.count(), 1); // at once

    // With two rows selected, a play request on the playing row does nothing.
    m_view->selectionModel()->select(row(1),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(m_view->selectedItems().size(), 2);
    // Called directly instead of through a click, so that both rows are still selected when the
    // request arrives.
    m_view->triggerItemPlayEvent(row(0));
    QVERIFY(!play.wait(300)); // longer than the view's delay before it acts
    QCOMPARE(pause.count(), 1);
    QCOMPARE(play.count(), 0);
}

void TstVideoView::deleteButton() {
    viewtest::fillModel(m_model.get(), 3);
    createView();
    const QModelIndex index = row(2);
    // The model decides whether rows can be removed. If it refuses, the button must have no
    // rectangle, and the rest of the test is skipped.
    if (!m_model->isRemoveCanPerformed(QList<QModelIndex>{index})) {
        QVERIFY(!buttonRectOf(index, MvVideoItemOperationDelegate::Delete).isValid());
        QSKIP("the model does not allow removing rows yet");
    }
    m_view->selectItem(row(0));
    QSignalSpy selection(m_view.get(), &MvVideoView::selectedItemsChanged);
    QSignalSpy deleted(m_view.get(), &MvVideoView::triggerCurItemDelete);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                      buttonRectOf(index, MvVideoItemOperationDelegate::Delete).center());
    // The selection notice has to be there right after the click, while the request to delete may
    // come later; a host that acts on the request then finds the clicked row current.
    QVERIFY(selection.count() >= 1);
    QVERIFY(deleted.wait(1000));
    QCOMPARE(m_view->currentItem(), index);
}

void TstVideoView::dropFiles() {
    createView();
    // The drag is played by hand as enter, move and drop. The events go to the viewport, which is
    // where a scroll area receives them.
    QSignalSpy dropped(m_view.get(), &MvVideoView::fileDropped);
    const QPoint point(50, 50);

    QMimeData text;
    text.setText(QStringLiteral("not files"));
    QDragEnterEvent refused(point, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/media/a.mp4")),
                   QUrl::fromLocalFile(QStringLiteral("/media/b c.mkv")),
                   QUrl(QStringLiteral("https://example.org/remote.mp4")),
                   QUrl::fromLocalFile(QStringLiteral("/media/d.mp3"))});
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // The source offers both copy and move, and the view has to choose copy, so that the source
    // keeps its files.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(dropped.count(), 1);
    // In drop order; an address that is no local file gives an empty path.
    QCOMPARE(dropped.at(0).at(0).toStringList(),
             (QStringList{QStringLiteral("/media/a.mp4"), QStringLiteral("/media/b c.mkv"),
                          QString(), QStringLiteral("/media/d.mp3")}));
    QCOMPARE(m_model->rowCount(), 0); // the host adds them, not the view
}

void TstVideoView::contextMenuSelection() {
    viewtest::fillModel(m_model.get(), 3);
    createView();
    QSignalSpy requested(m_view.get(), &QWidget::customContextMenuRequested);
    // Sends the event a right click would cause, at the middle of the row's File Name cell, with
    // the position given in viewport and in screen coordinates.
    auto menuAt = [this](const QModelIndex& index) {
        const QPoint point = m_view->visualRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                m_view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(m_view->viewport(), &event);
    };
    m_view->selectItem(row(0));
    // Adds row 1 to the selection; without the Rows flag only its one cell would be selected.
    m_view->selectionModel()->select(row(1),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    menuAt(row(1)); // a selected row of a multiple selection keeps the selection
    QCOMPARE(m_view->selectedItems().size(), 2);
    menuAt(row(2)); // an unselected row becomes the only selected row
    QCOMPARE(m_view->selectedItems(), QList<QModelIndex>{row(2)});
    // The menu was requested for both clicks, whether or not the selection changed.
    QCOMPARE(requested.count(), 2);
}

void TstVideoView::editOutputName() {
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 2);
    createView();
    const QModelIndex cell = row(0, QModelIndex(), OutputKey);
    // Returns null if no line edit opened on the cell. Each editing round opens a new one, since
    // the earlier editor is gone once it has closed.
    auto openEditor = [&]() -> QLineEdit* {
        // QTest sends the double-click event alone; a real one follows a first click.
        const QPoint point = m_view->visualRect(cell).center();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, point);
        return qobject_cast<QLineEdit*>(m_view->indexWidget(cell));
    };
    QLineEdit* editor = openEditor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("row 0.mp4"));
    // Centred in the cell, as wide as the cell.
    QCOMPARE(editor->width(), m_view->visualRect(cell).width());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("  new:na?me*<>|\"/\\"));
    QCOMPARE(editor->text(), QStringLiteral("  newname"));
    QTest::keyClicks(editor, QString(60, QLatin1Char('x')));
    // The nine characters already there leave room for 41 of the 60.
    QCOMPARE(editor->text().size(), 50);
    editor->setText(QStringLiteral("  renamed  "));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor goes away through the event loop, so its absence is retried. `editor` must not be
    // used from here until it is set again.
    QTRY_VERIFY(!m_view->indexWidget(cell));
    QCOMPARE(rows.at(0)->outputName(), QStringLiteral("renamed"));

    // Clearing the name and leaving the editor keeps the previous name.
    editor = openEditor();
    QVERIFY(editor);
    editor->clear();
    // Moving the focus to the view ends the editing without a key press.
    m_view->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!m_view->indexWidget(cell));
    QCOMPARE(rows.at(0)->outputName(), QStringLiteral("renamed"));
    // So does a name of blanks only.
    editor = openEditor();
    QVERIFY(editor);
    editor->setText(QStringLiteral("   "));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->indexWidget(cell));
    QCOMPARE(rows.at(0)->outputName(), QStringLiteral("renamed"));
}

void TstVideoView::chooseProfileInPlace() {
    const QList<ViewTestItem*> rows = viewtest::fillModel(m_model.get(), 2);
    const QModelIndex start = m_profiles->defaultIndex();
    QVERIFY(start.isValid());
    QList<QModelIndex> profiles = m_profiles->allProfileIndexes();
    QVERIFY(profiles.size() > 1);
    QModelIndex other;
    for (const QModelIndex& candidate : profiles) {
        // Profiles are compared by the bits under IdMask alone, since the internal id as a whole
        // may carry more than the profile's identity. The first one that differs from the default
        // is picked.
        if ((candidate.internalId() & MvProfileModel::IdMask) !=
            (start.internalId() & MvProfileModel::IdMask)) {
            other = candidate;
            break;
        }
    }
    // Stored without counting as a call, so setProfileCalls() is still 0 when the editor opens.
    for (ViewTestItem* item : rows)
        item->setStoredProfileIndex(start);
    createView();

    const QModelIndex cell = row(0, QModelIndex(), ProfileKey);
    // A single click is enough here, whereas the output name needs a double-click.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(cell).center());
    auto* box = qobject_cast<MvProfileBox*>(m_view->indexWidget(cell));
    QVERIFY(box);
    QVERIFY(box->isPopupVisible()); // opened with its list already showing
    QCOMPARE(box->showMode(), int(MvProfileBox::ListMode));
    QCOMPARE(box->height(), 48);

    // Pick another profile in the popup's list: the item takes it at once.
    QTreeView* list = box->popupView();
    QVERIFY(list);
    // other.parent() belongs to the test's profile model, so this lookup relies on the popup's
    // list showing that very model, with no proxy in between.
    const QModelIndex entry = list->model()->index(other.row(), 0, other.parent());
    // The entry may lie outside the visible part of the list, and a click can reach it only after
    // scrolling.
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    QCOMPARE(rows.at(0)->setProfileCalls(), 1);
    QCOMPARE(rows.at(0)->profileIndex().internalId() & MvProfileModel::IdMask,
             other.internalId() & MvProfileModel::IdMask);

    // Back over the list, the editor commits (nothing more to change) and closes.
    QTest::mouseMove(m_view->viewport(), m_view->visualRect(row(1)).center());
    QTRY_VERIFY(!m_view->indexWidget(cell));
    // Still 1: closing the editor with the profile already applied must not set it a second time.
    QCOMPARE(rows.at(0)->setProfileCalls(), 1);
    QCOMPARE(rows.at(1)->setProfileCalls(), 0);

    // A profile that cannot be changed opens no editor.
    rows.at(1)->setProfileEditable(false);
    // flags() no longer reports this cell as editable, and the view has to respect that before it
    // opens anything.
    const QModelIndex locked = row(1, QModelIndex(), ProfileKey);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(locked).center());
    QVERIFY(!m_view->indexWidget(locked));
}

void TstVideoView::rightClickDoesNotOpenProfileEditor() {
    viewtest::fillModel(m_model.get(), 1);
    createView();
    const QModelIndex cell = row(0, QModelIndex(), ProfileKey);
    // The row's profile is editable by default, so it is the mouse button alone that keeps the
    // editor closed.
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, m_view->visualRect(cell).center());
    QVERIFY(!m_view->indexWidget(cell));
}

// Supplies main() with an application object and runs the slots above. The .moc include after it
// is needed because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstVideoView)
#include "tst_videoview.moc"
