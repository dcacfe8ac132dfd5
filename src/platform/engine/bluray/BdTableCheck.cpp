/*
 * Checks the structure of Blu-ray playlist and clip information files before another parser sees
 * them. mplsProblem and clpiProblem test the header, then locate each section by its offset in the
 * header and walk the section's records, testing that counts, lengths and references stay within
 * bounds. The checks form a chain that stops at the first false; the shared Finding keeps that
 * fault and its section, and reason turns it into a translated sentence. Offsets are held in 64
 * bits, so adding 32-bit lengths from the file cannot wrap round.
 */
#include "bluray/BdTableCheck.h"

#include "common/BigEndianBytes.h"

#include <QCoreApplication>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BdTableCheck", text);
}

// Both kinds of file also have their first section right after this header, so it serves as that
// section's offset too.
constexpr uint64_t kHeaderSize = 40;

// Each value other than None has its own message in reason.
enum class Fault { None, NotTable, Outside, Count, NoItems, NoMap, Backwards };

// The first fault found in one file, and the section it was found in.
struct Finding {
    Fault fault = Fault::None;
    // The pointer is read after the failing check has returned, so it must point at a literal or a
    // static array.
    const char* section = "";

    // Returns false every time, so a check can record its fault and leave in one statement. A
    // later fault does not replace the first.
    bool fail(Fault f, const char* where) {
        if (fault == Fault::None) {
            fault = f;
            section = where;
        }
        return false;
    }
};

bool versionOk(const BigEndianBytes& f, const char* magic) {
    return f.startsWith(0, magic, 4) &&
           (f.startsWith(4, "0100", 4) || f.startsWith(4, "0200", 4) || f.startsWith(4, "0300", 4));
}

// A section that starts with its 32-bit length (counting the bytes after the length): its
// body is [begin, end). An offset of 0 stands for an absent section when optional.
bool section(const BigEndianBytes& f, uint64_t at, bool optional, const char* name,
             Finding& finding, uint64_t& begin, uint64_t& end) {
    // An absent optional section stays an empty range, which callers recognise by begin equal to
    // end.
    begin = end = 0;
    if (at == 0 && optional)
        return true;
    // A section may not start inside the header, and its length field must be there before it is
    // read.
    if (at < kHeaderSize || !f.has(at, 4))
        return finding.fail(Fault::Outside, name);
    begin = at + 4;
    // A section at 40 with length 100 has its body from 44 to 144.
    end = begin + f.u32(at);
    if (!f.has(begin, end - begin))
        return finding.fail(Fault::Outside, name);
    return true;
}

// Extension data: entries that each point at a block inside the section.
bool extensions(const BigEndianBytes& f, uint64_t at, Finding& finding) {
    static const char name[] = "ExtensionData";
    uint64_t begin = 0;
    uint64_t end = 0;
    if (!section(f, at, true, name, finding, begin, end))
        return false;
    // Absent or empty extension data is valid.
    if (begin == end)
        return true;
    if (begin + 8 > end)
        return finding.fail(Fault::Outside, name);
    // The entry count is the last of the eight bytes before the 12-byte entries.
    const uint64_t entries = f.u8(begin + 7);
    if (begin + 8 + entries * 12 > end)
        return finding.fail(Fault::Count, name);
    for (uint64_t i = 0; i < entries; ++i) {
        const uint64_t entry = begin + 8 + i * 12;
        // Block offsets count from the section's length field, not from its body, hence at and not
        // begin.
        const uint64_t start = at + f.u32(entry + 4);
        const uint64_t length = f.u32(entry + 8);
        // An entry of length zero points at nothing, so its offset is not tested.
        if (length > 0 && (start < begin || start + length > end))
            return finding.fail(Fault::Outside, name);
    }
    return true;
}

// Records that each start with a one-byte length: count of them from at, inside end.
bool lengthPrefixed(const BigEndianBytes& f, uint64_t& at, uint64_t end, uint64_t count) {
    // Moves at past the records, so the caller goes on from there. On false it may already lie
    // beyond end and must not be used.
    for (uint64_t i = 0; i < count; ++i) {
        if (at + 1 > end)
            return false;
        // The length does not count its own byte: a record at 100 with length 5 ends at 106.
        at += 1 + f.u8(at);
        if (at > end)
            return false;
    }
    return true;
}

