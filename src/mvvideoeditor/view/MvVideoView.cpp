/*
 * Shows a tree of video tasks in two layouts: list mode hides the header and paints rows here over
 * background images, while report mode shows the header and leaves row painting to the base class.
 * Setting a model resolves the column numbers, installs the column delegates and lays out the
 * current mode; before that, column lookups give -1 and the layout code skips its section work.
 * Report widths are recorded as sections are resized, and code that sets widths itself switches
 * the recording off through a shared flag. Clicks and row actions first make a row current and
 * then emit signals that name no row, so listeners work on the current one.
 */
#include "MvVideoView.h"

#include "LxResourceMgr.h"
#include "MvCheckBoxHeaderView.h"
#include "MvDefaultViewStyle.h"
#include "MvProfileBox.h"
#include "MvRowResults.h"
#include "MvVideoItem3DFlagsDelegate.h"
#include "MvVideoItemInputDelegate.h"
#include "MvVideoItemOperationDelegate.h"
#include "MvVideoItemOutputDelegate.h"
#include "MvVideoItemProfileDelegate.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QFile>
#include <QHelpEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace {

// With the threshold at info level the qCDebug lines below stay silent until a logging rule
// enables debug output for mv.view.
Q_LOGGING_CATEGORY(lcView, "mv.view", QtInfoMsg)

// The columns the view shows, in model order.
const char* const ShownColumns[] = {
    MvVideoModelItem::mvvideo_column_name,           MvVideoModelItem::mvvideo_column_duration,
    MvVideoModelItem::mvvideo_column_trimmed_length, MvVideoModelItem::mvvideo_column_profile,
    MvVideoModelItem::mvvideo_column_operation,      MvVideoModelItem::mvvideo_column_output,
    MvVideoModelItem::mvvideo_column_3dflags,        nullptr};

// Runs a block with report-state recording switched off, restoring the previous setting.
class StateSavingBlocker {
public:
    // Keeps a reference to the flag, so the flag must outlive this object. Nested blockers work
    // because each one restores what it found: when changeShowViewMode calls resizeListView, the
    // inner blocker saves false and puts false back, and only the outer one turns recording on
    // again.
    explicit StateSavingBlocker(bool& flag)
        : m_flag(flag)
        , m_previous(flag) {
        m_flag = false;
    }
    ~StateSavingBlocker() { m_flag = m_previous; }
    StateSavingBlocker(const StateSavingBlocker&) = delete;
    StateSavingBlocker& operator=(const StateSavingBlocker&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

double zoomFactor() {
    return LxResourceMgr::instance()->getZoomDPI();
}

} // namespace

// Builds the view without a model. The header and the delegates must exist before setViewMode
// runs, because that call uses both.
MvVideoView::MvVideoView(QWidget* parent)
    : MvVideoViewStyle(parent) {
    m_header = new MvCheckBoxHeaderView(Qt::Horizontal, this);
    m_header->setObjectName(QStringLiteral("mvCheckBoxHeaderView"));
    m_header->setVideoView(this);
    setHeader(m_header);
    connect(m_header, &MvCheckBoxHeaderView::checkStateChanged, this,
            &MvVideoView::onHeaderCheckStateChanged);

    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent needs
    // them for hover repaints and for closing the profile editor.
    setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAttribute(Qt::WA_Hover);

    // The delegates are children of the view because installing a delegate on a column does not
    // transfer ownership.
    m_inputDelegate = new MvVideoItemInputDelegate(this);
    m_inputDelegate->setVideoView(this);
    m_profileDelegate = new MvVideoItemProfileDelegate(this);
    m_profileDelegate->setVideoView(this);
    m_outputDelegate = new MvVideoItemOutputDelegate(this);
    m_outputDelegate->setVideoView(this);
    m_3dFlagsDelegate = new MvVideoItem3DFlagsDelegate(this);
    m_3dFlagsDelegate->setVideoView(this);
    m_rowResults = new MvRowResults(this);
    m_operationDelegate = new MvVideoItemOperationDelegate(this);
    m_operationDelegate->setVideoView(this);

    // A plain click opens the profile editor this way, since the edit triggers above cover only
    // double click and the edit key.
    connect(this, &QAbstractItemView::clicked, this, &MvVideoView::profileItemEdit);

    // resizeListView and restoreReportViewState work out the width of the last section themselves;
    // a stretching last section would override their result.
    m_header->setStretchLastSection(false);
    connect(m_header, &QHeaderView::sectionResized, this, &MvVideoView::onHeaderSectionResized);

    setViewMode(Mode_List);

    connect(this, &QTreeView::collapsed, this, &MvVideoView::onItemCollapsed);
    connect(this, &QTreeView::expanded, this, &MvVideoView::onItemExpanded);

    applyDefaultStyle();
}

void MvVideoView::applyDefaultStyle() {
    MvDefaultViewStyle::apply(this, defaultStyleSheet(), QStringLiteral("MvVideoView"));
}

MvVideoView::~MvVideoView() = default;

// Gives an empty string when the resource cannot be opened, so the caller carries on with an empty
// style sheet.
QString MvVideoView::defaultStyleSheet() {
    QFile file(QStringLiteral(":/MvVideoEditor/MvVideoView.qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// ---- model ----

void MvVideoView::setModel(QAbstractItemModel* model) {
    // Anything that is not an MvVideoModel is ignored, null included, so a model cannot be taken
    // off the view by passing null. Setting the same model again does nothing and keeps the
    // present layout.
    auto* videoModel = qobject_cast<MvVideoModel*>(model);
    if (!videoModel || videoModel == m_model)
        return;
    // Removes just the four connections made below; the base class handles its own when it gets
    // the new model.
    if (m_model) {
        disconnect(m_model, &QAbstractItemModel::rowsInserted, this,
                   &MvVideoView::onModelRowsInserted);
        disconnect(m_model, &QAbstractItemModel::rowsRemoved, this,
                   &MvVideoView::onModelRowsRemoved);
        disconnect(m_model, &QAbstractItemModel::dataChanged, this,
                   &MvVideoView::onModelDataChanged);
        disconnect(m_model, &QAbstractItemModel::headerDataChanged, this,
                   &MvVideoView::onModelHeaderDataChanged);
    }
    // Assigned before the base call so that any override of this class reached from inside that
    // call already sees the new model.
    m_model = videoModel;
    QTreeView::setModel(videoModel);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &MvVideoView::onModelRowsInserted);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &MvVideoView::onModelRowsRemoved);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &MvVideoView::onModelDataChanged);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            &MvVideoView::onModelHeaderDataChanged);

