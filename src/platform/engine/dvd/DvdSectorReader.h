#pragma once

extern "C" {
#include <dvdread/dvd_reader.h>
}

#include <cstdint>
#include <functional>

namespace mvengine {

// Reads the sectors of a title set's video files and carries on over damaged ones: a sector
// that cannot be read comes back as a padding pack (which the demuxer passes over), the rest
// of its error-correction block is skipped without asking the drive again, and each damaged
// run is logged with where in the title it lies. Only a run so long that nothing more seems
// readable ends the reading.
class DvdSectorReader {
public:
    DvdSectorReader(dvd_file_t* file, int title)
        : m_file(file)
        , m_title(title) {}

    // Reads count sectors from sector on into out; at is the title time (seconds) the
    // sectors lie near, for the log. The sectors delivered, or a negative AVERROR when
    // nothing more can be read.
    int read(uint32_t sector, uint32_t count, uint8_t* out, double at);

    int64_t skippedSectors() const { return m_skipped; }
    // Logs how much was skipped in all (once, when anything was).
    void logSummary();

    // For tests: sectors for which the hook answers true fail to read, as on a damaged disc.
    using FaultHook = std::function<bool(uint32_t sector)>;
    static void setFaultHookForTesting(FaultHook hook);

private:
    bool readOne(uint32_t sector, uint8_t* out);
    bool skipped(uint32_t sector) const;
    // True when a read of count sectors from sector on succeeds into out.
    bool readBlocks(uint32_t sector, uint32_t count, uint8_t* out);

    dvd_file_t* m_file;
    int m_title;
    int64_t m_skipped = 0;
    int64_t m_failedRun = 0; // sectors in the current run of unreadable ones
    // The rest of the error-correction block of the last unreadable sector: not asked for
    // again.
    uint32_t m_skipFrom = 0;
    uint32_t m_skipUntil = 0;
    bool m_summaryLogged = false;
};

} // namespace mvengine
