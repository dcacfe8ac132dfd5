/*
 * Presents a playlist as one seekable run of bytes whose timestamps continue across play items.
 * open() selects the playlist and has joinItemClocks() work out where each item ends and how far
 * its clock must move. read() copies from a buffer and calls fill() when m_pos lies outside it;
 * fill() positions the library with moveReader(), reads whole packets and shifts their timestamps
 * in place. Two positions are kept apart: m_pos is where the caller reads, m_readerPos where the
 * library does.
 */
#include "bluray/BluRayPlaylistSource.h"

#include "common/AvLog.h"
#include "common/MpegClockShift.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BluRayPlaylistSource", text);
}

constexpr int kPacket = 192; // TP_extra_header and one transport packet
constexpr int kChunk = 6144 * 10;
// How far (90 kHz) a play item's clock may be off the end of the one before and still
// count as running on: a frame.
constexpr int64_t kClockSlack = 3600;

} // namespace

std::unique_ptr<BluRayPlaylistSource> BluRayPlaylistSource::open(const QString& discPath,
                                                                 int playlist, QString* error) {
    std::unique_ptr<BluRayDisc> disc = BluRayDisc::open(discPath, error);
    if (!disc)
        return {};
    if (disc->isEncrypted()) {
        if (error)
            *error = tr("The Blu-ray is copy-protected (encrypted); this machine has no means "
                        "to decrypt it.");
        return {};
    }
    BluRayPlaylist info;
    QString why;
    // The table check must come before the selection, as selecting makes the library parse the
    // playlist. If the check passes and the selection fails, why is still empty and the general
    // message is used.
    if (!disc->playlist(playlist, info, &why) ||
        bd_select_playlist(disc->handle(), static_cast<uint32_t>(playlist)) <= 0) {
        if (error)
            *error =
                why.isEmpty() ? tr("The Blu-ray has no readable playlist %1.").arg(playlist) : why;
        return {};
    }
    std::unique_ptr<BluRayPlaylistSource> source(new BluRayPlaylistSource);
    // The size is that of the selected title, so this needs the selection above.
    source->m_size = static_cast<int64_t>(bd_get_title_size(disc->handle()));
    if (info.seconds > 0.0)
        source->m_durationUs = static_cast<int64_t>(info.seconds * AV_TIME_BASE + 0.5);
    source->m_disc = std::move(disc);
    if (source->m_size <= 0) {
        if (error)
            *error = tr("Playlist %1 of the Blu-ray is empty.").arg(playlist);
        return {};
    }
    source->m_buffer.resize(kChunk + kPacket);
    // Needs m_disc and m_size to be set, as it reads the clips and compares their sum with the
    // size.
    source->joinItemClocks(playlist);
    return source;
}

void BluRayPlaylistSource::joinItemClocks(int playlist) {
    BLURAY_TITLE_INFO* info =
        bd_get_playlist_info(m_disc->handle(), static_cast<uint32_t>(playlist), 0);
    if (!info)
        return;
    std::vector<ClockSpan> spans;
    int64_t end = 0;
    for (uint32_t c = 0; info->clips && c < info->clip_count; ++c) {
        const BLURAY_CLIP_INFO& clip = info->clips[c];
        // Ends are running totals: items of 1000 and 500 packets end at 192,000 and 288,000 bytes.
        end += int64_t(clip.pkt_count) * kPacket;
        m_itemEnd.push_back(end);
        ClockSpan span;
        span.first = static_cast<int64_t>(clip.in_time);
        span.end = static_cast<int64_t>(clip.out_time);
        span.length = span.end - span.first;
        spans.push_back(span);
    }
    bd_free_title_info(info);
    if (end != m_size) {
        // The play items do not add up to the stream: leave the timestamps as they are.
        engineLog(AV_LOG_WARNING, QStringLiteral("Blu-ray playlist %1: its play items hold %2 "
                                                 "bytes of %3; timestamps are not joined")
                                      .arg(playlist)
                                      .arg(end)
                                      .arg(m_size));
        // With m_itemShift left empty as well, fill() returns the packets unshifted. Otherwise
        // positions would be matched to the wrong items.
        m_itemEnd.clear();
        return;
    }
    m_itemShift = joinClockOffsets(spans, kClockSlack);
    // The inner "%1" is put in for %2, so for playlist 5 the text passed on is "Blu-ray playlist
    // 5, play item %1", with a placeholder still open.
    logClockBreaks(
        QStringLiteral("Blu-ray playlist %1, play item %2").arg(playlist).arg(QStringLiteral("%1")),
        spans, m_itemShift);
}