    m_model->setShownColumns(ShownColumns);

    setItemDelegateForColumn(column(MvVideoModelItem::mvvideo_column_name), m_inputDelegate);
    // Size announcements come per row (a mode switch announces every row); the standard view
    // would lay out the whole tree once per announcement, so they are gathered into one
    // queued layout instead.
    disconnect(m_inputDelegate, &QAbstractItemDelegate::sizeHintChanged, this, nullptr);
    // This has to follow setItemDelegateForColumn, which is what connects the signal to the
    // immediate layout. The disconnect also drops the connection left from an earlier model, so
    // changing models does not add a second one.
    connect(m_inputDelegate, &QAbstractItemDelegate::sizeHintChanged, this,
            &MvVideoView::scheduleItemsLayout, Qt::UniqueConnection);
    // A null delegate clears the column entry, and the column then falls back to the default
    // delegate of the view.
    setItemDelegateForColumn(column(MvVideoModelItem::mvvideo_column_profile),
                             m_profileColumnDelegateWanted ? m_profileDelegate : nullptr);
    setItemDelegateForColumn(column(MvVideoModelItem::mvvideo_column_operation),
                             m_operationDelegate);
    setItemDelegateForColumn(column(MvVideoModelItem::mvvideo_column_output), m_outputDelegate);
    setItemDelegateForColumn(column(MvVideoModelItem::mvvideo_column_3dflags), m_3dFlagsDelegate);

    m_header->setCheckSection(column(MvVideoModelItem::mvvideo_column_name));
    // Applies the mode again now that columns can be resolved. setViewMode would not do, since it
    // returns at once when the mode is unchanged.
    changeShowViewMode(m_viewMode);
    onModelDataChangedImpl();
}

MvVideoModel* MvVideoView::mvVideoModel() const {
    return m_model;
}

// Turns a column key into the logical section number. Callers must cope with -1 while there is no
// model; moveSectionTo and restoreReportViewState skip negative numbers.
int MvVideoView::column(const char* key) const {
    return m_model ? m_model->keyColumn(key) : -1;
}

// Only clears a flag that setModel reads, so it must be called before the model is set. It affects
// the delegate alone: changeShowViewMode still makes the column visible.
void MvVideoView::hideProfileColumn() {
    m_profileColumnDelegateWanted = false;
}

// Collapses a burst of requests into one layout: the first sets the flag and queues the call, and
// the rest return early. If 500 rows announce a new size in one go, doItemsLayout runs once, when
// control is back in the event loop.
void MvVideoView::scheduleItemsLayout() {
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            // Cleared before the layout rather than after it, so a size announced during the
            // layout queues another pass instead of being lost.
            m_layoutPending = false;
            doItemsLayout();
        },
        Qt::QueuedConnection);
}

// ---- display modes ----

MvVideoView::ViewMode MvVideoView::viewMode() const {
    return m_viewMode;
}

// The order matters. Report widths are saved while m_viewMode still says report, because
// saveReportViewState refuses to work in another mode. The sizes are announced last, with an
// invalid index standing for all rows, so heights are worked out under the new mode.
void MvVideoView::setViewMode(ViewMode mode) {
    if (mode == m_viewMode)
        return;
    if (m_viewMode == Mode_Report)
        saveReportViewState();
    changeShowViewMode(mode);
    m_viewMode = mode;
    m_inputDelegate->emitSizeHintChanged(QModelIndex());
}

// moveSection takes visual positions, so the logical number is translated first. A column that is
// unresolved or already in place is left alone.
void MvVideoView::moveSectionTo(int logical, int visual) {
    if (logical < 0)
        return;
    const int from = m_header->visualIndex(logical);
    if (from >= 0 && from != visual)
        m_header->moveSection(from, visual);
}

