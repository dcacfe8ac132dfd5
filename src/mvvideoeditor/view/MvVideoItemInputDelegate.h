#pragma once

#include "MvVideoItemDelegate.h"

#include <QPersistentModelIndex>

// The File Name column: check box, thumbnail with its play button, and the name with (in list
// mode) the resolution and original length below it. Its size hint gives every row of the list
// its height: 40 zoomed pixels in report mode; in list mode 76 for first-level rows, 58 for the
// others, plus the closing strip for the lowest visible row of an expanded group.
class MvVideoItemInputDelegate : public MvVideoItemDelegate {
    Q_OBJECT

public:
    explicit MvVideoItemInputDelegate(QObject* parent = nullptr);
    ~MvVideoItemInputDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Tool tips of the check box and of the play button; the cell's own elsewhere.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Emits sizeHintChanged for every row below `parent`, depth first through all levels.
    void emitSizeHintChanged(const QModelIndex& parent);

    // The check box of a cell and the width it takes (box + focus margins + 2); moved down by
    // the row's offset in list mode.
    QRect checkRect(const QStyleOptionViewItem& option, const QModelIndex& index,
                    int* takenWidth) const;
    // Thumbnail and play-button rectangles of a cell whose check box takes `checkWidth`, and
    // the width of the thumbnail area (0, with invalid rectangles, when there is no
    // thumbnail).
    void thumbnailRect(const QModelIndex& index, const QRect& cell, int checkWidth,
                       QRect* thumbnail, QRect* playButton, int* areaWidth) const;

protected:
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   Qt::CheckState state) const;
    void drawThumbnail(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index, const QRect& thumbnail,
                       const QRect& playButton) const;

private:
    void paintList(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
    void paintReport(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;
    // Check box and thumbnail of a cell; returns the widths they take.
    void paintCheckAndThumbnail(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index, int* checkWidth, int* areaWidth) const;
    bool toggleCheckState(QAbstractItemModel* model, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const;

    // A double-click arrives as press, release, double-click, release: the first release has
    // toggled the box already, so the release that ends the double-click must not toggle back.
    QPersistentModelIndex m_swallowRelease;
};
