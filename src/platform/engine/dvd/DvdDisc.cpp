/*
 * Opens a DVD image or folder through libdvdread and turns a title and chapter number into
 * sectors, durations, streams and clock times. A title number is looked up in the disc's table of
 * titles, which names a title set. That set's tables lead from chapter to program chain to program
 * to cells, and the resulting cells feed the duration, the scrambling check, the clock and the
 * sector runs. Title sets and the sizes of their video files are loaded on first use and cached
 * with failures included, so methods that look like queries change the object. Members count on
 * the handles that a successful open leaves set and do not test them again.
 */
#include "dvd/DvdDisc.h"

#include "common/AvLog.h"
#include "dvd/DvdInfoFiles.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace mvengine {

namespace {

// A free function with a fixed context, so the members and the lambdas inside them look up their
// texts under the same name.
QString tr(const char* text) {
    return QCoreApplication::translate("DvdDisc", text);
}

// Called by libdvdread for its own messages. Text beyond the buffer is cut by vsnprintf, which
// still ends it with a zero. A library error arrives as a warning, because reporting the failure
// itself is left to the method that made the call.
void logLine(void*, dvd_logger_level_t level, const char* format, va_list args) {
    char line[512];
    std::vsnprintf(line, sizeof(line), format, args);
    const int avLevel = level == DVD_LOGGER_LEVEL_ERROR  ? AV_LOG_WARNING
                        : level == DVD_LOGGER_LEVEL_WARN ? AV_LOG_VERBOSE
                                                         : AV_LOG_DEBUG;
    engineLog(avLevel, QStringLiteral("libdvdread: %1").arg(QString::fromUtf8(line).trimmed()));
}

const dvd_logger_cb kLogger = {&logLine};

int bcd(uint8_t value) {
    return (value >> 4) * 10 + (value & 0x0F);
}

// The fields are packed decimal, and frame_u also carries the frame rate in its top two bits. For
// 0 h 1 min 2 s with frame_u 0x52, the rate code is 1 (25 fps) and the frames are 0x12, read as
// 12, giving 62 + 12/25 = 62.48. With any rate code but 1 and 3 the frames are dropped and whole
// seconds remain.
double timeSeconds(const dvd_time_t& t) {
    const int rateCode = (t.frame_u >> 6) & 0x03;
    const double fps = rateCode == 1 ? 25.0 : (rateCode == 3 ? 30000.0 / 1001.0 : 0.0);
    double s = bcd(t.hour) * 3600.0 + bcd(t.minute) * 60.0 + bcd(t.second);
    if (fps > 0.0)
        s += bcd(t.frame_u & 0x3F) / fps;
    return s;
}

// The code holds two lower-case ASCII letters, the first in the high byte: 0x656E gives "en". Any
// other value, zero included, gives an empty string.
QString languageOf(uint16_t code) {
    const char a = static_cast<char>(code >> 8);
    const char b = static_cast<char>(code & 0xFF);
    if (a < 'a' || a > 'z' || b < 'a' || b > 'z')
        return {};
    return QString(QLatin1Char(a)) + QLatin1Char(b);
}

// True when a sector is a pack whose first PES packet of video or sound is scrambled.
bool sectorScrambled(const unsigned char* s) {
    if (s[0] != 0 || s[1] != 0 || s[2] != 1 || s[3] != 0xBA)
        return false;
    const int pos = 14 + (s[13] & 0x07); // MPEG-2 pack header and its stuffing
    // The furthest byte read below is pes[6], hence the seven.
    if (pos + 7 > DvdDisc::kSectorSize)
        return false;
    const unsigned char* pes = s + pos;
    if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1)
        return false;
    const int streamId = pes[3];
    // Private stream 1 (0xBD), sound (0xC0 to 0xDF) and video (0xE0 to 0xEF). Navigation packets
    // and padding fall outside these ids.
    const bool media = streamId == 0xBD || (streamId >= 0xC0 && streamId <= 0xEF);
    // The top bits 10 mark an MPEG-2 PES header; only then do the next two bits mean scrambling.
    // 0x90 counts as scrambled, 0x80 does not.
    return media && (pes[6] & 0xC0) == 0x80 && (pes[6] & 0x30) != 0;
}

} // namespace

