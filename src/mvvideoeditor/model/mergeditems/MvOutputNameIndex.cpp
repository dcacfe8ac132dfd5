/*
 * Keeps a use count per output file name so that a free numbered name is found without walking the
 * item tree. Model signals lead to collectOutputs, which lists the outputs below an item, and add
 * and remove then update m_nameOf and m_useCount together. usableBaseName reads these counts and
 * remembers in m_takenBelow where its last search ended. Those marks hold only as long as no name
 * becomes free, so remove discards them when one does.
 */
#include "MvOutputNameIndex.h"

#include "MvMediaItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvMergedItem.h"
#include "MvThreadCheck.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"

#include <climits>

namespace {

QString numbered(const QString& baseName, int number) {
    return baseName + QLatin1Char('(') + QString::number(number) + QLatin1Char(')');
}

// The number n when fileName is "baseName(n)suffix" exactly as numbered() writes it, else 0.
int candidateNumber(const QString& fileName, const QString& baseName, const QString& suffix) {
    // The 2 stands for the brackets. For "clip(12).mp4" with "clip" and ".mp4", fixed is 10 and
    // the name has 12 characters, so the middle is the 4 characters "(12)". A name no longer than
    // `fixed` has no room for a digit, and its base and suffix could overlap.
    const qsizetype fixed = baseName.size() + suffix.size() + 2;
    if (fileName.size() <= fixed || !fileName.startsWith(baseName) || !fileName.endsWith(suffix))
        return 0;
    const QString middle = fileName.mid(baseName.size(), fileName.size() - fixed + 2);
    if (!middle.startsWith(QLatin1Char('(')) || !middle.endsWith(QLatin1Char(')')))
        return 0;
    const QString digits = middle.mid(1, middle.size() - 2);
    bool ok = false;
    const int number = digits.toInt(&ok);
    // Writing the number back rejects forms such as "(012)", which numbered() never produces.
    if (!ok || number < 1 || QString::number(number) != digits)
        return 0;
    return number;
}

// The separator keeps different splits apart: "a" with "bc" and "ab" with "c" would otherwise
// share one key.
QString hintKey(const QString& baseName, const QString& suffix) {
    return baseName + QChar(u'\0') + suffix;
}

} // namespace

// Direct connections run the handlers inside the model's signal, which matters most for
// rowsAboutToBeRemoved, where the items can still be reached. The index starts empty: rows already
// in the model are read only by rebuild() or a later refresh.
MvOutputNameIndex::MvOutputNameIndex(MvVideoModel* model)
    : QObject(nullptr)
    , m_model(model) {
    connect(model, &QAbstractItemModel::rowsInserted, this, &MvOutputNameIndex::onRowsInserted,
            Qt::DirectConnection);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &MvOutputNameIndex::onRowsAboutToBeRemoved, Qt::DirectConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MvOutputNameIndex::onRowsRemoved,
            Qt::DirectConnection);
    connect(model, &QAbstractItemModel::modelReset, this, &MvOutputNameIndex::rebuild,
            Qt::DirectConnection);
}

MvOutputNameIndex::~MvOutputNameIndex() = default;

QString MvOutputNameIndex::fileNameOf(const MvMediaOutputItem* output) {
    return output->baseName() + output->extension();
}

// Recurses by item type because hidden outputs are not ordinary rows. With `reachableOnly` the
// list is what the index should hold; without it, it also covers outputs that the present mode
// hides, as needed when dropping or excluding a whole subtree.
void MvOutputNameIndex::collectOutputs(const MvVideoModelItem* item, bool reachableOnly,
                                       QList<const MvMediaOutputItem*>& outputs) {
    if (!item)
        return;
    switch (item->itemType()) {
    case MvVideoModelItem::Type_MediaOutput:
        if (auto* output = qobject_cast<const MvMediaOutputItem*>(item))
            outputs.append(output);
        return;
    case MvVideoModelItem::Type_MediaInput:
        return;
    // The children of a merged item are inputs, so only its output container is searched.
    case MvVideoModelItem::Type_MergedItem:
        if (auto* merged = qobject_cast<const MvMergedItem*>(item))
            collectOutputs(merged->outputContainer(), reachableOnly, outputs);
        return;
    case MvVideoModelItem::Type_TrimItem:
        if (auto* trim = qobject_cast<const MvTrimItem*>(item)) {
            // Merged: only the own outputs count; separate: only the segments do.
            if (!reachableOnly || trim->isMergeSegments())
                collectOutputs(trim->outputContainer(), reachableOnly, outputs);
            if (!reachableOnly || !trim->isMergeSegments()) {
                for (int row = 0; row < trim->itemCount(); ++row)
                    collectOutputs(trim->item(row), reachableOnly, outputs);
            }
        }
        return;
    case MvVideoModelItem::Type_TrimMediaItem:
        if (auto* segment = qobject_cast<const MvTrimMediaItem*>(item)) {
            if (reachableOnly && segment->isMerged())
                return;
        }
        break;
    default:
        break;
    }
    if (auto* media = qobject_cast<const MvMediaItem*>(item)) {
        // Its outputs (hidden while there is one), then further rows such as a DVD title's
        // chapters.
        const MvVideoModelItem* container = media->outputContainer();
        collectOutputs(container, reachableOnly, outputs);
        for (int row = 0; row < media->itemCount(); ++row) {
            const MvVideoModelItem* child = media->item(row);
            // The container may also appear as a row; skipping it there avoids listing its outputs
            // twice.
            if (child != container)
                collectOutputs(child, reachableOnly, outputs);
        }
        return;
    }
    for (int row = 0; row < item->itemCount(); ++row)
        collectOutputs(item->item(row), reachableOnly, outputs);
}

