/*
 * Keeps removed rows as task list records and puts them back, newest removal first. remove() and
 * removeAll() capture the rows while the model still has them and push the record once the model
 * has agreed. undo() hands the records to the restorer, and onRestoreFinished() then moves the new
 * rows to their old places; m_undoing and m_rowsBefore carry the state between these two steps.
 */
#include "MvRemovalUndo.h"

#include "MvTaskListCodec.h"
#include "MvTaskListRestore.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"

#include <QSet>

#include <algorithm>

namespace {

// The first-level row an index lies in.
int topRow(QModelIndex index) {
    while (index.parent().isValid())
        index = index.parent();
    return index.row();
}

} // namespace

MvRemovalUndo::MvRemovalUndo(MvVideoModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_restore(new MvTaskListRestore(model, this)) {
    connect(m_restore, &MvTaskListRestore::finished, this, &MvRemovalUndo::onRestoreFinished);
}

MvRemovalUndo::~MvRemovalUndo() = default;

// Must run before the model changes. The lists rows, records and remaining stay parallel: entry k
// of each describes the same row.
MvRemovalUndo::Removal MvRemovalUndo::capture(const QList<int>& rows) const {
    Removal removal;
    const QJsonObject document = MvTaskListCodec::capture(m_model);
    const QJsonArray all = document.value(QStringLiteral("rows")).toArray();
    removal.header = document;
    // The other fields stay, so undo() can build a full document around just these records.
    removal.header.remove(QStringLiteral("rows"));
    removal.header.remove(QStringLiteral("notRestored"));
    for (int row : rows) {
        if (row < 0 || row >= all.size())
            continue;
        removal.rows.append(row);
        removal.records.append(all.at(row));
        removal.remaining.append(m_model->itemByModelIndex(m_model->index(row, 0)));
    }
    return removal;
}

void MvRemovalUndo::push(Removal removal) {
    // Rows that went as a whole are gone; those that lost a part of themselves stay listed.
    for (QPointer<MvVideoModelItem>& item : removal.remaining) {
        // The pointer clears itself when the item is deleted; the check also catches an item that
        // is alive but no longer in the model.
        if (item && !m_model->isItemValid(item))
            item = nullptr;
    }
    const bool could = canUndo();
    m_removals.append(removal);
    while (m_removals.size() > kDepth)
        m_removals.removeFirst();
    if (!could)
        emit canUndoChanged(true);
}

bool MvRemovalUndo::remove(const QList<QModelIndex>& indexes, MvVideoModelItem*& nextFocus) {
    // Several indexes in one row count once: a child of row 3, row 3 itself and row 1 give {1, 3}.
    QSet<int> touched;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.model() == m_model)
            touched.insert(topRow(index));
    }
    QList<int> rows(touched.cbegin(), touched.cend());
    // A set has no order, and onRestoreFinished() needs the rows ascending.
    std::sort(rows.begin(), rows.end());
    Removal removal = capture(rows);
    if (!m_model->removeIndexes(indexes, nextFocus))
        return false;
    push(removal);
    return true;
}

bool MvRemovalUndo::removeAll() {
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows.append(row);
    Removal removal = capture(rows);
    if (!m_model->removeAll())
        return false;
    push(removal);
    return true;
}

bool MvRemovalUndo::canUndo() const {
    // False during a restore even if older removals wait, since m_undoing holds one at a time.
    return !m_removals.isEmpty() && !isUndoing();
}

bool MvRemovalUndo::isUndoing() const {
    return m_restore->isRunning();
}

bool MvRemovalUndo::undo(QWidget* dialogParent) {
    if (!canUndo())
        return false;
    m_undoing = m_removals.takeLast();
    // What is left of a row that lost a part goes; its whole record comes back in its place.
    for (const QPointer<MvVideoModelItem>& item : std::as_const(m_undoing.remaining)) {
        if (!item || !m_model->isItemValid(item))
            continue;
        MvVideoModelItem* ignored = nullptr;
        m_model->removeIndex(m_model->itemIndex(item), ignored);
    }
    // Counted after the leftovers are gone, so the restored rows are those from this number on.
    m_rowsBefore = m_model->rowCount();
    QJsonObject document = m_undoing.header;
    document.insert(QStringLiteral("rows"), m_undoing.records);
    if (!m_restore->start(document, dialogParent))
        return false;
    emit canUndoChanged(false);
    return true;
}

void MvRemovalUndo::clear() {
    const bool could = canUndo();
    // A restore already running goes on, as its removal was moved to m_undoing.
    m_removals.clear();
    if (could)
        emit canUndoChanged(false);
}

void MvRemovalUndo::onRestoreFinished() {
    const int restored = m_model->rowCount() - m_rowsBefore;
    int firstRow = restored > 0 ? m_rowsBefore : -1;
    // Every row came back: each goes to the place it had, in the order they had.
    MvVideoModelItemContainer* root = m_model->rootItem();
    // After a partial restore, records no longer match places by position, so the rows stay at the
    // end.
    if (root && restored > 0 && restored == m_undoing.rows.size()) {
        // Pointers are collected first because row numbers shift with each move.
        QList<MvVideoModelItem*> items;
        for (int k = 0; k < restored; ++k)
            items.append(root->item(m_rowsBefore + k));
        for (int k = 0; k < restored; ++k) {
            // Ascending order fills the earlier places first. With B and D removed from A B C D E,
            // the list comes back as A C E B D; B goes to 1, then D to 3. A place past the end
            // becomes the last row.
            const int target = std::min(m_undoing.rows.at(k), root->itemCount() - 1);
            if (root->itemIndex(items.at(k)) != target && root->removeChild(items.at(k)))
                root->insertChild(items.at(k), target);
        }
        firstRow = root->itemIndex(items.first());
    }
    QStringList lines;
    for (const MvTaskListRestore::Refusal& refusal : m_restore->refusals())
        lines.append(QStringLiteral("%1: %2").arg(refusal.name, refusal.reason));
    const QString message =
        lines.isEmpty()
            ? QString()
            : tr("These removed items could not be put back:\n%1").arg(lines.join('\n'));
    m_undoing = Removal();
    emit finished(firstRow, message);
    // undo() reported false at its start, so older removals still waiting must be announced again.
    if (canUndo())
        emit canUndoChanged(true);
}
