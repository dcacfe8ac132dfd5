/*
 * Presents one source cut into segments either as a single joined job or as a plain group, with
 * m_mergeSegments deciding which. When joined, output questions go to m_outputs, records and
 * lengths come from the segments in m_children, and m_inputItem answers for the source itself.
 * When separate, the output methods answer empty or zero and the base container handles the
 * children. One of the init methods has to run after construction, because they set the mode, the
 * input and the used name from which segment names are later built.
 */
#include "MvTrimItem.h"

#include "FFRecords.h"
#include "MvJoinedInputs.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvTrimMediaItem.h"
#include "MvVideoModel.h"

namespace {

const QString kFileName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);

QString parentName(const MvVideoModelItem* item) {
    return item ? item->name() : QString();
}

} // namespace

// The sub-items take this item as their Qt parent, so that they follow it between threads.
MvTrimItem::MvTrimItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent)
    , m_inputItem(new MvMediaInputItem(model, this))
    , m_outputs(MvMediaOutputItemContainer::createFor(model, this)) {
    // The link in the item tree is set apart from the Qt parent passed in the constructor.
    m_inputItem->setParentItem(this);
}

MvTrimItem::~MvTrimItem() {
    // The segments go first (the container's destructor), then the own input and outputs.
    removeAll(true);
    // Deleting a QObject takes it off its parent's child list, so the QObject destructor does not
    // delete these two a second time.
    delete m_inputItem;
    delete m_outputs;
}

// Both names are taken over as they stand, so the model is not asked for a fresh one as in
// initFromSource(). The segments of `other` are not copied here.
bool MvTrimItem::initFromTrimItem(MvTrimItem* other, bool merge, bool copyOutputs,
                                  const QModelIndex& profileIndex) {
    // Everything is tested before the first write, so a false return leaves this item as it was.
    // The pointer test must stand before outputItem(), which uses m_outputs directly.
    if (!other || !m_inputItem || !m_outputs || !outputItem(0))
        return false;
    m_mergeSegments = merge;
    m_inputItem->copyInputFrom(other->inputItem());
    m_usedName = other->usedName();
    setName(other->name());
    if (copyOutputs) {
        // On this path profileIndex is not used, and no 3D defaults are applied to the copied
        // input.
        outputItem(0)->copyFrom(other->outputItem(0));
        return true;
    }
    // The output is named after this item, so setName() has to come first.
    outputItem(0)->setOutputNameAndProfile(profileIndex, name());
    m_inputItem->applyProfile3DDefaults(profileIndex, nullptr);
    return true;
}

bool MvTrimItem::initFromSource(MvVideoModelItem* source, bool merge,
                                const QModelIndex& profileIndex) {
    if (!source || !m_inputItem || !m_outputs || !outputItem(0))
        return false;
    m_mergeSegments = merge;
    m_inputItem->copyInputFrom(source);

    QString base = source->name();
    // Disc parts get the disc-level name in front: a title "Title 2" below "MOVIE" gives
    // "MOVIE_Title 2". A chapter skips its direct parent and uses the grandparent's name; if that
    // is missing, the base starts with the underscore.
    switch (source->itemType()) {
    case Type_BDMediaItem:
    case Type_DVDTitle:
        base = parentName(source->parentItem()) + QLatin1Char('_') + base;
        break;
    case Type_DVDChapter: {
        const MvVideoModelItem* container = source->parentItem();
        base = parentName(container ? container->parentItem() : nullptr) + QLatin1Char('_') + base;
        break;
    }
    default:
        break;
    }
    if (model()) {
        setName(model()->buildUsableTrimItemName(base, m_usedName));
    } else {
        // Without a model there is nothing to check the name against: "holiday" becomes the used
        // name unchanged, and the untranslated item name is "Clip-holiday".
        m_usedName = base;
        setName(tr("Clip-%1").arg(base));
    }
    outputItem(0)->setOutputNameAndProfile(profileIndex, name());
    m_inputItem->applyProfile3DDefaults(profileIndex, nullptr);
    return true;
}