// Splits "udvd:/media/film.iso/3:5" into disc "/media/film.iso", title 3 and chapter 5. Without
// ":5" the chapter is 0, which stands for the whole title. The outputs may already be partly
// written when this returns false, so use them only after true.
bool parseDvdItemPath(const QString& itemPath, QString& disc, int& title, int& chapter) {
    if (!itemPath.startsWith(QLatin1String("udvd:")))
        return false;
    const QString rest = itemPath.mid(5);
    // The last slash is the divider, so colons and slashes inside the disc's own path do no harm.
    // A slash at position 0 would leave no disc path and is refused.
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return false;
    disc = rest.left(slash);
    while (disc.size() > 1 && disc.endsWith(QLatin1Char('/')))
        disc.chop(1);
    const QString last = rest.mid(slash + 1);
    const QStringList parts = last.split(QLatin1Char(':'));
    bool ok = false;
    title = parts.value(0).toInt(&ok);
    if (!ok || title < 1 || parts.size() > 2)
        return false;
    chapter = 0;
    if (parts.size() == 2) {
        chapter = parts[1].toInt(&ok);
        if (!ok || chapter < 1)
            return false;
    }
    return true;
}

// Returns null with the reason in error, if given. The cheap file checks come first so that the
// user gets a precise message before libdvdread is asked.
std::unique_ptr<DvdDisc> DvdDisc::open(const QString& path, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::unique_ptr<DvdDisc>();
    };
    // Without this, a path ending in a slash would have an empty fileName() and the VIDEO_TS
    // comparison below would fail.
    QString where = path;
    while (where.size() > 1 && where.endsWith(QLatin1Char('/')))
        where.chop(1);
    const QFileInfo info(where);
    if (!info.exists())
        return fail(tr("The DVD \"%1\" does not exist.").arg(where));
    // Only regular files are measured. A path that is neither a regular file nor a folder, such as
    // a device node, passes both checks and is left to libdvdread.
    if (info.isFile() && info.size() < 16 * kSectorSize)
        return fail(tr("The DVD image \"%1\" is empty or cut short.").arg(where));
    if (info.isDir() && !QFileInfo::exists(where + QStringLiteral("/VIDEO_TS")) &&
        info.fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) != 0)
        return fail(tr("The folder \"%1\" holds no VIDEO_TS folder.").arg(where));

    // From here on an early return destroys the object, and the destructor closes just the handles
    // that were already opened.
    std::unique_ptr<DvdDisc> disc(new DvdDisc);
    disc->m_dvd = DVDOpen2(nullptr, &kLogger, QFile::encodeName(where).constData());
    if (!disc->m_dvd)
        return fail(tr("\"%1\" cannot be opened as a DVD.").arg(where));
    // libdvdread trusts the tables it parses: ours are checked first.
    const QString problem = dvdInfoFilesProblem(disc->m_dvd, 0);
    if (!problem.isEmpty())
        return fail(problem);
    // Number 0 is the disc-wide information file, and title sets count from 1. The two tables
    // tested next are used unchecked by titleCount(), titleSetCount() and the lookups built on
    // them.
    disc->m_vmg = ifoOpen(disc->m_dvd, 0);
    if (!disc->m_vmg || !disc->m_vmg->tt_srpt || !disc->m_vmg->vmgi_mat)
        return fail(tr("The DVD's table of titles (VIDEO_TS.IFO) cannot be read."));
    return disc;
}

// The information handles go before the disc handle they were opened from. Null entries are title
// sets whose loading failed.
DvdDisc::~DvdDisc() {
    for (auto& entry : m_titleSets) {
        if (entry.second)
            ifoClose(entry.second);
    }
    if (m_vmg)
        ifoClose(m_vmg);
    if (m_dvd)
        DVDClose(m_dvd);
}

int DvdDisc::titleCount() const {
    return m_vmg->tt_srpt->nr_of_srpts;
}

int DvdDisc::titleSetCount() const {
    return m_vmg->vmgi_mat->vmg_nr_of_title_sets;
}

