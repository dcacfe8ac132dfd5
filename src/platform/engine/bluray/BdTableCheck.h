#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mvengine {

// Our own checks of a Blu-ray's playlist (.mpls) and clip information (.clpi) files before
// libbluray parses them: the header's offsets point into the file, every section and record
// ends inside it, counts fit in what the sections hold, a playlist plays at least one item and
// a clip has the entry-point map seeking needs. libbluray dereferences what these fields
// promise; a file these checks pass keeps it on safe ground.

// Empty when the playlist holds; otherwise the reason, naming fileName. clips, when given,
// receives the clip of every play item and angle, e.g. "00001".
QString mplsProblem(const QByteArray& file, const QString& fileName, QStringList* clips);

// Empty when the clip information holds; otherwise the reason, naming fileName.
QString clpiProblem(const QByteArray& file, const QString& fileName);

} // namespace mvengine
