/*
 * Keeps the list of outputs under one media item and decides how the tree shows it. With a single
 * output the container has no row of its own, and the owner's row reads and edits that output
 * through the single-output methods, which refuse or answer neutrally once a second one exists.
 * Adding the second output or removing the second-last therefore inserts or removes the
 * container's row under the owner instead of an output row, then repaints the owner. Moves set a
 * shared flag so that their temporary removal is not taken for a real one.
 */
#include "MvMediaOutputItemContainer.h"

#include "FFRecords.h"
#include "MvMediaOutputItem.h"
#include "MvVideoModel.h"

namespace {

// A partially checked state counts as unchecked, and so does an item that returns no check state,
// since an invalid variant converts to 0.
bool isChecked(MvVideoModelItem* output) {
    return output->data(QLatin1String(MvVideoModelItem::mvvideo_column_name), Qt::CheckStateRole)
               .toInt() == Qt::Checked;
}

} // namespace

class MvMediaOutputItemContainer::MovingScope {
public:
    // Holds a reference to the container's flag, so the scope must not outlive the container. The
    // destructor clears the flag on every way out, but to false and not to its earlier value: a
    // nested scope would end the outer move's protection too early.
    explicit MovingScope(bool& moving)
        : m_moving(moving) {
        m_moving = true;
    }
    ~MovingScope() { m_moving = false; }
    MovingScope(const MovingScope&) = delete;
    MovingScope& operator=(const MovingScope&) = delete;

private:
    bool& m_moving;
};

MvMediaOutputItemContainer::MvMediaOutputItemContainer(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent) {}

MvMediaOutputItemContainer::~MvMediaOutputItemContainer() = default;

MvVideoModelItem::ItemType MvMediaOutputItemContainer::itemType() const {
    return Type_MediaOutputItemContainer;
}

QString MvMediaOutputItemContainer::name() const {
    return tr("Outputs");
}

QVariant MvMediaOutputItemContainer::data(const QString& key, int role) {
    if (key != QLatin1String(mvvideo_column_name))
        return {};
    if (role == Qt::DisplayRole)
        return name();
    if (role == Qt::CheckStateRole)
        return int(checkState());
    return {};
}

// The row's box cannot be set from here; it is recomputed from the outputs after one is added or
// removed.
bool MvMediaOutputItemContainer::setData(const QString&, const QVariant&, int) {
    return false;
}

Qt::ItemFlags MvMediaOutputItemContainer::flags(const QString&) {
    return Qt::NoItemFlags;
}

bool MvMediaOutputItemContainer::removeChild(MvVideoModelItem* item) {
    const int row = itemIndex(item);
    if (row < 0 || itemCount() < 2)
        return false;
    // During a move of one of two outputs the count drops to one for a moment. Without the flag
    // test that would take the container row away in the middle of the move.
    if (itemCount() != 2 || m_moving)
        return MvVideoModelItemContainer::removeChild(item);

    // The second-last output goes: the container row disappears from under its media item,
    // whose own row then shows the remaining output.
    MvVideoModelItem* mediaItem = parentItem();
    // Read before the removal starts, because the model must be told the row's position as it
    // still stands.
    const int ownRow = index();
    modelBeginRemoveRows(mediaItem, ownRow, ownRow);
    removeItem(item);
    modelEndRemoveRows();
    // The box may change with the remaining output: with one checked and one unchecked output,
    // removing the unchecked one leaves the container fully checked.
    updateCheckStateFromChildren();
    if (mediaItem && model())
        model()->itemChanged(mediaItem);
    return true;
}

int MvMediaOutputItemContainer::moveChildTop(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildTop(item);
}

int MvMediaOutputItemContainer::moveChildUp(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildUp(item);
}

int MvMediaOutputItemContainer::moveChildDown(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildDown(item);
}

int MvMediaOutputItemContainer::moveChildBottom(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildBottom(item);
}

MvMediaOutputItemContainer* MvMediaOutputItemContainer::createFor(MvVideoModel* model,
                                                                  MvVideoModelItem* owner) {
    auto* outputs = new MvMediaOutputItemContainer(model, owner);
    // No row insertion is announced here: a container with one output has no visible row.
    outputs->setParentItem(owner);
    auto* first = new MvMediaOutputItem(model, owner);
    first->setOwner(owner);
    outputs->appendItem(first);
    return outputs;
}