// Titles count from 1, the table from 0. The 0 for an unknown title is no valid set number, so
// titleSet() answers it with null and callers need no range check of their own.
int DvdDisc::titleSetOf(int title) const {
    if (title < 1 || title > titleCount())
        return 0;
    return m_vmg->tt_srpt->title[title - 1].title_set_nr;
}

int DvdDisc::chapterCount(int title) const {
    if (title < 1 || title > titleCount())
        return 0;
    return m_vmg->tt_srpt->title[title - 1].nr_of_ptts;
}

// Loads a title set once and keeps it. The handle belongs to this object and must not be closed by
// the caller. A failure is kept as null, so a damaged set is not parsed again on each call.
ifo_handle_t* DvdDisc::titleSet(int number) {
    if (number < 1 || number > titleSetCount())
        return nullptr;
    auto it = m_titleSets.find(number);
    if (it != m_titleSets.end())
        return it->second;
    const QString problem = dvdInfoFilesProblem(m_dvd, number);
    if (!problem.isEmpty()) {
        m_titleSetProblems[number] = problem;
        m_titleSets[number] = nullptr;
        return nullptr;
    }
    ifo_handle_t* vts = ifoOpen(m_dvd, number);
    // Callers use these three tables without testing them, so a set that lacks one counts as
    // unreadable.
    if (vts && (!vts->vtsi_mat || !vts->vts_ptt_srpt || !vts->vts_pgcit)) {
        ifoClose(vts);
        vts = nullptr;
    }
    m_titleSets[number] = vts;
    return vts;
}

QString DvdDisc::nothingToPlay(int title) {
    return tr("Title %1 has nothing to play.").arg(title);
}

// Meaningful after titleSet() has returned null for this number. A specific reason exists only
// when the check of the files failed; other failures get the general text.
QString DvdDisc::titleSetProblem(int number) const {
    const auto it = m_titleSetProblems.find(number);
    if (it != m_titleSetProblems.end())
        return it->second;
    return tr("The information file of title set %1 cannot be read.").arg(number);
}

// Chain numbers count from 1. Null comes back for a number out of range, and the table's own entry
// may be null too, so callers test the result.
pgc_t* DvdDisc::programChain(ifo_handle_t* vts, int pgcn) const {
    if (pgcn < 1 || pgcn > vts->vts_pgcit->nr_of_pgci_srp)
        return nullptr;
    return vts->vts_pgcit->pgci_srp[pgcn - 1].pgc;
}

