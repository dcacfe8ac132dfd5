/*
 * Carries choices made on one item to the rest of the task tree, and answers questions about
 * outputs and free names. The tree walks start at m_root, skip null rows and recurse through
 * itemCount() and item(). For profiles, the items themselves accept or refuse and the refusals are
 * gathered for one message; effects are written straight into the input records. The name builders
 * only return a free name, so the caller has to use it before asking again.
 */
#include "MvVideoModel.h"

#include "FFRecords.h"
#include "MvMediaItem.h"
#include "MvMediaOutputItem.h"
#include "MvMergedItem.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvQuestions.h"
#include "MvThreadCheck.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"

#include <QFileInfo>
#include <QSet>

// Profiles, outputs and output names across the whole tree.

namespace {

// Reads the cell through data(), so a message shows the text of the list's name column rather than
// the stored name().
QString displayName(MvVideoModelItem* item) {
    return item->data(QString::fromLatin1(MvVideoModelItem::mvvideo_column_name), Qt::DisplayRole)
        .toString();
}

// Compares masked ids, not rows. Two invalid indexes do not count as equal, so a row without a
// profile never matches.
bool sameProfile(const QModelIndex& a, const QModelIndex& b) {
    return a.isValid() && b.isValid() &&
           (a.internalId() & MvProfileModel::IdMask) == (b.internalId() & MvProfileModel::IdMask);
}

} // namespace

void MvVideoModel::applyProfile2All(const QModelIndex& profileIndex, MvVideoModelItem* item,
                                    QWidget* parent) {
    MV_ASSERT_OWN_THREAD(this);
    const MvProfileItem* profile =
        m_profileModel ? m_profileModel->profileByModelIndex(profileIndex) : nullptr;
    if (!profile)
        return;
    // A private copy, tuned to what the user set on the given item's output.
    MvProfileItem copy(profile, nullptr);
    // These may be used only after a true result, as the call can fill in the output and still
    // return false.
    CIInput* input = nullptr;
    COOutput* output = nullptr;
    if (item && getProfileRelatedInputOutput(item, input, output))
        copy.adjustByOutput(input, output);

    QStringList names;
    QStringList reasons;
    // The two lists grow together: entry n of reasons belongs to entry n of names.
    applyProfile2Child(m_root, profileIndex, &copy, item, names, reasons);
    if (names.isEmpty())
        return;
    // Shown once after the whole walk; rows that accepted the profile keep it even when others
    // refused.
    questions().showRefusedRows(parent, tr("Profile"),
                                tr("Failed to set profile for the following file(s):"), names,
                                reasons);
}

void MvVideoModel::applyProfile2Child(MvVideoModelItem* parentItem, const QModelIndex& profileIndex,
                                      const MvProfileItem* profile, MvVideoModelItem* exceptItem,
                                      QStringList& names, QStringList& reasons) {
    if (!parentItem)
        return;
    for (int row = 0; row < parentItem->itemCount(); ++row) {
        MvVideoModelItem* child = parentItem->item(row);
        if (!child)
            continue;
        // Only the excepted item itself is passed over; the recursion below still visits its child
        // rows.
        if (child != exceptItem) {
            QString reason;
            // An item whose outputs are rows refuses for itself; its rows below take the
            // profile, so it is no failure to report.
            if (!child->setProfileIndex(profileIndex, profile, false, true, reason) &&
                !child->hasOutputRows()) {
                names.append(displayName(child));
                reasons.append(reason);
            }
        }
        applyProfile2Child(child, profileIndex, profile, exceptItem, names, reasons);
    }
}

void MvVideoModel::itemProfileDelete(QModelIndex idxItemProfile) {
    if (!m_profileModel)
        return;
    QList<MvVideoModelItem*> items;
    // The rows are collected before any of them changes, so a profile change cannot disturb the
    // walk.
    getSubItemWithOutput(m_root, items);
    const QModelIndex fallback = m_profileModel->defaultIndex();
    for (MvVideoModelItem* item : std::as_const(items)) {
        if (!sameProfile(item->profileIndex(), idxItemProfile))
            continue;
        QString reason;
        // Passes no profile record, only the index, and quiet is false here, unlike in the
        // apply-to-all walk. The reason text is not used.
        item->setProfileIndex(fallback, nullptr, false, false, reason);
    }
}

