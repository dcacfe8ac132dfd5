#include "dvd/IfoCheck.h"

#include "common/BigEndianBytes.h"

extern "C" {
#include <dvdread/ifo_types.h>
}

#include <QCoreApplication>

#include <cstddef>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("IfoCheck", text);
}

constexpr uint64_t kSector = 2048;
// Sizes of the records libdvdread reads, as the format lays them out.
constexpr uint64_t kTitleInfo = 12;
constexpr uint64_t kCellPlayback = 24;
constexpr uint64_t kCellPosition = 4;
constexpr uint64_t kVtsAttributesRead = VTS_ATTRIBUTES_SIZE;

enum class Fault { None, NotIfo, Missing, Outside, Count };

// Walks the tables of one information file; the first fault found is kept.
class IfoWalk {
public:
    explicit IfoWalk(const QByteArray& file)
        : m_f(file) {}

    Fault fault() const { return m_fault; }
    const char* table() const { return m_table; }

    void check() {
        if (m_f.startsWith(0, "DVDVIDEO-VMG", 12) && m_f.has(0, sizeof(vmgi_mat_t)))
            checkVmg();
        else if (m_f.startsWith(0, "DVDVIDEO-VTS", 12) && m_f.has(0, sizeof(vtsi_mat_t)))
            checkVts();
        else
            fail(Fault::NotIfo, "");
    }

private:
    bool fail(Fault fault, const char* table) {
        if (m_fault == Fault::None) {
            m_fault = fault;
            m_table = table;
        }
        return false;
    }
    uint32_t sectorField(size_t offset) const { return m_f.u32(offset); }

    // The head most tables share: a 16-bit count, two zero bytes and the offset of the
    // table's last byte. The table must lie in [start, limit).
    bool head(uint64_t start, uint64_t limit, const char* name, uint64_t& end, uint32_t& count) {
        if (start + 8 > limit || !m_f.has(start, 8))
            return fail(Fault::Outside, name);
        count = m_f.u16(start);
        const uint64_t length = uint64_t(m_f.u32(start + 4)) + 1;
        end = start + length;
        if (length < 8 || end > limit)
            return fail(Fault::Outside, name);
        return true;
    }

    // A table that starts at a sector of the file: its header inside the file and its
    // records (count of them, each `record` bytes after a `fixed` part) inside the table.
    struct Table {
        uint64_t start = 0;
        uint64_t end = 0;
        uint32_t count = 0;
        bool present = false;
    };

    bool sectorTable(uint32_t sector, bool required, const char* name, uint64_t fixed,
                     uint64_t record, Table& t) {
        if (sector == 0)
            return required ? fail(Fault::Missing, name) : true;
        t.start = sector * kSector;
        if (!head(t.start, m_f.size(), name, t.end, t.count))
            return false;
        if (fixed + uint64_t(t.count) * record > t.end - t.start)
            return fail(Fault::Count, name);
        t.present = true;
        return true;
    }

    bool pgc(uint64_t at, uint64_t limit, const char* name) {
        if (at + PGC_SIZE > limit)
            return fail(Fault::Outside, name);
        const uint32_t programs = m_f.u8(at + offsetof(pgc_t, nr_of_programs));
        const uint32_t cells = m_f.u8(at + offsetof(pgc_t, nr_of_cells));
        const uint32_t commands = m_f.u16(at + offsetof(pgc_t, command_tbl_offset));
        const uint32_t programMap = m_f.u16(at + offsetof(pgc_t, program_map_offset));
        const uint32_t playback = m_f.u16(at + offsetof(pgc_t, cell_playback_offset));
        const uint32_t position = m_f.u16(at + offsetof(pgc_t, cell_position_offset));
        if (commands != 0) {
            const uint64_t table = at + commands;
            if (table + PGC_COMMAND_TBL_SIZE > limit)
                return fail(Fault::Outside, name);
            const uint64_t n = uint64_t(m_f.u16(table)) + m_f.u16(table + 2) + m_f.u16(table + 4);
            if (table + PGC_COMMAND_TBL_SIZE + n * COMMAND_DATA_SIZE > limit)
                return fail(Fault::Count, name);
        }
        if (programMap != 0 && programs > 0) {
            if (at + programMap + programs > limit)
                return fail(Fault::Count, name);
            for (uint32_t p = 0; p < programs; ++p) {
                const uint32_t cell = m_f.u8(at + programMap + p);
                if (cell < 1 || cell > cells)
                    return fail(Fault::Count, name);
            }
        }
        if (playback != 0 && cells > 0 && at + playback + cells * kCellPlayback > limit)
            return fail(Fault::Count, name);
        if (position != 0 && cells > 0 && at + position + cells * kCellPosition > limit)
            return fail(Fault::Count, name);
        return true;
    }