// The answer is not reserved: it counts as used only once an output carrying it is added. With
// "clip.mp4", "clip(1).mp4" and "clip(2).mp4" in use, the search tries 1 and 2, returns "clip(3)"
// and stores the mark 3, where the next search begins.
QString MvOutputNameIndex::usableBaseName(const MvVideoModelItem* exclude, const QString& baseName,
                                          const QString& suffix) {
    MV_ASSERT_OWN_THREAD(m_model);
    // The outputs below `exclude` do not count. An output container or a chapter container
    // is never skipped by the walk (it is not a child of a container), so it excludes nothing.
    QList<const MvMediaOutputItem*> excluded;
    if (exclude && exclude->itemType() != MvVideoModelItem::Type_MediaOutputItemContainer &&
        exclude->itemType() != MvVideoModelItem::Type_DVDChapterItemContainer)
        collectOutputs(exclude, false, excluded);
    QHash<QString, int> own;
    for (const MvMediaOutputItem* output : std::as_const(excluded)) {
        // Only outputs the index counts may be subtracted, under the name it recorded for them; a
        // hidden one never raised m_useCount.
        const auto found = m_nameOf.constFind(output);
        if (found != m_nameOf.constEnd())
            ++own[found.value()];
    }

    if (!taken(baseName + suffix, own))
        return baseName;

    const QString key = hintKey(baseName, suffix);
    const int takenBelow = m_takenBelow.value(key, 1);
    // A number below the mark can only be free when the excluded outputs hold it.
    int best = INT_MAX;
    for (auto it = own.constBegin(); it != own.constEnd(); ++it) {
        // If the mark is 3 and the excluded item alone holds "clip(1).mp4", 1 is the lowest free
        // number although the search below would start at 3.
        const int number = candidateNumber(it.key(), baseName, suffix);
        if (number >= 1 && number < takenBelow && number < best && !taken(it.key(), own))
            best = number;
    }
    if (best != INT_MAX)
        return numbered(baseName, best);

    // This ends because finitely many outputs can occupy only finitely many numbers.
    for (int number = takenBelow;; ++number) {
        const QString candidate = numbered(baseName, number);
        if (!taken(candidate + suffix, own)) {
            // The mark is the found number itself, not the one after it, since nobody uses that
            // name yet. All lower numbers were found taken even without the excluded outputs, so
            // the mark also holds for other callers.
            m_takenBelow.insert(key, number);
            return candidate;
        }
    }
}

bool MvOutputNameIndex::taken(const QString& fileName, const QHash<QString, int>& own) const {
    // A name is taken if somebody outside the excluded outputs uses it: two users with one
    // excluded leave 2 - 1 = 1. Missing names count as 0.
    return m_useCount.value(fileName) - own.value(fileName) > 0;
}

void MvOutputNameIndex::outputNameChanged(MvVideoModelItem* item) {
    MV_ASSERT_OWN_THREAD(m_model);
    auto* output = qobject_cast<MvMediaOutputItem*>(item);
    if (!output)
        return;
    // An output the index does not hold, such as a hidden one, stays out; a rename alone does not
    // make it reachable.
    const auto found = m_nameOf.constFind(output);
    if (found == m_nameOf.constEnd() || found.value() == fileNameOf(output))
        return;
    remove(output);
    add(output);
}

void MvOutputNameIndex::rebuild() {
    MV_ASSERT_OWN_THREAD(m_model);
    QList<const MvMediaOutputItem*> outputs;
    collectOutputs(m_model->rootItem(), true, outputs);
    // The keys are copied first because remove() changes m_nameOf during the loop.
    const QList<const MvMediaOutputItem*> known = m_nameOf.keys();
    for (const MvMediaOutputItem* output : known)
        remove(output);
    for (const MvMediaOutputItem* output : std::as_const(outputs))
        add(output);
}

