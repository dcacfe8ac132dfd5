/*
 * Maps Qt's index-based calls onto a tree of items below a hidden root container. An index carries
 * its item as the internal pointer: itemByModelIndex turns it back into the item, and itemIndex
 * builds one from the item's place in the tree. Cell queries translate the view column into its
 * key text and leave the answer to the item. Change notices run the other way: an item reports
 * itself, and the model emits dataChanged if the item has an index, or a header change for the
 * root. Loaded items arrive through the loader signals connected in the constructor.
 */
#include "MvVideoModel.h"

#include "LxResourceMgr.h"
#include "MvItemLoader.h"
#include "MvItemPath.h"
#include "MvProfileModel.h"
#include "MvQuestions.h"
#include "MvThreadCheck.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QSize>

#include <utility>

MvVideoModel::MvVideoModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(new MvVideoModelItemContainer(this, nullptr)) {
    // The root already exists at this point, so a batch the loader delivers has a tree to join.
    m_loader = MvItemLoader::create(this);
    connect(m_loader, &MvItemLoader::requestStarted, this, &MvVideoModel::onAddRequestStarted);
    connect(m_loader, &MvItemLoader::itemsLoaded, this, &MvVideoModel::onAddRequestLoaded);
    connect(m_loader, &MvItemLoader::requestFinished, this, &MvVideoModel::onAddRequestFinished);
}

MvQuestions& MvVideoModel::questions() const {
    // Decided on each call, so setting null through setQuestions brings the library's dialogs back
    // at once.
    return m_questions ? *m_questions : MvQuestions::dialogs();
}

MvVideoModel::~MvVideoModel() {
    // The order matters: the loader ends first, while the tree still exists, then the disc data
    // kept outside the tree, then the tree itself. Each exchange clears the member before the
    // delete runs, so code called back during destruction finds null rather than a half-destroyed
    // object.
    delete std::exchange(m_loader, nullptr);
    releaseDiscs();
    delete std::exchange(m_root, nullptr);
}

void MvVideoModel::setProfileModel(MvProfileModel* profileModel) {
    if (profileModel == m_profileModel)
        return;
    // This drops every connection from the old catalogue to this model. Otherwise a deletion in a
    // catalogue no longer in use would still reach itemProfileDelete.
    if (m_profileModel)
        disconnect(m_profileModel, nullptr, this, nullptr);
    m_profileModel = profileModel;
    if (m_profileModel)
        connect(m_profileModel, &MvProfileModel::userprofileDelete, this,
                &MvVideoModel::itemProfileDelete);
}

// ---- columns ----

void MvVideoModel::setShownColumns(const char* const* keys) {
    // A reset is needed because both the number of columns and the meaning of each column number
    // change. A null array, or one that starts with null, leaves no columns, and index() then
    // yields only invalid indexes.
    beginResetModel();
    m_shownColumns.clear();
    for (int i = 0; keys && keys[i]; ++i)
        m_shownColumns.append(ShownColumn{QByteArray(keys[i]), QString::fromLatin1(keys[i])});
    endResetModel();
}

const char* MvVideoModel::columnKey(int column) const {
    if (column < 0 || column >= m_shownColumns.size())
        return nullptr;
    // The pointer reaches into m_shownColumns, so it is good only until the next setShownColumns.
    return m_shownColumns.at(column).key.constData();
}

int MvVideoModel::keyColumn(const char* key) const {
    if (!key)
        return -1;
    for (int column = 0; column < m_shownColumns.size(); ++column) {
        // The text is compared, not the address, so an equal key stored elsewhere matches too.
        if (qstrcmp(m_shownColumns.at(column).key.constData(), key) == 0)
            return column;
    }
    return -1;
}

QString MvVideoModel::headerName(int section) const {
    const char* key = columnKey(section);
    if (!key)
        return QString();
    // Unlike headerData(), this gives the text of the name column as well.
    return QCoreApplication::translate(MvVideoModelItem::mvvideo_columnname_context, key);
}

// ---- QAbstractItemModel ----

