#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the name cell of the edit dialog's item list: the item's small thumbnail and its
// name, without a check box. The list cannot be edited.
class MvVideoEditItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit MvVideoEditItemDelegate(QAbstractItemView* view, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QAbstractItemView* m_view = nullptr;
};
