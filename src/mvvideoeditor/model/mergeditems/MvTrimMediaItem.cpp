/*
 * Narrows an ordinary media item to a time range of its source and keeps its output quiet when the
 * owning trimmed item joins the segments. Each init method copies an input, writes the range into
 * that copy and then sets up the first output, in this order, since the output name is derived
 * from the copied path. Afterwards the output-related overrides look at m_trimItem and isMerged()
 * to choose between an empty answer and the MvMediaItem behaviour.
 */
#include "MvTrimMediaItem.h"

#include "FFRecords.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvTrimItem.h"

#include <QFileInfo>

namespace {

const QString kFileName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
const QString kProfile = QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile);
const QString kStatus = QString::fromLatin1(MvVideoModelItem::mvvideo_column_status);
const QString kOutputName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);
const QString kType = QString::fromLatin1(MvVideoModelItem::mvvideo_column_3dflags);

// Columns about the source, which a segment shows in both modes.
bool isSourceKey(const QString& key) {
    return key == QLatin1String(MvVideoModelItem::mvvideo_column_resolution) ||
           key == QLatin1String(MvVideoModelItem::mvvideo_column_duration) ||
           key == QLatin1String(MvVideoModelItem::mvvideo_column_trimmed_length) ||
           key == QLatin1String(MvVideoModelItem::mvvideo_column_filepath);
}

bool isOutputKey(const QString& key) {
    return key == kProfile || key == kStatus || key == kOutputName || key == kType;
}

} // namespace

// The cast gives null for a parent of another type just as for no parent. The link is taken once,
// here, and does not follow a later change of the Qt parent.
MvTrimMediaItem::MvTrimMediaItem(MvVideoModel* model, QObject* parent)
    : MvMediaItem(model, parent)
    , m_trimItem(qobject_cast<MvTrimItem*>(parent)) {}

MvTrimMediaItem::~MvTrimMediaItem() = default;

// Asks the owner each time, because the mode may be set after the segment was built. False also
// covers a segment without an owner, so methods that must tell the two apart test m_trimItem as
// well.
bool MvTrimMediaItem::isMerged() const {
    return m_trimItem && m_trimItem->isMergeSegments();
}

QString MvTrimMediaItem::segmentBaseName(const QString& itemPath) {
    if (itemPath.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive)) {
        const int slash = itemPath.lastIndexOf(QLatin1Char('/'));
        const int dot = itemPath.lastIndexOf(QLatin1Char('.'));
        // The dot counts only after the last slash. "apple:a/b.c.m4v" gives "b.c", while in
        // "apple:v1.2/movie" the dot belongs to the folder and the result is "movie".
        if (dot > slash)
            return itemPath.mid(slash + 1, dot - slash - 1);
        return itemPath.mid(slash + 1);
    }
    return QFileInfo(itemPath).completeBaseName();
}

// The record holds a length, not an end: a range from 12.5 to 20 is stored as start 12.5 and
// length 7.5. Callers must already know that inputItem() is not null.
void MvTrimMediaItem::setRange(double start, double end) {
    CIInput* in = inputItem()->input();
    in->trimStart = start;
    in->trimLength = end - start;
}

// The name comes from the input's path, so the input has to be copied before this is called.
void MvTrimMediaItem::takeProfile(const QModelIndex& profileIndex) {
    if (MvMediaOutputItem* first = outputItem(0))
        first->setOutputNameAndProfile(profileIndex, segmentBaseName(inputItem()->itemPath()));
    inputItem()->applyProfile3DDefaults(profileIndex, nullptr);
}

bool MvTrimMediaItem::initFromSegment(MvTrimMediaItem* other, double start, double end,
                                      bool copyOutputs, const QModelIndex& profileIndex) {
    if (!other || !inputItem() || !outputItem(0))
        return false;
    inputItem()->copyInputFrom(other->inputItem());
    // Written after the copy, so that the new range applies and not the one `other` had.
    setRange(start, end);
    if (copyOutputs) {
        // The copied output is kept as it is: neither profileIndex nor a name from the source path
        // is applied to it.
        outputItem(0)->copyFrom(other->outputItem(0));
        return true;
    }
    takeProfile(profileIndex);
    return true;
}

// Unlike takeProfile(), this sets only the output's name and profile; the profile's 3D defaults
// are not applied to the input copied from the trimmed item.
bool MvTrimMediaItem::initFromTrimItem(MvTrimItem* trimItem, double start, double end,
                                       const QModelIndex& profileIndex) {
    if (!trimItem || !inputItem() || !outputItem(0))
        return false;
    inputItem()->copyInputFrom(trimItem->inputItem());
    setRange(start, end);
    if (MvMediaOutputItem* first = outputItem(0))
        first->setOutputNameAndProfile(profileIndex, segmentBaseName(inputItem()->itemPath()));
    return true;
}