// The stream number table of a play item.
bool streamTable(const BigEndianBytes& f, uint64_t at, uint64_t itemEnd, Finding& finding) {
    static const char name[] = "STN_table";
    if (at + 2 > itemEnd)
        return finding.fail(Fault::Outside, name);
    // The table's length excludes its own two bytes. The table must lie inside the item and hold
    // the 16 fixed bytes with the stream counts.
    const uint64_t end = at + 2 + f.u16(at);
    if (end > itemEnd || at + 16 > end)
        return finding.fail(Fault::Outside, name);
    // Primary video, audio, presentation and interactive graphics: an entry and its
    // attributes, each with its own length.
    uint64_t pos = at + 16;
    const uint64_t primary = f.u8(at + 4) + f.u8(at + 5) + f.u8(at + 6) + f.u8(at + 7);
    // Each stream has two records: 1 video, 2 audio and 3 graphics streams make 12 records to step
    // over.
    if (!lengthPrefixed(f, pos, end, primary * 2))
        return finding.fail(Fault::Count, name);
    // Secondary streams carry further references; at least their entries must fit.
    const uint64_t secondary = f.u8(at + 8) + f.u8(at + 9) + f.u8(at + 10);
    if (pos + secondary * 4 > end)
        return finding.fail(Fault::Count, name);
    return true;
}

// Accepts exactly five ASCII digits and adds the name to the list once. It does no range check, so
// the caller must have made sure that the five bytes are there. The digits matter because the
// names are later used to build file paths.
bool clipName(const BigEndianBytes& f, uint64_t at, QStringList* clips) {
    QString name;
    for (uint64_t i = 0; i < 5; ++i) {
        const uint32_t c = f.u8(at + i);
        if (c < '0' || c > '9')
            return false;
        name.append(QLatin1Char(char(c)));
    }
    if (clips && !clips->contains(name))
        clips->append(name);
    return true;
}

bool playItems(const BigEndianBytes& f, uint64_t begin, uint64_t end, QStringList* clips,
               Finding& finding, uint32_t& items) {
    static const char name[] = "PlayList";
    if (begin + 6 > end)
        return finding.fail(Fault::Outside, name);
    // The item count is also handed back, since the marks are checked against it.
    items = f.u16(begin + 2);
    const uint32_t subPaths = f.u16(begin + 4);
    if (items == 0)
        return finding.fail(Fault::NoItems, name);
    uint64_t pos = begin + 6;
    for (uint32_t i = 0; i < items; ++i) {
        static const char item[] = "PlayItem";
        if (pos + 2 > end)
            return finding.fail(Fault::Count, name);
        // The length does not count its own two bytes, so an item at 100 with length 50 ends at
        // 152.
        const uint64_t itemEnd = pos + 2 + f.u16(pos);
        // Clip, codec, flags, clock, in and out times, masks, still mode: 34 bytes.
        if (itemEnd > end || pos + 34 > itemEnd)
            return finding.fail(Fault::Outside, item);
        if (!clipName(f, pos + 2, clips))
            return finding.fail(Fault::Outside, item);
        // libbluray takes the item's length as out minus in; one that ends before it starts
        // makes it copy gigabytes.
        if (f.u32(pos + 18) <= f.u32(pos + 14))
            return finding.fail(Fault::Backwards, item);
        uint64_t stn = pos + 34;
        if (f.u16(pos + 11) & 0x10) {
            // Further angles: a count (the first angle is the item's clip), flags, and a
            // clip, codec and clock for each.
            const uint64_t angles = f.u8(stn);
            // The first angle is not stored here: three angles take 2 + 2 * 10 = 22 bytes. A count
            // of zero is refused first, as angles - 1 would wrap.
            if (angles < 1 || stn + 2 + (angles - 1) * 10 > itemEnd)
                return finding.fail(Fault::Count, item);
            for (uint64_t a = 1; a < angles; ++a) {
                if (!clipName(f, stn + 2 + (a - 1) * 10, clips))
                    return finding.fail(Fault::Outside, item);
            }
            // The stream table follows the angles, so it starts later in a multi-angle item.
            stn += 2 + (angles - 1) * 10;
        }
        if (!streamTable(f, stn, itemEnd, finding))
            return false;
        // The next item starts at this one's declared end; bytes after the stream table are
        // skipped.
        pos = itemEnd;
    }
    for (uint32_t s = 0; s < subPaths; ++s) {
        static const char sub[] = "SubPath";
        // Sub-paths are only stepped over by their 32-bit lengths, which do not count their own
        // four bytes.
        if (pos + 4 > end || pos + 4 + f.u32(pos) > end)
            return finding.fail(Fault::Count, sub);
        pos += 4 + f.u32(pos);
    }
    return true;
}

