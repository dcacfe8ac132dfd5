#pragma once

#include "common/AvInterrupt.h"
#include "common/AvPtr.h"

#include <QString>

namespace mvengine {

// Opens the source named by a plain path or an item path:
//   "ufile:<path>"           a file;
//   "ubf:<disc>/<name>"      the Blu-ray stream file <disc>/BDMV/STREAM/<name>.m2ts;
//   "ubd:<disc>/<playlist>"  a Blu-ray playlist read through libbluray as one MPEG-TS;
//   "udvd:<disc>/<title>[:<chapter>]"  a DVD title or chapter read through libdvdread as
//                            one MPEG program stream.
// "apple:" paths are not files and are refused with a reason.
class InputOpener {
public:
    struct Limits {
        int64_t probeSizeBytes = 5 * 1000 * 1000;
        int64_t analyzeDurationUs = 5 * 1000 * 1000;
    };

    // Opens and reads stream information. The interrupt object is attached to the context
    // and must outlive it. On failure out stays null and error (when given) says why.
    static bool open(const QString& itemPath, AvInterrupt& interrupt, AvInputFormatContextPtr& out,
                     QString* error);
    static bool open(const QString& itemPath, AvInterrupt& interrupt, const Limits& limits,
                     AvInputFormatContextPtr& out, QString* error);

    // The file system path behind a plain path, "ufile:" or "ubf:" item path; empty for
    // sources that are not a single file.
    static QString localFilePath(const QString& itemPath);
};

} // namespace mvengine