// Lists the cells to play, in order, for one chapter, or for the whole title when chapter is 0. On
// failure out is empty, never half filled.
bool DvdDisc::cells(int title, int chapter, std::vector<Cell>& out, QString* error) {
    out.clear();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        out.clear();
        return false;
    };
    if (title < 1 || title > titleCount())
        return fail(tr("The DVD has no title %1.").arg(title));
    // The title has two numbers: the disc-wide one given here, and vts_ttn, its place within its
    // own title set, which indexes that set's chapter table.
    const title_info_t& entry = m_vmg->tt_srpt->title[title - 1];
    ifo_handle_t* vts = titleSet(entry.title_set_nr);
    if (!vts)
        return fail(titleSetProblem(entry.title_set_nr));
    if (entry.vts_ttn < 1 || entry.vts_ttn > vts->vts_ptt_srpt->nr_of_srpts)
        return fail(tr("Title %1 is missing from its title set.").arg(title));
    const ttu_t& unit = vts->vts_ptt_srpt->title[entry.vts_ttn - 1];
    if (chapter > unit.nr_of_ptts)
        return fail(tr("Title %1 has no chapter %2.").arg(title).arg(chapter));
    const int from = chapter > 0 ? chapter : 1;
    const int to = chapter > 0 ? chapter : unit.nr_of_ptts;
    int lastPgc = -1;
    int lastCell = -1;
    for (int c = from; c <= to; ++c) {
        const ptt_info_t& ptt = unit.ptt[c - 1];
        pgc_t* pgc = programChain(vts, ptt.pgcn);
        if (!pgc || !pgc->program_map || !pgc->cell_playback || ptt.pgn < 1 ||
            ptt.pgn > pgc->nr_of_programs)
            return fail(tr("Chapter %1 of title %2 is damaged.").arg(c).arg(title));
        // program_map holds the number of each program's first cell, from 1. A program ends just
        // before the next one starts, and the last runs to the chain's end. With a map of 1, 4, 6
        // and 8 cells, program 2 covers cells 4 to 5 and program 3 cells 6 to 8.
        const int firstCell = pgc->program_map[ptt.pgn - 1];
        const int lastOfProgram =
            ptt.pgn < pgc->nr_of_programs ? pgc->program_map[ptt.pgn] - 1 : pgc->nr_of_cells;
        for (int k = firstCell; k <= lastOfProgram && k <= pgc->nr_of_cells; ++k) {
            // Chapters may point at the same program or at overlapping ones. Cells of the same
            // chain up to the last one taken are skipped, so that nothing is played or timed
            // twice.
            if (k < 1 || (ptt.pgcn == lastPgc && k <= lastCell))
                continue;
            const cell_playback_t& cell = pgc->cell_playback[k - 1];
            // Of an angle block only the first angle is played.
            if (cell.block_type == BLOCK_TYPE_ANGLE_BLOCK &&
                cell.block_mode != BLOCK_MODE_FIRST_CELL)
                continue;
            // Later code computes last - first + 1 in unsigned arithmetic, which needs last to be
            // no smaller than first.
            if (cell.last_sector < cell.first_sector)
                continue;
            // cellClock() reads a navigation pack at this sector, so a value outside the cell is
            // replaced by the cell's first sector.
            const uint32_t lastVobu = cell.last_vobu_start_sector >= cell.first_sector &&
                                              cell.last_vobu_start_sector <= cell.last_sector
                                          ? cell.last_vobu_start_sector
                                          : cell.first_sector;
            out.push_back(Cell{cell.first_sector, cell.last_sector, lastVobu,
                               timeSeconds(cell.playback_time), cell.interleaved != 0});
            lastPgc = ptt.pgcn;
            lastCell = k;
        }
    }
    if (out.empty())
        return fail(nothingToPlay(title));
    // The cells must lie inside the title set's video files: in an image, files cut short
    // would otherwise be read on into whatever follows them.
    const int64_t held = titleVobSectors(entry.title_set_nr);
    // held is a count and last an index: a cell ending at sector 999 needs 1000 sectors, so 1000
    // pass and 999 fail. A negative count means the size is unknown, and the check is skipped.
    for (const Cell& cell : out) {
        if (held >= 0 && int64_t(cell.last) >= held)
            return fail(tr("The video files of title %1 are cut short: the title needs %2 "
                           "sectors, they hold %3.")
                            .arg(title)
                            .arg(qint64(cell.last) + 1)
                            .arg(held));
    }
    return true;
}

// Size of the title set's video files in sectors, or -1 when they cannot be opened. Either result
// is cached.
int64_t DvdDisc::titleVobSectors(int titleSetNumber) {
    const auto it = m_vobSectors.find(titleSetNumber);
    if (it != m_vobSectors.end())
        return it->second;
    int64_t sectors = -1;
    if (dvd_file_t* file = DVDOpenFile(m_dvd, titleSetNumber, DVD_READ_TITLE_VOBS)) {
        sectors = DVDFileSize(file);
        DVDCloseFile(file);
    }
    m_vobSectors[titleSetNumber] = sectors;
    return sectors;
}

// Adds up the play times of the cells, for the whole title when chapter is 0. Gives 0.0 when the
// cells cannot be listed, and the reason is dropped.
double DvdDisc::seconds(int title, int chapter) {
    std::vector<Cell> list;
    if (!cells(title, chapter, list, nullptr))
        return 0.0;
    double total = 0.0;
    for (const Cell& c : list)
        total += c.seconds;
    return total;
}

