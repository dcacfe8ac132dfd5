#include "common/ThreadBudget.h"

#include <algorithm>
#include <thread>

namespace mvengine {

namespace {
// Frame-threaded decoders gain nothing beyond this and each thread holds frames.
constexpr int kMaxDecoderThreads = 16;
// The filters of a conversion (scaling, colour, overlay) are light next to the codecs.
constexpr int kMaxFilterThreads = 4;
} // namespace

int ThreadBudget::cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

ThreadBudget ThreadBudget::forConversion(int threads, int parallelJobs) {
    int share = threads > 0 ? threads : cores() / std::max(1, parallelJobs);
    share = std::max(1, share);
    ThreadBudget b;
    // Encoders keep more threads than cores busy with look-ahead and frame threads: one and
    // a half per core of the share (measured on 15 cores at 2160p: 22 threads 10 % faster
    // than 15). An explicit count is taken as it is.
    b.encoder = threads > 0 ? share : std::max(1, share * 3 / 2);
    b.decoder = std::min(share, kMaxDecoderThreads);
    b.filter = std::min(share, kMaxFilterThreads);
    return b;
}

} // namespace mvengine
