/*
 * Stores encoded packets in a temporary file and reads them back in the same order. create() opens
 * the file, write() appends packets, rewind() goes back to the first one and read() returns them
 * one by one. Each packet is a Record, its data, then a SideRecord and bytes per side data entry:
 * 100 bytes of data with one 10-byte entry give Record, 100 bytes, SideRecord, 10 bytes.
 */
#include "convert/PacketSpool.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace mvengine {

namespace {

// What is stored before each packet's data.
struct Record {
    // Times are stored as they are, without their time base, which the reader has to know. The
    // struct is written as raw memory, so only a program with the same layout can read it.
    int64_t pts;
    int64_t dts;
    int64_t duration;
    int32_t flags;
    int32_t size;
    int32_t sideData; // entries of side data after the data: type, size, bytes
};

struct SideRecord {
    int32_t type;
    int32_t size;
};

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// Closes the stream before m_file, a member, is destroyed.
PacketSpool::~PacketSpool() {
    close();
}

// Clearing the pointer lets this run twice, as after an explicit close() followed by the
// destructor.
void PacketSpool::close() {
    if (m_stream)
        std::fclose(m_stream);
    m_stream = nullptr;
}

bool PacketSpool::create(const QString& target, QString* error) {
    if (!m_file.create(target, false, error))
        return false;
    // "w+b" lets the same stream be written first and read after rewind().
    m_stream = std::fopen(QFile::encodeName(m_file.tempPath()).constData(), "w+b");
    if (!m_stream) {
        *error = PacketSpool::tr("cannot write \"%1\": %2").arg(m_file.tempPath(), systemError());
        return false;
    }
    return true;
}

bool PacketSpool::write(const AVPacket* packet, QString* error) {
    const Record r{packet->pts,   packet->dts,  packet->duration,
                   packet->flags, packet->size, packet->side_data_elems};
    // fwrite returns 0 for a size of 0, which would look like a failure, so empty data is skipped;
    // the same goes for side data.
    bool ok = m_stream && std::fwrite(&r, sizeof r, 1, m_stream) == 1 &&
              (packet->size <= 0 ||
               std::fwrite(packet->data, static_cast<size_t>(packet->size), 1, m_stream) == 1);
    // Side data such as the samples to skip at the end of the sound goes with the packet.
    for (int i = 0; ok && i < packet->side_data_elems; ++i) {
        const AVPacketSideData& side = packet->side_data[i];
        const SideRecord sr{static_cast<int32_t>(side.type), static_cast<int32_t>(side.size)};
        ok = std::fwrite(&sr, sizeof sr, 1, m_stream) == 1 &&
             (side.size == 0 || std::fwrite(side.data, side.size, 1, m_stream) == 1);
    }
    if (!ok) {
        *error = PacketSpool::tr("cannot write \"%1\": %2").arg(m_file.tempPath(), systemError());
        return false;
    }
    // Counts only packets stored completely.
    ++m_written;
    return true;
}

// C requires a flush or a seek between writing and reading on one stream.
bool PacketSpool::rewind(QString* error) {
    if (!m_stream || std::fflush(m_stream) != 0 || std::fseek(m_stream, 0, SEEK_SET) != 0) {
        *error = PacketSpool::tr("cannot read \"%1\": %2").arg(m_file.tempPath(), systemError());
        return false;
    }
    return true;
}

// False means the end as well as a failure; only a failure sets error, so the caller should pass
// it in empty to tell them apart.
bool PacketSpool::read(AVPacket* packet, QString* error) {
    Record r{};
    if (!m_stream)
        return false;
    if (std::fread(&r, sizeof r, 1, m_stream) != 1) {
        if (std::ferror(m_stream))
            *error =
                PacketSpool::tr("cannot read \"%1\": %2").arg(m_file.tempPath(), systemError());
        return false;
    }
    // A negative size is refused before anything is allocated.
    if (r.size < 0 || av_new_packet(packet, r.size) < 0 ||
        (r.size > 0 && std::fread(packet->data, static_cast<size_t>(r.size), 1, m_stream) != 1)) {
        *error = PacketSpool::tr("\"%1\" is damaged").arg(m_file.tempPath());
        return false;
    }
    for (int i = 0; i < r.sideData; ++i) {
        SideRecord sr{};
        uint8_t* data = nullptr;
        if (std::fread(&sr, sizeof sr, 1, m_stream) != 1 || sr.size < 0 ||
            !(data = av_packet_new_side_data(packet, static_cast<AVPacketSideDataType>(sr.type),
                                             static_cast<size_t>(sr.size))) ||
            (sr.size > 0 && std::fread(data, static_cast<size_t>(sr.size), 1, m_stream) != 1)) {
            *error = PacketSpool::tr("\"%1\" is damaged").arg(m_file.tempPath());
            return false;
        }
    }
    // Set last because av_new_packet resets these fields.
    packet->pts = r.pts;
    packet->dts = r.dts;
    packet->duration = r.duration;
    packet->flags = r.flags;
    return true;
}

} // namespace mvengine
