#pragma once

#include "MvVideoItemDelegate.h"

// The Type column: for a row that is an output, a picture of its kind (audio only, 2D video or
// 3D video), centred in the cell; other rows show nothing of their own.
class MvVideoItem3DFlagsDelegate : public MvVideoItemDelegate {
    Q_OBJECT

public:
    explicit MvVideoItem3DFlagsDelegate(QObject* parent = nullptr);
    ~MvVideoItem3DFlagsDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Says which kind the picture stands for.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The words for an output's kind: "Video output", "3D video output", "Sound-only output".
    static QString kindText(bool hasVideo, bool is3D);
};
