#include "MvMergedItem.h"

#include "FFRecords.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvVideoModel.h"

#include <cstring>

namespace {

constexpr int kAlignLeftVCenter = int(Qt::AlignLeft | Qt::AlignVCenter);
constexpr int kLengthRole = Qt::UserRole;

const QString kFileName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
const QString kOriginalLength = QString::fromLatin1(MvVideoModelItem::mvvideo_column_duration);
const QString kDuration = QString::fromLatin1(MvVideoModelItem::mvvideo_column_trimmed_length);
const QString kProfile = QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile);
const QString kStatus = QString::fromLatin1(MvVideoModelItem::mvvideo_column_status);
const QString kOutputName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);

// Length that conversion takes from a source: the trim length, or all of it.
double lengthToConvert(const CIInput* input) {
    return input->trimLength < 0.5 ? input->mediaInfo.duration : input->trimLength;
}

} // namespace

// The sub-items take this item as their Qt parent, so that they follow it between threads.
MvMergedItem::MvMergedItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent)
    , m_outputs(new MvMediaOutputItemContainer(model, this)) {
    m_outputs->setParentItem(this);
    auto* first = new MvMediaOutputItem(model, this);
    first->setOwner(this);
    m_outputs->appendItem(first);
}

MvMergedItem::~MvMergedItem() {
    delete m_outputs;
}

bool MvMergedItem::initFromSources(const QList<MvVideoModelItem*>& sources,
                                   const QModelIndex& profileIndex) {
    for (MvVideoModelItem* source : sources) {
        if (!source)
            continue;
        if (source->itemType() == Type_MergedItem) {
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
    return inputCount() > 1;
}

void MvMergedItem::appendInputCopy(MvVideoModelItem* source) {
    if (!source)
        return;
    auto* copy = new MvMediaInputItem(model(), this);
    if (!copy->copyInputFrom(source)) {
        delete copy;
        return;
    }
    appendItem(copy);
}

bool MvMergedItem::addOutput() {
    auto* out = new MvMediaOutputItem(model(), this);
    out->setOwner(this);
    const int count = m_outputs->itemCount();
    if (count == 1) {
        // The "Outputs" row is about to appear after the inputs.
        const int row = inputCount();
        modelBeginInsertRows(this, row, row);
        m_outputs->appendItem(out);
        modelEndInsertRows();
        if (model())
            model()->itemChanged(this);
    } else {
        modelBeginInsertRows(m_outputs, count, count);
        m_outputs->appendItem(out);
        modelEndInsertRows();
    }
    return true;
}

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

MvMediaInputItem* MvMergedItem::inputItem(int row) const {
    if (row < 0 || row >= m_children.size())
        return nullptr;
    return qobject_cast<MvMediaInputItem*>(m_children.at(row));
}

MvMediaOutputItem* MvMergedItem::outputItem(int n) const {
    return qobject_cast<MvMediaOutputItem*>(m_outputs->item(n));
}

bool MvMergedItem::showsOutputRow() const {
    return m_outputs->itemCount() >= 2 || m_outputs->isMoving();
}

int MvMergedItem::itemCount() const {
    return inputCount() + (showsOutputRow() ? 1 : 0);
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
        return showsOutputRow() ? inputCount() : -1;
    return MvVideoModelItemContainer::itemIndex(child);
}

void MvMergedItem::onItemCheckStateChanged(MvVideoModelItem* child, Qt::CheckState state) {
    if (m_propagating || child != m_outputs)
        return;
    setCheckState(state);
}

MvVideoModelItem::ItemType MvMergedItem::itemType() const {
    return Type_MergedItem;
}

void MvMergedItem::setCheckState(Qt::CheckState state) {
    if (state == checkState())
        return;
    if (state == Qt::Checked || state == Qt::Unchecked) {
        // The container reports back; this item is already on its way to that state.
        m_propagating = true;
        m_outputs->setCheckState(state);
        m_propagating = false;
    }
    MvVideoModelItemContainer::setCheckState(state);
}

QModelIndex MvMergedItem::profileIndex() const {
    return m_outputs->itemCount() == 1 ? m_outputs->item(0)->profileIndex() : QModelIndex();
}

bool MvMergedItem::checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack,
                                        bool showMessage, QString& message) {
    for (int row = 0; row < inputCount(); ++row) {
        if (!m_children.at(row)->checkProfileUsablity(profile, autoSelectTrack, showMessage,
                                                      message))
            return false;
    }
    return true;
}

bool MvMergedItem::setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                                   bool skipOwnerCheck, bool quiet, QString& message) {
    if (m_outputs->itemCount() != 1 ||
        !m_outputs->item(0)->setProfileIndex(profileIndex, profile, skipOwnerCheck, quiet, message))
        return false;
    for (int row = 0; row < inputCount(); ++row)
        inputItem(row)->applyProfile3DDefaults(profileIndex, profile);
    if (MvVideoModel* owningModel = model()) {
        owningModel->itemDataChanged(this, mvvideo_column_profile);
        owningModel->itemDataChanged(this, mvvideo_column_output);
        owningModel->itemDataChanged(this, mvvideo_column_3dflags);
    }
    return true;
}

bool MvMergedItem::updateInputData(const CIInput* in, const MvCropHelper* crop,
                                   const MvWatermarkHelper* watermark) {
    if (!in || in->editFlags != CIEditFlag_Video3D)
        return false;
    for (int row = 0; row < inputCount(); ++row) {
        if (!m_children.at(row)->updateInputData(in, crop, watermark))
            return false;
    }
    if (model())
        model()->itemDataChanged(this, mvvideo_column_3dflags);
    return true;
}