QModelIndex MvVideoModel::index(int row, int column, const QModelIndex& parent) const {
    MV_ASSERT_OWN_THREAD(this);
    // Only column 0 has children, and only shown columns have cells.
    if (row < 0 || column < 0 || column >= columnCount() || parent.column() > 0)
        return QModelIndex();
    // An invalid parent stands for the root. A valid one from another model gives null, and so no
    // index.
    MvVideoModelItem* parentItem = parent.isValid() ? itemByModelIndex(parent) : m_root;
    if (!parentItem)
        return QModelIndex();
    MvVideoModelItem* child = parentItem->item(row);
    if (!child)
        return QModelIndex();
    return createIndex(row, column, child);
}

QModelIndex MvVideoModel::parent(const QModelIndex& index) const {
    MV_ASSERT_OWN_THREAD(this);
    const MvVideoModelItem* item = itemByModelIndex(index);
    if (!item)
        return QModelIndex();
    const MvVideoModelItem* parentItem = item->parentItem();
    // The root has no index, so first-level items answer with an invalid one. Deeper items name
    // column 0 of their parent, because index() and rowCount() accept no other column as a parent.
    if (!parentItem || parentItem == m_root)
        return QModelIndex();
    return itemIndex(parentItem, 0);
}

int MvVideoModel::rowCount(const QModelIndex& parent) const {
    MV_ASSERT_OWN_THREAD(this);
    if (!parent.isValid())
        return m_root->itemCount();
    if (parent.column() > 0)
        return 0;
    const MvVideoModelItem* item = itemByModelIndex(parent);
    return item ? item->itemCount() : 0;
}

int MvVideoModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(m_shownColumns.size());
}

QVariant MvVideoModel::data(const QModelIndex& index, int role) const {
    MV_ASSERT_OWN_THREAD(this);
    MvVideoModelItem* item = itemByModelIndex(index);
    // at() needs a column in range, and an index made while more columns were shown may carry a
    // larger one.
    if (!item || index.column() >= m_shownColumns.size())
        return QVariant();
    // Answered before the item is asked, so no item can choose its own height. The fraction is cut
    // off: a zoom of 1.5 gives 60 pixels, 1.33 gives 53.
    if (role == Qt::SizeHintRole) {
        // Every row is 40 zoomed pixels high, whatever the item.
        const double zoom = LxResourceMgr::instance()->getZoomDPI();
        return QSize(0, static_cast<int>(40 * zoom));
    }
    return item->data(m_shownColumns.at(index.column()).text, role);
}

bool MvVideoModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    MV_ASSERT_OWN_THREAD(this);
    MvVideoModelItem* item = itemByModelIndex(index);
    if (!item || index.column() >= m_shownColumns.size())
        return false;
    // dataChanged is not emitted here; it has to come through the change notification methods
    // below.
    return item->setData(m_shownColumns.at(index.column()).text, value, role);
}

QVariant MvVideoModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers get a null key and therefore no data for any role.
    const char* key = orientation == Qt::Horizontal ? columnKey(section) : nullptr;
    if (!key)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // The view draws a check box with the name itself in the name column.
        if (qstrcmp(key, MvVideoModelItem::mvvideo_column_name) == 0)
            return QString();
        return QCoreApplication::translate(MvVideoModelItem::mvvideo_columnname_context, key);
    case Qt::ToolTipRole:
        // The same key is looked up in a second context, so the name and the tooltip are
        // translated independently.
        return QCoreApplication::translate(MvVideoModelItem::mvvideo_columntooltip_context, key);
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

Qt::ItemFlags MvVideoModel::flags(const QModelIndex& index) const {
    MV_ASSERT_OWN_THREAD(this);
    // The base class makes a valid index enabled and selectable. The item's flags are only added
    // to that, so an item cannot take either away.
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    MvVideoModelItem* item = itemByModelIndex(index);
    if (item && index.column() < m_shownColumns.size())
        result |= item->flags(m_shownColumns.at(index.column()).text);
    return result;
}

// ---- item lookup ----

MvVideoModelItem* MvVideoModel::itemByModelIndex(const QModelIndex& index) const {
    MV_ASSERT_OWN_THREAD(this);
    // The cast holds only for indexes this model created. The pointer is returned without being
    // read, which lets isIndexValid test an index whose item may be gone; other callers need a
    // current index.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<MvVideoModelItem*>(index.internalPointer());
}

