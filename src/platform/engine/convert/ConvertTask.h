#pragma once

#include "FFRecords.h"

#include <QString>

#include <vector>

namespace mvengine {

// One task of a conversion session, copied from the caller's records. The watermark
// picture path is kept as text because the caller's pointer may not outlive the call.
struct ConvertTask {
    COOutput output{};
    std::vector<CIInput> inputs;
    std::vector<QString> watermarkFiles; // one per input, empty = none
    bool replaceExisting = false;        // the file at the target when the task starts may go
};

// Settings of the session that every task uses.
struct ConvertSettings {
    QString presetDir;
    int threadCount = 0;  // threads of one conversion, 0 = a share of the cores
    int parallelJobs = 1; // conversions the host runs side by side
    int coreShare = 0;    // > 0: the cores this conversion has to itself (a chunk's share)
    // Chunked encoding of a long item: -1 = when it pays, 0 = never, N = in N chunks.
    int chunks = -1;
    // Demuxing and decoding on a thread of their own; off, one thread does everything
    // (the same frames in the same order, only slower).
    bool stagedDecoding = true;
};

} // namespace mvengine
