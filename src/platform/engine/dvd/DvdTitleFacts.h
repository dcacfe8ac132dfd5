#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

#include <QString>

namespace mvengine {

// Gives a DVD title's demuxer the chapters that the program stream does not carry but the
// disc's tables do (when the whole title is read), so a conversion keeps them. Nothing
// happens for a path that is no DVD title.
void describeDvdTitle(const QString& itemPath, AVFormatContext* fmt);

} // namespace mvengine
