#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class MvVideoModelItem;
struct CIInput;

// The row of an item whose inputs are joined into one output (a merged item, a trimmed item
// that merges its segments): the name cell, the length cells summed over the inputs and the
// input records handed to the merge task.
class MvJoinedInputs {
public:
    // "File Name": display and tool tip `name()`, the decoration picture, left alignment and
    // the check state; every other role is invalid.
    static QVariant nameCell(MvVideoModelItem* item, int role);
    // The "Original Length" and "Duration" columns.
    static bool isLengthKey(const QString& key);
    // "Original Length" sums the sources' durations, "Duration" the lengths to convert (its
    // length role gives the seconds); both are left aligned.
    static QVariant lengthCell(const QList<MvVideoModelItem*>& inputs, const QString& key,
                               int role);
    // Sum over the inputs of the source duration, or of the length to convert (the trim
    // length, or the whole source when it is not trimmed).
    static double lengthSum(const QList<MvVideoModelItem*>& inputs, bool lengthToConvert);
    // Copies the inputs' records into `buffer` in row order; only the count when the buffer
    // is missing or too small.
    static int copyRecords(const QList<MvVideoModelItem*>& inputs, CIInput* buffer, int capacity);
};
