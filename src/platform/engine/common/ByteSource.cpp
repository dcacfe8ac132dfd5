/*
 * Lets FFmpeg read a ByteSource: makeByteSourceIo builds a read-only AVIOContext whose opaque
 * pointer leads readPacket and seekTo back to the source.
 */
#include "common/ByteSource.h"

namespace mvengine {

namespace {

int readPacket(void* opaque, uint8_t* buf, int size) {
    // opaque was stored as a CustomIoOwner pointer, so it must return to that type before the
    // downcast.
    auto* source = static_cast<ByteSource*>(static_cast<CustomIoOwner*>(opaque));
    const int got = source->read(buf, size);
    // FFmpeg wants AVERROR_EOF at the end, not 0.
    return got == 0 ? AVERROR_EOF : got;
}

int64_t seekTo(void* opaque, int64_t offset, int whence) {
    auto* source = static_cast<ByteSource*>(static_cast<CustomIoOwner*>(opaque));
    // AVSEEK_FORCE is a flag added to whence; left in, no case would match.
    whence &= ~AVSEEK_FORCE;
    switch (whence) {
    case AVSEEK_SIZE:
        return source->size() >= 0 ? source->size() : AVERROR(ENOSYS);
    case SEEK_SET:
        return source->seek(offset);
    case SEEK_CUR:
        return source->seek(source->position() + offset);
    case SEEK_END:
        if (source->size() < 0)
            return AVERROR(ENOSYS);
        return source->seek(source->size() + offset);
    default:
        return AVERROR(EINVAL);
    }
}

} // namespace

AVIOContext* makeByteSourceIo(std::unique_ptr<ByteSource> source) {
    const int bufferSize = source->bufferSize();
    auto* buffer = static_cast<unsigned char*>(av_malloc(static_cast<size_t>(bufferSize)));
    if (!buffer)
        return nullptr;
    CustomIoOwner* owner = source.release();
    AVIOContext* io =
        avio_alloc_context(buffer, bufferSize, 0, owner, &readPacket, nullptr, &seekTo);
    // Without a context nothing owns the buffer or the released source, so both are freed here.
    if (!io) {
        av_free(buffer);
        delete owner;
        return nullptr;
    }
    return io;
}

} // namespace mvengine