// The row at which `item` shows under its parent item, or -1 when the parent item does not
// show it there (no parent, not among the parent's rows).
static int visibleRow(const MvVideoModelItem* item) {
    const MvVideoModelItem* parentItem = item->parentItem();
    if (!parentItem)
        return -1;
    // The item's own row number is not enough: the parent must hand back this same item for that
    // row.
    const int row = item->index();
    if (row < 0 || row >= parentItem->itemCount() || parentItem->item(row) != item)
        return -1;
    return row;
}

QModelIndex MvVideoModel::itemIndex(const MvVideoModelItem* item, int column) const {
    MV_ASSERT_OWN_THREAD(this);
    // Only negative columns are refused here; itemDataChanged and itemChanged keep to the upper
    // bound themselves.
    if (!item || item == m_root || column < 0)
        return QModelIndex();
    const int row = visibleRow(item);
    if (row < 0)
        return QModelIndex();
    // Every ancestor must show in its own parent, up to the root: items being built, items
    // handed over but not yet inserted and hidden sub-items have no index.
    for (const MvVideoModelItem* up = item->parentItem(); up != m_root; up = up->parentItem()) {
        // Null ends the climb for a tree that never reaches the root.
        if (!up || visibleRow(up) < 0)
            return QModelIndex();
    }
    return createIndex(row, column, item);
}

bool MvVideoModel::rowNotificationParent(const MvVideoModelItem* parent,
                                         QModelIndex& parentIndex) const {
    MV_ASSERT_OWN_THREAD(this);
    parentIndex = QModelIndex();
    if (!parent)
        return false;
    // For the root the answer is true with an invalid parentIndex, which is how Qt names the
    // parent of top-level rows. Callers must therefore test the return value, not the index.
    if (parent == m_root)
        return true;
    // Each level is asked only for a row number of 0 or more. The stricter visibleRow() would
    // reject a briefly hidden row, and views would miss the changes below it.
    for (const MvVideoModelItem* up = parent; up != m_root; up = up->parentItem()) {
        if (!up || up->index() < 0)
            return false;
    }
    parentIndex = createIndex(parent->index(), 0, parent);
    return true;
}

MvVideoModelItem* MvVideoModel::itemByItemPath(MvVideoModelItem* parentItem,
                                               const QString& path) const {
    if (!parentItem)
        return nullptr;
    const int count = parentItem->itemCount();
    for (int row = 0; row < count; ++row) {
        MvVideoModelItem* child = parentItem->item(row);
        if (!child)
            continue;
        // A child without an input cannot match, but its own children are still searched.
        if (const CIInput* input = child->input()) {
            // Every "ufile:" goes, not only the leading one.
            QString childPath = QString::fromUtf8(ffRecordText(input->path));
            // The caller's path must come without the prefix: a stored "ufile:/v/a.mkv" matches
            // "/v/a.mkv" but not the prefixed form. Case counts on every platform.
            childPath.remove(MvItemPath::filePrefix());
            if (childPath == path)
                return child;
        }
        if (MvVideoModelItem* found = itemByItemPath(child, path))
            return found;
    }
    return nullptr;
}

bool MvVideoModel::isAddedItemByItemPath(const QString& path) const {
    // Item paths hold native separators, so a path written with "/" finds its source on
    // every platform.
    return itemByItemPath(m_root, QDir::toNativeSeparators(path)) != nullptr;
}

// Searches without dereferencing `item`, so a pointer to an item deleted meanwhile is safe.
static bool containsItem(const MvVideoModelItem* parentItem, const MvVideoModelItem* item) {
    const int count = parentItem->itemCount();
    for (int row = 0; row < count; ++row) {
        const MvVideoModelItem* child = parentItem->item(row);
        if (!child)
            continue;
        if (child == item || containsItem(child, item))
            return true;
    }
    return false;
}

bool MvVideoModel::isItemValid(const MvVideoModelItem* item) const {
    if (!item || item == m_root)
        return false;
    // Searches down from the root rather than climbing from the item, which would mean reading it.
    // The price is a walk over the tree, up to all of it when the item is absent.
    return containsItem(m_root, item);
}