void MvTrimItem::renumberSegments() {
    for (int row = 0; row < m_children.size(); ++row) {
        // Rows count from 0 and segments from 1, so row 0 of "holiday" is "holiday-Segment 1".
        // Passing both values to one arg() call fills both markers in one pass; a used name that
        // itself contains "%2" is not replaced again.
        const QString segmentName = tr("%1-Segment %2").arg(m_usedName, QString::number(row + 1));
        MvVideoModelItem* segment = m_children.at(row);
        // Compared before setName(), or the old name would be lost and no change could be seen.
        const bool renamed = segment->name() != segmentName;
        segment->setName(segmentName);
        // The rows that kept their place show the new number too.
        if (renamed && model())
            model()->itemDataChanged(segment, mvvideo_column_name);
        // Done even when the segment's name was already right, so that the output name is brought
        // in line as well.
        if (auto* trimSegment = qobject_cast<MvTrimMediaItem*>(segment))
            trimSegment->setOutputName(segmentName);
    }
}

MvMediaOutputItem* MvTrimItem::outputItem(int n) const {
    return m_outputs->outputItem(n);
}

// When joined, a state reported by the outputs becomes the state of this item. While m_propagating
// is set, the report is only the echo of setCheckState() below, which stores the state itself, so
// it is dropped.
void MvTrimItem::onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) {
    if (m_mergeSegments && child == m_outputs) {
        if (!m_propagating)
            setCheckState(state);
        return;
    }
    MvVideoModelItemContainer::onItemCheckStateChanged(child, state);
}

MvVideoModelItem::ItemType MvTrimItem::itemType() const {
    return Type_TrimItem;
}

void MvTrimItem::setCheckState(Qt::CheckState state) {
    // Stops a round trip between this item and its outputs once both agree.
    if (state == checkState())
        return;
    if (!m_mergeSegments) {
        // A group: the segments take the state, as in every container.
        MvVideoModelItemContainer::setCheckState(state);
        return;
    }
    // Only a definite state is pushed down. A partial state sums up the outputs, so it is stored
    // here without touching them.
    if (state == Qt::Checked || state == Qt::Unchecked) {
        m_propagating = true;
        m_outputs->setCheckState(state);
        m_propagating = false;
    }
    MvVideoModelItem::setCheckState(state);
}

QModelIndex MvTrimItem::profileIndex() const {
    return m_mergeSegments ? m_outputs->singleProfileIndex() : QModelIndex();
}

bool MvTrimItem::checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack,
                                      bool showMessage, QString& message) {
    if (!m_mergeSegments)
        return false;
    // The segments are cut from one source, so the first one answers for all; before there are
    // any, the item's own input does.
    MvVideoModelItem* first = m_children.isEmpty() ? m_inputItem : m_children.first();
    return first->checkProfileUsablity(profile, autoSelectTrack, showMessage, message);
}

bool MvTrimItem::setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                                 bool skipOwnerCheck, bool quiet, QString& message) {
    // True here means there was nothing to refuse: separate segments hold their own profiles, and
    // a single profile only makes sense for exactly one output.
    if (!m_mergeSegments || m_outputs->itemCount() != 1)
        return true;
    // The output goes first because it can refuse; at that point neither the input nor the
    // segments have been touched.
    if (!m_outputs->setSingleProfileIndex(profileIndex, profile, skipOwnerCheck, quiet, message))
        return false;
    m_inputItem->applyProfile3DDefaults(profileIndex, profile);
    for (MvVideoModelItem* segment : std::as_const(m_children)) {
        QString ignored;
        // A joined segment only takes the 3D defaults and returns true, so its result and message
        // are not needed.
        segment->setProfileIndex(profileIndex, profile, skipOwnerCheck, quiet, ignored);
    }
    // Sent last, when the input and all segments already match the new profile.
    m_outputs->notifyOwnerProfileChanged();
    return true;
}

