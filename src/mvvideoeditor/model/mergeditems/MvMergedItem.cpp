/*
 * Joins several sources into one conversion by holding two sides: copied inputs, which are the
 * children in the base container, and an output container kept in a pointer of its own. Questions
 * about the sources walk the children; profile, output names and the remaining columns go to the
 * output container. That container counts as one more row behind the inputs only while it shows
 * itself, so rows below inputCount() are inputs. The check state travels both ways between this
 * item and the output container, and a flag stops the echo.
 */
#include "MvMergedItem.h"

#include "FFRecords.h"
#include "MvJoinedInputs.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvVideoModel.h"

namespace {

const QString kFileName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);

} // namespace

// The sub-items take this item as their Qt parent, so that they follow it between threads.
MvMergedItem::MvMergedItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent)
    , m_outputs(MvMediaOutputItemContainer::createFor(model, this)) {}

MvMergedItem::~MvMergedItem() {
    // Deleting a QObject by hand also takes it off its parent's child list, so it is not deleted a
    // second time. Here it goes while the base parts of this item still exist.
    delete m_outputs;
}

bool MvMergedItem::initFromSources(const QList<MvVideoModelItem*>& sources,
                                   const QModelIndex& profileIndex) {
    for (MvVideoModelItem* source : sources) {
        if (!source)
            continue;
        if (source->itemType() == Type_MergedItem) {
            // With a null buffer inputList() gives just the number of inputs, so the loop ends
            // before a visible "Outputs" row of the source.
            const int count = source->inputList(nullptr, 0);
            for (int i = 0; i < count; ++i)
                appendInputCopy(source->item(i));
        } else if (source->itemType() == Type_TrimItem) {
            const int count = source->itemCount();
            for (int i = 0; i < count; ++i)
                appendInputCopy(source->item(i));
        } else {
            appendInputCopy(source);
        }
    }
    if (MvMediaOutputItem* first = outputItem(0))
        first->setOutputNameAndProfile(profileIndex, name());
    for (int row = 0; row < inputCount(); ++row)
        inputItem(row)->applyProfile3DDefaults(profileIndex, nullptr);
    // False does not undo anything: the inputs copied so far and the output's name stay in this
    // item.
    return inputCount() > 1;
}

void MvMergedItem::appendInputCopy(MvVideoModelItem* source) {
    if (!source)
        return;
    // The copy joins the list only after it has taken over the source's input. A failed one is
    // deleted at once, or it would live on as a Qt child that no row shows.
    auto* copy = new MvMediaInputItem(model(), this);
    if (!copy->copyInputFrom(source)) {
        delete copy;
        return;
    }
    appendItem(copy);
}

bool MvMergedItem::addOutput() {
    // The "Outputs" row comes after the inputs.
    m_outputs->appendOutput(inputCount());
    return true;
}

// `row` is written only on a hit; when the result is null it keeps the caller's value.
MvMediaInputItem* MvMergedItem::firstVideoInput(int& row) const {
    for (int i = 0; i < inputCount(); ++i) {
        MvMediaInputItem* in = inputItem(i);
        if (in && in->input()->mediaInfo.hasVideo != 0) {
            row = i;
            return in;
        }
    }
    return nullptr;
}

bool MvMergedItem::isAudioOnly() const {
    int row = -1;
    return firstVideoInput(row) == nullptr;
}

// The loops over all inputs use the result unchecked, so each child has to be an MvMediaInputItem;
// another type would come back as null from the cast.
MvMediaInputItem* MvMergedItem::inputItem(int row) const {
    if (row < 0 || row >= m_children.size())
        return nullptr;
    return qobject_cast<MvMediaInputItem*>(m_children.at(row));
}

MvMediaOutputItem* MvMergedItem::outputItem(int n) const {
    return m_outputs->outputItem(n);
}

// With three inputs the count is 3 while the output container is hidden. Once it shows, the count
// is 4 and item(3) returns the container.
int MvMergedItem::itemCount() const {
    return inputCount() + (m_outputs->showsRow() ? 1 : 0);
}

MvVideoModelItem* MvMergedItem::item(int row) const {
    if (row < 0 || row >= itemCount())
        return nullptr;
    if (row == inputCount())
        return m_outputs;
    return m_children.at(row);
}

int MvMergedItem::itemIndex(const MvVideoModelItem* child) const {
    if (!child)
        return -1;
    // A hidden "Outputs" row has no row number of its own.
    if (child == m_outputs)
        return m_outputs->showsRow() ? inputCount() : -1;
    return MvVideoModelItemContainer::itemIndex(child);
}