bool MvVideoModel::isIndexValid(const QModelIndex& index) const {
    return isItemValid(itemByModelIndex(index));
}

bool MvVideoModel::isAncestorItem(const MvVideoModelItem* first,
                                  const MvVideoModelItem* second) const {
    if (!first)
        return false;
    // The climb ends at null, not at m_root, so it also works in a tree outside the model. A null
    // `second` gives false.
    for (const MvVideoModelItem* up = second; up; up = up->parentItem()) {
        if (up == first)
            return true;
    }
    return false;
}

bool MvVideoModel::isDescendantItem(const MvVideoModelItem* parent,
                                    const MvVideoModelItem* item) const {
    if (!parent || !item)
        return false;
    // Starting one level up is what excludes `parent` itself.
    return isAncestorItem(parent, item->parentItem());
}

// ---- level tests ----

bool MvVideoModel::isItemVirtualRootItem(const QModelIndex& index) const {
    return !index.isValid();
}

bool MvVideoModel::isItemFirstLevelItem(const QModelIndex& index) const {
    const MvVideoModelItem* item = itemByModelIndex(index);
    return item && item->parentItem() == m_root;
}

bool MvVideoModel::isItemSecondLevelItem(const QModelIndex& index) const {
    const MvVideoModelItem* item = itemByModelIndex(index);
    return item && item->parentItem() && item->parentItem()->parentItem() == m_root;
}

bool MvVideoModel::isItemFirstChild(const QModelIndex& index) const {
    const MvVideoModelItem* item = itemByModelIndex(index);
    return item && item->index() == 0;
}

bool MvVideoModel::isItemLastChild(const QModelIndex& index) const {
    const MvVideoModelItem* item = itemByModelIndex(index);
    // Row 4 of 5 is the last, since 4 + 1 == 5.
    return item && item->parentItem() && item->index() + 1 == item->parentItem()->itemCount();
}

// ---- check states ----

void MvVideoModel::checkAll() {
    // Only the root is set here; rows follow as far as its setCheckState() passes the state on.
    m_root->setCheckState(Qt::Checked);
}

void MvVideoModel::uncheckAll() {
    m_root->setCheckState(Qt::Unchecked);
}

void MvVideoModel::checkIndex(const QModelIndex& index) {
    if (MvVideoModelItem* item = itemByModelIndex(index))
        item->setCheckState(Qt::Checked);
}

void MvVideoModel::uncheckIndex(const QModelIndex& index) {
    if (MvVideoModelItem* item = itemByModelIndex(index))
        item->setCheckState(Qt::Unchecked);
}

bool MvVideoModel::isVirtualRootChecked() const {
    return m_root->checkState() == Qt::Checked;
}

bool MvVideoModel::isVirtualRootUnchecked() const {
    // Not the opposite of isVirtualRootChecked: both are false while the root is partially
    // checked.
    return m_root->checkState() == Qt::Unchecked;
}

bool MvVideoModel::isAllFirstLevelItemStatus(Qt::CheckState state) const {
    const int count = m_root->itemCount();
    for (int row = 0; row < count; ++row) {
        const MvVideoModelItem* item = m_root->item(row);
        // A null row is skipped and does not count against the state.
        if (item && item->checkState() != state)
            return false;
    }
    return true;
}

// ---- ordering ----

qint64 MvVideoModel::getItemOrder(const MvVideoModelItem* item) const {
    if (!item)
        return 0;
    const MvVideoModelItem* parentItem = item->parentItem();
    // Row 2 gets 131072, its sub-item 3 gets 131075, and row 3 gets 196608, so sub-items sort
    // between their parent and the next row as long as their own row stays below 65536. Sub-item 0
    // has the same key as its parent. The conversion to qint64 comes before the multiplication,
    // which would overflow a 32-bit int from row 32768 on.
    if (!parentItem || parentItem == m_root)
        return qint64(item->index()) * 65536;
    return qint64(parentItem->index()) * 65536 + item->index();
}

