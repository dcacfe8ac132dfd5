#pragma once

#include <QString>

#include <atomic>
#include <vector>

extern "C" {
#include <libavutil/avutil.h>
}

namespace mvengine {

// One stream of a source as the engine's demuxer sees it.
struct StreamEntry {
    int index = -1;      // stream index: what the probe record and CIInput name
    int containerId = 0; // the container's own id (MPEG-PS stream id, MPEG-TS PID)
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    QString codec;    // decoder name
    QString language; // from the container, empty when none
};

// Opens an item path the way probing and converting do and lists its streams. False when
// it cannot be opened. stop (may be null) aborts.
bool listStreams(const QString& itemPath, const std::atomic<bool>* stop,
                 std::vector<StreamEntry>& out);

// The index of the stream with that container id, -1 when there is none.
int indexOfContainerId(const std::vector<StreamEntry>& list, int containerId);

} // namespace mvengine
