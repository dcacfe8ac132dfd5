#pragma once

#include <QString>

namespace mvengine {

// Readable text of an FFmpeg error code (av_strerror).
QString avErrorText(int errnum);

} // namespace mvengine