int MvVideoModel::compareOrder(const MvVideoModelItem* a, const MvVideoModelItem* b) const {
    const qint64 orderA = getItemOrder(a);
    const qint64 orderB = getItemOrder(b);
    if (orderA == orderB)
        return 0;
    // Compared rather than subtracted, because the difference of two qint64 keys need not fit an
    // int.
    return orderA > orderB ? 1 : -1;
}

// ---- row moves ----

MvVideoModelItemContainer* MvVideoModel::parentContainer(const MvVideoModelItem* item) const {
    // The cast gives null for a parent that is not a container, and the four move methods turn
    // that into -1.
    return item ? qobject_cast<MvVideoModelItemContainer*>(item->parentItem()) : nullptr;
}

int MvVideoModel::moveTop(const QModelIndex& index) {
    MvVideoModelItem* item = itemByModelIndex(index);
    MvVideoModelItemContainer* container = parentContainer(item);
    // One test covers both pointers: a null item has a null container. No row notification is sent
    // from here, since the items bracket their structural changes themselves.
    return container ? container->moveChildTop(item) : -1;
}

int MvVideoModel::moveUp(const QModelIndex& index) {
    MvVideoModelItem* item = itemByModelIndex(index);
    MvVideoModelItemContainer* container = parentContainer(item);
    return container ? container->moveChildUp(item) : -1;
}

int MvVideoModel::moveDown(const QModelIndex& index) {
    MvVideoModelItem* item = itemByModelIndex(index);
    MvVideoModelItemContainer* container = parentContainer(item);
    return container ? container->moveChildDown(item) : -1;
}

int MvVideoModel::moveBottom(const QModelIndex& index) {
    MvVideoModelItem* item = itemByModelIndex(index);
    MvVideoModelItemContainer* container = parentContainer(item);
    return container ? container->moveChildBottom(item) : -1;
}

bool MvVideoModel::isMoveCanPerformed(const QModelIndex& index) const {
    const MvVideoModelItem* item = itemByModelIndex(index);
    // Tests the type of item only, not its position or its parent, so a move may still return -1
    // after this said true.
    return item && item->itemType() != MvVideoModelItem::Type_DVDChapterItemContainer;
}

// ---- change notification ----

void MvVideoModel::itemDataChanged(MvVideoModelItem* pItem, int column) {
    MV_ASSERT_OWN_THREAD(this);
    if (!pItem || column < 0 || column >= columnCount())
        return;
    if (pItem == m_root) {
        // The root has no cell; what shows its state is the header (its check box).
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    // Items being built or hidden have no index, so they may report changes at any time and
    // nothing is emitted.
    const QModelIndex cell = itemIndex(pItem, column);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void MvVideoModel::itemDataChanged(MvVideoModelItem* pItem, const char* szKey) {
    MV_ASSERT_OWN_THREAD(this);
    if (!pItem || !szKey)
        return;
    // This comes before the column lookup, so output names stay tracked even while the output
    // column is not shown.
    if (qstrcmp(szKey, MvVideoModelItem::mvvideo_column_output) == 0)
        m_outputNames.outputNameChanged(pItem);
    const int column = keyColumn(szKey);
    if (column >= 0)
        itemDataChanged(pItem, column);
}

void MvVideoModel::itemChanged(MvVideoModelItem* pItem) {
    MV_ASSERT_OWN_THREAD(this);
    const int columns = columnCount();
    // Without columns the last one would be -1, and the ranges below would be invalid.
    if (!pItem || columns == 0)
        return;
    if (pItem == m_root) {
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
        return;
    }
    const QModelIndex first = itemIndex(pItem, 0);
    // The second index needs no check: it depends on the same row tests as the first, and its
    // column is at least 0.
    if (first.isValid())
        emit dataChanged(first, itemIndex(pItem, columns - 1));
}

bool MvVideoModel::notifyModelIndexChanged(const QModelIndex& index) {
    MV_ASSERT_OWN_THREAD(this);
    if (itemByModelIndex(index) && index.column() < columnCount())
        emit dataChanged(index, index);
    // True even when nothing was emitted, so the result does not tell whether views were informed.
    return true;
}

bool MvVideoModel::notifyIndexEditDataChanged(const QModelIndex& index) {
    // The index is passed on as it came, even when invalid.
    emit editDataChanged(index);
    return true;
}
