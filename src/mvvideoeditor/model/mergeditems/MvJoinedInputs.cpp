/*
 * Answers table cells and merge records for an item that joins several inputs, working only from
 * the arguments and keeping nothing between calls. The length cells are computed anew from the
 * inputs on each request by lengthSum, either as formatted text or as a plain number. copyRecords
 * flattens the same list into the caller's array.
 */
#include "MvJoinedInputs.h"

#include "FFRecords.h"
#include "MvMediaInputItem.h"
#include "MvVideoModelItem.h"

#include <cstring>

namespace {

constexpr int kAlignLeftVCenter = int(Qt::AlignLeft | Qt::AlignVCenter);
constexpr int kLengthRole = Qt::UserRole;

// The names cross over here: the "duration" column holds the untrimmed source length, while
// kDuration stands for the trimmed length column. Swapping them would exchange the two sums.
const QString kOriginalLength = QString::fromLatin1(MvVideoModelItem::mvvideo_column_duration);
const QString kDuration = QString::fromLatin1(MvVideoModelItem::mvvideo_column_trimmed_length);

bool isTextRole(int role) {
    return role == Qt::DisplayRole || role == Qt::ToolTipRole;
}

} // namespace

QVariant MvJoinedInputs::nameCell(MvVideoModelItem* item, int role) {
    if (isTextRole(role))
        return item->name();
    if (role == Qt::DecorationRole)
        return item->decorationThumbnail();
    if (role == Qt::TextAlignmentRole)
        return kAlignLeftVCenter;
    if (role == Qt::CheckStateRole)
        return int(item->checkState());
    return {};
}

bool MvJoinedInputs::isLengthKey(const QString& key) {
    return key == kOriginalLength || key == kDuration;
}

QVariant MvJoinedInputs::lengthCell(const QList<MvVideoModelItem*>& inputs, const QString& key,
                                    int role) {
    const bool toConvert = key == kDuration;
    if (!toConvert && key != kOriginalLength)
        return {};
    if (isTextRole(role))
        return MvMediaInputItem::formatTime(lengthSum(inputs, toConvert));
    if (role == Qt::TextAlignmentRole)
        return kAlignLeftVCenter;
    if (toConvert && role == kLengthRole)
        return lengthSum(inputs, true);
    return {};
}

// Inputs without a record add nothing. A 60 second source trimmed to 10 and an untrimmed one of 30
// give 90 for the sources and 40 to convert.
double MvJoinedInputs::lengthSum(const QList<MvVideoModelItem*>& inputs, bool lengthToConvert) {
    double sum = 0.0;
    for (MvVideoModelItem* item : inputs) {
        const CIInput* in = item->input();
        if (!in)
            continue;
        if (!lengthToConvert)
            sum += in->mediaInfo.duration;
        else
            sum += ffTrimmedLength(in->trimLength, in->mediaInfo.duration);
    }
    return sum;
}

int MvJoinedInputs::copyRecords(const QList<MvVideoModelItem*>& inputs, CIInput* buffer,
                                int capacity) {
    const int count = static_cast<int>(inputs.size());
    // Nothing is written unless all records fit, so a caller can ask for the count first,
    // allocate, and call again. A result above `capacity` means the buffer was left untouched.
    if (!buffer || capacity < count)
        return count;
    for (int row = 0; row < count; ++row)
        std::memcpy(&buffer[row], inputs.at(row)->input(), sizeof(CIInput));
    return count;
}