void MvVideoView::changeShowViewMode(ViewMode mode) {
    // Moving, hiding and resizing sections below would otherwise be recorded as report widths.
    // During a switch this matters doubly, because m_viewMode still holds the old mode here.
    StateSavingBlocker blocker(m_stateSavingEnabled);
    const int name = column(MvVideoModelItem::mvvideo_column_name);
    // The local names differ from the keys: original is the duration column, hidden in both modes,
    // and duration is the trimmed length column, shown only in report mode.
    const int original = column(MvVideoModelItem::mvvideo_column_duration);
    const int duration = column(MvVideoModelItem::mvvideo_column_trimmed_length);
    const int profile = column(MvVideoModelItem::mvvideo_column_profile);
    const int operation = column(MvVideoModelItem::mvvideo_column_operation);
    const int output = column(MvVideoModelItem::mvvideo_column_output);
    const int type = column(MvVideoModelItem::mvvideo_column_3dflags);
    if (mode == Mode_List) {
        m_header->hide();
        if (m_model) {
            setColumnHidden(original, true);
            setColumnHidden(duration, true);
            setColumnHidden(operation, false);
            // Sections are placed from left to right. Each later one comes from a position further
            // right, so its move does not disturb those already placed, and the two hidden columns
            // end up behind the five visible ones. Placing them in another order could shift
            // earlier ones.
            moveSectionTo(name, 0);
            moveSectionTo(output, 1);
            moveSectionTo(type, 2);
            moveSectionTo(profile, 3);
            moveSectionTo(operation, 4);
            resizeListView();
        }
    } else if (mode == Mode_Report) {
        m_header->show();
        if (m_model) {
            setColumnHidden(original, true);
            setColumnHidden(duration, false);
            setColumnHidden(operation, true);
            // Runs after the columns are shown or hidden, so the stored order and widths are
            // applied to the final set of visible sections.
            restoreReportViewState();
        }
    }
    if (m_model) {
        setColumnHidden(type, false);
        setColumnHidden(profile, false);
    }
    viewport()->update();
}

// Fits the five visible columns to the viewport. Three get fixed widths scaled by the zoom factor;
// the output column takes half of what remains after a reserve for the name column, and the name
// column takes the rest.
void MvVideoView::resizeListView() {
    if (!m_model)
        return;
    StateSavingBlocker blocker(m_stateSavingEnabled);
    const double z = zoomFactor();
    const int viewportWidth = viewport()->width();
    const int type = int(40 * z + 10);
    const int profile = int(72 * z + 10);
    const int operation = int(16 * z + 20);
    // With zoom 1, indentation 20 and a viewport of 800, the fixed columns are 50, 82 and 36 and
    // the reserve is 145. Output becomes (800 - 145 - 168) / 2 = 243 and name 800 - 243 - 168 =
    // 389, so the five add up to exactly 800.
    const int output =
        (viewportWidth - int(indentation() + 125 * z) - operation - profile - type) / 2;
    const int name = viewportWidth - output - operation - profile - type;
    m_header->resizeSection(column(MvVideoModelItem::mvvideo_column_3dflags), type);
    m_header->resizeSection(column(MvVideoModelItem::mvvideo_column_profile), profile);
    m_header->resizeSection(column(MvVideoModelItem::mvvideo_column_operation), operation);
    // In a narrow viewport the share can turn negative. At 200 with the same settings output works
    // out as -56 and is set to 0, name gets 88, and the columns together are wider than the
    // viewport.
    m_header->resizeSection(column(MvVideoModelItem::mvvideo_column_output), qMax(0, output));
    m_header->resizeSection(column(MvVideoModelItem::mvvideo_column_name), qMax(0, name));
}

// Default order and proportions, used until real widths have been saved. The numbers act as
// weights with a sum of 57: a viewport of 1140 gives 400, 120, 320, 240 and, for the last column,
// the remaining 60. It needs a model, otherwise the columns would be stored as -1; the paths that
// lead here check for one.
void MvVideoView::initReportViewState() {
    m_reportColumnState.clear();
    m_reportColumnState << qMakePair(column(MvVideoModelItem::mvvideo_column_name), 20)
                        << qMakePair(column(MvVideoModelItem::mvvideo_column_trimmed_length), 6)
                        << qMakePair(column(MvVideoModelItem::mvvideo_column_profile), 16)
                        << qMakePair(column(MvVideoModelItem::mvvideo_column_output), 12)
                        << qMakePair(column(MvVideoModelItem::mvvideo_column_3dflags), 3);
}

// Replaces the stored state with the present one. The mode check keeps list widths from
// overwriting report widths.
void MvVideoView::saveReportViewState() {
    if (m_viewMode != Mode_Report)
        return;
    m_reportColumnState.clear();
    qCDebug(lcView) << "saveReportViewState:";
    // Visible sections in visual order; hidden ones are skipped wherever they sit, so a column
    // dragged past them is still recorded.
    int position = 0;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(logical))
            continue;
        const int size = m_header->sectionSize(logical);
        m_reportColumnState << qMakePair(logical, size);
        qCDebug(lcView, "%d: %d,%d", position, logical, size);
        ++position;
    }
}

// Lays out the report columns from the stored state without changing it. Repeated window resizes
// therefore start from the same stored widths, and rounding errors do not build up.
void MvVideoView::restoreReportViewState() {
    if (m_reportColumnState.isEmpty())
        initReportViewState();
    // The sum and the product below are 64-bit, so a stored width multiplied by the viewport width
    // cannot overflow an int.
    qint64 sum = 0;
    for (const auto& entry : std::as_const(m_reportColumnState))
        sum += entry.second;
    const int viewportWidth = viewport()->width();
    StateSavingBlocker blocker(m_stateSavingEnabled);
    qCDebug(lcView) << "restoreReportViewState:";
    int given = 0;
    for (int i = 0; i < m_reportColumnState.size(); ++i) {
        const int logical = m_reportColumnState.at(i).first;
        const int stored = m_reportColumnState.at(i).second;
        if (logical < 0)
            continue;
        // The list index serves as the visual position, which restores the stored order and pushes
        // hidden sections to the right.
        moveSectionTo(logical, i);
        int width = 0;
        if (i == m_reportColumnState.size() - 1) {
            // The last column takes what is left, which absorbs the rounding of the others. When
            // nothing is left it keeps its stored width and the row extends past the viewport.
            width = viewportWidth - given;
            if (width <= 0)
                width = stored;
        } else {
            // Columns grow in proportion but do not shrink below their stored width. Stored 300,
            // 100, 200, 150 and 50 become 600, 200, 400, 300 and 100 in a viewport of 1600. In a
            // viewport of 400 the first four stay as stored, using 750, and the last falls back to
            // 50.
            width = sum > 0 ? int(qint64(stored) * viewportWidth / sum) : stored;
            width = qMax(width, stored);
        }
        m_header->resizeSection(logical, width);
        given += width;
        qCDebug(lcView, "%d: %d,%d", i, logical, width);
    }
}