bool MvTrimMediaItem::initFromSource(MvVideoModelItem* source, double start, double end,
                                     const QModelIndex& profileIndex) {
    if (!source || !inputItem() || !outputItem(0))
        return false;
    inputItem()->copyInputFrom(source);
    setRange(start, end);
    takeProfile(profileIndex);
    return true;
}

void MvTrimMediaItem::setOutputName(const QString& name) {
    if (MvMediaOutputItem* first = outputItem(0))
        first->setOutputName(name);
}

MvVideoModelItem::ItemType MvTrimMediaItem::itemType() const {
    return Type_TrimMediaItem;
}

// The profile of a joined segment is held by the trimmed item, so none is reported here.
QModelIndex MvTrimMediaItem::profileIndex() const {
    if (!m_trimItem || isMerged())
        return QModelIndex();
    return MvMediaItem::profileIndex();
}

bool MvTrimMediaItem::setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                                      bool skipOwnerCheck, bool quiet, QString& message) {
    if (m_trimItem && !isMerged())
        return MvMediaItem::setProfileIndex(profileIndex, profile, skipOwnerCheck, quiet, message);
    // The joined output has its profile elsewhere, but this segment's record still goes into the
    // joined task and needs matching 3D settings.
    inputItem()->applyProfile3DDefaults(profileIndex, profile);
    return true;
}

void MvTrimMediaItem::onApplyWatermark2All(const CIInput* in, const MvWatermarkHelper* watermark) {
    if (!m_trimItem)
        return;
    if (!isMerged()) {
        MvMediaItem::onApplyWatermark2All(in, watermark);
        return;
    }
    // A joined segment has no frame of its own in use, so the size comes from the owner's first
    // output, checked or not. Without that output the watermark is left alone.
    if (const COOutput* frame = m_trimItem->output(0, false))
        inputItem()->applyWatermark(in, watermark, frame->width, frame->height);
}

// Zero keeps a joined segment from being counted beside the one output of its owner.
int MvTrimMediaItem::outputCount(bool checkedOnly) const {
    if (!m_trimItem || isMerged())
        return 0;
    return MvMediaItem::outputCount(checkedOnly);
}

COOutput* MvTrimMediaItem::output(int n, bool checkedOnly) {
    if (!m_trimItem || isMerged())
        return nullptr;
    return MvMediaItem::output(n, checkedOnly);
}

QVariant MvTrimMediaItem::data(const QString& key, int role) {
    if (!m_trimItem)
        return {};
    if (key == kFileName) {
        // The tooltip and thumbnail are answered before the mode is looked at, so joined segments
        // show them too; the remaining roles, the check box among them, stay empty there.
        if (role == Qt::ToolTipRole)
            return name();
        if (role == Qt::DecorationRole)
            return decorationThumbnail();
        return isMerged() ? QVariant() : MvMediaItem::data(key, role);
    }
    if (isSourceKey(key))
        return MvMediaItem::data(key, role);
    if (isOutputKey(key))
        return isMerged() ? QVariant() : MvMediaItem::data(key, role);
    return {};
}

bool MvTrimMediaItem::setData(const QString& key, const QVariant& value, int role) {
    if (!m_trimItem)
        return false;
    // These columns are edited on the owner's row in joined mode, so a change aimed at a segment
    // is refused.
    if (isMerged() && (key == kProfile || key == kOutputName || key == kType))
        return false;
    return MvMediaItem::setData(key, value, role);
}

Qt::ItemFlags MvTrimMediaItem::flags(const QString& key) {
    if (!m_trimItem)
        return Qt::NoItemFlags;
    // The name column is included to take away the check box; the source columns keep their normal
    // flags.
    if (isMerged() && (key == kFileName || key == kProfile || key == kOutputName || key == kType))
        return Qt::NoItemFlags;
    return MvMediaItem::flags(key);
}

bool MvTrimMediaItem::checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                                  const QString& fileName) const {
    // True means no clash: this segment's output is never written, so its name must not block
    // another.
    if (isMerged())
        return true;
    return MvMediaItem::checkOutputFileNameUsablity(exclude, fileName);
}

bool MvTrimMediaItem::isConvertExecutable(QString& message) {
    // True lets the conversion go on; the owner makes the check for the joined output.
    if (isMerged())
        return true;
    return MvMediaItem::isConvertExecutable(message);
}

bool MvTrimMediaItem::prepareConvert(const QString& outputDir, QWidget* parent) {
    if (isMerged())
        return true;
    return MvMediaItem::prepareConvert(outputDir, parent);
}

double MvTrimMediaItem::calcConvertTime() {
    // The mode makes no difference here: a joined segment reports its time as well, though it has
    // no output to count.
    return MvMediaItem::calcConvertTime();
}
