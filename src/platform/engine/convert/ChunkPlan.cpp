/*
 * Decides where and whether a picture can be cut into chunks, from the encoder's name, its
 * estimated memory and the source's key frames. The functions share no state; ChunkedConvert asks
 * them in turn while it plans.
 */
#include "convert/ChunkPlan.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QFile>

#include <algorithm>
#include <cstring>

namespace mvengine {

namespace ChunkPlan {

namespace {

// A null codec matches no name, so the functions below fall back to their general case.
bool named(const AVCodec* codec, const char* name) {
    return codec && codec->name && std::strcmp(codec->name, name) == 0;
}

} // namespace

bool encoderJoins(const AVCodec* codec) {
    return named(codec, "libx264") || named(codec, "libx265") || named(codec, "libvpx-vp9") ||
           named(codec, "libvpx") || named(codec, "libaom-av1");
}

int coresPerChunk(const AVCodec* codec) {
    return (named(codec, "libvpx-vp9") || named(codec, "libvpx")) ? 2 : 4;
}

int64_t encoderMemory(const AVCodec* codec, int width, int height, int threads) {
    // Counts 8-bit 4:2:0, one and a half bytes a pixel. The floor of 16 keeps the result above
    // zero, as the caller divides by it. At 1920x1080 a frame is 3110400 bytes, and with 6 threads
    // an encoder other than libvpx is counted as 76 frames, about 236 MB.
    const int64_t frame = int64_t(std::max(width, 16)) * std::max(height, 16) * 3 / 2;
    // x264 and x265 keep a look-ahead of some 40 frames plus frames per thread; libvpx and
    // libaom hold their lag and references.
    const bool vpx = named(codec, "libvpx-vp9") || named(codec, "libvpx");
    const int64_t frames = vpx ? 30 + 2 * int64_t(threads) : 40 + 6 * int64_t(threads);
    return frame * frames;
}

int64_t availableMemory() {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (line.startsWith("MemAvailable:")) {
            bool ok = false;
            const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kb * 1024 : -1;
        }
    }
    return -1;
}

std::vector<int64_t> chunkStarts(const std::vector<int64_t>& keyframes, int64_t begin, int64_t end,
                                 int chunks, int64_t minLength) {
    std::vector<int64_t> starts;
    if (chunks < 2 || end <= begin)
        return starts;
    int64_t previous = begin;
    for (int i = 1; i < chunks; ++i) {
        const int64_t wanted = begin + (end - begin) * i / chunks;
        // The key frame nearest to the wanted cut that leaves both sides long enough.
        int64_t best = -1;
        // For the range 0 to 900, 3 chunks, a minimum of 100 and keys at 250, 500 and 700, the
        // wanted cuts are 300 and 600 and the result is 250 and 500: on a tie the earlier key
        // stays.
        for (int64_t key : keyframes) {
            if (key < previous + minLength || key > end - minLength)
                continue;
            if (best < 0 || std::llabs(key - wanted) < std::llabs(best - wanted))
                best = key;
        }
        // A wanted cut without a fitting key is passed over and the later ones are still tried,
        // which is why fewer chunks can come out than asked.
        if (best < 0 || best <= previous)
            continue;
        starts.push_back(best);
        previous = best;
    }
    return starts;
}

} // namespace ChunkPlan

} // namespace mvengine