// Joins two tables: the title set's attributes describe each sound stream, and the control words
// of the chain behind the title's first chapter say which are present and under what number. If
// that chain cannot be found, all streams of the set are listed under their own index. An unknown
// title gives an empty list.
std::vector<DvdDisc::AudioStream> DvdDisc::audioStreams(int title) {
    std::vector<AudioStream> list;
    const int set = titleSetOf(title);
    ifo_handle_t* vts = titleSet(set);
    if (!vts)
        return list;
    // Indexing is allowed only here: an unknown title has already returned above through set
    // number 0.
    const title_info_t& entry = m_vmg->tt_srpt->title[title - 1];
    pgc_t* pgc = nullptr;
    if (entry.vts_ttn >= 1 && entry.vts_ttn <= vts->vts_ptt_srpt->nr_of_srpts &&
        vts->vts_ptt_srpt->title[entry.vts_ttn - 1].nr_of_ptts > 0)
        pgc = programChain(vts, vts->vts_ptt_srpt->title[entry.vts_ttn - 1].ptt[0].pgcn);
    // The attribute and control tables have eight places, whatever count the disc states.
    const int count = std::min<int>(vts->vtsi_mat->nr_of_vts_audio_streams, 8);
    for (int i = 0; i < count; ++i) {
        if (pgc && !(pgc->audio_control[i] & 0x8000))
            continue;
        const audio_attr_t& attr = vts->vtsi_mat->vts_audio_attr[i];
        AudioStream s;
        // The top bit of the control word marks the stream as present, and the low three bits of
        // its high byte are the number: 0x8200 is stream 2.
        s.number = pgc ? (pgc->audio_control[i] >> 8) & 0x07 : i;
        // Formats 2 and 3 are MPEG sound with a PES stream id of its own, hence 0x1C0 plus the
        // number. The others are sub-streams inside private stream 1, told apart by one byte:
        // format 4 with number 2 gives 0xA2.
        switch (attr.audio_format) {
        case 0:
            s.format = 1;
            s.startCode = 0x80 + s.number;
            break;
        case 2:
            s.format = 2;
            s.startCode = 0x1C0 + s.number;
            break;
        case 3:
            s.format = 3;
            s.startCode = 0x1C0 + s.number;
            break;
        case 4:
            s.format = 4;
            s.startCode = 0xA0 + s.number;
            break;
        case 6:
            s.format = 5;
            s.startCode = 0x88 + s.number;
            break;
        default:
            s.format = 6;
            s.startCode = 0x80 + s.number;
            break;
        }
        if (attr.lang_type == 1)
            s.language = languageOf(attr.lang_code);
        // The disc stores the channel count less one, so 5 means six channels.
        s.channels = attr.channels + 1;
        s.sampleRate = attr.sample_frequency == 1 ? 96000 : 48000;
        list.push_back(s);
    }
    return list;
}

// Works like audioStreams(), with the same first-chapter chain and the same fallback, but with 32
// places and 32-bit control words.
std::vector<DvdDisc::SubpictureStream> DvdDisc::subpictureStreams(int title) {
    std::vector<SubpictureStream> list;
    const int set = titleSetOf(title);
    ifo_handle_t* vts = titleSet(set);
    if (!vts)
        return list;
    const title_info_t& entry = m_vmg->tt_srpt->title[title - 1];
    pgc_t* pgc = nullptr;
    if (entry.vts_ttn >= 1 && entry.vts_ttn <= vts->vts_ptt_srpt->nr_of_srpts &&
        vts->vts_ptt_srpt->title[entry.vts_ttn - 1].nr_of_ptts > 0)
        pgc = programChain(vts, vts->vts_ptt_srpt->title[entry.vts_ttn - 1].ptt[0].pgcn);
    const int count = std::min<int>(vts->vtsi_mat->nr_of_vts_subp_streams, 32);
    for (int i = 0; i < count; ++i) {
        if (pgc && !(pgc->subp_control[i] & 0x80000000u))
            continue;
        SubpictureStream s;
        // The 4:3 (or only) picture's stream number.
        s.number = pgc ? static_cast<int>((pgc->subp_control[i] >> 24) & 0x1F) : i;
        // A control word of 0x83000000 is present, has number 3 and so gets start code 0x23.
        s.startCode = 0x20 + s.number;
        if (vts->vtsi_mat->vts_subp_attr[i].type == 1)
            s.language = languageOf(vts->vtsi_mat->vts_subp_attr[i].lang_code);
        list.push_back(s);
    }
    return list;
}

