#pragma once

#include "MvVideoEditorExport.h"
#include "MvVideoModelItem.h"

#include <QList>

// An item that keeps an ordered list of child items and owns them: the destructor deletes every
// child in row order. The plain list operations (appendItem, insertItem, removeItem ...) change
// the list without telling the model; insertChildren, removeChild and the moves below bracket
// their change with the model's row notifications.
class MVVIDEOEDITOR_EXPORT MvVideoModelItemContainer : public MvVideoModelItem {
    Q_OBJECT

public:
    explicit MvVideoModelItemContainer(MvVideoModel* model, QObject* parent = nullptr);
    ~MvVideoModelItemContainer() override;

    int itemCount() const override;
    MvVideoModelItem* item(int row) const override;
    int itemIndex(const MvVideoModelItem* child) const override;
    void setItemIndex(MvVideoModelItem* child, int row) override;
    void onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) override;
    void appendItem(const QList<MvVideoModelItem*>& items) override;
    void appendItem(MvVideoModelItem* item) override;
    void insertItem(int row, const QList<MvVideoModelItem*>& items) override;
    void insertItem(int row, MvVideoModelItem* item) override;
    void removeItem(MvVideoModelItem* item) override;
    void removeItem(int row) override;
    void removeAll(bool deleteItems) override;
    ItemType itemType() const override;
    // Checked and Unchecked are pushed down to every child; PartiallyChecked is not.
    void setCheckState(Qt::CheckState state) override;
    void onApplyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark) override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
    // True only when every child other than `exclude` accepts the name.
    bool checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                     const QString& fileName) const override;

    // ---- the container's own virtual operations, in this order ----

    virtual bool insertChild(MvVideoModelItem* item, int position);
    // Inserts at `position` (-1 = after the last child) with the model's notifications, then
    // recomputes this container's check state. False for an empty list.
    virtual bool insertChildren(const QList<MvVideoModelItem*>& items, int position);
    // Unlinks a child with the model's notifications; the child is not deleted and keeps its
    // parent pointer. False when `item` is not a child.
    virtual bool removeChild(MvVideoModelItem* item);
    // Moves return the child's new row, or -1 when it cannot move that way.
    virtual int moveChildTop(MvVideoModelItem* item);
    virtual int moveChildUp(MvVideoModelItem* item);
    virtual int moveChildDown(MvVideoModelItem* item);
    virtual int moveChildBottom(MvVideoModelItem* item);

    // Sets this container's state from its children (nothing without children).
    void updateCheckStateFromChildren();

protected:
    QList<MvVideoModelItem*> m_children;
    bool m_propagating = false;
};
