#pragma once

#include "MvPlatformExport.h"

#include <QString>
#include <QStringList>

// Capability questions about this machine's media engine. All are thread-safe; the hardware
// answers are computed once per process and then cached.
class FF_WRAPPER_EXPORT FfmpegWrapper {
public:
    // True when a hardware H.264 encoder of that kind opens on this machine (a tiny frame is
    // really encoded): AMD (AMF, or VA-API on Linux) and NVIDIA (NVENC).
    static bool isATISystemSupported();
    static bool isCUDASystemSupported();

    // True when an encoder exists for the codec name, either an encoder of that name or an
    // encoder for the codec of that name (e.g. "h264" answers for libx264).
    static bool isCPVideoCodecExist(const QString& codec);

    // Threads one conversion should take when parallelJobs conversions run side by side:
    // the value for QFFConverterWrapper::Init. Decoder, filters and encoder share it; 0 (for
    // a conversion alone) lets the codecs size themselves by the machine's cores.
    static int conversionThreads(int parallelJobs);
    // The same for the lane-th of them (from 0): the cores left over when they do not
    // divide evenly go to the first lanes instead of idling.
    static int conversionThreads(int parallelJobs, int lane);
    // How many conversions side by side keep this machine's cores busy (at least 1).
    static int suggestedParallelConversions();

    // Chunked encoding for conversions started from now on: the picture of a long item is
    // cut at its key frames and the chunks are encoded side by side, then joined into one
    // stream. -1 = automatic (items of a minute and more, when cores and memory allow), 0 =
    // off, n = n chunks for every item whose key frames allow them. It applies to libx264,
    // libx265, libvpx (VP8, VP9) and libaom-av1 at constant quality, on single sources; a
    // bit rate, a hardware encoder, another encoder or a merge keeps the item in one piece.
    static void setConversionChunks(int chunks);
    static int conversionChunks();

    // File name suffixes (lower case, no dot) of the containers the engine can read.
    static QStringList supportedInputExtensions();

    // The media libraries the engine runs on, with their versions, one per entry, such as
    // "libavcodec 59.37.100" (for an About box).
    static QStringList libraryVersions();
};
