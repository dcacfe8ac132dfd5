#pragma once

#include "MvVideoView.h"

#include <QStyleOptionViewItem>

class MvVideoItemInputDelegate;
class MvVideoItemOperationDelegate;

// The view with its protected parts opened for the tests, and the cell geometry the delegates
// hit-test against, computed the way the view hands it to them.
class TestVideoView : public MvVideoView {
    Q_OBJECT

public:
    using MvVideoView::itemBgImageList;
    using MvVideoView::levelForIndex;
    using MvVideoView::MvVideoView;

    // The option a delegate receives for an event on the index: the view's item option over
    // the cell's visual rectangle, without the closing strip of an expanded group.
    QStyleOptionViewItem cellOption(const QModelIndex& index) const;
    // A cell's point for a click on a delegate rectangle, in viewport coordinates.
    QPoint centreOf(const QRect& rect) const { return rect.center(); }

    MvVideoItemOperationDelegate* operationDelegate() const;
};
