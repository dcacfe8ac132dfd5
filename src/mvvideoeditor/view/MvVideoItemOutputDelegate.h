#pragma once

#include "MvVideoItemDelegate.h"

// The Output Name column: in list mode a separator line and up to three lines (output name,
// output frame size, duration); edited in place with a line edit that refuses the characters
// a file name cannot hold and names longer than 50 characters. An empty name changes nothing;
// the model keeps output names unique.
class MvVideoItemOutputDelegate : public MvVideoItemDelegate {
    Q_OBJECT

public:
    // One to 50 characters, none of ? \ / : " | * < >.
    static const char* const NamePattern;

    explicit MvVideoItemOutputDelegate(QObject* parent = nullptr);
    ~MvVideoItemOutputDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
