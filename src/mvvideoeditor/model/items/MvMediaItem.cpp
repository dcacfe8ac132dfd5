/*
 * Presents one source as a single list row by handing calls on to two owned sub-items: the input
 * side for source facts, pictures, tracks and crop or watermark state, and the output container
 * for profiles, output records and conversion. Table cells follow the same split, decided by
 * column key in data(), while the check state is kept on the row and passed down to the outputs.
 * Both sides meet in setProfileIndex(), onApplyWatermark2All() and isConvertExecutable(), where an
 * output's profile or frame size is applied to, or compared with, the source.
 */
#include "MvMediaItem.h"

#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvVideoModel.h"

namespace {

const QString kFileName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);

// Columns answered by the input side.
bool isInputKey(const QString& key) {
    // A key that is neither listed here nor the name column is answered by the single output, so a
    // new source column has to be added to this list.
    return key == QLatin1String(MvVideoModelItem::mvvideo_column_resolution) ||
           key == QLatin1String(MvVideoModelItem::mvvideo_column_duration) ||
           key == QLatin1String(MvVideoModelItem::mvvideo_column_trimmed_length) ||
           key == QLatin1String(MvVideoModelItem::mvvideo_column_filepath) ||
           key == QLatin1String(MvVideoModelItem::mvvideo_column_3dflags);
}

} // namespace

// The sub-items take this item as their Qt parent, so that moving the item to another thread
// moves its input and outputs with it.
MvMediaItem::MvMediaItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItem(model, parent)
    , m_inputItem(new MvMediaInputItem(model, this))
    , m_outputs(MvMediaOutputItemContainer::createFor(model, this)) {
    // The tree link is separate from the Qt parent given above. The input has a parent in the tree
    // although item() never returns it as a row.
    m_inputItem->setParentItem(this);
}

MvMediaItem::~MvMediaItem() {
    // Both are deleted while this object is still a complete MvMediaItem; left to the QObject
    // destructor they would go only after this class's part is gone. A deleted child leaves its Qt
    // parent's list, so nothing is deleted twice.
    delete m_inputItem;
    delete m_outputs;
}

int MvMediaItem::itemCount() const {
    // A move between the remove and the re-insert must not hide the container row.
    return m_outputs->showsRow() ? 1 : 0;
}

MvVideoModelItem* MvMediaItem::item(int row) const {
    return row == 0 ? m_outputs : nullptr;
}

// The container answers 0 even while itemCount() is 0, so a valid index does not prove that the
// row is shown. The input item and null give -1.
int MvMediaItem::itemIndex(const MvVideoModelItem* child) const {
    return child && child == m_outputs ? 0 : -1;
}

// The sender is ignored: the reported state becomes this row's own, and a full state is thereby
// also sent down to the container.
void MvMediaItem::onItemCheckStateChanged(MvVideoModelItem*, Qt::CheckState state) {
    setCheckState(state);
}

MvVideoModelItem::ItemType MvMediaItem::itemType() const {
    return Type_MediaItem;
}

void MvMediaItem::setCheckState(Qt::CheckState state) {
    if (state == checkState())
        return;
    // Qt::PartiallyChecked is kept on this row alone, so that outputs with differing ticks keep
    // them.
    if (state == Qt::Checked || state == Qt::Unchecked)
        m_outputs->setCheckState(state);
    MvVideoModelItem::setCheckState(state);
}

QString MvMediaItem::name() const {
    return m_inputItem->name();
}

void MvMediaItem::setName(const QString& name) {
    m_inputItem->setName(name);
}

bool MvMediaItem::isDecorationThumbnailValid() const {
    return m_inputItem->isDecorationThumbnailValid();
}

QImage MvMediaItem::decorationThumbnail() const {
    return m_inputItem->decorationThumbnail();
}

void MvMediaItem::setDecorationThumbnail(const QImage& image) {
    m_inputItem->setDecorationThumbnail(image);
}

void MvMediaItem::setDecorationThumbnailByFile(const QString& path) {
    m_inputItem->setDecorationThumbnailByFile(path);
}

QImage MvMediaItem::thumbnail() const {
    return m_inputItem->thumbnail();
}

void MvMediaItem::setThumbnail(const QImage& image) {
    m_inputItem->setThumbnail(image);
}

void MvMediaItem::setThumbnailByFile(const QString& path) {
    m_inputItem->setThumbnailByFile(path);
}

QModelIndex MvMediaItem::profileIndex() const {
    return m_outputs->singleProfileIndex();
}

bool MvMediaItem::checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack,
                                       bool showMessage, QString& message) {
    // Whether a profile fits is a question about the source, so the input decides and the outputs
    // are not asked.
    return m_inputItem->checkProfileUsablity(profile, autoSelectTrack, showMessage, message);
}

bool MvMediaItem::setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                                  bool skipOwnerCheck, bool quiet, QString& message) {
    // The output goes first because it may refuse; the 3D settings of the source are then left
    // untouched.
    if (!m_outputs->setSingleProfileIndex(profileIndex, profile, skipOwnerCheck, quiet, message))
        return false;
    // The result is ignored: a profile without 3D defaults does not undo the profile change.
    m_inputItem->applyProfile3DDefaults(profileIndex, profile);
    // This comes last, so that whoever reads the row in response finds both the output and the 3D
    // settings updated.
    m_outputs->notifyOwnerProfileChanged();
    return true;
}

