#pragma once

#include "MvAppOptions.h"

#include <QCoreApplication>
#include <QList>
#include <QModelIndex>
#include <QString>

class MvVideoModel;

// Applies the command line's edits to the rows its paths added, with the model's own edit,
// trim and merge operations: first the picture and sound settings of every source, then the
// trims (a trimmed row replaces its source), then the merge (one merged row replaces its
// parts), then the output name. A value a row refuses stops it all with `error`; the caller
// converts nothing then.
class MvCommandLineEdits {
    Q_DECLARE_TR_FUNCTIONS(MvCommandLineEdits)

public:
    static bool apply(MvVideoModel* model, int firstRow, const MvAppEdits& edits, QString& error);
};