// Must run after playItems, because marks refer to play items by index and need their number.
bool marks(const BigEndianBytes& f, uint64_t begin, uint64_t end, uint32_t items,
           Finding& finding) {
    static const char name[] = "PlayListMark";
    // libbluray reads the count even when the section is too short for it.
    if (begin + 2 > end)
        return finding.fail(Fault::Outside, name);
    const uint64_t count = f.u16(begin);
    if (begin + 2 + count * 14 > end)
        return finding.fail(Fault::Count, name);
    for (uint64_t m = 0; m < count; ++m) {
        // The play item index sits two bytes into the 14-byte mark; with 3 items, 0 to 2 are
        // valid.
        if (f.u16(begin + 2 + m * 14 + 2) >= items)
            return finding.fail(Fault::Count, name);
    }
    return true;
}

bool sequences(const BigEndianBytes& f, uint64_t begin, uint64_t end, Finding& finding) {
    static const char name[] = "SequenceInfo";
    if (begin + 2 > end)
        return finding.fail(Fault::Outside, name);
    // At least one sequence is required here, and below at least one inner record in each.
    const uint64_t atcCount = f.u8(begin + 1);
    if (atcCount == 0)
        return finding.fail(Fault::Count, name);
    uint64_t pos = begin + 2;
    for (uint64_t a = 0; a < atcCount; ++a) {
        if (pos + 6 > end)
            return finding.fail(Fault::Count, name);
        const uint64_t stcCount = f.u8(pos + 4);
        if (stcCount == 0 || pos + 6 + stcCount * 14 > end)
            return finding.fail(Fault::Count, name);
        // A sequence with two inner records takes 6 + 2 * 14 = 34 bytes.
        pos += 6 + stcCount * 14;
    }
    return true;
}

bool programs(const BigEndianBytes& f, uint64_t begin, uint64_t end, Finding& finding) {
    static const char name[] = "ProgramInfo";
    if (begin + 2 > end)
        return finding.fail(Fault::Outside, name);
    // Zero programs pass, unlike zero sequences.
    const uint64_t count = f.u8(begin + 1);
    uint64_t pos = begin + 2;
    for (uint64_t p = 0; p < count; ++p) {
        if (pos + 8 > end)
            return finding.fail(Fault::Count, name);
        // The stream count is read from the program's eight fixed bytes before pos moves past
        // them.
        const uint64_t streams = f.u8(pos + 6);
        pos += 8;
        for (uint64_t s = 0; s < streams; ++s) {
            // A stream's PID, then its coding information with its own length.
            pos += 2;
            if (!lengthPrefixed(f, pos, end, 1))
                return finding.fail(Fault::Count, name);
        }
    }
    return true;
}

// The entry-point map: where seeking finds the packets of a time.
bool entryPoints(const BigEndianBytes& f, uint64_t begin, uint64_t end, Finding& finding) {
    static const char name[] = "CPI";
    if (begin + 2 > end)
        return finding.fail(Fault::NoMap, name);
    // Only the low four bits give the kind of map, and a kind other than 1 is reported as no map
    // at all.
    if ((f.u16(begin) & 0x0F) != 1)
        return finding.fail(Fault::NoMap, name);
    const uint64_t map = begin + 2;
    if (map + 2 > end)
        return finding.fail(Fault::Outside, name);
    const uint64_t streams = f.u8(map + 1);
    if (streams == 0 || map + 2 + streams * 12 > end)
        return finding.fail(Fault::Count, name);
    for (uint64_t s = 0; s < streams; ++s) {
        const uint64_t entry = map + 2 + s * 12;
        // The two counts are packed across byte borders: the 16-bit coarse count ends two bits
        // before the end of the word at entry + 4, and those two bits are the top of the 18-bit
        // fine count. Low bits of 1 there with 2 in the next word make 65538 fine entries.
        const uint64_t coarse = (f.u32(entry + 2) >> 2) & 0xFFFF;
        const uint64_t fine = ((uint64_t(f.u16(entry + 4)) & 0x3) << 16) | f.u16(entry + 6);
        // Stream offsets count from the start of the map, while the fine table's offset below
        // counts from the stream's own start.
        const uint64_t stream = map + f.u32(entry + 8);
        if (coarse == 0 || fine == 0 || stream + 4 > end)
            return finding.fail(Fault::Count, name);
        const uint64_t fineAt = stream + f.u32(stream);
        // Coarse entries take 8 bytes and follow the four-byte offset; fine entries take 4. Both
        // tables must end within the section, and the fine one may not start on its own offset
        // field.
        if (stream + 4 + coarse * 8 > end || fineAt < stream + 4 || fineAt + fine * 4 > end)
            return finding.fail(Fault::Count, name);
        for (uint64_t c = 0; c < coarse; ++c) {
            // The upper 18 bits of a coarse entry are the index of a fine entry: 0x00010000 gives
            // 4, so at least five fine entries are needed.
            if ((f.u32(stream + 4 + c * 8) >> 14) >= fine)
                return finding.fail(Fault::Count, name);
        }
    }
    return true;
}