CIInput* MvMediaItem::input() {
    return m_inputItem->input();
}

MvCropHelper* MvMediaItem::mvCropHelper() {
    return m_inputItem->mvCropHelper();
}

MvWatermarkHelper* MvMediaItem::mvWatermarkHelper() {
    return m_inputItem->mvWatermarkHelper();
}

bool MvMediaItem::updateInputData(const CIInput* in, const MvCropHelper* crop,
                                  const MvWatermarkHelper* watermark) {
    if (!in || !m_inputItem->updateInputData(in, crop, watermark))
        return false;
    // The input holds the 3D flags but has no row, so the change is reported for this item, whose
    // cell shows them.
    if ((in->editFlags & CIEditFlag_Video3D) && model())
        model()->itemDataChanged(this, mvvideo_column_3dflags);
    return true;
}

void MvMediaItem::onApplyWatermark2All(const CIInput* in, const MvWatermarkHelper* watermark) {
    // The first output's frame is the base for fitting the watermark, ticked or not. Before its
    // first profile an output is 0 by 0, which applyWatermark() takes as the source's size.
    if (const COOutput* first = output(0, false))
        m_inputItem->applyWatermark(in, watermark, first->width, first->height);
}

int MvMediaItem::inputList(CIInput* buffer, int capacity) {
    return m_inputItem->inputList(buffer, capacity);
}

int MvMediaItem::outputCount(bool checkedOnly) const {
    return m_outputs->countOutputs(checkedOnly);
}

COOutput* MvMediaItem::output(int n, bool checkedOnly) {
    return m_outputs->nthOutput(n, checkedOnly);
}

bool MvMediaItem::onPrevOutputItemChanged(MvVideoModelItem* outputItem,
                                          const MvProfileItem* profile, bool autoSelectTrack,
                                          bool quiet, QString& message) {
    // An output calls this on its owner before it stores a new profile; false leaves that output
    // as it was.
    return m_inputItem->onPrevOutputItemChanged(outputItem, profile, autoSelectTrack, quiet,
                                                message);
}

int MvMediaItem::getKeepOriginalFrameRateValue() {
    // An output asks its owner for this in prepareConvert(). A source with 25 frames per second
    // gives 25000.
    return m_inputItem->getKeepOriginalFrameRateValue();
}

void MvMediaItem::saveSnapshotPicture(QImage image, bool asThumbnail) {
    m_inputItem->saveSnapshotPicture(image, asThumbnail);
}

bool MvMediaItem::setAudioTrack(int streamId) {
    return m_inputItem->setAudioTrack(streamId);
}

bool MvMediaItem::setSubtitleTrack(int streamId) {
    return m_inputItem->setSubtitleTrack(streamId);
}

QVariant MvMediaItem::data(const QString& key, int role) {
    // The tick belongs to this row; text, picture and the other roles of the name cell come from
    // the input.
    if (key == kFileName)
        return role == Qt::CheckStateRole ? QVariant(int(checkState()))
                                          : m_inputItem->data(key, role);
    if (isInputKey(key))
        return m_inputItem->data(key, role);
    return m_outputs->singleOutputData(key, role);
}

bool MvMediaItem::setData(const QString& key, const QVariant& value, int role) {
    if (key == kFileName && role == Qt::CheckStateRole) {
        setCheckState(static_cast<Qt::CheckState>(value.toInt()));
        return true;
    }
    // Unlike data(), this does not route source columns to the input: whatever is not the tick
    // goes to the single output.
    return m_outputs->setSingleOutputData(key, value, role);
}

Qt::ItemFlags MvMediaItem::flags(const QString& key) {
    if (key == kFileName)
        return Qt::ItemIsUserCheckable;
    return m_outputs->singleOutputFlags(key);
}

void MvMediaItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out) {
    m_inputItem->getAudioInputsEx(out);
}

void MvMediaItem::getSubtitleEx(QMap<int, CI_Subtitle>** out) {
    m_inputItem->getSubtitleEx(out);
}

bool MvMediaItem::checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                              const QString& fileName) const {
    // `exclude` is the output that asks, so that it does not clash with its own name.
    return m_outputs->isOwnerFileNameUsable(exclude, fileName);
}

bool MvMediaItem::isConvertExecutable(QString& message) {
    // The first output alone stands for the row. Its profile is tested first, since the source can
    // be measured only against an output that has one.
    MvMediaOutputItem* first = outputItem(0);
    if (first && first->profileIndex().isValid())
        return m_inputItem->isConvertibleTo(first, message);
    message = tr("Output profile is empty.");
    return false;
}

bool MvMediaItem::prepareConvert(const QString& outputDir, QWidget* parent) {
    return m_outputs->prepareSingleConvert(outputDir, parent);
}

double MvMediaItem::calcConvertTime() {
    // Qt::UserRole is used to get the length as a number. A variant without a number converts to
    // 0.
    return m_inputItem->data(QLatin1String(mvvideo_column_trimmed_length), Qt::UserRole).toDouble();
}

bool MvMediaItem::addOutput() {
    // The container row is the only child row.
    m_outputs->appendOutput(0);
    return true;
}

MvMediaOutputItem* MvMediaItem::outputItem(int n) const {
    return m_outputs->outputItem(n);
}
