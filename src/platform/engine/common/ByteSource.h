#pragma once

#include "common/AvPtr.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace mvengine {

// A stream that a source's tables (a DVD's IFO) say it holds, whether or not its first
// packets lie within what a probe reads.
struct DeclaredStream {
    int id = 0; // the container's id of the stream (MPEG-PS stream id)
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int sampleRate = 0;
    int channels = 0;
    QString language; // ISO 639 code, empty when none is given
};

// A seekable stream of bytes that is not a single file, read by FFmpeg through a custom
// AVIOContext: a DVD title's cells, a Blu-ray playlist's clips. Used from one thread at a
// time (the thread that drives the format context).
class ByteSource : public CustomIoOwner {
public:
    // Bytes read into buf (at most size), 0 at the end, a negative AVERROR on failure.
    virtual int read(uint8_t* buf, int size) = 0;
    // Moves to pos (bytes from the start); the new position, or a negative AVERROR.
    virtual int64_t seek(int64_t pos) = 0;
    // Total length in bytes, -1 when unknown.
    virtual int64_t size() const = 0;
    virtual int64_t position() const = 0;
    // Play length in AV_TIME_BASE units as the disc states it, AV_NOPTS_VALUE when unknown.
    virtual int64_t durationUs() const { return AV_NOPTS_VALUE; }
    // The streams the source's tables declare, empty when it has no tables of its own.
    virtual std::vector<DeclaredStream> declaredStreams() { return {}; }
    // Size of the read buffer FFmpeg uses; a multiple of the source's block size.
    virtual int bufferSize() const { return 64 * 1024; }

    // While set, every read first asks the callback and ends with AVERROR_EXIT when it
    // says stop (a custom AVIOContext does not call the format context's own callback).
    void setInterrupt(const AVIOInterruptCB& cb) { m_interrupt = cb; }

protected:
    bool interrupted() const {
        return m_interrupt.callback && m_interrupt.callback(m_interrupt.opaque);
    }

private:
    AVIOInterruptCB m_interrupt{nullptr, nullptr};
};

// A readable, seekable AVIOContext over source, which it owns (freed by freeCustomIo or by
// the input context deleter once the context uses it with AVFMT_FLAG_CUSTOM_IO). Null
// when memory runs out (source is then freed).
AVIOContext* makeByteSourceIo(std::unique_ptr<ByteSource> source);

} // namespace mvengine
