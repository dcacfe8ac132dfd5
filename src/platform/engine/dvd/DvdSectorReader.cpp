/*
 * Reads DVD sectors in bulk and falls back to single sectors when a bulk read fails, putting
 * padding where the disc gives nothing. read() tries the whole range through readBlocks();
 * readOne() then handles the pieces and remembers the rest of a damaged block, which skipped()
 * keeps from being asked for again. The count of failures in a row carries over from one call to
 * the next and ends the reading at kGiveUp.
 */
#include "dvd/DvdSectorReader.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <QCoreApplication>

#include <cstring>
#include <mutex>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("DvdSectorReader", text);
}

constexpr int kSector = DVD_VIDEO_LB_LEN;
// Sectors of one error-correction block: damage comes in whole blocks.
constexpr uint32_t kEccBlock = 16;
// A run of unreadable sectors this long (16 MB, about half a minute of picture) means that
// nothing more can be read.
constexpr int64_t kGiveUp = 8192;

std::mutex g_hookMutex;
DvdSectorReader::FaultHook g_hook;

// The hook is called with the mutex held, so it must not set a new hook itself. One faulty sector
// fails the whole range, as a bulk read would.
bool faulty(uint32_t sector, uint32_t count) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    if (!g_hook)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (g_hook(sector + i))
            return true;
    }
    return false;
}

// A pack holding nothing but padding, in place of a sector that cannot be read.
void writePaddingPack(uint8_t* s) {
    static const uint8_t head[20] = {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01,
                                     0x01, 0x89, 0xC3, 0xF8, 0x00, 0x00, 0x01, 0xBE, 0x07, 0xEC};
    // The 20 head bytes and 2028 bytes of 0xFF fill the sector of 2048 exactly.
    std::memcpy(s, head, sizeof(head));
    std::memset(s + sizeof(head), 0xFF, kSector - sizeof(head));
}

// Drops the fraction and takes negative times as 0: 3725.9 gives 1:02:05.
QString timeText(double seconds) {
    const int s = seconds > 0.0 ? static_cast<int>(seconds) : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void DvdSectorReader::setFaultHookForTesting(FaultHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

bool DvdSectorReader::readBlocks(uint32_t sector, uint32_t count, uint8_t* out) {
    if (faulty(sector, count))
        return false;
    return DVDReadBlocks(m_file, static_cast<int>(sector), count, out) ==
           static_cast<ssize_t>(count);
}

// The upper end is exclusive; with both ends at 0, as at the start, nothing is skipped.
bool DvdSectorReader::skipped(uint32_t sector) const {
    return sector >= m_skipFrom && sector < m_skipUntil;
}

bool DvdSectorReader::readOne(uint32_t sector, uint8_t* out) {
    if (!skipped(sector) && readBlocks(sector, 1, out)) {
        m_failedRun = 0;
        return true;
    }
    // Only a sector that was really tried sets the range. If 100 fails, the range ends at (100 /
    // 16 + 1) * 16 = 112, so 101 to 111 become padding without a read.
    if (!skipped(sector)) {
        m_skipFrom = sector;
        m_skipUntil = (sector / kEccBlock + 1) * kEccBlock;
    }
    writePaddingPack(out);
    ++m_skipped;
    ++m_failedRun;
    return false;
}

int DvdSectorReader::read(uint32_t sector, uint32_t count, uint8_t* out, double at) {
    if (!skipped(sector) && !skipped(sector + count - 1) && readBlocks(sector, count, out)) {
        m_failedRun = 0;
        return static_cast<int>(count);
    }
    // Sector by sector, so that only what is damaged is lost.
    uint32_t first = 0;
    uint32_t last = 0;
    bool damaged = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (readOne(sector + i, out + static_cast<size_t>(i) * kSector))
            continue;
        if (!damaged)
            first = sector + i;
        last = sector + i;
        damaged = true;
        // Any sector read well sets the run back to 0, so scattered damage does not add up to this
        // limit.
        if (m_failedRun >= kGiveUp) {
            engineLog(AV_LOG_ERROR, tr("Title %1 of the DVD cannot be read any more from "
                                       "sector %2 on (at about %3).")
                                        .arg(m_title)
                                        .arg(sector + i)
                                        .arg(timeText(at)));
            return AVERROR(EIO);
        }
    }
    if (damaged)
        engineLog(AV_LOG_WARNING, tr("Sectors %1 to %2 of title %3 of the DVD cannot be read "
                                     "(at about %4); they are skipped (%5 sectors so far).")
                                      .arg(first)
                                      .arg(last)
                                      .arg(m_title)
                                      .arg(timeText(at))
                                      .arg(m_skipped));
    // Padding counts as delivered, so the caller's position stays in step with the disc.
    return static_cast<int>(count);
}

void DvdSectorReader::logSummary() {
    if (m_skipped == 0 || m_summaryLogged)
        return;
    m_summaryLogged = true;
    engineLog(AV_LOG_WARNING,
              tr("%1 unreadable sectors (%2 KB) of title %3 of the DVD were skipped; the rest "
                 "was read.")
                  .arg(m_skipped)
                  .arg(m_skipped * kSector / 1024)
                  .arg(m_title));
}

} // namespace mvengine
