/*
 * Presents the cells of a DVD title or chapter as one continuous byte stream with a clock that
 * runs on from cell to cell. open() lists the sector runs to play and works out a clock shift for
 * each cell; read() maps the stream position to a disc sector through locate(), fetches it with
 * the sector reader and lets shiftSectors() rewrite its clock. The position and the last clock
 * seen are shared by read(), seek() and secondsRead(), so calls depend on the ones before.
 */
#include "dvd/DvdTitleSource.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("DvdTitleSource", text);
}

// Sectors read at once when FFmpeg asks for whole sectors.
constexpr uint32_t kMaxRun = 32;
// How far (90 kHz) one cell's clock may be off the end of the one before and still count
// as running on: a frame.
constexpr int64_t kClockSlack = 3600;

} // namespace

std::unique_ptr<DvdTitleSource> DvdTitleSource::open(const QString& discPath, int title,
                                                     int chapter, QString* error) {
    std::unique_ptr<DvdDisc> disc = DvdDisc::open(discPath, error);
    if (!disc)
        return {};
    std::unique_ptr<DvdTitleSource> source(new DvdTitleSource);
    if (!disc->cells(title, chapter, source->m_cells, error))
        return {};
    // Checked before the video files are opened for playing, so a protected title ends with a
    // clear reason instead of unusable data.
    if (disc->isScrambled(title)) {
        if (error)
            *error = tr("Title %1 of the DVD is copy-protected (encrypted); this machine has "
                        "no means to decrypt it.")
                         .arg(title);
        return {};
    }
    source->m_file = DVDOpenFile(disc->reader(), disc->titleSetOf(title), DVD_READ_TITLE_VOBS);
    if (!source->m_file) {
        if (error)
            *error = tr("The video files of title %1 cannot be opened.").arg(title);
        return {};
    }
    double seconds = 0.0;
    for (size_t c = 0; c < source->m_cells.size(); ++c) {
        const DvdDisc::Cell& cell = source->m_cells[c];
        // A cell can give several runs. Sectors 100 to 149 and 300 to 349 get the stream starts 0
        // and 50 and a total of 100; each run remembers its cell, which selects the clock shift
        // later.
        for (const DvdDisc::SectorRun& run : disc->cellRuns(source->m_file, cell)) {
            source->m_runs.push_back(Run{run.first, run.last, c});
            source->m_runStart.push_back(source->m_totalSectors);
            source->m_totalSectors += int64_t(run.last) - run.first + 1;
        }
        seconds += cell.seconds;
    }
    // Rounded to the nearest microsecond. Without a known length the duration keeps its initial
    // value.
    if (seconds > 0.0)
        source->m_durationUs = static_cast<int64_t>(seconds * AV_TIME_BASE + 0.5);
    source->m_title = title;
    source->m_disc = std::move(disc);
    source->m_sector.resize(DvdDisc::kSectorSize);
    source->m_reader = std::make_unique<DvdSectorReader>(source->m_file, title);
    // Has to come last: it uses the title, the disc, the sector buffer and the reader set just
    // above.
    source->joinCellClocks();
    return source;
}

std::vector<DeclaredStream> DvdTitleSource::declaredStreams() {
    std::vector<DeclaredStream> list;
    for (const DvdDisc::AudioStream& a : m_disc->audioStreams(m_title)) {
        DeclaredStream s;
        s.id = a.startCode;
        s.type = AVMEDIA_TYPE_AUDIO;
        switch (a.format) {
        case 1:
            s.codec = AV_CODEC_ID_AC3;
            break;
        case 2:
        // Both MPEG audio formats are declared with the same codec.
        case 3:
            s.codec = AV_CODEC_ID_MP2;
            break;
        case 4:
            s.codec = AV_CODEC_ID_PCM_DVD;
            break;
        case 5:
            s.codec = AV_CODEC_ID_DTS;
            break;
        default:
            // Acts on the for loop, not on the switch, so the stream is left out of the list.
            continue; // a format the demuxer would not know either
        }
        s.sampleRate = a.sampleRate;
        s.channels = a.channels;
        s.language = a.language;
        list.push_back(s);
    }
    for (const DvdDisc::SubpictureStream& p : m_disc->subpictureStreams(m_title)) {
        DeclaredStream s;
        s.id = p.startCode;
        s.type = AVMEDIA_TYPE_SUBTITLE;
        s.codec = AV_CODEC_ID_DVD_SUBTITLE;
        s.language = p.language;
        list.push_back(s);
    }
    return list;
}

// Runs before the members are destroyed, so the file is closed while the disc that owns its reader
// still exists.
DvdTitleSource::~DvdTitleSource() {
    if (m_file)
        DVDCloseFile(m_file);
}

void DvdTitleSource::joinCellClocks() {
    // One span for each cell, in play order, so that the shifts can be looked up by the cell's
    // index.
    std::vector<ClockSpan> spans;
    for (const DvdDisc::Cell& cell : m_cells)
        spans.push_back(m_disc->cellClock(m_file, cell));
    // Cells of one video object continue its clock to the tick; a frame's worth of slack.
    m_cellShift = joinClockOffsets(spans, kClockSlack);
    // The title's first pack clock: where the times of the log count from.
    if (m_reader->read(m_cells.front().first, 1, m_sector.data(), 0.0) == 1)
        m_firstClock = programStreamPackClock(m_sector.data(), DvdDisc::kSectorSize);
    // The second argument puts a literal %1 where %2 was: title 3 gives "DVD title 3, cell %1".
    logClockBreaks(QStringLiteral("DVD title %1, cell %2").arg(m_title).arg(QStringLiteral("%1")),
                   spans, m_cellShift);
}

