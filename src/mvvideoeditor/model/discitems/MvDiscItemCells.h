#pragma once

#include <QString>
#include <QVariant>

class MvVideoModelItem;

// The cells of a disc or CUE sheet row: only "File Name" answers, with a three-state check
// box whose state is the one thing that can be set.
class MvDiscItemCells {
public:
    // "File Name": display `name()`, decoration the decoration picture, tool tip `toolTip`,
    // check state; every other key or role is invalid.
    static QVariant data(MvVideoModelItem* item, const QString& toolTip, const QString& key,
                         int role);
    // "File Name" is user checkable and three-state; other keys have no flags.
    static Qt::ItemFlags flags(const QString& key);
    // "File Name" with the check-state role sets the check state; everything else is refused.
    static bool setData(MvVideoModelItem* item, const QString& key, const QVariant& value,
                        int role);
};
