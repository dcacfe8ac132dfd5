#pragma once

#include "MvTypePictures.h"
#include "MvVideoEditorExport.h"
#include "MvVideoViewStyle.h"

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QStringList>

class MvVideoModel;
class MvCheckBoxHeaderView;
class MvVideoItemInputDelegate;
class MvVideoItemProfileDelegate;
class MvVideoItemOutputDelegate;
class MvVideoItem3DFlagsDelegate;
class MvVideoItemOperationDelegate;
class MvRowResults;
class MvVideoModelItem;

// The task list: a tree view over one MvVideoModel in two display modes.
//
// List mode paints every row itself on nine-patch pictures, with large thumbnails, several text
// lines per cell and buttons inside the rows; the header is hidden and the column widths follow
// the viewport. Report mode is a plain tree table with a header carrying a tri-state check box,
// small thumbnails and user-sized columns whose order and widths are remembered while the view
// lives.
//
// The view changes the task list only through the item check boxes, the in-place profile
// choice and the in-place output name. Row buttons make their row current and, 200 ms later,
// emit a triggerCurItem... signal that the host answers on currentItem(). Columns are always
// found by key (MvVideoModel::keyColumn), never by number. GUI thread only.
class MVVIDEOEDITOR_EXPORT MvVideoView : public MvVideoViewStyle, public MvTypePictures {
    Q_OBJECT

public:
    // The style's pictures of each kind of row, for the model (MvTypePictures).
    QImage typePicture(Kind kind, bool small) const override;
    enum ViewMode { Mode_List = 1, Mode_Report = 2 };
    // How the last conversion went for a row, as the host reports it.
    enum RowResult {
        RowResult_None = 0,
        RowResult_Done = 1,
        RowResult_Failed = 2,
        RowResult_Cancelled = 3,
        RowResult_NotStarted = 4
    };
    Q_ENUM(ViewMode)

    explicit MvVideoView(QWidget* parent = nullptr);
    ~MvVideoView() override;

    // Attaches an MvVideoModel (any other model, or the attached one, is ignored), shows its
    // seven columns and puts the delegates on them.
    void setModel(QAbstractItemModel* model) override;
    MvVideoModel* mvVideoModel() const;

    ViewMode viewMode() const;
    void setViewMode(ViewMode mode);

    // Shows a row's result as a badge on its output cell, in both modes; `toolTip` (a failure's
    // reason, say) is shown over the badge. RowResult_None removes it; a row's result goes
    // with its item.
    void setRowResult(const MvVideoModelItem* item, RowResult result,
                      const QString& toolTip = QString());
    RowResult rowResult(const MvVideoModelItem* item) const;
    void clearRowResults();
    // The words of a badge ("Done", "Failed", "Cancelled", "Not started"), translated.
    static QString rowResultText(RowResult result);

    // Leaves the Profile column with the standard delegate from the next setModel on.
    void hideProfileColumn();

    // The selected rows (column-0 indexes) in selection order.
    QList<QModelIndex> selectedItems() const;
    // The selected row when exactly one row is selected, else an invalid index.
    QModelIndex currentItem() const;
    bool isItemSelected(const QModelIndex& index) const;
    // Makes the index's row the only selected row.
    void selectItem(const QModelIndex& index);
    // Scrolls the index into view and selects its row alone.
    void setCurrentItem(const QModelIndex& index);
    // Whether the row is the lowest visible row of an expanded first-level group.
    bool isItemVisibleGroupLastItem(const QModelIndex& index) const;

    // Row buttons (called by the delegates): each makes the row current unless it already is
    // the only selected row, then emits its triggerCurItem... signal 200 ms later.
    void triggerItemPlayEvent(const QModelIndex& index);
    void triggerItemProfileSetting(const QModelIndex& index);
    void triggerItemMoveUp(const QModelIndex& index);
    void triggerItemMoveDown(const QModelIndex& index);
    void triggerItemDelete(const QModelIndex& index);

    MvCheckBoxHeaderView* checkBoxHeader() const { return m_header; }
    MvVideoItemInputDelegate* inputDelegate() const { return m_inputDelegate; }

    // The style sheet shipped with the library (":/MvVideoEditor/MvVideoView.qss"). The view
    // takes its values when created (applyDefaultStyle), as plain property values and palette
    // colours rather than as its own sheet, so that any style sheet of the host (on the
    // application, a parent or the view) wins wherever it sets a property.
    static QString defaultStyleSheet();
    // Sets the shipped values again.
    void applyDefaultStyle();

signals:
    void selectedItemsChanged(QModelIndexList lstIndexes);
    void fileDropped(QStringList lstFiles);
    void triggerCurItemPlay();
    void triggerCurItemPause();
    void triggerCurItemStop();
    void triggerCurItemProfileSetting();
    void triggerCurItemDelete();
    void triggerCurItemMoveUp();
    void triggerCurItemMoveDown();

protected slots:
    void profileItemEdit(QModelIndex idxItem);
    void onHeaderSectionResized(int logicalIndex, int oldSize, int newSize);
    void onModelRowsInserted(QModelIndex parent, int start, int end);
    void onModelRowsRemoved(QModelIndex parent, int start, int end);
    void onModelDataChanged(QModelIndex topLeft, QModelIndex bottomRight);
    // The model reports a change of its root (the check state of the whole list) as a header
    // change, since the root has no index.
    void onModelHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void onHeaderCheckStateChanged(int state);
    void onItemCollapsed(QModelIndex index);
    void onItemExpanded(QModelIndex index);

protected:
    void resizeListView();
    void changeShowViewMode(ViewMode mode);
    void initReportViewState();
    void saveReportViewState();
    void restoreReportViewState();
    void onModelDataChangedImpl();
    QModelIndex hoverIndex() const;
    int levelForIndex(const QModelIndex& index) const;
    bool areIndicesOfSameRow(const QModelIndex& first, const QModelIndex& second) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    // The row without its result badge.
    void drawTaskRow(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    // Column of a key in the attached model, -1 without a model.
    int column(const char* key) const;
    // Whether the index's row is the only selected row.
    bool isSoleSelectedRow(const QModelIndex& index) const;
    // Makes the row current unless it is the only selected row already.
    void makeRowCurrent(const QModelIndex& index);
    // The vertical shift of everything drawn inside a row (itemOffsetY or subItemOffsetY).
    int rowOffsetY(const QModelIndex& index) const;
    void moveSectionTo(int logical, int visual);
    void announceRowSize(const QModelIndex& index);
    // One queued doItemsLayout() for any number of size announcements before it runs.
    void scheduleItemsLayout();

    MvVideoModel* m_model = nullptr;
    bool m_popupJustOpened = false;
    bool m_lastReleaseWasRightButton = false;
    bool m_profileColumnDelegateWanted = true;
    ViewMode m_viewMode = ViewMode(0);
    MvVideoItemInputDelegate* m_inputDelegate = nullptr;
    MvVideoItemProfileDelegate* m_profileDelegate = nullptr;
    MvVideoItemOutputDelegate* m_outputDelegate = nullptr;
    MvVideoItem3DFlagsDelegate* m_3dFlagsDelegate = nullptr;
    MvVideoItemOperationDelegate* m_operationDelegate = nullptr;
    MvRowResults* m_rowResults = nullptr;
    // Report-mode column order and widths, in visual order: (logical column, width).
    QList<QPair<int, int>> m_reportColumnState;
    bool m_stateSavingEnabled = true;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    bool m_layoutPending = false;
    MvCheckBoxHeaderView* m_header = nullptr;
};