// The sectors must all belong to the given cell, since one shift is applied to them all.
void DvdTitleSource::shiftSectors(uint8_t* sectors, int count, size_t cell) {
    const int64_t offset = m_cellShift[cell];
    for (int i = 0; i < count; ++i) {
        uint8_t* sector = sectors + i * DvdDisc::kSectorSize;
        shiftProgramStreamPack(sector, DvdDisc::kSectorSize, offset);
        // Read after the shift, so the clock kept lies on the joined time line and can be compared
        // across cells.
        const int64_t clock = programStreamPackClock(sector, DvdDisc::kSectorSize);
        // A pack header takes 14 bytes plus the stuffing counted in the low three bits of byte 13;
        // the stream id is the fourth byte after that, byte 17 without stuffing. 0xBE is the
        // padding stream, and the clock of such a pack, which may stand in for an unreadable
        // sector, says nothing about the place in the title.
        const bool padding = sector[14 + (sector[13] & 0x07) + 3] == 0xBE;
        if (clock > 0 && !padding)
            m_lastClock = clock;
    }
}

double DvdTitleSource::secondsRead() const {
    if (m_firstClock >= 0 && m_lastClock >= 0)
        return std::max<int64_t>(0, mpegClockDiff(m_firstClock, m_lastClock)) / 90000.0;
    // Nothing read since the last seek: where the position lies in the title's bytes.
    if (m_durationUs == AV_NOPTS_VALUE || m_totalSectors <= 0)
        return 0.0;
    // An estimate from the share of bytes passed: halfway through a title of 3600 seconds gives
    // 1800.
    return static_cast<double>(m_pos) / size() * m_durationUs / AV_TIME_BASE;
}

bool DvdTitleSource::locate(int64_t streamSector, uint32_t& discSector, uint32_t& run,
                            size_t& cell) const {
    if (streamSector < 0 || streamSector >= m_totalSectors)
        return false;
    // Finds the first run starting beyond the sector and steps back one. With starts 0 and 50 for
    // runs 100 to 149 and 300 to 349, stream sector 60 falls in the second run, 10 in: disc sector
    // 310, with 40 sectors left.
    const auto it = std::upper_bound(m_runStart.begin(), m_runStart.end(), streamSector);
    const size_t index = static_cast<size_t>(it - m_runStart.begin()) - 1;
    const Run& piece = m_runs[index];
    const int64_t within = streamSector - m_runStart[index];
    discSector = piece.first + static_cast<uint32_t>(within);
    run = piece.last - discSector + 1;
    cell = piece.cell;
    return true;
}

int DvdTitleSource::read(uint8_t* buf, int size) {
    if (interrupted())
        return AVERROR_EXIT;
    int done = 0;
    while (done < size) {
        const int64_t sector = m_pos / DvdDisc::kSectorSize;
        const int offset = static_cast<int>(m_pos % DvdDisc::kSectorSize);
        uint32_t discSector = 0;
        uint32_t run = 0;
        size_t cell = 0;
        if (!locate(sector, discSector, run, cell)) {
            m_reader->logSummary();
            break; // the end of the title
        }
        const int wanted = size - done;
        // Whole sectors go straight into the caller's buffer. The count stops at the end of the
        // run, so a single read stays within one cell.
        if (offset == 0 && wanted >= DvdDisc::kSectorSize) {
            const uint32_t count =
                std::min({run, kMaxRun, static_cast<uint32_t>(wanted / DvdDisc::kSectorSize)});
            const int got = m_reader->read(discSector, count, buf + done, secondsRead());
            // Bytes already copied are handed over first; the error is returned only when there
            // are none.
            if (got <= 0)
                return done > 0 ? done : AVERROR(EIO);
            shiftSectors(buf + done, static_cast<int>(got), cell);
            done += static_cast<int>(got) * DvdDisc::kSectorSize;
            m_pos += got * DvdDisc::kSectorSize;
            continue;
        }
        if (m_reader->read(discSector, 1, m_sector.data(), secondsRead()) != 1)
            return done > 0 ? done : AVERROR(EIO);
        // The whole sector is fetched and shifted even for a few bytes, because the clock stands
        // at its start.
        shiftSectors(m_sector.data(), 1, cell);
        // At offset 2000 at most 48 bytes are left to take, and the next round starts on a sector
        // boundary.
        const int take = std::min(wanted, DvdDisc::kSectorSize - offset);
        std::memcpy(buf + done, m_sector.data() + offset, static_cast<size_t>(take));
        done += take;
        m_pos += take;
    }
    return done;
}

int64_t DvdTitleSource::seek(int64_t pos) {
    if (pos < 0)
        return AVERROR(EINVAL);
    // A target past the end lands on the end, where the next read finds no sector.
    m_pos = std::min(pos, size());
    // The old clock belongs to the place left behind; until a new one is read, secondsRead() goes
    // by the position.
    m_lastClock = -1;
    return m_pos;
}

} // namespace mvengine
