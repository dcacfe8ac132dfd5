#pragma once

#include <QStyledItemDelegate>

class MvVideoView;
class MvVideoModel;
class MvVideoModelItem;

// Base of the task list's cell delegates: knows the owning view, so that the cells can read its
// style properties and model. The helpers below are the metrics every cell shares: the zoom
// factor, the vertical shift of a row's content and the "hot" state (selected or hovered).
class MvVideoItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit MvVideoItemDelegate(QObject* parent = nullptr);
    ~MvVideoItemDelegate() override;

    void setVideoView(MvVideoView* view) { m_view = view; }
    MvVideoView* videoView() const { return m_view; }

protected:
    MvVideoModel* videoModel() const;
    // The item of the index, null without view, model or item.
    MvVideoModelItem* itemOf(const QModelIndex& index) const;
    bool isListMode() const;
    // itemOffsetY for first-level rows, subItemOffsetY for the others; 0 in report mode.
    int offsetY(const QModelIndex& index) const;
    // The cursor in the view's viewport coordinates.
    QPoint cursorInViewport() const;
    // The lower strip of the lowest visible row of an expanded group is not part of its cells.
    void removeGroupStrip(QStyleOptionViewItem& option, const QModelIndex& index) const;

    static double zoom();
    // (int)(z x value), truncated toward zero.
    static int zoomed(double value);
    static bool isHot(const QStyleOptionViewItem& option);
    // The text colour of a cell from the four state colours.
    static QColor stateColor(const QStyleOptionViewItem& option, const QColor& normal,
                             const QColor& hover, const QColor& selected,
                             const QColor& selectedInactive);
    // A pixmap's logical size multiplied by the zoom factor.
    static QSize zoomedSize(const QPixmap& pixmap);

private:
    MvVideoView* m_view = nullptr;
};
