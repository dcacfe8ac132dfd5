#pragma once

// Test-local task items: a leaf with a name, a check box and an optional input record, a
// container with a name that logs its own check-state changes, and an item whose only
// sub-container shows as a row only while it holds two or more items.

#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace modeltest {

// Cell values common to the test items: the name under "File Name", the check box, and the
// key itself under every other column, so tests can see which key reached the item.
inline QVariant cellValue(MvVideoModelItem* item, const QString& key, int role) {
    if (role == Qt::DisplayRole)
        return key == QLatin1String(MvVideoModelItem::mvvideo_column_name) ? item->name() : key;
    if (role == Qt::CheckStateRole && key == QLatin1String(MvVideoModelItem::mvvideo_column_name))
        return static_cast<int>(item->checkState());
    return QVariant();
}

inline bool setCell(MvVideoModelItem* item, const QString& key, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || key != QLatin1String(MvVideoModelItem::mvvideo_column_name))
        return false;
    item->setCheckState(static_cast<Qt::CheckState>(value.toInt()));
    return true;
}

inline Qt::ItemFlags cellFlags(const QString& key) {
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (key == QLatin1String(MvVideoModelItem::mvvideo_column_name))
        result |= Qt::ItemIsUserCheckable;
    return result;
}

class Leaf : public MvVideoModelItem {
public:
    Leaf(MvVideoModel* model, const QString& name, const QByteArray& itemPath = QByteArray())
        : MvVideoModelItem(model) {
        setName(name);
        if (!itemPath.isEmpty()) {
            m_input = std::make_unique<CIInput>();
            ffSetRecordText(m_input->path, itemPath);
        }
    }

    CIInput* input() override { return m_input.get(); }

    QVariant data(const QString& key, int role) override {
        ++dataCalls;
        lastKey = key;
        return cellValue(this, key, role);
    }
    bool setData(const QString& key, const QVariant& value, int role) override {
        lastKey = key;
        return setCell(this, key, value, role);
    }
    Qt::ItemFlags flags(const QString& key) override {
        lastKey = key;
        return cellFlags(key);
    }
    bool checkOutputFileNameUsablity(MvVideoModelItem*, const QString& fileName) const override {
        return fileName != outputName;
    }

    int dataCalls = 0;
    QString lastKey;
    QString outputName;

private:
    std::unique_ptr<CIInput> m_input;
};

class Group : public MvVideoModelItemContainer {
public:
    Group(MvVideoModel* model, const QString& name, ItemType type = Type_ModelItemContainer)
        : MvVideoModelItemContainer(model)
        , m_type(type) {
        setName(name);
    }

    ItemType itemType() const override { return m_type; }
    void setCheckState(Qt::CheckState state) override {
        if (state != checkState())
            stateHistory.append(state);
        MvVideoModelItemContainer::setCheckState(state);
    }
    QVariant data(const QString& key, int role) override { return cellValue(this, key, role); }
    bool setData(const QString& key, const QVariant& value, int role) override {
        return setCell(this, key, value, role);
    }
    Qt::ItemFlags flags(const QString& key) override { return cellFlags(key); }

    QList<Qt::CheckState> stateHistory;

private:
    ItemType m_type;
};

// Owns one sub-container that it shows as its only row while that holds two or more items,
// as a media item does with its outputs: item(0) always answers the container, itemCount() is
// 0 or 1.
class HidingItem : public MvVideoModelItem {
public:
    HidingItem(MvVideoModel* model, const QString& name)
        : MvVideoModelItem(model)
        , m_hidden(new Group(model, QStringLiteral("hidden"))) {
        setName(name);
        m_hidden->setParentItem(this);
    }
    ~HidingItem() override { delete m_hidden; }

    Group* hidden() const { return m_hidden; }
    // Adds an item to the container, announcing the container row when it appears.
    void addToHidden(MvVideoModelItem* child) {
        if (m_hidden->itemCount() == 1) {
            modelBeginInsertRows(this, 0, 0);
            m_hidden->appendItem(child);
            modelEndInsertRows();
        } else if (m_hidden->itemCount() == 0) {
            m_hidden->appendItem(child);
        } else {
            m_hidden->insertChild(child, -1);
        }
    }

    int itemCount() const override { return m_hidden->itemCount() >= 2 ? 1 : 0; }
    MvVideoModelItem* item(int row) const override { return row == 0 ? m_hidden : nullptr; }
    int itemIndex(const MvVideoModelItem* child) const override {
        return child == m_hidden ? 0 : -1;
    }
    QVariant data(const QString& key, int role) override { return cellValue(this, key, role); }
    bool setData(const QString& key, const QVariant& value, int role) override {
        return setCell(this, key, value, role);
    }
    Qt::ItemFlags flags(const QString& key) override { return cellFlags(key); }

private:
    Group* m_hidden;
};

// Names of the children of `container` in row order, space separated.
inline QString childNames(const MvVideoModelItem* container) {
    QStringList names;
    for (int row = 0; row < container->itemCount(); ++row)
        names << container->item(row)->name();
    return names.join(QLatin1Char(' '));
}

} // namespace modeltest
