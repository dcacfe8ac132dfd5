#pragma once

#include "common/ByteSource.h"
#include "dvd/DvdDisc.h"
#include "dvd/DvdSectorReader.h"

#include <QString>

#include <memory>
#include <vector>

namespace mvengine {

// The cells of one DVD title or chapter as one MPEG program stream, read sector by sector
// through libdvdread. Owns its disc handle, so that the image or drive stays open exactly
// as long as the stream is read.
class DvdTitleSource : public ByteSource {
public:
    // Null with a reason when the title cannot be read, also when it is protected.
    static std::unique_ptr<DvdTitleSource> open(const QString& discPath, int title, int chapter,
                                                QString* error);
    ~DvdTitleSource() override;

    int read(uint8_t* buf, int size) override;
    int64_t seek(int64_t pos) override;
    int64_t size() const override { return m_totalSectors * DvdDisc::kSectorSize; }
    int64_t position() const override { return m_pos; }
    int64_t durationUs() const override { return m_durationUs; }
    // The title's sound and subtitle streams from its IFO.
    std::vector<DeclaredStream> declaredStreams() override;

    DvdDisc& disc() { return *m_disc; }
    int title() const { return m_title; }

private:
    DvdTitleSource() = default;
    // The disc sector behind a sector of the stream, how many follow it in its run, and
    // the cell.
    bool locate(int64_t streamSector, uint32_t& discSector, uint32_t& run, size_t& cell) const;
    // Finds where the cells' clocks break and the offsets that join them into one timeline.
    void joinCellClocks();
    // Moves the timestamps of count sectors read from a cell onto the title's timeline.
    void shiftSectors(uint8_t* sectors, int count, size_t cell);
    // Where in the title (seconds) the sectors delivered last lie, from their clock.
    double secondsRead() const;

    std::unique_ptr<DvdDisc> m_disc;
    dvd_file_t* m_file = nullptr;
    int m_title = 0;
    std::vector<DvdDisc::Cell> m_cells;
    // The sectors the title plays, in order, and the cell each run belongs to.
    struct Run {
        uint32_t first = 0;
        uint32_t last = 0;
        size_t cell = 0;
    };
    std::vector<Run> m_runs;
    std::vector<int64_t> m_runStart;  // first stream sector of each run
    std::vector<int64_t> m_cellShift; // 90 kHz added to each cell's timestamps
    std::unique_ptr<DvdSectorReader> m_reader;
    int64_t m_firstClock = -1; // the title's first presentation time
    int64_t m_lastClock = -1;  // the clock of the last sector delivered
    int64_t m_totalSectors = 0;
    int64_t m_pos = 0;
    int64_t m_durationUs = AV_NOPTS_VALUE;
    std::vector<unsigned char> m_sector;
};

} // namespace mvengine
