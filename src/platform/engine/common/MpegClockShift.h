#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mvengine {

// Timestamps of MPEG program and transport streams: 90 kHz ticks, 33 bits wide.
constexpr int64_t kMpegClockWrap = int64_t(1) << 33;

// t brought into 0 … 2^33 - 1.
int64_t wrapMpegClock(int64_t t);
// b - a on the 33-bit circle, between -2^32 and 2^32.
int64_t mpegClockDiff(int64_t a, int64_t b);

// The clock of one part of a title (a DVD cell, a Blu-ray play item): the presentation time
// at which the part starts and the one at which it ends, on the part's own clock, and its
// play length as the disc's tables state it; -1 for what is unknown.
struct ClockSpan {
    int64_t first = -1;
    int64_t end = -1;
    int64_t length = -1;
};

// What to add to each part's timestamps so the parts play as one timeline: a part whose
// clock runs on from the one before (within tolerance ticks) keeps the offset before it;
// a part whose clock restarts, jumps ahead or back starts where the part before ends (its
// start plus its stated length, or else its end). The first part keeps its own clock
// (offset 0); a part whose clock is unknown keeps the offset before it.
std::vector<int64_t> joinClockOffsets(const std::vector<ClockSpan>& spans, int64_t tolerance);

// Logs each part whose clock breaks and how far its timestamps move; part names a part
// from its number, e.g. "DVD title 1, cell %1".
void logClockBreaks(const QString& part, const std::vector<ClockSpan>& spans,
                    const std::vector<int64_t>& offsets);

// Adds offset to the SCR of one MPEG-2 program stream pack (a DVD sector) and to the PTS
// and DTS of every PES packet in it. A sector that is no pack is left as it is.
void shiftProgramStreamPack(uint8_t* pack, int size, int64_t offset);

// Adds offset to the PCR of one 188-byte transport packet and to the PTS and DTS of the
// PES header it starts. A packet without the sync byte is left as it is.
void shiftTransportPacket(uint8_t* packet, int64_t offset);

// The SCR of a program stream pack, -1 when the sector is no MPEG-2 pack.
int64_t programStreamPackClock(const uint8_t* pack, int size);

} // namespace mvengine