// The picture format from the title set's attributes. It holds for the whole set, so it takes a
// set number and not a title. When it returns false the outputs are untouched.
bool DvdDisc::video(int titleSetNumber, bool& mpeg2, int& width, int& height, int& aspectNum,
                    int& aspectDen, int& rateNum, int& rateDen) {
    ifo_handle_t* vts = titleSet(titleSetNumber);
    if (!vts)
        return false;
    const video_attr_t& v = vts->vtsi_mat->vts_video_attr;
    mpeg2 = v.mpeg_version == 1;
    const bool pal = v.video_format == 1;
    height = pal ? 576 : 480;
    static const int widths[4] = {720, 704, 352, 352};
    // The mask keeps the index within the table. Size 3 is the one with half the lines as well:
    // 352 x 288 for PAL, 352 x 240 otherwise.
    width = widths[v.picture_size & 3];
    if (v.picture_size == 3)
        height /= 2;
    aspectNum = v.display_aspect_ratio == 3 ? 16 : 4;
    aspectDen = v.display_aspect_ratio == 3 ? 9 : 3;
    // Kept as an exact fraction, since 30000/1001 has no exact decimal form.
    rateNum = pal ? 25 : 30000;
    rateDen = pal ? 1 : 1001;
    return true;
}

// Samples the title's sectors and looks for the scrambling bits in their packets. False also
// covers a title whose cells or files cannot be read, so it does not prove that the title is
// playable.
bool DvdDisc::isScrambled(int title) {
    std::vector<Cell> list;
    const int set = titleSetOf(title);
    if (!cells(title, 0, list, nullptr))
        return false;
    dvd_file_t* file = DVDOpenFile(m_dvd, set, DVD_READ_TITLE_VOBS);
    if (!file)
        return false;
    bool scrambled = false;
    std::vector<unsigned char> buffer(static_cast<size_t>(kSectorSize) * 16);
    // The first sectors of the first cells: enough packets of picture and sound.
    for (size_t c = 0; c < list.size() && c < 4 && !scrambled; ++c) {
        // A short cell is not read past its end: sectors 100 to 104 give 5, not 16.
        const uint32_t count = std::min<uint32_t>(16, list[c].last - list[c].first + 1);
        const ssize_t got =
            DVDReadBlocks(file, static_cast<int>(list[c].first), count, buffer.data());
        // got is signed, so a failed read with a negative result runs the loop zero times.
        for (ssize_t i = 0; i < got && !scrambled; ++i)
            scrambled = sectorScrambled(buffer.data() + i * kSectorSize);
    }
    DVDCloseFile(file);
    return scrambled;
}

// Takes the start time from the cell's first unit and the end time from its last, in 90 kHz ticks.
// A time that cannot be read is -1, and the other is still filled in.
ClockSpan DvdDisc::cellClock(dvd_file_t* file, const Cell& cell) {
    // A navigation pack: pack header, system header, then the PCI packet (private stream 2,
    // sub-stream 0) whose general information holds the unit's start and end times.
    auto navTime = [&](uint32_t sector, int at) -> int64_t {
        unsigned char s[kSectorSize];
        if (DVDReadBlocks(file, static_cast<int>(sector), 1, s) != 1)
            return -1;
        // The first packet starts at 38, after a 14-byte pack header and a 24-byte system header.
        // Its start code and length take 6 bytes, so the sub-stream number is at 44 and the data
        // begins at 45.
        if (programStreamPackClock(s, kSectorSize) < 0 || s[38] != 0 || s[39] != 0 || s[40] != 1 ||
            s[41] != 0xBF || s[44] != 0x00)
            return -1;
        const unsigned char* p = s + 45 + at;
        // Widened before shifting, so a time with its top bit set stays positive and cannot be
        // taken for the -1 of a failed read.
        return (int64_t(p[0]) << 24) | (int64_t(p[1]) << 16) | (int64_t(p[2]) << 8) | p[3];
    };
    ClockSpan span;
    span.first = navTime(cell.first, 12);  // vobu_s_ptm
    span.end = navTime(cell.lastVobu, 16); // vobu_e_ptm
    // The play time from the tables, rounded to the nearest tick: 1.5 s gives 135000. Without a
    // play time the field keeps its initial value.
    if (cell.seconds > 0.0)
        span.length = static_cast<int64_t>(cell.seconds * 90000.0 + 0.5);
    return span;
}