int MvOutputNameIndex::useCount(const QString& fileName) const {
    return m_useCount.value(fileName);
}

// Qt reports the top level as an invalid parent index, which therefore means the root item.
MvVideoModelItem* MvOutputNameIndex::itemOf(const QModelIndex& index) const {
    if (!index.isValid())
        return m_model->rootItem();
    return m_model->itemByModelIndex(index);
}

// The root itself and an item whose parent chain never meets the root both give null, which
// refreshSubtree ignores.
MvVideoModelItem* MvOutputNameIndex::firstLevelAncestor(MvVideoModelItem* item) const {
    const MvVideoModelItem* root = m_model->rootItem();
    while (item && item != root && item->parentItem() != root)
        item = item->parentItem();
    return item == root ? nullptr : item;
}

void MvOutputNameIndex::refreshSubtree(MvVideoModelItem* item) {
    if (!item)
        return;
    QList<const MvMediaOutputItem*> all;
    QList<const MvMediaOutputItem*> reachable;
    // An output may have been reachable before the change and hidden after it, so all are dropped
    // but only the reachable ones return.
    collectOutputs(item, false, all);
    collectOutputs(item, true, reachable);
    for (const MvMediaOutputItem* output : std::as_const(all))
        remove(output);
    for (const MvMediaOutputItem* output : std::as_const(reachable))
        add(output);
}

void MvOutputNameIndex::onRowsInserted(const QModelIndex& parent, int first, int last) {
    MvVideoModelItem* parentItem = itemOf(parent);
    if (!parentItem)
        return;
    if (parentItem != m_model->rootItem()) {
        // A row deeper down can change what its first-level item shows of its outputs.
        refreshSubtree(firstLevelAncestor(parentItem));
        return;
    }
    QList<const MvMediaOutputItem*> outputs;
    // `last` is inclusive. New rows under the root do not affect their neighbours, so only they
    // are read.
    for (int row = first; row <= last; ++row)
        collectOutputs(parentItem->item(row), true, outputs);
    for (const MvMediaOutputItem* output : std::as_const(outputs))
        add(output);
}

// Must run before the removal, while the rows still lead to their items. Hidden outputs are listed
// too, which is harmless because remove() ignores those it does not know.
void MvOutputNameIndex::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    MvVideoModelItem* parentItem = itemOf(parent);
    if (!parentItem)
        return;
    QList<const MvMediaOutputItem*> outputs;
    for (int row = first; row <= last; ++row)
        collectOutputs(parentItem->item(row), false, outputs);
    for (const MvMediaOutputItem* output : std::as_const(outputs))
        remove(output);
}

// The row numbers now refer to rows that are gone, so only the parent is used.
void MvOutputNameIndex::onRowsRemoved(const QModelIndex& parent, int first, int last) {
    Q_UNUSED(first);
    Q_UNUSED(last);
    MvVideoModelItem* parentItem = itemOf(parent);
    // Under the root the other rows keep their outputs; deeper down, an output that stays
    // may have moved back into its owner's row (the last but one output removed).
    if (parentItem && parentItem != m_model->rootItem())
        refreshSubtree(firstLevelAncestor(parentItem));
}

// Adding twice is harmless: the same name returns early, and a changed name is removed first. This
// keeps one count and one destroyed connection per output.
void MvOutputNameIndex::add(const MvMediaOutputItem* output) {
    const QString fileName = fileNameOf(output);
    const auto found = m_nameOf.find(output);
    if (found != m_nameOf.end()) {
        if (found.value() == fileName)
            return;
        remove(output);
    }
    m_nameOf.insert(output, fileName);
    ++m_useCount[fileName];
    // An output deleted without a row notification must not leave its name behind.
    connect(
        output, &QObject::destroyed, this, [this, output]() { remove(output); },
        Qt::DirectConnection);
}

// Works from the recorded name and never asks the output, because the call can come from its
// destroyed signal, when the derived part no longer exists. After a rename, too, only the recorded
// name matches the count to lower.
void MvOutputNameIndex::remove(const MvMediaOutputItem* output) {
    const auto found = m_nameOf.find(output);
    if (found == m_nameOf.end())
        return;
    // A copy is needed, as erasing the entry invalidates the iterator.
    const QString fileName = found.value();
    m_nameOf.erase(found);
    disconnect(output, &QObject::destroyed, this, nullptr);
    auto count = m_useCount.find(fileName);
    // The marks survive while another output still uses the name. Adding names never harms them,
    // since it only makes more numbers taken.
    if (count != m_useCount.end() && --count.value() <= 0) {
        m_useCount.erase(count);
        // A freed name can be the lowest free number again.
        m_takenBelow.clear();
    }
}
