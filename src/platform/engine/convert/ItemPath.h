#pragma once

#include <QByteArray>
#include <QString>

namespace mvengine {

// The file behind an item path: "ufile:" + path, or a plain path. Empty for the other
// item kinds (discs), which the conversion session does not read.
QString localFileOfItemPath(const QByteArray& itemPath);

} // namespace mvengine