    // A table of program chains (the titles' or one language's menus).
    bool pgcit(uint64_t start, uint64_t limit, const char* name) {
        uint64_t end = 0;
        uint32_t count = 0;
        if (!head(start, limit, name, end, count))
            return false;
        if (PGCIT_SIZE + uint64_t(count) * PGCI_SRP_SIZE > end - start)
            return fail(Fault::Count, name);
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t offset = m_f.u32(start + PGCIT_SIZE + i * PGCI_SRP_SIZE + 4);
            if (offset < PGCIT_SIZE || !pgc(start + offset, end, name))
                return fail(Fault::Outside, name);
        }
        return true;
    }

    bool menus(uint32_t sector) {
        static const char name[] = "PGCI_UT";
        Table t;
        if (!sectorTable(sector, false, name, PGCI_UT_SIZE, PGCI_LU_SIZE, t))
            return false;
        if (!t.present)
            return true;
        const uint64_t start = t.start;
        const uint64_t end = t.end;
        const uint32_t count = t.count;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t offset = m_f.u32(start + PGCI_UT_SIZE + i * PGCI_LU_SIZE + 4);
            if (!pgcit(start + offset, end, name))
                return false;
        }
        return true;
    }

    bool cellAddresses(uint32_t sector, bool mandatory, const char* name) {
        if (sector == 0)
            return !mandatory || fail(Fault::Missing, name);
        uint64_t end = 0;
        uint32_t count = 0;
        return head(sector * kSector, m_f.size(), name, end, count);
    }

    bool vobuMap(uint32_t sector, bool mandatory, const char* name) {
        if (sector == 0)
            return !mandatory || fail(Fault::Missing, name);
        const uint64_t start = sector * kSector;
        if (!m_f.has(start, VOBU_ADMAP_SIZE))
            return fail(Fault::Outside, name);
        const uint64_t length = uint64_t(m_f.u32(start)) + 1;
        if (length < VOBU_ADMAP_SIZE || !m_f.has(start, length))
            return fail(Fault::Outside, name);
        return true;
    }

    void checkVmg() {
        const uint32_t firstPlay = m_f.u32(offsetof(vmgi_mat_t, first_play_pgc));
        if (firstPlay != 0 && !pgc(firstPlay, m_f.size(), "FP_PGC"))
            return;
        if (!titles() || !menus(sectorField(offsetof(vmgi_mat_t, vmgm_pgci_ut))) ||
            !parentalTable() || !titleSetAttributes())
            return;
        const uint32_t text = sectorField(offsetof(vmgi_mat_t, txtdt_mgi));
        if (text != 0 && !m_f.has(text * kSector, TXTDT_MGI_SIZE)) {
            fail(Fault::Outside, "TXTDT_MGI");
            return;
        }
        if (!cellAddresses(sectorField(offsetof(vmgi_mat_t, vmgm_c_adt)), false, "C_ADT"))
            return;
        vobuMap(sectorField(offsetof(vmgi_mat_t, vmgm_vobu_admap)), false, "VOBU_ADMAP");
    }

    bool titles() {
        static const char name[] = "TT_SRPT";
        Table t;
        return sectorTable(sectorField(offsetof(vmgi_mat_t, tt_srpt)), true, name, TT_SRPT_SIZE,
                           kTitleInfo, t);
    }

    bool parentalTable() {
        static const char name[] = "PTL_MAIT";
        Table t;
        if (!sectorTable(sectorField(offsetof(vmgi_mat_t, ptl_mait)), false, name, PTL_MAIT_SIZE,
                         PTL_MAIT_COUNTRY_SIZE, t))
            return false;
        if (!t.present)
            return true;
        const uint64_t start = t.start;
        const uint64_t end = t.end;
        const uint32_t countries = t.count;
        const uint64_t sets = m_f.u16(start + 2);
        for (uint32_t i = 0; i < countries; ++i) {
            const uint64_t offset = m_f.u16(start + PTL_MAIT_SIZE + i * PTL_MAIT_COUNTRY_SIZE +
                                            offsetof(ptl_mait_country_t, pf_ptl_mai_start_byte));
            if (start + offset + (sets + 1) * sizeof(pf_level_t) > end)
                return fail(Fault::Count, name);
        }
        return true;
    }

    bool titleSetAttributes() {
        static const char name[] = "VTS_ATRT";
        Table t;
        if (!sectorTable(sectorField(offsetof(vmgi_mat_t, vts_atrt)), true, name, VTS_ATRT_SIZE, 4,
                         t))
            return false;
        const uint64_t start = t.start;
        const uint64_t end = t.end;
        const uint32_t count = t.count;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t at = start + m_f.u32(start + VTS_ATRT_SIZE + i * 4);
            // The library reads a whole record; the table holds at least its fixed part.
            if (at + VTS_ATTRIBUTES_MIN_SIZE > end || !m_f.has(at, kVtsAttributesRead))
                return fail(Fault::Outside, name);
        }
        return true;
    }

    void checkVts() {
        if (m_f.u8(offsetof(vtsi_mat_t, nr_of_vts_audio_streams)) > 8 ||
            m_f.u8(offsetof(vtsi_mat_t, nr_of_vts_subp_streams)) > 32) {
            fail(Fault::Count, "VTSI_MAT");
            return;
        }
        if (!chapters())
            return;
        const uint32_t chains = sectorField(offsetof(vtsi_mat_t, vts_pgcit));
        if (chains == 0) {
            fail(Fault::Missing, "PGCIT");
            return;
        }
        if (!pgcit(chains * kSector, m_f.size(), "PGCIT") ||
            !menus(sectorField(offsetof(vtsi_mat_t, vtsm_pgci_ut))) || !timeMaps() ||
            !cellAddresses(sectorField(offsetof(vtsi_mat_t, vtsm_c_adt)), false, "C_ADT") ||
            !vobuMap(sectorField(offsetof(vtsi_mat_t, vtsm_vobu_admap)), false, "VOBU_ADMAP") ||
            !cellAddresses(sectorField(offsetof(vtsi_mat_t, vts_c_adt)), true, "VTS_C_ADT"))
            return;
        vobuMap(sectorField(offsetof(vtsi_mat_t, vts_vobu_admap)), true, "VTS_VOBU_ADMAP");
    }

    bool chapters() {
        static const char name[] = "VTS_PTT_SRPT";
        const uint32_t sector = sectorField(offsetof(vtsi_mat_t, vts_ptt_srpt));
        if (sector == 0)
            return fail(Fault::Missing, name);
        const uint64_t start = sector * kSector;
        uint64_t end = 0;
        uint32_t count = 0;
        if (!head(start, m_f.size(), name, end, count))
            return false;
        const uint64_t length = end - start;
        if (count == 0 || VTS_PTT_SRPT_SIZE + uint64_t(count) * 4 > length)
            return fail(Fault::Count, name);
        // Each title's chapters run from its offset to the next title's (the last to the
        // table's end); the library reads them at those places.
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t from = m_f.u32(start + VTS_PTT_SRPT_SIZE + i * 4);
            const uint64_t to =
                i + 1 < count ? m_f.u32(start + VTS_PTT_SRPT_SIZE + (i + 1) * 4) : length;
            if (to > from && (from < VTS_PTT_SRPT_SIZE || to > length))
                return fail(Fault::Outside, name);
        }
        return true;
    }

    bool timeMaps() {
        static const char name[] = "VTS_TMAPT";
        Table t;
        if (!sectorTable(sectorField(offsetof(vtsi_mat_t, vts_tmapt)), false, name, VTS_TMAPT_SIZE,
                         4, t))
            return false;
        if (!t.present)
            return true;
        const uint64_t start = t.start;
        const uint64_t end = t.end;
        const uint32_t count = t.count;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t at = start + m_f.u32(start + VTS_TMAPT_SIZE + i * 4);
            if (at + VTS_TMAP_SIZE > end)
                return fail(Fault::Outside, name);
            if (at + VTS_TMAP_SIZE + uint64_t(m_f.u16(at + 2)) * 4 > end)
                return fail(Fault::Count, name);
        }
        return true;
    }

    BigEndianBytes m_f;
    Fault m_fault = Fault::None;
    const char* m_table = "";
};

} // namespace

QString ifoProblem(const QByteArray& file, const QString& fileName) {
    IfoWalk walk(file);
    walk.check();
    const QString table = QString::fromLatin1(walk.table());
    switch (walk.fault()) {
    case Fault::None:
        return {};
    case Fault::NotIfo:
        return tr("The DVD's information file %1 is cut short or is none.").arg(fileName);
    case Fault::Missing:
        return tr("The DVD's information file %1 lacks its table %2.").arg(fileName, table);
    case Fault::Outside:
        return tr("The DVD's information file %1 is damaged: its table %2 does not fit in the "
                  "file.")
            .arg(fileName, table);
    case Fault::Count:
        return tr("The DVD's information file %1 is damaged: its table %2 counts more entries "
                  "than it holds.")
            .arg(fileName, table);
    }
    return {};
}

} // namespace mvengine