// Appends to the list without clearing it, each row ahead of the rows below it. The starting item
// is not included, and true means only that there was one to start from, not that anything was
// found.
bool MvVideoModel::getSubItemWithOutput(MvVideoModelItem* parentItem,
                                        QList<MvVideoModelItem*>& items) {
    if (!parentItem)
        return false;
    for (int row = 0; row < parentItem->itemCount(); ++row) {
        MvVideoModelItem* child = parentItem->item(row);
        if (!child)
            continue;
        if (child->outputCount(false) > 0)
            items.append(child);
        // Every row below, a DVD title's chapters and "Outputs" rows included.
        if (child->itemCount() > 0)
            getSubItemWithOutput(child, items);
    }
    return true;
}

bool MvVideoModel::addItemOutput(QModelIndex index) {
    MV_ASSERT_OWN_THREAD(this);
    MvVideoModelItem* item = itemByModelIndex(index);
    if (!item)
        return false;
    MvMediaOutputItem* first = nullptr;
    MvMediaOutputItem* added = nullptr;
    if (auto* merged = qobject_cast<MvMergedItem*>(item)) {
        merged->addOutput();
        first = merged->outputItem(0);
        // The new output is taken to be the last one: with two outputs after the call it is number
        // 1, counted from 0.
        added = merged->outputItem(merged->outputCount(false) - 1);
    } else if (auto* media = qobject_cast<MvMediaItem*>(item)) {
        // The segments of a merged trimmed item have no outputs of their own.
        if (auto* segment = qobject_cast<MvTrimMediaItem*>(item); segment && segment->isMerged())
            return false;
        media->addOutput();
        first = media->outputItem(0);
        added = media->outputItem(media->outputCount(false) - 1);
    } else {
        return false;
    }
    // The new output starts as a copy of the first one's choice, under a name of its own.
    if (added && first && added != first) {
        // The first output may have no profile yet; the default then stands in. If the added
        // output is itself the first, there is nothing to copy and this block is skipped.
        QModelIndex profileIndex = first->profileIndex();
        if (!profileIndex.isValid() && m_profileModel)
            profileIndex = m_profileModel->defaultIndex();
        added->setOutputNameAndProfile(profileIndex, first->baseName());
    }
    return true;
}

// Works only for an item with exactly one output, since with more it would be unclear which one to
// follow. An item without an input of its own borrows its first child's, if it is a merged item or
// a trimmed item that merges its segments. The input can still be null on success, when there is
// no first child or that child has none.
bool MvVideoModel::getProfileRelatedInputOutput(MvVideoModelItem* item, CIInput*& input,
                                                COOutput*& output) {
    if (!item || item->outputCount(false) != 1)
        return false;
    output = item->output(0, false);
    input = item->input();
    if (!input) {
        MvVideoModelItem* firstChild = item->item(0);
        if (item->itemType() == MvVideoModelItem::Type_MergedItem) {
            input = firstChild ? firstChild->input() : nullptr;
        } else if (item->itemType() == MvVideoModelItem::Type_TrimItem) {
            auto* trim = qobject_cast<MvTrimItem*>(item);
            if (!trim || !trim->isMergeSegments())
                return false;
            input = firstChild ? firstChild->input() : nullptr;
        } else {
            return false;
        }
    }
    return true;
}

// The return value says whether the row counts as an output; the two flags describe its picture.
// Both are cleared first, so every early return leaves them defined.
bool MvVideoModel::isOutputItem(const QModelIndex& index, bool& hasVideo, bool& is3D) {
    hasVideo = false;
    is3D = false;
    MvVideoModelItem* item = index.isValid() ? itemByModelIndex(index) : nullptr;
    const COOutput* output = item ? item->output(0, false) : nullptr;
    if (!output)
        return false;
    // An audio-only output is a valid output with both flags false.
    if (output->audioOnly == 1)
        return true;

    // An output row of an item with several outputs has no input of its own: the item that
    // holds it converts from its input.
    item = item->convertSourceItem();
    // An output row outside a container has no source to inspect, yet it is still an output, so
    // the answer is true without video.
    if (!item)
        return true;
    const CIInput* input = nullptr;
    if (item->itemType() == MvVideoModelItem::Type_MergedItem) {
        auto* merged = qobject_cast<MvMergedItem*>(item);
        if (!merged || merged->isAudioOnly())
            return true;
        input = merged->item(0) ? merged->item(0)->input() : nullptr;
    } else if (item->itemType() == MvVideoModelItem::Type_TrimItem) {
        auto* trim = qobject_cast<MvTrimItem*>(item);
        if (!trim || !trim->isMergeSegments())
            return false;
        input = trim->input();
    } else {
        input = item->input();
    }
    if (!input || input->mediaInfo.hasVideo == 0)
        return true;
    hasVideo = true;
    // Both conditions are needed: a 3D type that is set while the edit flag is off gives false,
    // and so does the flag with type 0.
    is3D = (input->editFlags & CIEditFlag_Video3D) != 0 && input->video3D.type != 0;
    return true;
}