// Records a resize made outside the blocked sections, such as the user dragging a divider. Moving
// a column does not come through here; the new order is picked up by the next save, which reads
// sections in visual order.
void MvVideoView::onHeaderSectionResized(int logicalIndex, int oldSize, int newSize) {
    if (m_stateSavingEnabled && m_viewMode == Mode_Report)
        saveReportViewState();
}

// Emits the signal on behalf of the delegate, so a single row takes the same route to
// scheduleItemsLayout as the delegate's own announcements.
void MvVideoView::announceRowSize(const QModelIndex& index) {
    emit m_inputDelegate->sizeHintChanged(index);
}

// In list mode the last visible row of a group carries the closing strip, so an added row can take
// that role from its neighbour and the heights have to be asked for again. The header box is
// refreshed in both modes, because new rows can change whether everything is checked.
void MvVideoView::onModelRowsInserted(QModelIndex parent, int start, int end) {
    if (m_viewMode == Mode_List)
        m_inputDelegate->emitSizeHintChanged(parent);
    onModelDataChangedImpl();
}

void MvVideoView::onModelRowsRemoved(QModelIndex parent, int start, int end) {
    if (m_viewMode == Mode_List)
        m_inputDelegate->emitSizeHintChanged(parent);
    onModelDataChangedImpl();
}

// An invalid top-left index is taken as a change to the model as a whole. Changes to particular
// cells do not update the header box from here.
void MvVideoView::onModelDataChanged(QModelIndex topLeft, QModelIndex bottomRight) {
    if (!topLeft.isValid())
        onModelDataChangedImpl();
}

void MvVideoView::onModelHeaderDataChanged(Qt::Orientation orientation, int first, int last) {
    if (orientation == Qt::Horizontal)
        onModelDataChangedImpl();
}

// Derives the header check box from the check state of the whole model. It starts from partially
// checked, so a mix of checked and unchecked rows needs no test of its own.
void MvVideoView::onModelDataChangedImpl() {
    if (!m_model)
        return;
    // An empty model shows an unchecked box, whatever the two root queries would answer for it.
    if (m_model->rowCount() == 0) {
        m_header->setCheckState(Qt::Unchecked);
        return;
    }
    // The header is hidden around the change so that it repaints its box at once.
    const bool report = m_viewMode == Mode_Report;
    if (report)
        m_header->hide();
    int state = Qt::PartiallyChecked;
    if (m_model->isVirtualRootChecked())
        state = Qt::Checked;
    else if (m_model->isVirtualRootUnchecked())
        state = Qt::Unchecked;
    m_header->setCheckState(state);
    if (report)
        m_header->show();
}

// Passes a header click on to the whole model. The partial state is ignored, since it only
// describes a mix and applying it to rows would have no meaning.
void MvVideoView::onHeaderCheckStateChanged(int state) {
    if (!m_model)
        return;
    if (state == Qt::Checked)
        m_model->checkAll();
    else if (state == Qt::Unchecked)
        m_model->uncheckAll();
}

// Only a last child below the first level can carry the closing strip. Collapsing it brings the
// strip back from its descendants to the row itself, so its height changes; other rows keep
// theirs.
void MvVideoView::onItemCollapsed(QModelIndex index) {
    if (m_viewMode == Mode_List && m_model && !m_model->isItemFirstLevelItem(index) &&
        m_model->isItemLastChild(index))
        announceRowSize(index);
}

// The reverse of collapsing: an expanded row gives the strip up to the last visible row beneath
// it.
void MvVideoView::onItemExpanded(QModelIndex index) {
    if (m_viewMode == Mode_List && m_model && !m_model->isItemFirstLevelItem(index) &&
        m_model->isItemLastChild(index))
        announceRowSize(index);
}

// ---- selection ----

QList<QModelIndex> MvVideoView::selectedItems() const {
    QList<QModelIndex> rows;
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !m_model)
        return rows;
    // Every cell of a row carries the row's item, so the item tells the rows apart.
    const QModelIndexList indexes = selection->selectedIndexes();
    // A hash set keeps this linear in the number of selected cells, of which there are several per
    // row. The result holds one column 0 index per row, in the order of the selection and not
    // necessarily from top to bottom.
    QSet<const void*> seen;
    seen.reserve(indexes.size());
    for (const QModelIndex& index : indexes) {
        if (seen.contains(index.internalPointer()))
            continue;
        seen.insert(index.internalPointer());
        rows << index.sibling(index.row(), 0);
    }
    return rows;
}

// This is about the selection, not the current index kept by Qt: it is invalid when nothing or
// more than one row is selected.
QModelIndex MvVideoView::currentItem() const {
    const QList<QModelIndex> rows = selectedItems();
    return rows.size() == 1 ? rows.first() : QModelIndex();
}

bool MvVideoView::isItemSelected(const QModelIndex& index) const {
    // Rows are selected whole, so the row's first cell answers for its item. Asked for every
    // painted row: it must not walk the selection.
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !m_model || !m_model->itemByModelIndex(index))
        return false;
    return selection->isSelected(index.sibling(index.row(), 0));
}