bool BluRayPlaylistSource::moveReader(int64_t pos) {
    // Reading straight on needs no bd_seek: after a fill of 61,440 bytes from 0, the next one
    // starts at 61,440, where the library already stands.
    if (pos == m_readerPos)
        return true;
    int64_t at = bd_seek(m_disc->handle(), static_cast<uint64_t>(pos));
    if (at < 0)
        return false;
    // libbluray lands on a packet boundary at or before pos; the bytes up to it are read
    // and dropped.
    unsigned char scratch[6144];
    while (at < pos) {
        const int want = static_cast<int>(std::min<int64_t>(pos - at, sizeof(scratch)));
        const int got = bd_read(m_disc->handle(), scratch, want);
        if (got <= 0)
            return false;
        at += got;
    }
    m_readerPos = at;
    return true;
}

int BluRayPlaylistSource::fill() {
    // Rounds down to a packet start: for m_pos 500 the remainder is 116, so reading begins at 384.
    const int64_t start = m_pos - m_pos % kPacket;
    if (!moveReader(start))
        return AVERROR(EIO);
    int length = 0;
    // Whole packets only, so that each can be moved onto the playlist's timeline.
    while (length == 0 || length % kPacket != 0) {
        // A read that stops inside a packet is topped up to its end: after 1000 bytes, 40 belong
        // to the sixth packet and 152 more are asked for. A read that ends on a boundary is taken
        // as it is, even if short of kChunk.
        const int want = length == 0 ? kChunk : kPacket - length % kPacket;
        const int got = bd_read(m_disc->handle(), m_buffer.data() + length, want);
        if (got < 0)
            return AVERROR(EIO);
        if (got == 0)
            break;
        length += got;
        m_readerPos += got;
    }
    m_bufferStart = start;
    m_bufferLength = length;
    if (m_itemShift.empty())
        return length;
    for (int at = 0; at + kPacket <= length; at += kPacket) {
        const int64_t pos = start + at;
        // Finds the first item whose end lies beyond pos. With ends 192,000 and 288,000, a packet
        // at 192,000 belongs to the second item, since an end is exclusive.
        const auto item = std::upper_bound(m_itemEnd.begin(), m_itemEnd.end(), pos);
        if (item == m_itemEnd.end())
            break;
        const int64_t shift = m_itemShift[static_cast<size_t>(item - m_itemEnd.begin())];
        // The 4 bytes skipped are the extra header in front of the 188-byte transport packet. Each
        // fill reads the bytes afresh from the library, so a shift is not added twice.
        shiftTransportPacket(m_buffer.data() + at + 4, shift);
    }
    return length;
}

int BluRayPlaylistSource::read(uint8_t* buf, int size) {
    if (interrupted())
        return AVERROR_EXIT;
    int done = 0;
    while (done < size) {
        if (m_pos < m_bufferStart || m_pos >= m_bufferStart + m_bufferLength) {
            const int got = fill();
            // Bytes already copied are returned in preference to the error.
            if (got < 0)
                return done > 0 ? done : got;
            if (m_pos >= m_bufferStart + m_bufferLength)
                break; // the end of the playlist
        }
        const int from = static_cast<int>(m_pos - m_bufferStart);
        const int take = std::min(size - done, m_bufferLength - from);
        std::memcpy(buf + done, m_buffer.data() + from, static_cast<size_t>(take));
        done += take;
        m_pos += take;
    }
    return done;
}

// Just records the position, held to the playlist's size; the library is moved by the next fill().
// A seek that stays inside the buffer thus costs no disc access.
int64_t BluRayPlaylistSource::seek(int64_t pos) {
    if (pos < 0)
        return AVERROR(EINVAL);
    if (m_size >= 0 && pos > m_size)
        pos = m_size;
    m_pos = pos;
    return m_pos;
}

} // namespace mvengine