void MvMergedItem::onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) {
    // Check changes of the inputs are ignored here. Those of the output container count, except
    // while setCheckState() is itself passing a state down to it.
    if (m_propagating || child != m_outputs)
        return;
    setCheckState(state);
}

MvVideoModelItem::ItemType MvMergedItem::itemType() const {
    return Type_MergedItem;
}

void MvMergedItem::setCheckState(Qt::CheckState state) {
    // This also ends the round trip: a state reported by the container and already held here goes
    // no further.
    if (state == checkState())
        return;
    // A partial state is kept at this item. It describes outputs that differ, so it is not passed
    // down to them.
    if (state == Qt::Checked || state == Qt::Unchecked) {
        // The container reports back; this item is already on its way to that state.
        m_propagating = true;
        m_outputs->setCheckState(state);
        m_propagating = false;
    }
    MvVideoModelItemContainer::setCheckState(state);
}

QModelIndex MvMergedItem::profileIndex() const {
    return m_outputs->singleProfileIndex();
}

bool MvMergedItem::checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack,
                                        bool showMessage, QString& message) {
    // All inputs end in the same output, so one that refuses the profile refuses it for the merge,
    // and the later ones are not asked.
    for (int row = 0; row < inputCount(); ++row) {
        if (!m_children.at(row)->checkProfileUsablity(profile, autoSelectTrack, showMessage,
                                                      message))
            return false;
    }
    return true;
}

// The output container decides first; when it refuses, no input has been touched. The notification
// goes out last, when the inputs already have the 3D defaults of the new profile.
bool MvMergedItem::setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                                   bool skipOwnerCheck, bool quiet, QString& message) {
    if (!m_outputs->setSingleProfileIndex(profileIndex, profile, skipOwnerCheck, quiet, message))
        return false;
    for (int row = 0; row < inputCount(); ++row)
        inputItem(row)->applyProfile3DDefaults(profileIndex, profile);
    m_outputs->notifyOwnerProfileChanged();
    return true;
}

bool MvMergedItem::updateInputData(const CIInput* in, const MvCropHelper* crop,
                                   const MvWatermarkHelper* watermark) {
    // The flags are compared as a whole, not tested for one bit: a 3D change combined with any
    // other edit is refused too.
    if (!in || in->editFlags != CIEditFlag_Video3D)
        return false;
    for (int row = 0; row < inputCount(); ++row) {
        if (!m_children.at(row)->updateInputData(in, crop, watermark))
            return false;
    }
    // One notification for the merged row itself, sent once every input has accepted the change.
    if (model())
        model()->itemDataChanged(this, mvvideo_column_3dflags);
    return true;
}

void MvMergedItem::onApplyWatermark2All(const CIInput* in, const MvWatermarkHelper* watermark) {
    // The watermark is applied against the frame size of the first output, checked or not. Without
    // an output there is no size to use, and the inputs stay as they are.
    const COOutput* first = output(0, false);
    if (!first)
        return;
    for (int row = 0; row < inputCount(); ++row)
        inputItem(row)->applyWatermark(in, watermark, first->width, first->height);
}

int MvMergedItem::inputList(CIInput* buffer, int capacity) {
    // The children are inputs only, so the output container's row cannot end up among the records.
    return MvJoinedInputs::copyRecords(m_children, buffer, capacity);
}

int MvMergedItem::outputCount(bool checkedOnly) const {
    return m_outputs->countOutputs(checkedOnly);
}

COOutput* MvMergedItem::output(int n, bool checkedOnly) {
    return m_outputs->nthOutput(n, checkedOnly);
}

bool MvMergedItem::onPrevOutputItemChanged(MvVideoModelItem* outputItem,
                                           const MvProfileItem* profile, bool autoSelectTrack,
                                           bool quiet, QString& message) {
    for (int row = 0; row < inputCount(); ++row) {
        if (!m_children.at(row)->onPrevOutputItemChanged(outputItem, profile, autoSelectTrack,
                                                         quiet, message))
            return false;
    }
    return true;
}

int MvMergedItem::getKeepOriginalFrameRateValue() {
    // The first input answers for the whole merge.
    return inputCount() > 0 ? m_children.first()->getKeepOriginalFrameRateValue() : 0;
}