// Replaces the selection with one row. The current index does not move, because only the selection
// model's ranges are changed.
void MvVideoView::selectItem(const QModelIndex& index) {
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !m_model)
        return;
    // For an invalid index this stays empty, and ClearAndSelect with an empty range clears the
    // selection.
    QItemSelection rows;
    if (index.isValid()) {
        const int last = m_model->columnCount(index.parent()) - 1;
        rows.select(index.sibling(index.row(), 0), index.sibling(index.row(), qMax(0, last)));
    }
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Scrolls to the row and selects it. Unlike setCurrentIndex it leaves the current index where it
// was.
void MvVideoView::setCurrentItem(const QModelIndex& index) {
    scrollTo(index, QAbstractItemView::EnsureVisible);
    selectItem(index);
}

// The base class goes first to update its own state. The signal then carries the complete
// selection, not the difference given in the arguments.
void MvVideoView::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    MvVideoViewStyle::selectionChanged(selected, deselected);
    emit selectedItemsChanged(selectedItems());
}

// ---- row actions ----

bool MvVideoView::isSoleSelectedRow(const QModelIndex& index) const {
    // Items are compared instead of indexes, because the index passed in may belong to any column
    // while selectedItems returns column 0.
    const QList<QModelIndex> rows = selectedItems();
    return rows.size() == 1 && m_model &&
           m_model->itemByModelIndex(rows.first()) == m_model->itemByModelIndex(index);
}

// A row that is already the only one selected is left alone, which avoids a needless selection
// change.
void MvVideoView::makeRowCurrent(const QModelIndex& index) {
    if (!isSoleSelectedRow(index))
        setCurrentIndex(index);
}

// Starts playing a row that is not playing, or pauses one that is. Rows without an input are
// ignored.
void MvVideoView::triggerItemPlayEvent(const QModelIndex& index) {
    MvVideoModelItem* item = m_model ? m_model->itemByModelIndex(index) : nullptr;
    if (!item || !item->input())
        return;
    if (item->playState() != MvVideoModelItem::PlayState_Playing) {
        makeRowCurrent(index);
        // The signal has no argument, so the row must be made current first. The delay of 200 ms
        // lets the selection change be handled before the action starts; the other row actions use
        // the same pattern.
        QTimer::singleShot(200, this, &MvVideoView::triggerCurItemPlay);
    } else if (isSoleSelectedRow(index)) {
        emit triggerCurItemPause();
    }
}

void MvVideoView::triggerItemProfileSetting(const QModelIndex& index) {
    MvVideoModelItem* item = m_model ? m_model->itemByModelIndex(index) : nullptr;
    // The profile dialog is offered only where the item reports its profile column as editable.
    if (!item || !(item->flags(QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile)) &
                   Qt::ItemIsEditable))
        return;
    makeRowCurrent(index);
    QTimer::singleShot(200, this, &MvVideoView::triggerCurItemProfileSetting);
}

void MvVideoView::triggerItemMoveUp(const QModelIndex& index) {
    MvVideoModelItem* item = m_model ? m_model->itemByModelIndex(index) : nullptr;
    // The first child has no place further up among its siblings, so the request ends here without
    // touching the selection.
    if (!item || !m_model->isMoveCanPerformed(index) || m_model->isItemFirstChild(index))
        return;
    makeRowCurrent(index);
    QTimer::singleShot(200, this, &MvVideoView::triggerCurItemMoveUp);
}

void MvVideoView::triggerItemMoveDown(const QModelIndex& index) {
    MvVideoModelItem* item = m_model ? m_model->itemByModelIndex(index) : nullptr;
    // Mirrors the upward move, with the last child as the row that cannot go further.
    if (!item || !m_model->isMoveCanPerformed(index) || m_model->isItemLastChild(index))
        return;
    makeRowCurrent(index);
    QTimer::singleShot(200, this, &MvVideoView::triggerCurItemMoveDown);
}

void MvVideoView::triggerItemDelete(const QModelIndex& index) {
    MvVideoModelItem* item = m_model ? m_model->itemByModelIndex(index) : nullptr;
    // The model answers for a list of rows, so the single index is wrapped in one.
    if (!item || !m_model->isRemoveCanPerformed(QList<QModelIndex>{index}))
        return;
    makeRowCurrent(index);
    QTimer::singleShot(200, this, &MvVideoView::triggerCurItemDelete);
}

// ---- profile editing ----

void MvVideoView::profileItemEdit(QModelIndex idxItem) {
    // Connected to clicks on any cell, so other columns are filtered out here, as is a click whose
    // release came from the right button.
    if (!idxItem.isValid() ||
        idxItem.column() != column(MvVideoModelItem::mvvideo_column_profile) ||
        m_lastReleaseWasRightButton)
        return;
    // Moving the focus away commits and closes an editor still open elsewhere.
    if (state() == QAbstractItemView::EditingState)
        setFocus(Qt::OtherFocusReason);
    edit(idxItem);
    // indexWidget returns the editor that edit has just opened. Opening its popup at once saves
    // the user a second click, and the flag tells mouseMoveEvent to close the editor later. With
    // another kind of editor the cast gives null and nothing more happens.
    if (auto* box = qobject_cast<MvProfileBox*>(indexWidget(idxItem))) {
        box->showPopup();
        m_popupJustOpened = true;
    }
}

// ---- events ----

void MvVideoView::mousePressEvent(QMouseEvent* event) {
    MvVideoViewStyle::mousePressEvent(event);
}