// Fills in overwrite in any case; the return value tells whether that choice holds for all
// outputs.
bool MvVideoModel::useGlobalOutputConflictMethod(bool& overwrite) const {
    overwrite = m_globalConflictOverwrite;
    return m_globalConflictForAll;
}

void MvVideoModel::setGlobalOutputConflictMethod(bool forAll, bool overwrite) {
    m_globalConflictForAll = forAll;
    m_globalConflictOverwrite = overwrite;
}

void MvVideoModel::allowReplacingOutput(const QString& path) {
    // Stored as an absolute path, so a relative and an absolute spelling of one file match. The
    // file need not exist, but a relative path depends on the current directory at the time of the
    // call.
    m_replaceableOutputs.insert(QFileInfo(path).absoluteFilePath());
}

bool MvVideoModel::isReplacingOutputAllowed(const QString& path) const {
    return m_replaceableOutputs.contains(QFileInfo(path).absoluteFilePath());
}

QString MvVideoModel::buildUsableOutputBaseName(MvVideoModelItem* item, const QString& baseName,
                                                const QString& suffix) {
    MV_ASSERT_OWN_THREAD(this);
    return m_outputNames.usableBaseName(item, baseName, suffix);
}

// Takes the first free name among the merged items on the top level. With "Merge" and "Merge(1)"
// present it gives "Merge(2)"; with "Merge" and "Merge(2)" it fills the gap with "Merge(1)".
QString MvVideoModel::buildUsableMergeItemName() {
    QSet<QString> taken;
    for (int row = 0; row < m_root->itemCount(); ++row) {
        const MvVideoModelItem* child = m_root->item(row);
        if (child && child->itemType() == MvVideoModelItem::Type_MergedItem)
            taken.insert(child->name());
    }
    QString name = tr("Merge");
    // Ends because the set is finite and each number gives a new text, so a translation of
    // "Merge(%1)" must keep its %1.
    for (int number = 1; taken.contains(name); ++number)
        name = tr("Merge(%1)").arg(number);
    return name;
}

// Returns the full item name and hands back the part without the prefix in usedName. For the name
// "a" with "Clip-a" taken, usedName is "a(1)" and the result "Clip-a(1)".
QString MvVideoModel::buildUsableTrimItemName(const QString& name, QString& usedName) {
    QSet<QString> taken;
    for (int row = 0; row < m_root->itemCount(); ++row) {
        const MvVideoModelItem* child = m_root->item(row);
        if (child && child->itemType() == MvVideoModelItem::Type_TrimItem)
            taken.insert(child->name());
    }
    usedName = name;
    QString result = tr("Clip-%1").arg(usedName);
    for (int number = 1; taken.contains(result); ++number) {
        // Built from the original name each time, so the suffix is replaced and does not pile up
        // as "a(1)(2)".
        usedName = name + QLatin1Char('(') + QString::number(number) + QLatin1Char(')');
        result = tr("Clip-%1").arg(usedName);
    }
    return result;
}

void MvVideoModel::applyEffect2All(const CIInput* input, bool includeVolume) {
    if (input)
        applyEffect2Child(m_root, input, includeVolume);
}

void MvVideoModel::applyEffect2Child(MvVideoModelItem* parentItem, const CIInput* input,
                                     bool includeVolume) {
    if (!parentItem || !input)
        return;
    for (int row = 0; row < parentItem->itemCount(); ++row) {
        MvVideoModelItem* child = parentItem->item(row);
        if (!child)
            continue;
        CIInput* target = child->input();
        // The source is recognised by address, so it is skipped only if the caller passes the
        // item's own record and not a copy. A row without an input is left alone, but its children
        // are still visited.
        if (target && target != input) {
            // Picture settings go only to inputs with video; the volume is decided separately, so
            // an audio-only input can still receive it.
            if (target->mediaInfo.hasVideo != 0) {
                target->effect.brightness = input->effect.brightness;
                target->effect.contrast = input->effect.contrast;
                target->effect.saturation = input->effect.saturation;
                target->effect.hue = input->effect.hue;
                target->effect.deinterlace = input->effect.deinterlace;
            }
            if (includeVolume && target->audioStream != -1)
                target->effect.volume = input->effect.volume;
        }
        // The volume reaches first-level items only.
        applyEffect2Child(child, input, false);
    }
}

// No walk is made here: the root item alone is called, and its onApplyWatermark2All decides how
// far the watermark spreads.
void MvVideoModel::applyWatermark2All(const CIInput* input, const MvWatermarkHelper* watermark) {
    if (input && watermark)
        m_root->onApplyWatermark2All(input, watermark);
}
