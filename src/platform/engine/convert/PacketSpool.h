#pragma once

#include "common/AvPtr.h"
#include "convert/SafeOutputFile.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace mvengine {

// Encoded packets kept in a temporary file beside an output until they are joined into it:
// written in order, then read back in the same order with their timestamps, durations and
// key-frame flags exactly as they were. The file is one of the output folder's temporaries
// (removed by the destructor, and by the next run when this process died).
class PacketSpool {
    Q_DECLARE_TR_FUNCTIONS(PacketSpool)

public:
    PacketSpool() = default;
    ~PacketSpool();
    PacketSpool(const PacketSpool&) = delete;
    PacketSpool& operator=(const PacketSpool&) = delete;

    // Reserves the temporary file beside target and opens it for writing.
    bool create(const QString& target, QString* error);
    bool write(const AVPacket* packet, QString* error);
    // Ends writing and starts reading from the first packet.
    bool rewind(QString* error);
    // The next packet; false at the end (error stays empty) or on a read error.
    bool read(AVPacket* packet, QString* error);
    int64_t packets() const { return m_written; }

private:
    void close();

    SafeOutputFile m_file;
    std::FILE* m_stream = nullptr;
    int64_t m_written = 0;
};

} // namespace mvengine
