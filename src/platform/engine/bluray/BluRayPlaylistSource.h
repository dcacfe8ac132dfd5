#pragma once

#include "bluray/BluRayDisc.h"
#include "common/ByteSource.h"

#include <memory>
#include <vector>

namespace mvengine {

// A Blu-ray playlist as one MPEG transport stream (192-byte M2TS packets), read through
// libbluray from clip to clip without a gap. Where the clock of a play item does not run on
// from the one before (a clip whose clock restarts or jumps), its timestamps are moved so
// that the playlist is one timeline. Owns its disc handle.
class BluRayPlaylistSource : public ByteSource {
public:
    // Null with a reason when the playlist cannot be read, also when the disc is protected.
    static std::unique_ptr<BluRayPlaylistSource> open(const QString& discPath, int playlist,
                                                      QString* error);

    int read(uint8_t* buf, int size) override;
    int64_t seek(int64_t pos) override;
    int64_t size() const override { return m_size; }
    int64_t position() const override { return m_pos; }
    int64_t durationUs() const override { return m_durationUs; }
    // Whole aligned units of 32 packets.
    int bufferSize() const override { return 6144 * 10; }

private:
    BluRayPlaylistSource() = default;
    // Reads the play items' clocks and the offsets that join them.
    void joinItemClocks(int playlist);
    // Fills the buffer with whole packets from the packet at or before m_pos.
    int fill();
    // Moves libbluray's reading position to pos exactly.
    bool moveReader(int64_t pos);

    std::unique_ptr<BluRayDisc> m_disc;
    int64_t m_size = -1;
    int64_t m_pos = 0;
    int64_t m_durationUs = AV_NOPTS_VALUE;
    int64_t m_readerPos = 0; // where libbluray reads next
    std::vector<uint8_t> m_buffer;
    int64_t m_bufferStart = 0;
    int m_bufferLength = 0;
    std::vector<int64_t> m_itemEnd;   // end (bytes) of each play item in the stream
    std::vector<int64_t> m_itemShift; // 90 kHz added to each play item's timestamps
};

} // namespace mvengine
