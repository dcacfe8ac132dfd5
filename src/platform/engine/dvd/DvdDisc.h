#pragma once

extern "C" {
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>
}

#include "common/MpegClockShift.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace mvengine {

// One open DVD (a folder holding VIDEO_TS, the VIDEO_TS folder itself, an image file or a
// device) read through libdvdread: its title table, the title sets' IFO files (opened on
// first use and kept), and the cells, times and streams of its titles. Not thread-safe:
// one thread at a time.
class DvdDisc {
public:
    enum : int { kSectorSize = DVD_VIDEO_LB_LEN };

    struct Cell {
        uint32_t first = 0; // sectors within the title set's title VOBs, inclusive
        uint32_t last = 0;
        uint32_t lastVobu = 0; // first sector of the cell's last video object unit
        double seconds = 0.0;
        bool interleaved = false; // its units lie between those of other angles or branches
    };
    // Sectors played one after the other, inclusive.
    struct SectorRun {
        uint32_t first = 0;
        uint32_t last = 0;
    };
    struct AudioStream {
        int number = 0;    // the stream's number on the disc (0 … 7)
        int format = 0;    // 0 none, 1 AC3, 2 MPEG1, 3 MPEG2, 4 LPCM, 5 DTS, 6 other
        int startCode = 0; // the MPEG-PS stream id FFmpeg gives this stream
        QString language;  // two-letter code, empty when the disc gives none
        int channels = 0;
        int sampleRate = 0;
    };
    struct SubpictureStream {
        int number = 0;
        int startCode = 0;
        QString language;
    };

    // Opens the disc at path. Null with a readable reason when it is no readable DVD.
    static std::unique_ptr<DvdDisc> open(const QString& path, QString* error);
    ~DvdDisc();
    DvdDisc(const DvdDisc&) = delete;
    DvdDisc& operator=(const DvdDisc&) = delete;

    dvd_reader_t* reader() const { return m_dvd; }
    // Titles of the disc's title table, numbered from 1.
    int titleCount() const;
    int titleSetCount() const;
    // The title set holding a title, 0 when the title does not exist.
    int titleSetOf(int title) const;
    int chapterCount(int title) const;
    // The title set's IFO, opened on first use; null when it cannot be read.
    ifo_handle_t* titleSet(int number);
    // Why titleSet(number) gave null.
    QString titleSetProblem(int number) const;

    // Cells played by a title (chapter 0) or by one of its chapters (from 1), in play order,
    // the first angle only. False with a reason when the title or its IFO is unusable.
    bool cells(int title, int chapter, std::vector<Cell>& out, QString* error);
    double seconds(int title, int chapter);
    // The reason cells() gives for a title without a cell to play (a placeholder on many
    // discs, not damage).
    static QString nothingToPlay(int title);

    std::vector<AudioStream> audioStreams(int title);
    std::vector<SubpictureStream> subpictureStreams(int title);
    // The title set's video attributes.
    bool video(int titleSetNumber, bool& mpeg2, int& width, int& height, int& aspectNum,
               int& aspectDen, int& rateNum, int& rateDen);

    // True when the title's first sectors hold scrambled packets: protected content that
    // this machine cannot read (libdvdread hands sectors through undecrypted).
    bool isScrambled(int title);
    // The presentation times (90 kHz) at which a cell's first unit starts and its last one
    // ends, from the navigation packs; -1 for what cannot be read.
    ClockSpan cellClock(dvd_file_t* file, const Cell& cell);
    // The sectors a cell plays, in order: the whole cell, or for a cell of an interleaved
    // block (an angle, a branch) only its own interleaved units, found as a player finds
    // them, from video object unit to unit through the navigation packs.
    std::vector<SectorRun> cellRuns(dvd_file_t* file, const Cell& cell);
    // The disc's volume label, empty when it has none.
    QString volumeLabel() const;

private:
    DvdDisc() = default;
    pgc_t* programChain(ifo_handle_t* vts, int pgcn) const;
    // The sectors of the title set's video files (VTS_nn_1.VOB on), -1 when they cannot be
    // opened.
    int64_t titleVobSectors(int titleSetNumber);

    dvd_reader_t* m_dvd = nullptr;
    ifo_handle_t* m_vmg = nullptr;
    std::map<int, ifo_handle_t*> m_titleSets;
    std::map<int, QString> m_titleSetProblems;
    std::map<int, int64_t> m_vobSectors;
};

// The disc path and the title and chapter (0 = the whole title) of a "udvd:" item path
// ("udvd:<disc>/<title>" or "udvd:<disc>/<title>:<chapter>"). False when it is malformed.
bool parseDvdItemPath(const QString& itemPath, QString& disc, int& title, int& chapter);

} // namespace mvengine
