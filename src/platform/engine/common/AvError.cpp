/*
 * Turns an FFmpeg error code into text, or into "error" and the number if av_strerror fails.
 */
#include "AvError.h"

extern "C" {
#include <libavutil/error.h>
}

namespace mvengine {

QString avErrorText(int errnum) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(errnum, buf, sizeof(buf)) < 0)
        return QStringLiteral("error %1").arg(errnum);
    return QString::fromUtf8(buf);
}

} // namespace mvengine
