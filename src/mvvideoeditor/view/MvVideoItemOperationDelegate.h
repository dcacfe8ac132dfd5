#pragma once

#include "MvVideoItemDelegate.h"

// The Operation column (list mode): a vertical stack of the row's buttons, profile setting,
// delete, move up and move down, each present only when the row allows that action. A click on
// a button asks the view for the action; the view emits the matching trigger signal 200 ms
// later.
class MvVideoItemOperationDelegate : public MvVideoItemDelegate {
    Q_OBJECT

public:
    enum Button { ProfileSetting = 0, Delete = 1, MoveUp = 2, MoveDown = 3, ButtonCount = 4 };

    explicit MvVideoItemOperationDelegate(QObject* parent = nullptr);
    ~MvVideoItemOperationDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The tool tip of the button under the cursor.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    static QString buttonToolTip(Button button);

    // The four button rectangles of a cell, indexed by Button; invalid for an absent button.
    void buttonRects(const QModelIndex& index, const QRect& cell, QRect rects[ButtonCount]) const;

private:
    bool canSetProfile(const QModelIndex& index) const;
    bool canRemove(const QModelIndex& index) const;
    bool canMove(const QModelIndex& index) const;
};