QVariant MvMergedItem::data(const QString& key, int role) {
    if (key == kFileName)
        return MvJoinedInputs::nameCell(this, role);
    if (MvJoinedInputs::isLengthKey(key))
        return MvJoinedInputs::lengthCell(m_children, key, role);
    // Whatever the inputs do not supply is answered by the output container, so a new column needs
    // a branch here only when its value comes from the inputs.
    return m_outputs->singleOutputData(key, role);
}

bool MvMergedItem::setData(const QString& key, const QVariant& value, int role) {
    if (key == kFileName && role == Qt::CheckStateRole) {
        setCheckState(static_cast<Qt::CheckState>(value.toInt()));
        return true;
    }
    return m_outputs->setSingleOutputData(key, value, role);
}

Qt::ItemFlags MvMergedItem::flags(const QString& key) {
    if (key == kFileName)
        return Qt::ItemIsUserCheckable;
    return m_outputs->singleOutputFlags(key);
}

bool MvMergedItem::isContainDVDItem() {
    for (int row = 0; row < inputCount(); ++row) {
        if (inputItem(row)->isDVDInput())
            return true;
    }
    return false;
}

bool MvMergedItem::isContainBDItem() {
    for (int row = 0; row < inputCount(); ++row) {
        if (inputItem(row)->isBDInput())
            return true;
    }
    return false;
}

bool MvMergedItem::checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                               const QString& fileName) const {
    return m_outputs->isOwnerFileNameUsable(exclude, fileName);
}

bool MvMergedItem::isConvertExecutable(QString& message) {
    MvMediaOutputItem* first = outputItem(0);
    // An output with a valid profile has to exist before the loop below, which measures each input
    // against it.
    if (!first || !first->profileIndex().isValid()) {
        message = tr("Output profile is empty.");
        return false;
    }
    for (int row = 0; row < inputCount(); ++row) {
        if (!inputItem(row)->isConvertibleTo(first, message))
            return false;
    }
    return true;
}

bool MvMergedItem::prepareConvert(const QString& outputDir, QWidget* parent) {
    return m_outputs->prepareSingleConvert(outputDir, parent);
}

double MvMergedItem::calcConvertTime() {
    return MvJoinedInputs::lengthSum(m_children, true);
}

// The merged item's check box follows its outputs only, so inserting or removing an input
// leaves it as it is (the container's recount from the children would overrule the outputs).
bool MvMergedItem::insertChildren(const QList<MvVideoModelItem*>& items, int position) {
    // Nulls are dropped before the range is announced, so that it matches what is inserted: three
    // entries, one of them null, at position 2 announce rows 2 to 3.
    QList<MvVideoModelItem*> inputs;
    for (MvVideoModelItem* child : items) {
        if (child)
            inputs.append(child);
    }
    if (inputs.isEmpty())
        return false;
    // A position outside the inputs means behind the last input, which is still in front of the
    // "Outputs" row.
    if (position < 0 || position > inputCount())
        position = inputCount();
    modelBeginInsertRows(this, position, position + static_cast<int>(inputs.size()) - 1);
    insertItem(position, inputs);
    modelEndInsertRows();
    return true;
}

bool MvMergedItem::removeChild(MvVideoModelItem* item) {
    // The base class lookup is used because itemIndex() of this class also gives the output
    // container a row. Leaving that container out keeps it from being removed as if it were an
    // input.
    const int row = item && item != m_outputs ? MvVideoModelItemContainer::itemIndex(item) : -1;
    if (row < 0)
        return false;
    modelBeginRemoveRows(this, row, row);
    // The item leaves the list but has to stay alive: moveChildDown() and moveChildBottom() insert
    // the same object again.
    removeItem(item);
    modelEndRemoveRows();
    return true;
}

int MvMergedItem::moveChildDown(MvVideoModelItem* item) {
    const int row = MvVideoModelItemContainer::itemIndex(item);
    if (row < 0 || row + 1 >= inputCount())
        return -1;
    // Removal moves the following inputs up by one, so row + 1 lies just behind the former
    // neighbour. Moving B in A B C takes it from row 1, leaves A C, and inserts it at 2: A C B.
    if (!removeChild(item) || !insertChild(item, row + 1))
        return -1;
    return row + 1;
}

int MvMergedItem::moveChildBottom(MvVideoModelItem* item) {
    const int row = MvVideoModelItemContainer::itemIndex(item);
    if (row < 0 || row + 1 >= inputCount())
        return -1;
    if (!removeChild(item) || !insertChild(item, -1))
        return -1;
    // The input is back in the list by now, so the count is the old one and this is its new row.
    return inputCount() - 1;
}