void MvMediaOutputItemContainer::appendOutput(int ownRow) {
    MvVideoModelItem* owner = parentItem();
    auto* out = new MvMediaOutputItem(model(), owner);
    out->setOwner(owner);
    // Taken before the append, so it is both the test for the hidden container and the row the new
    // output will get: with 2 outputs present, the third goes to row 2.
    const int count = itemCount();
    if (count == 1) {
        // The container row is about to appear under the owner.
        modelBeginInsertRows(owner, ownRow, ownRow);
        // The output joins between begin and end, so views meet it as a child of the new container
        // row and need no separate insertion for it.
        appendItem(out);
        modelEndInsertRows();
        // The owner's row stops showing the first output's profile, status and name, as the
        // single-output methods answer nothing from now on.
        if (model())
            model()->itemChanged(owner);
    } else {
        modelBeginInsertRows(this, count, count);
        appendItem(out);
        modelEndInsertRows();
    }
    // The new output is checked: the boxes above it show that it will be converted (the
    // owner becomes partially checked when its other outputs are not).
    updateCheckStateFromChildren();
}

MvMediaOutputItem* MvMediaOutputItemContainer::outputItem(int n) const {
    return qobject_cast<MvMediaOutputItem*>(item(n));
}

int MvMediaOutputItemContainer::countOutputs(bool checkedOnly) const {
    int count = 0;
    for (int row = 0; row < itemCount(); ++row) {
        if (!checkedOnly || isChecked(item(row)))
            ++count;
    }
    return count;
}

COOutput* MvMediaOutputItemContainer::nthOutput(int n, bool checkedOnly) const {
    if (n < 0)
        return nullptr;
    for (int row = 0; row < itemCount(); ++row) {
        MvVideoModelItem* out = item(row);
        if (checkedOnly && !isChecked(out))
            continue;
        // Counts down over the accepted outputs only. For n = 1 with checkedOnly and the rows
        // unchecked, checked, checked: row 0 is skipped, row 1 lowers n to 0, and row 2 is
        // returned.
        if (n-- == 0)
            return out->output(0, false);
    }
    return nullptr;
}

bool MvMediaOutputItemContainer::isOutputKey(const QString& key) {
    return key == QLatin1String(mvvideo_column_profile) ||
           key == QLatin1String(mvvideo_column_status) ||
           key == QLatin1String(mvvideo_column_output);
}

QModelIndex MvMediaOutputItemContainer::singleProfileIndex() const {
    return itemCount() == 1 ? item(0)->profileIndex() : QModelIndex();
}

bool MvMediaOutputItemContainer::setSingleProfileIndex(const QModelIndex& profileIndex,
                                                       const MvProfileItem* profile,
                                                       bool skipOwnerCheck, bool quiet,
                                                       QString& message) {
    // The count test comes first, so with several outputs no item is touched and `message` stays
    // as the caller passed it.
    return itemCount() == 1 &&
           item(0)->setProfileIndex(profileIndex, profile, skipOwnerCheck, quiet, message);
}

void MvMediaOutputItemContainer::notifyOwnerProfileChanged() {
    if (MvVideoModel* owningModel = model()) {
        owningModel->itemDataChanged(parentItem(), mvvideo_column_profile);
        owningModel->itemDataChanged(parentItem(), mvvideo_column_output);
        owningModel->itemDataChanged(parentItem(), mvvideo_column_3dflags);
    }
}

QVariant MvMediaOutputItemContainer::singleOutputData(const QString& key, int role) const {
    if (isOutputKey(key) && itemCount() == 1)
        return item(0)->data(key, role);
    return {};
}

bool MvMediaOutputItemContainer::setSingleOutputData(const QString& key, const QVariant& value,
                                                     int role) {
    if (itemCount() != 1)
        return false;
    if (key == QLatin1String(mvvideo_column_profile))
        return item(0)->setData(key, value, role);
    if (key == QLatin1String(mvvideo_column_output)) {
        const bool done = item(0)->setData(key, value, role);
        if (done && model())
            model()->itemDataChanged(parentItem(), mvvideo_column_output);
        return done;
    }
    return false;
}

// Status is readable through the owner's row but not editable. The result carries the editable bit
// alone, without the enabled or selectable bits.
Qt::ItemFlags MvMediaOutputItemContainer::singleOutputFlags(const QString& key) const {
    if ((key == QLatin1String(mvvideo_column_profile) ||
         key == QLatin1String(mvvideo_column_output)) &&
        itemCount() == 1)
        return Qt::ItemIsEditable;
    return Qt::NoItemFlags;
}

bool MvMediaOutputItemContainer::isOwnerFileNameUsable(MvVideoModelItem* exclude,
                                                       const QString& fileName) const {
    // The owner stands for its only output here, so a name is accepted without comparing it to
    // that output's own. With more outputs the owner no longer stands for one of them, and the
    // check runs over the list.
    if (exclude == parentItem() && itemCount() == 1)
        return true;
    return checkOutputFileNameUsablity(exclude, fileName);
}

bool MvMediaOutputItemContainer::prepareSingleConvert(const QString& outputDir, QWidget* parent) {
    if (itemCount() == 1)
        return item(0)->prepareConvert(outputDir, parent);
    // True lets the conversion go on, whereas false from the only output stops it.
    return true;
}
