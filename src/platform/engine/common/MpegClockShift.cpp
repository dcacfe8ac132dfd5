/*
 * Moves the 33-bit clocks inside MPEG program stream packs and transport packets in place, so that
 * parts of a title with separate clocks can play as one timeline. joinClockOffsets turns the clock
 * spans of the parts into one offset each. The two packet functions then add such an offset to the
 * clock reference, and through shiftPesHeader to the PTS and DTS behind it. Each sum passes
 * through wrapMpegClock before it is written, since the fields hold no sign and no 34th bit.
 */
#include "common/MpegClockShift.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/log.h>
}

namespace mvengine {

namespace {

int64_t readPesTime(const uint8_t* p) {
    return (int64_t((p[0] >> 1) & 0x07) << 30) | (int64_t(p[1]) << 22) |
           (int64_t(p[2] >> 1) << 15) | (int64_t(p[3]) << 7) | int64_t(p[4] >> 1);
}

// The 33 bits are split into groups of 3, 8, 7, 8 and 7, with a marker bit set after the first,
// third and last. The top four bits of the first byte are kept, as they tell a PTS from a DTS.
void writePesTime(uint8_t* p, int64_t t) {
    p[0] = static_cast<uint8_t>((p[0] & 0xF1) | ((t >> 29) & 0x0E) | 0x01);
    p[1] = static_cast<uint8_t>(t >> 22);
    p[2] = static_cast<uint8_t>(((t >> 14) & 0xFE) | 0x01);
    p[3] = static_cast<uint8_t>(t >> 7);
    p[4] = static_cast<uint8_t>(((t << 1) & 0xFE) | 0x01);
}

void shiftPesTime(uint8_t* p, int64_t offset) {
    writePesTime(p, wrapMpegClock(readPesTime(p) + offset));
}

// Stream ids whose packets carry no PES header with timestamps.
bool plainPacket(int id) {
    return id == 0xBC || id == 0xBE || id == 0xBF || id == 0xF0 || id == 0xF1 || id == 0xF2 ||
           id == 0xF8 || id == 0xFF || id < 0xBC;
}

// Shifts the PTS and DTS of the MPEG-2 PES header at p (size bytes available).
void shiftPesHeader(uint8_t* p, int size, int64_t offset) {
    if (size < 9 || p[0] != 0 || p[1] != 0 || p[2] != 1 || plainPacket(p[3]))
        return;
    if ((p[6] & 0xC0) != 0x80)
        return; // not an MPEG-2 PES header
    const int flags = p[7] >> 6;
    // The PTS takes 5 bytes from byte 9 and the DTS the next 5, hence the sizes 14 and 19. A
    // header cut short between them still gets its PTS moved.
    if ((flags & 0x02) && size >= 14)
        shiftPesTime(p + 9, offset);
    if (flags == 0x03 && size >= 19)
        shiftPesTime(p + 14, offset);
}

int64_t readScr(const uint8_t* s) {
    return (int64_t((s[4] >> 3) & 0x07) << 30) | (int64_t(s[4] & 0x03) << 28) |
           (int64_t(s[5]) << 20) | (int64_t((s[6] >> 3) & 0x1F) << 15) |
           (int64_t(s[6] & 0x03) << 13) | (int64_t(s[7]) << 5) | int64_t((s[8] >> 3) & 0x1F);
}

// The masks keep the pack's 01 prefix, the marker bits and the start of the 27 MHz extension, so
// just the 90 kHz base changes.
void writeScr(uint8_t* s, int64_t t) {
    s[4] = static_cast<uint8_t>((s[4] & 0xC4) | ((t >> 27) & 0x38) | ((t >> 28) & 0x03));
    s[5] = static_cast<uint8_t>(t >> 20);
    s[6] = static_cast<uint8_t>((s[6] & 0x04) | ((t >> 12) & 0xF8) | ((t >> 13) & 0x03));
    s[7] = static_cast<uint8_t>(t >> 5);
    s[8] = static_cast<uint8_t>((s[8] & 0x07) | ((t << 3) & 0xF8));
}

bool isPack(const uint8_t* s, int size) {
    // The bits 01 after the start code mark an MPEG-2 pack; an MPEG-1 pack has another layout and
    // is refused.
    return size >= 14 && s[0] == 0 && s[1] == 0 && s[2] == 1 && s[3] == 0xBA &&
           (s[4] & 0xC0) == 0x40;
}

} // namespace

int64_t wrapMpegClock(int64_t t) {
    // The remainder of a negative number is negative in C++, so -1 has to be lifted to 2^33 - 1.
    t %= kMpegClockWrap;
    return t < 0 ? t + kMpegClockWrap : t;
}

int64_t mpegClockDiff(int64_t a, int64_t b) {
    // A clock that wraps between a and b still gives a small step: from 2^33 - 10 to 5 the result
    // is 15.
    int64_t d = wrapMpegClock(b - a);
    if (d >= kMpegClockWrap / 2)
        d -= kMpegClockWrap;
    return d;
}

std::vector<int64_t> joinClockOffsets(const std::vector<ClockSpan>& spans, int64_t tolerance) {
    std::vector<int64_t> offsets(spans.size(), 0);
    for (size_t k = 1; k < spans.size(); ++k) {
        offsets[k] = offsets[k - 1];
        const ClockSpan& before = spans[k - 1];
        const ClockSpan& part = spans[k];
        if (before.end < 0 || part.first < 0)
            continue;
        const int64_t jump = mpegClockDiff(before.end, part.first);
        if (jump <= tolerance && jump >= -tolerance)
            continue;
        // With a start of 1000, a length of 90000 and a next part starting at 500, the offset
        // grows by 90500, which puts that part at 91000. The stated length is preferred; the end
        // serves when start or length is unknown.
        if (before.first >= 0 && before.length > 0)
            offsets[k] -= mpegClockDiff(before.first, part.first) - before.length;
        else
            offsets[k] -= jump;
    }
    return offsets;
}

void logClockBreaks(const QString& part, const std::vector<ClockSpan>& spans,
                    const std::vector<int64_t>& offsets) {
    for (size_t k = 1; k < offsets.size() && k < spans.size(); ++k) {
        if (offsets[k] == offsets[k - 1])
            continue;
        engineLog(AV_LOG_VERBOSE,
                  QStringLiteral("%1: the clock breaks (%2 after %3); timestamps move by %4 s")
                      .arg(part.arg(k + 1))
                      .arg(spans[k].first)
                      .arg(spans[k - 1].end)
                      .arg(QString::number((offsets[k] - offsets[k - 1]) / 90000.0)));
    }
}

int64_t programStreamPackClock(const uint8_t* pack, int size) {
    return isPack(pack, size) ? readScr(pack) : -1;
}

void shiftProgramStreamPack(uint8_t* pack, int size, int64_t offset) {
    if (offset == 0 || !isPack(pack, size))
        return;
    writeScr(pack, wrapMpegClock(readScr(pack) + offset));
    // The low three bits of byte 13 count the stuffing bytes, 0 to 7, between the pack header and
    // the first packet.
    int pos = 14 + (pack[13] & 0x07);
    while (pos + 6 <= size) {
        uint8_t* p = pack + pos;
        if (p[0] != 0 || p[1] != 0 || p[2] != 1 || p[3] < 0xBB)
            break;
        const int length = (p[4] << 8) | p[5];
        // A last packet that claims more bytes than the sector holds is handed over with just the
        // bytes left, so nothing past the buffer is touched.
        shiftPesHeader(p, size - pos < 6 + length ? size - pos : 6 + length, offset);
        pos += 6 + length;
    }
}

void shiftTransportPacket(uint8_t* p, int64_t offset) {
    if (offset == 0 || p[0] != 0x47)
        return;
    const bool unitStart = (p[1] & 0x40) != 0;
    const int control = (p[3] >> 4) & 0x03;
    int pos = 4;
    if (control & 0x02) {
        const int length = p[4];
        // Seven bytes are the flags byte plus the six of the PCR. The 27 MHz extension in the last
        // bits is left alone, as offsets are whole 90 kHz ticks.
        if (length >= 7 && (p[5] & 0x10)) {
            uint8_t* pcr = p + 6;
            int64_t base = (int64_t(pcr[0]) << 25) | (int64_t(pcr[1]) << 17) |
                           (int64_t(pcr[2]) << 9) | (int64_t(pcr[3]) << 1) | (pcr[4] >> 7);
            base = wrapMpegClock(base + offset);
            pcr[0] = static_cast<uint8_t>(base >> 25);
            pcr[1] = static_cast<uint8_t>(base >> 17);
            pcr[2] = static_cast<uint8_t>(base >> 9);
            pcr[3] = static_cast<uint8_t>(base >> 1);
            pcr[4] = static_cast<uint8_t>((pcr[4] & 0x7F) | ((base & 0x01) << 7));
        }
        pos = 5 + length;
    }
    // An adaptation field of 183 bytes puts pos at 188, which leaves no payload to look at.
    if ((control & 0x01) && unitStart && pos < 188)
        shiftPesHeader(p + pos, 188 - pos, offset);
}

} // namespace mvengine
