#pragma once

#include "bluray/BluRayDisc.h"
#include "common/ByteSource.h"

#include <memory>

namespace mvengine {

// A Blu-ray playlist as one MPEG transport stream (192-byte M2TS packets), read through
// libbluray from clip to clip without a gap. Owns its disc handle.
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
    std::unique_ptr<BluRayDisc> m_disc;
    int64_t m_size = -1;
    int64_t m_pos = 0;
    int64_t m_durationUs = AV_NOPTS_VALUE;
};

} // namespace mvengine