// Lists the sectors that really belong to the cell, in reading order. In an interleaved cell,
// pieces of other material lie between its own, so reading straight from first to last would mix
// them in. The walk goes from one navigation pack to the next and jumps over the foreign pieces.
std::vector<DvdDisc::SectorRun> DvdDisc::cellRuns(dvd_file_t* file, const Cell& cell) {
    if (!cell.interleaved)
        return {SectorRun{cell.first, cell.last}};
    // The data search information of a navigation pack: after the pack header, the system
    // header and the PCI packet, private stream 2 with sub-stream 1.
    constexpr int kDsi = 1031;
    constexpr uint16_t kInInterleavedBlock = 1 << 14;
    constexpr uint16_t kLastOfUnit = 1 << 12;
    auto be32 = [](const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    std::vector<SectorRun> runs;
    // Units that follow each other without a gap are joined, so a new run starts only at a jump.
    auto add = [&runs](uint32_t first, uint32_t last) {
        if (!runs.empty() && runs.back().last + 1 == first)
            runs.back().last = last;
        else
            runs.push_back(SectorRun{first, last});
    };
    unsigned char s[kSectorSize];
    uint32_t nav = cell.first;
    while (nav <= cell.last) {
        const bool navPack = DVDReadBlocks(file, static_cast<int>(nav), 1, s) == 1 &&
                             programStreamPackClock(s, kSectorSize) >= 0 && s[1024] == 0 &&
                             s[1025] == 0 && s[1026] == 1 && s[1027] == 0xBF && s[1030] == 0x01;
        if (!navPack) {
            // Lost the thread of units: the rest of the cell as it lies.
            add(nav, cell.last);
            break;
        }
        const unsigned char* dsi = s + kDsi;
        // The unit's end is stored relative to its navigation pack, and is held within the cell.
        const uint32_t unitEnd = std::min(cell.last, nav + be32(dsi + 8)); // vobu_ea
        add(nav, unitEnd);
        // The last unit has no successor in this cell, so its link is not followed.
        if (nav >= cell.lastVobu)
            break;
        const uint16_t category = static_cast<uint16_t>((dsi[32] << 8) | dsi[33]);
        const uint32_t nextUnit = be32(dsi + 38); // ilvu_sa, from this pack
        uint32_t next = unitEnd + 1;
        // Only the last unit of an interleaved block jumps; others go on with the next sector.
        // From 1000 with an end offset of 199, the next unit is at 1200 and joins the run. If that
        // unit closes the block and the link is 600, the next is at 1600 and starts a new run.
        if ((category & (kInInterleavedBlock | kLastOfUnit)) ==
            (kInInterleavedBlock | kLastOfUnit)) {
            // Zero and values from 0x3FFFFFFF up are taken as no further block.
            if (nextUnit == 0 || nextUnit >= 0x3FFFFFFF)
                break;
            next = nav + nextUnit;
        }
        // The walk must move forward. A sum that wraps round would otherwise lead back and could
        // loop for ever.
        if (next <= nav)
            break;
        nav = next;
    }
    return runs;
}

// Asks for the UDF label first and for the ISO 9660 one when that fails or is empty. Gives an
// empty string when neither has a name.
QString DvdDisc::volumeLabel() const {
    // Room for 32 characters and the closing zero.
    char label[33] = {};
    if (DVDUDFVolumeInfo(m_dvd, label, sizeof(label), nullptr, 0) == 0 && label[0])
        return QString::fromLatin1(label).trimmed();
    if (DVDISOVolumeInfo(m_dvd, label, sizeof(label), nullptr, 0) == 0 && label[0])
        return QString::fromLatin1(label).trimmed();
    return {};
}

} // namespace mvengine