void MvVideoView::mouseReleaseEvent(QMouseEvent* event) {
    // Stored before the base class runs, because that handler emits clicked and profileItemEdit
    // reads this flag during the signal.
    m_lastReleaseWasRightButton = event->button() == Qt::RightButton;
    MvVideoViewStyle::mouseReleaseEvent(event);
}

void MvVideoView::mouseDoubleClickEvent(QMouseEvent* event) {
    MvVideoViewStyle::mouseDoubleClickEvent(event);
}

void MvVideoView::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        const int cell = index.column();
        // These cells are repainted on each move over them, so their look can follow the pointer
        // inside the cell and not only on entering it.
        if (cell == column(MvVideoModelItem::mvvideo_column_profile) ||
            cell == column(MvVideoModelItem::mvvideo_column_name) ||
            cell == column(MvVideoModelItem::mvvideo_column_operation))
            update(index);
    }
    if (m_popupJustOpened) {
        // Back over the list after picking from the popup: the focus change commits and
        // closes the profile editor.
        setFocus(Qt::OtherFocusReason);
        m_popupJustOpened = false;
        // The move that closes the editor is used up here and does not reach the base class.
        event->accept();
        return;
    }
    MvVideoViewStyle::mouseMoveEvent(event);
}

// Decides by the presence of URLs alone and bypasses the base class, which would ask the model
// whether it accepts the data. The copy action tells the source that its files stay where they
// are.
void MvVideoView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// Qt asks again on each move, so the answer from dragEnterEvent has to be repeated or the drop
// would be governed by the base class.
void MvVideoView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MvVideoView::dragLeaveEvent(QDragLeaveEvent* event) {
    MvVideoViewStyle::dragLeaveEvent(event);
}

void MvVideoView::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QStringList paths;
    paths.reserve(urls.size());
    // Yields one entry per URL in the given order. A URL that is not a local file gives an empty
    // string, so receivers must be ready for empty entries.
    for (const QUrl& url : urls)
        paths << url.toLocalFile();
    emit fileDropped(paths);
}

void MvVideoView::resizeEvent(QResizeEvent* event) {
    {
        // The base class may resize sections while it handles the event, and those widths must not
        // be recorded as the user's choice. The scope ends before the layout below, which sets up
        // its own blocker.
        StateSavingBlocker blocker(m_stateSavingEnabled);
        MvVideoViewStyle::resizeEvent(event);
    }
    const QSize size = event->size();
    // In report mode the widths are recomputed only when the size really differs from the last one
    // seen. List mode fits its columns on each resize event.
    const bool changed = size.width() != m_lastWidth || size.height() != m_lastHeight;
    m_lastWidth = size.width();
    m_lastHeight = size.height();
    if (m_viewMode == Mode_List)
        resizeListView();
    else if (m_viewMode == Mode_Report && changed && m_model)
        restoreReportViewState();
}

void MvVideoView::paintEvent(QPaintEvent* event) {
    if (m_viewMode != Mode_Report) {
        // The painter lives in this inner block so that it is finished before the base class opens
        // its own on the viewport; two active painters on one widget are not allowed. The
        // background comes first so that the rows lie on top of it.
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        if (!viewBgImagePixmap().isNull())
            painter.drawPixmap(area, viewBgImagePixmap());
        // Tiled over the image, which is stretched to the viewport. Both are drawn when both are
        // set.
        if (!viewBgBrushPixmap().isNull())
            painter.fillRect(area, QBrush(viewBgBrushPixmap()));
    }
    MvVideoViewStyle::paintEvent(event);
}

void MvVideoView::changeEvent(QEvent* event) {
    MvVideoViewStyle::changeEvent(event);
    // Row images and palettes depend on whether the window is active and the view enabled, so all
    // rows need repainting.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        viewport()->update();
}

void MvVideoView::setRowResult(const MvVideoModelItem* item, RowResult result,
                               const QString& toolTip) {
    // The two enums are converted by number, here and in rowResult and rowResultText, so their
    // values must stay in step.
    m_rowResults->set(item, MvRowResults::Result(result), toolTip);
    // The item is not mapped back to an index, so the whole viewport is repainted rather than one
    // row.
    viewport()->update();
}

MvVideoView::RowResult MvVideoView::rowResult(const MvVideoModelItem* item) const {
    return RowResult(m_rowResults->result(item));
}

void MvVideoView::clearRowResults() {
    m_rowResults->clear();
    viewport()->update();
}

QString MvVideoView::rowResultText(RowResult result) {
    return MvRowResults::text(MvRowResults::Result(result));
}

