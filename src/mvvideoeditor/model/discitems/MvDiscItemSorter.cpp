/*
 * Sorts disc sources in place by a key read from each item's input record, either the probed
 * duration or the number that ends the item path. A missing item or record still yields a key, so
 * the comparisons need no special case for it.
 */
#include "MvDiscItemSorter.h"

#include "FFRecords.h"
#include "MvVideoModelItem.h"

#include <algorithm>
#include <limits>

namespace {
double sourceDuration(MvVideoModelItem* item) {
    const CIInput* input = item ? item->input() : nullptr;
    return input ? input->mediaInfo.duration : 0.0;
}
} // namespace

qint64 MvDiscItemSorter::itemPathNumber(MvVideoModelItem* item) {
    const CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return -1;
    const QString path = QString::fromUtf8(ffRecordText(input->path));
    bool ok = false;
    // For "udvd:D:/3" the text after the slash gives 3. Without a slash lastIndexOf returns -1, so
    // the whole path is tried; a tail such as "3:2" does not convert.
    const qint64 number = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLongLong(&ok);
    return ok && number >= 0 ? number : -1;
}

void MvDiscItemSorter::sortByDuration(QList<MvVideoModelItem*>& items) {
    std::stable_sort(items.begin(), items.end(), [](MvVideoModelItem* a, MvVideoModelItem* b) {
        return sourceDuration(a) > sourceDuration(b);
    });
}

void MvDiscItemSorter::sortByNumber(QList<MvVideoModelItem*>& items) {
    const auto key = [](MvVideoModelItem* item) {
        const qint64 number = itemPathNumber(item);
        // Left at -1, such a path would sort to the front.
        return number < 0 ? std::numeric_limits<qint64>::max() : number;
    };
    std::stable_sort(items.begin(), items.end(),
                     [&key](MvVideoModelItem* a, MvVideoModelItem* b) { return key(a) < key(b); });
}