CIInput* MvTrimItem::input() {
    return m_inputItem ? m_inputItem->input() : nullptr;
}

bool MvTrimItem::updateInputData(const CIInput* in, const MvCropHelper* crop,
                                 const MvWatermarkHelper* watermark) {
    // An exact comparison, not a bit test: a 3D change combined with another edit flag is refused
    // too.
    if (!m_mergeSegments || !in || in->editFlags != CIEditFlag_Video3D)
        return false;
    if (!m_inputItem->updateInputData(in, crop, watermark))
        return false;
    for (MvVideoModelItem* segment : std::as_const(m_children)) {
        if (!segment->updateInputData(in, crop, watermark))
            return false;
    }
    // The joined segments leave their 3D column empty, so the row to repaint is this one.
    if (model())
        model()->itemDataChanged(this, mvvideo_column_3dflags);
    return true;
}

void MvTrimItem::onApplyWatermark2All(const CIInput* in, const MvWatermarkHelper* watermark) {
    // The watermark is fitted to the output frame, whether or not that output is checked. In
    // separate mode output() is null, so only the segments are updated, each with its own frame
    // size.
    if (const COOutput* first = output(0, false))
        m_inputItem->applyWatermark(in, watermark, first->width, first->height);
    for (MvVideoModelItem* segment : std::as_const(m_children))
        segment->onApplyWatermark2All(in, watermark);
}

int MvTrimItem::inputList(CIInput* buffer, int capacity) {
    if (!m_mergeSegments)
        return 0;
    return MvJoinedInputs::copyRecords(m_children, buffer, capacity);
}

int MvTrimItem::outputCount(bool checkedOnly) const {
    return m_mergeSegments ? m_outputs->countOutputs(checkedOnly) : 0;
}

COOutput* MvTrimItem::output(int n, bool checkedOnly) {
    return m_mergeSegments ? m_outputs->nthOutput(n, checkedOnly) : nullptr;
}

bool MvTrimItem::onPrevOutputItemChanged(MvVideoModelItem* outputItem, const MvProfileItem* profile,
                                         bool autoSelectTrack, bool quiet, QString& message) {
    if (!m_mergeSegments)
        return false;
    // Stops at the first segment that refuses and leaves its message for the caller; with no
    // segments the answer is true.
    for (MvVideoModelItem* segment : std::as_const(m_children)) {
        if (!segment->onPrevOutputItemChanged(outputItem, profile, autoSelectTrack, quiet, message))
            return false;
    }
    return true;
}

int MvTrimItem::getKeepOriginalFrameRateValue() {
    if (m_mergeSegments && !m_children.isEmpty())
        return m_children.first()->getKeepOriginalFrameRateValue();
    return 0;
}

// The name cell is answered in both modes. In joined mode the length columns are built from the
// segments, and any other column is left to the single output.
QVariant MvTrimItem::data(const QString& key, int role) {
    if (key == kFileName)
        return MvJoinedInputs::nameCell(this, role);
    if (!m_mergeSegments)
        return {};
    if (MvJoinedInputs::isLengthKey(key))
        return MvJoinedInputs::lengthCell(m_children, key, role);
    return m_outputs->singleOutputData(key, role);
}

bool MvTrimItem::setData(const QString& key, const QVariant& value, int role) {
    if (key == kFileName && role == Qt::CheckStateRole) {
        setCheckState(static_cast<Qt::CheckState>(value.toInt()));
        return true;
    }
    return m_mergeSegments && m_outputs->setSingleOutputData(key, value, role);
}

Qt::ItemFlags MvTrimItem::flags(const QString& key) {
    // Only the separate group is tristate by itself, since its box sums up the segments; the
    // joined item follows its outputs.
    if (key == kFileName)
        return m_mergeSegments ? Qt::ItemIsUserCheckable
                               : Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
    return m_mergeSegments ? m_outputs->singleOutputFlags(key) : Qt::NoItemFlags;
}