bool MvVideoView::viewportEvent(QEvent* event) {
    // Handles tips over a result badge only; elsewhere the event goes on to the base class, which
    // shows the normal cell tip.
    if (event->type() == QEvent::ToolTip && !m_rowResults->isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QRect badge = m_rowResults->badgeRect(this, index);
        if (badge.contains(help->pos())) {
            MvVideoModelItem* item =
                m_model ? m_model->itemByModelIndex(index.siblingAtColumn(0)) : nullptr;
            const QString tip = m_rowResults->toolTip(item);
            // A result without a text of its own falls back to the general text for that result.
            // Passing the badge rectangle makes Qt hide the tip once the pointer leaves it.
            QToolTip::showText(help->globalPos(),
                               tip.isEmpty() ? MvRowResults::text(m_rowResults->result(item)) : tip,
                               viewport(), badge);
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const QModelIndex index = indexAt(menu->pos());
        // A menu opened on an unselected row should act on that row, so it is selected before the
        // base class passes the event on. A row inside a larger selection keeps that selection,
        // and a click on empty space clears it, since an invalid index counts as not selected.
        if (!isItemSelected(index))
            selectItem(index);
    }
    return MvVideoViewStyle::viewportEvent(event);
}

// ---- supporting operations ----

QModelIndex MvVideoView::hoverIndex() const {
    return indexAt(viewport()->mapFromGlobal(QCursor::pos()));
}

// Counts the indentation steps in front of a row, including the one for the root decoration. With
// decoration on, a top row gives 1 and its child 2, so an indentation of 20 puts their contents at
// 20 and 40. An invalid index gives -1.
int MvVideoView::levelForIndex(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    int level = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++level;
    return rootIsDecorated() ? level + 1 : level;
}

bool MvVideoView::areIndicesOfSameRow(const QModelIndex& first, const QModelIndex& second) const {
    if (!m_model)
        return false;
    MvVideoModelItem* item = m_model->itemByModelIndex(first);
    // The check for null keeps two indexes without an item from counting as the same row.
    return item && item == m_model->itemByModelIndex(second);
}

// Tells whether a row closes its first-level group on screen. It must be a last child without open
// children, and so must each ancestor below the first level be a last child. Take group A with
// children B and C, where C is open and holds D and E: E is the closing row, and once C is
// collapsed, C is.
bool MvVideoView::isItemVisibleGroupLastItem(const QModelIndex& index) const {
    if (!m_model || !index.isValid())
        return false;
    QModelIndex p = index.sibling(index.row(), 0);
    if (isExpanded(p) || !m_model->isItemLastChild(p))
        return false;
    for (;;) {
        const QModelIndex q = p.parent();
        // Running out of parents means that there was no first-level row above, which is also how
        // first-level rows themselves get false.
        if (!q.isValid())
            return false;
        if (m_model->isItemFirstLevelItem(q))
            return true;
        p = q;
        if (!m_model->isItemLastChild(p))
            return false;
    }
}

int MvVideoView::rowOffsetY(const QModelIndex& index) const {
    return (m_model && m_model->isItemFirstLevelItem(index)) ? itemOffsetY() : subItemOffsetY();
}

// ---- painting ----

void MvVideoView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // The result badge follows the row, so the background and the cells cannot cover it.
    drawTaskRow(painter, option, index);
    m_rowResults->paint(painter, this, index);
}

void MvVideoView::drawTaskRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (m_viewMode == Mode_Report || !m_model) {
        MvVideoViewStyle::drawRow(painter, option, index);
        return;
    }
    const QModelIndex hover = hoverIndex();
    // Row numbers repeat under each parent, so the parent has to match as well.
    const bool hoverRow =
        hover.isValid() && hover.row() == index.row() && hover.parent() == index.parent();
    const bool selected = isItemSelected(index);
    const bool active = option.state & QStyle::State_Active;
    const bool firstLevel = m_model->isItemFirstLevelItem(index);

    // Picks the background by role. An ordinary sub-row is the default, a first-level row has one
    // image when open and another when closed, and the first sub-row of a group has its own.
    const MvStyleImageList* images = &subItemBgImageList();
    const QRect* borders = &subItemBgImageBorderRect();
    if (firstLevel) {
        if (isExpanded(index.sibling(index.row(), 0))) {
            images = &openItemBgTopImageList();
            borders = &openItemBgTopImageBorderRect();
        } else {
            images = &itemBgImageList();
            borders = &itemBgImageBorderRect();
        }
    } else if (m_model->isItemSecondLevelItem(index) && m_model->isItemFirstChild(index)) {
        images = &firstSubItemBgImageList();
        borders = &firstSubItemBgImageBorderRect();
    }
    const QPixmap& background = images->forState(selected, active, hoverRow);

    QRect body = option.rect;
    if (firstLevel) {
        paintItemBackground(painter, body, background, *borders);
    } else if (isItemVisibleGroupLastItem(index)) {
        // The strip is taken out of the row's own height. For a row at y 100 with height 60 and a
        // strip of 8, the body covers 100 to 151 and the strip 152 to 159; the +1 is needed
        // because bottom() is the last line inside the rectangle. The strip keeps its normal image
        // even when the row is selected or hovered.
        const int strip = openItemBottomHeight();
        body.setHeight(option.rect.height() - strip);
        paintItemBackground(painter, body, background, *borders);
        const QRect stripRect(option.rect.left(), body.bottom() + 1, option.rect.width(), strip);
        paintItemBackground(painter, stripRect, openItemBgBottomImageList().normal(),
                            openItemBgBottomImageBorderRect());
    } else {
        paintItemBackground(painter, body, background, *borders);
    }

    // Cells, in visual order, over the row body.
    QList<int> visible;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            visible << logical;
    }
    const int viewportWidth = viewport()->width();
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    for (int i = 0; i < visible.size(); ++i) {
        const int logical = visible.at(i);
        const QModelIndex cellIndex = m_model->index(index.row(), logical, index.parent());
        if (!cellIndex.isValid())
            continue;
        const int x = m_header->sectionViewportPosition(logical);
        const int width = m_header->sectionSize(logical);
        // Cells scrolled out on either side are skipped, so no delegate is called for them.
        if (x + width <= 0 || x >= viewportWidth)
            continue;
        QRect cell(x, body.top(), width, body.height());

        // A fresh copy for each cell keeps a state or palette change made for one from leaking
        // into the next.
        QStyleOptionViewItem opt(option);
        // Rows are selected whole: the row's answer holds for each of its cells.
        if (selected)
            opt.state |= QStyle::State_Selected;
        else
            opt.state &= ~QStyle::State_Selected;
        if (hoverRow || cellIndex == hover)
            opt.state |= QStyle::State_MouseOver;
        else
            opt.state &= ~QStyle::State_MouseOver;
        // Applies to an enabled view only. A cell the model disables is drawn with disabled
        // colours, and the others follow the window's active state.
        if (isEnabled()) {
            if (!(m_model->flags(cellIndex) & Qt::ItemIsEnabled)) {
                opt.state &= ~QStyle::State_Enabled;
                opt.palette.setCurrentColorGroup(QPalette::Disabled);
            } else {
                opt.palette.setCurrentColorGroup(
                    (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive);
            }
        }
        if (visible.size() == 1)
            opt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (i == 0)
            opt.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (i == visible.size() - 1)
            opt.viewItemPosition = QStyleOptionViewItem::End;
        else
            opt.viewItemPosition = QStyleOptionViewItem::Middle;

        // The tree structure belongs to logical column 0, wherever it stands visually. For level 2
        // and indentation 20, a cell at x 0 with width 200 is split into branches from 0 to 39 and
        // contents from 40 to 199; right to left, the split is mirrored.
        if (logical == 0) {
            const int indent = qMax(0, levelForIndex(index)) * indentation();
            QRect branches =
                rightToLeft ? QRect(cell.right() - indent + 1, cell.top(), indent, cell.height())
                            : QRect(cell.left(), cell.top(), indent, cell.height());
            if (rightToLeft)
                cell.setRight(cell.right() - indent);
            else
                cell.setLeft(cell.left() + indent);
            if (indent > 0) {
                painter->save();
                // When the column is narrower than the indentation, the branch area is clipped so
                // that it does not run into the next column.
                if (indent > width)
                    painter->setClipRect(QRect(x, body.top(), width, body.height()),
                                         Qt::IntersectClip);
                drawBranches(painter, branches, index);
                painter->restore();
            }
        }
        // The indentation can use up the whole column, which leaves no room for contents.
        if (cell.width() <= 0)
            continue;
        opt.rect = cell;
        QAbstractItemDelegate* delegate = itemDelegateForIndex(cellIndex);
        if (!delegate)
            continue;
        // The clip keeps a delegate inside its cell, and save and restore undo whatever it changes
        // on the shared painter.
        painter->save();
        painter->setClipRect(cell, Qt::IntersectClip);
        delegate->paint(painter, opt, cellIndex);
        painter->restore();
    }
}

