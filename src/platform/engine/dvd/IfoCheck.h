#pragma once

#include <QByteArray>
#include <QString>

namespace mvengine {

// Our own check of a DVD information file (VIDEO_TS.IFO, VTS_nn_0.IFO or their .BUP) before
// libdvdread parses it: every table the library reads starts and ends inside the file, its
// counts fit in the bytes it has, the tables a disc must have are there. libdvdread trusts
// these fields and, on a crafted or damaged file, writes past its buffers or frees twice on
// its error paths; a file this check passes keeps it on its good path.
//
// Empty when the file holds; otherwise the reason, for the user, naming fileName.
QString ifoProblem(const QByteArray& file, const QString& fileName);

} // namespace mvengine
