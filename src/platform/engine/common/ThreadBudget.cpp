#include "common/ThreadBudget.h"

#include <algorithm>
#include <thread>

namespace mvengine {

namespace {
// Frame-threaded codecs gain nothing beyond this, each thread holds frames, and some
// encoders (x265) refuse more.
constexpr int kMaxCodecThreads = 16;
// The filters of a conversion (scaling, colour, overlay) are light next to the codecs.
constexpr int kMaxFilterThreads = 4;
} // namespace

int ThreadBudget::cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

ThreadBudget ThreadBudget::forConversion(int threads, int parallelJobs) {
    ThreadBudget b;
    if (threads <= 0 && parallelJobs <= 1) {
        // Alone on the machine: the codecs size themselves, as each knows best (x264 takes
        // one and a half threads per core, which at 2160p is 10 % faster than one per core;
        // x265 sizes its own pool).
        b.encoder = 0;
        b.decoder = 0;
        b.filter = std::min(cores(), kMaxFilterThreads);
        return b;
    }
    const int share = std::max(1, threads > 0 ? threads : cores() / std::max(1, parallelJobs));
    b = forShare(share);
    if (threads > 0)
        b.encoder = std::min(share, kMaxCodecThreads);
    return b;
}

ThreadBudget ThreadBudget::forShare(int share) {
    // A share of the cores: encoders keep more threads than cores busy with look-ahead and
    // frame threads, one and a half per core of the share, within what every encoder takes.
    share = std::max(1, share);
    ThreadBudget b;
    b.encoder = std::min(kMaxCodecThreads, std::max(1, share * 3 / 2));
    b.decoder = std::min(share, kMaxCodecThreads);
    b.filter = std::min(share, kMaxFilterThreads);
    return b;
}

} // namespace mvengine