void MvVideoView::drawBranches(QPainter* painter, const QRect& rect,
                               const QModelIndex& index) const {
    if (m_viewMode == Mode_Report || !m_model) {
        MvVideoViewStyle::drawBranches(painter, rect, index);
        return;
    }
    // Children hang on column 0, so asking any other cell for its row count could miss them.
    const QModelIndex row = index.sibling(index.row(), 0);
    if (m_model->rowCount(row) <= 0)
        return;
    const int indent = indentation();
    // The rectangle spans all indentation levels, and the icon goes into the one next to the
    // contents. With a width of 40 and an indentation of 20, that is the right half, or the left
    // half when laid out right to left.
    const QRect area = isRightToLeft()
                           ? QRect(rect.left(), rect.top(), indent, rect.height())
                           : QRect(rect.right() - indent + 1, rect.top(), indent, rect.height());
    const MvStyleImageList& images =
        isExpanded(row) ? itemBranchOpenImageList() : itemBranchCloseImageList();
    const QModelIndex hover = hoverIndex();
    const bool hoverRow =
        hover.isValid() && hover.row() == index.row() && hover.parent() == index.parent();
    // Selection wins over hovering when both apply.
    const QPixmap& pixmap = isItemSelected(index) ? images.selected()
                            : hoverRow            ? images.hover()
                                                  : images.normal();
    if (pixmap.isNull())
        return;
    // The size in device-independent units keeps a high-resolution pixmap at its intended size: 32
    // pixels at ratio 2 are drawn as 16.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    const int x = area.left() + (area.width() - size.width()) / 2;
    // Centred in the branch area, then shifted by the row offset, which differs between
    // first-level rows and sub-rows.
    const int y = area.top() + (area.height() - size.height()) / 2 + rowOffsetY(index);
    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    painter->drawPixmap(QRect(QPoint(x, y), size), pixmap);
    painter->restore();
}

QImage MvVideoView::typePicture(Kind kind, bool small) const {
    switch (kind) {
    case Video:
        return small ? imgThumbVideoImageSmall() : imgThumbVideoImage();
    case Audio:
        return small ? imgThumbAudioImageSmall() : imgThumbAudioImage();
    case Merge:
        return small ? imgThumbMergeImageSmall() : imgThumbMergeImage();
    case Trim:
        return small ? imgThumbTrimImageSmall() : imgThumbTrimImage();
    case TrimMerge:
        return small ? imgThumbTrimMergeImageSmall() : imgThumbTrimMergeImage();
    case DVD:
        return small ? imgThumbDVDImageSmall() : imgThumbDVDImage();
    case BD:
        return small ? imgThumbBDImageSmall() : imgThumbBDImage();
    case Cue:
        return small ? imgThumbCueImageSmall() : imgThumbCueImage();
    case Chapter:
        return small ? imgThumbChapterImageSmall() : imgThumbChapterImage();
    case Output2D:
        return small ? imgThumbOutput2DImageSmall() : imgThumbOutput2DImage();
    case Output3D:
        return small ? imgThumbOutput3DImageSmall() : imgThumbOutput3DImage();
    case OutputAudio:
        return small ? imgThumbOutputAudioImageSmall() : imgThumbOutputAudioImage();
    }
    // The switch has no default branch, so a value outside the listed kinds ends here and gives a
    // null image.
    return QImage();
}
