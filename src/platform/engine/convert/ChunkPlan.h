#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct AVCodec;

namespace mvengine {

// Where a long item's picture is cut into chunks that are encoded side by side, and how many
// chunks the machine can carry.
namespace ChunkPlan {

// Whether chunks of this encoder join into one stream that plays as a single encode: only
// software encoders whose stream headers are the same for every instance with the same
// settings and that carry no running state (time codes, counters) from frame to frame.
bool encoderJoins(const AVCodec* codec);

// Cores one chunk of this encoder keeps busy well: encoders with a serial calling thread
// (libvpx) gain from more, smaller chunks.
int coresPerChunk(const AVCodec* codec);

// Bytes one encoder of this picture size holds while it works with `threads` threads (frames
// in its look-ahead, references and frame threads).
int64_t encoderMemory(const AVCodec* codec, int width, int height, int threads);

// Memory the system can give without swapping (MemAvailable), -1 when unknown.
int64_t availableMemory();

// Starts of chunks 2..n: the key frames (sorted presentation times) nearest to equal
// shares of [begin, end), each chunk at least minLength long. Fewer starts than asked when
// the key frames do not allow more; none when the item stays in one piece.
std::vector<int64_t> chunkStarts(const std::vector<int64_t>& keyframes, int64_t begin, int64_t end,
                                 int chunks, int64_t minLength);

} // namespace ChunkPlan

} // namespace mvengine
