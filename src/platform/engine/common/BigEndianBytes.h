#pragma once

#include <QByteArray>

#include <cstdint>

namespace mvengine {

// Bounds-checked big-endian reads over the bytes of a disc's table file. Offsets are 64-bit so
// that an offset plus a length read from the file cannot wrap; a read outside the bytes gives 0
// (callers ask has() first where it matters).
class BigEndianBytes {
public:
    explicit BigEndianBytes(const QByteArray& bytes)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.constData()))
        , m_size(static_cast<uint64_t>(bytes.size())) {}

    uint64_t size() const { return m_size; }
    bool has(uint64_t at, uint64_t length) const { return at <= m_size && length <= m_size - at; }
    uint32_t u8(uint64_t at) const { return has(at, 1) ? m_data[at] : 0; }
    uint32_t u16(uint64_t at) const { return has(at, 2) ? (u8(at) << 8) | u8(at + 1) : 0; }
    uint32_t u32(uint64_t at) const { return has(at, 4) ? (u16(at) << 16) | u16(at + 2) : 0; }
    bool startsWith(uint64_t at, const char* text, uint64_t length) const {
        if (!has(at, length))
            return false;
        for (uint64_t i = 0; i < length; ++i) {
            if (m_data[at + i] != static_cast<unsigned char>(text[i]))
                return false;
        }
        return true;
    }

private:
    const unsigned char* m_data;
    uint64_t m_size;
};

} // namespace mvengine
