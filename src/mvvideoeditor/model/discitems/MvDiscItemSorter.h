#pragma once

#include <QList>

class MvVideoModelItem;

// Orders the sources of a disc item. Neither sort tells the model: both run before the disc
// item is inserted. Sources with equal keys keep their order.
class MvDiscItemSorter {
public:
    // Longest source first, by the `duration` of each source's probe record.
    static void sortByDuration(QList<MvVideoModelItem*>& items);
    // Ascending by the number after the last "/" of each source's item path; paths that do not
    // end in a number come last.
    static void sortByNumber(QList<MvVideoModelItem*>& items);

    // The number after the last "/" of the item's path, or -1 when there is none.
    static qint64 itemPathNumber(MvVideoModelItem* item);
};