QString reason(const Finding& finding, const QString& fileName) {
    // Section names go into the message untranslated.
    const QString where = QString::fromLatin1(finding.section);
    switch (finding.fault) {
    case Fault::None:
        return {};
    case Fault::NotTable:
        return tr("The Blu-ray file %1 is cut short or is none of its kind.").arg(fileName);
    case Fault::Outside:
        // Passing both arguments in one call replaces them in a single pass, so a percent sign in
        // the file name is not taken for a placeholder.
        return tr("The Blu-ray file %1 is damaged: its part %2 does not fit in the file.")
            .arg(fileName, where);
    case Fault::Count:
        return tr("The Blu-ray file %1 is damaged: its part %2 counts more entries than it "
                  "holds.")
            .arg(fileName, where);
    case Fault::NoItems:
        return tr("The Blu-ray playlist %1 plays nothing.").arg(fileName);
    case Fault::NoMap:
        return tr("The Blu-ray file %1 has no entry-point map to seek in.").arg(fileName);
    case Fault::Backwards:
        return tr("The Blu-ray playlist %1 is damaged: a part of it ends before it starts.")
            .arg(fileName);
    }
    return {};
}

} // namespace

// Clip names are added to the list while the items are walked, so after a fault it may hold the
// names read up to that point. They are of use only when the returned text is empty.
QString mplsProblem(const QByteArray& file, const QString& fileName, QStringList* clips) {
    const BigEndianBytes f(file);
    Finding finding;
    uint64_t listBegin = 0, listEnd = 0, markBegin = 0, markEnd = 0, appBegin = 0, appEnd = 0;
    uint32_t items = 0;
    // The whole header must be present before the section offsets at 8, 12 and 16 are read from
    // it.
    if (!f.has(0, kHeaderSize) || !versionOk(f, "MPLS"))
        finding.fail(Fault::NotTable, "");
    else if (section(f, kHeaderSize, false, "AppInfoPlayList", finding, appBegin, appEnd) &&
             section(f, f.u32(8), false, "PlayList", finding, listBegin, listEnd) &&
             section(f, f.u32(12), false, "PlayListMark", finding, markBegin, markEnd) &&
             extensions(f, f.u32(16), finding) &&
             playItems(f, listBegin, listEnd, clips, finding, items))
        marks(f, markBegin, markEnd, items, finding);
    // The outcome of the chain needs no variable of its own: a failed link has already recorded
    // its fault, and without one the text is empty.
    return reason(finding, fileName);
}

QString clpiProblem(const QByteArray& file, const QString& fileName) {
    const BigEndianBytes f(file);
    Finding finding;
    // One pair serves all sections in turn, so each body must be checked before the next section
    // call overwrites the range.
    uint64_t b = 0, e = 0;
    if (!f.has(0, kHeaderSize) || !versionOk(f, "HDMV"))
        finding.fail(Fault::NotTable, "");
    else if (section(f, kHeaderSize, false, "ClipInfo", finding, b, e) &&
             section(f, f.u32(8), false, "SequenceInfo", finding, b, e) &&
             sequences(f, b, e, finding) &&
             section(f, f.u32(12), false, "ProgramInfo", finding, b, e) &&
             programs(f, b, e, finding) && section(f, f.u32(16), false, "CPI", finding, b, e) &&
             entryPoints(f, b, e, finding) &&
             section(f, f.u32(20), false, "ClipMark", finding, b, e))
        extensions(f, f.u32(24), finding);
    // Extension data is the only optional section; an offset of zero for another one falls inside
    // the header and is reported as a fault.
    return reason(finding, fileName);
}

} // namespace mvengine