void MvMergedItem::onApplyWatermark2All(const CIInput* in, const MvWatermarkHelper* watermark) {
    const COOutput* first = output(0, false);
    if (!first)
        return;
    for (int row = 0; row < inputCount(); ++row)
        inputItem(row)->applyWatermark(in, watermark, first->width, first->height);
}

int MvMergedItem::inputList(CIInput* buffer, int capacity) {
    const int count = inputCount();
    if (!buffer || capacity < count)
        return count;
    for (int row = 0; row < count; ++row)
        std::memcpy(&buffer[row], m_children.at(row)->input(), sizeof(CIInput));
    return count;
}

int MvMergedItem::outputCount(bool checkedOnly) const {
    int count = 0;
    for (int row = 0; row < m_outputs->itemCount(); ++row) {
        if (!checkedOnly ||
            m_outputs->item(row)->data(kFileName, Qt::CheckStateRole).toInt() == Qt::Checked)
            ++count;
    }
    return count;
}

COOutput* MvMergedItem::output(int n, bool checkedOnly) {
    if (n < 0)
        return nullptr;
    for (int row = 0; row < m_outputs->itemCount(); ++row) {
        MvVideoModelItem* out = m_outputs->item(row);
        if (checkedOnly && out->data(kFileName, Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        if (n-- == 0)
            return out->output(0, false);
    }
    return nullptr;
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
    return inputCount() > 0 ? m_children.first()->getKeepOriginalFrameRateValue() : 0;
}

QVariant MvMergedItem::data(const QString& key, int role) {
    const bool text = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (key == kFileName) {
        if (text)
            return name();
        if (role == Qt::DecorationRole)
            return decorationThumbnail();
        if (role == Qt::TextAlignmentRole)
            return kAlignLeftVCenter;
        if (role == Qt::CheckStateRole)
            return int(checkState());
        return {};
    }
    if (key == kOriginalLength) {
        if (text) {
            double sum = 0.0;
            for (int row = 0; row < inputCount(); ++row)
                sum += m_children.at(row)->input()->mediaInfo.duration;
            return MvMediaInputItem::formatTime(sum);
        }
        if (role == Qt::TextAlignmentRole)
            return kAlignLeftVCenter;
        return {};
    }
    if (key == kDuration) {
        if (text)
            return MvMediaInputItem::formatTime(calcConvertTime());
        if (role == Qt::TextAlignmentRole)
            return kAlignLeftVCenter;
        if (role == kLengthRole)
            return calcConvertTime();
        return {};
    }
    if ((key == kProfile || key == kStatus || key == kOutputName) && m_outputs->itemCount() == 1)
        return m_outputs->item(0)->data(key, role);
    return {};
}

bool MvMergedItem::setData(const QString& key, const QVariant& value, int role) {
    if (key == kFileName && role == Qt::CheckStateRole) {
        setCheckState(static_cast<Qt::CheckState>(value.toInt()));
        return true;
    }
    if (m_outputs->itemCount() != 1)
        return false;
    if (key == kProfile)
        return m_outputs->item(0)->setData(key, value, role);
    if (key == kOutputName) {
        const bool done = m_outputs->item(0)->setData(key, value, role);
        if (done && model())
            model()->itemDataChanged(this, mvvideo_column_output);
        return done;
    }
    return false;
}

Qt::ItemFlags MvMergedItem::flags(const QString& key) {
    if (key == kFileName)
        return Qt::ItemIsUserCheckable;
    if ((key == kProfile || key == kOutputName) && m_outputs->itemCount() == 1)
        return Qt::ItemIsEditable;
    return Qt::NoItemFlags;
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
    if (exclude == this && m_outputs->itemCount() == 1)
        return true;
    return m_outputs->checkOutputFileNameUsablity(exclude, fileName);
}

bool MvMergedItem::isConvertExecutable(QString& message) {
    MvMediaOutputItem* first = outputItem(0);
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
    if (m_outputs->itemCount() == 1)
        return m_outputs->item(0)->prepareConvert(outputDir, parent);
    return true;
}

double MvMergedItem::calcConvertTime() {
    double sum = 0.0;
    for (int row = 0; row < inputCount(); ++row)
        sum += lengthToConvert(m_children.at(row)->input());
    return sum;
}

// The merged item's check box follows its outputs only, so inserting or removing an input
// leaves it as it is (the container's recount from the children would overrule the outputs).
bool MvMergedItem::insertChildren(const QList<MvVideoModelItem*>& items, int position) {
    QList<MvVideoModelItem*> inputs;
    for (MvVideoModelItem* child : items) {
        if (child)
            inputs.append(child);
    }
    if (inputs.isEmpty())
        return false;
    if (position < 0 || position > inputCount())
        position = inputCount();
    modelBeginInsertRows(this, position, position + static_cast<int>(inputs.size()) - 1);
    insertItem(position, inputs);
    modelEndInsertRows();
    return true;
}

bool MvMergedItem::removeChild(MvVideoModelItem* item) {
    const int row = item && item != m_outputs ? MvVideoModelItemContainer::itemIndex(item) : -1;
    if (row < 0)
        return false;
    modelBeginRemoveRows(this, row, row);
    removeItem(item);
    modelEndRemoveRows();
    return true;
}

int MvMergedItem::moveChildDown(MvVideoModelItem* item) {
    const int row = MvVideoModelItemContainer::itemIndex(item);
    if (row < 0 || row + 1 >= inputCount())
        return -1;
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
    return inputCount() - 1;
}