bool MvTrimItem::isContainDVDItem() {
    return m_inputItem && m_inputItem->isDVDInput();
}

bool MvTrimItem::isContainBDItem() {
    return m_inputItem && m_inputItem->isBDInput();
}

bool MvTrimItem::checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                             const QString& fileName) const {
    if (!m_mergeSegments)
        return MvVideoModelItemContainer::checkOutputFileNameUsablity(exclude, fileName);
    // Only the joined outputs can clash. The segments are not asked, because they write no files
    // of their own.
    return m_outputs->isOwnerFileNameUsable(exclude, fileName);
}

bool MvTrimItem::isConvertExecutable(QString& message) {
    if (!m_mergeSegments)
        return true;
    MvMediaOutputItem* first = outputItem(0);
    if (!first || !first->profileIndex().isValid()) {
        message = tr("Output profile is empty.");
        return false;
    }
    // The own input stands for the segments, which come from the same source.
    return m_inputItem->isConvertibleTo(first, message);
}

bool MvTrimItem::prepareConvert(const QString& outputDir, QWidget* parent) {
    return !m_mergeSegments || m_outputs->prepareSingleConvert(outputDir, parent);
}

double MvTrimItem::calcConvertTime() {
    return m_mergeSegments ? MvJoinedInputs::lengthSum(m_children, true) : 0.0;
}

bool MvTrimItem::insertChildren(const QList<MvVideoModelItem*>& items, int position) {
    if (!m_mergeSegments)
        return MvVideoModelItemContainer::insertChildren(items, position);
    // Null entries are dropped before anything is counted, because the announced row range must
    // match the rows really inserted. If none remain, no notification is sent.
    QList<MvVideoModelItem*> segments;
    for (MvVideoModelItem* child : items) {
        if (child)
            segments.append(child);
    }
    if (segments.isEmpty())
        return false;
    // Any position outside the list means the end: with 5 rows, -1 and 9 both become 5, and two
    // new segments are announced as rows 5 to 6.
    if (position < 0 || position > itemCount())
        position = itemCount();
    modelBeginInsertRows(this, position, position + static_cast<int>(segments.size()) - 1);
    insertItem(position, segments);
    modelEndInsertRows();
    return true;
}

bool MvTrimItem::removeChild(MvVideoModelItem* item) {
    bool removed = false;
    if (!m_mergeSegments) {
        // The row is looked up while the item is still in the list, as the model must hear of it
        // before the removal. A stranger gives a negative row: nothing is announced and the result
        // is false.
        removed = MvVideoModelItemContainer::removeChild(item);
    } else if (const int row = itemIndex(item); row >= 0) {
        modelBeginRemoveRows(this, row, row);
        removeItem(item);
        modelEndRemoveRows();
        removed = true;
    }
    // Closes the gap in the numbers: when the second of three segments goes, the third becomes
    // "Segment 2".
    if (removed)
        renumberSegments();
    return removed;
}

// As in the other three moves, the numbers follow the new order, so renumbering comes after the
// base has moved the row. Segments whose name still fits are not reported again.
int MvTrimItem::moveChildTop(MvVideoModelItem* item) {
    const int row = MvVideoModelItemContainer::moveChildTop(item);
    renumberSegments();
    return row;
}

int MvTrimItem::moveChildUp(MvVideoModelItem* item) {
    const int row = MvVideoModelItemContainer::moveChildUp(item);
    renumberSegments();
    return row;
}

int MvTrimItem::moveChildDown(MvVideoModelItem* item) {
    const int row = MvVideoModelItemContainer::moveChildDown(item);
    renumberSegments();
    return row;
}

int MvTrimItem::moveChildBottom(MvVideoModelItem* item) {
    const int row = MvVideoModelItemContainer::moveChildBottom(item);
    renumberSegments();
    return row;
}
