/*
 * Holds the out-of-line parts of the byte buffer, writer and reader: growing and copying storage,
 * and strings with a 7-bit group length. The inline code in the header handles the common cases
 * and comes here when room runs out or a length needs the slower path.
 */
#include "engine/binary.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMaxLengthGroups = 5; // 5 x 7 bits cover 32 bits

} // namespace

void ByteBuffer::assign(const std::uint8_t* bytes, std::size_t n) {
    // Emptied first so that reserve() does not copy old bytes about to be overwritten.
    m_size = 0;
    reserve(n);
    if (n > 0) std::memcpy(m_data.get(), bytes, n);
    m_size = n;
}

void ByteBuffer::reserve(std::size_t n) {
    if (n <= m_capacity) return;
    auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(n);
    if (m_size > 0) std::memcpy(bigger.get(), m_data.get(), m_size);
    m_data = std::move(bigger);
    m_capacity = n;
}

void BinaryWriter::grow(std::size_t n) {
    const std::size_t size = m_bytes.size();
    // Doubling keeps repeated small writes cheap: 100 bytes held and 10 more wanted give room for
    // 200.
    m_bytes.reserve(std::max({size + n, 2 * size, std::size_t{64}}));
}

void BinaryWriter::writeString(std::string_view utf8) {
    auto length = static_cast<std::uint32_t>(utf8.size());
    while (length >= 0x80) {
        // The cast keeps the low eight bits: length 300 is written as 0xAC, then 0x02.
        writeByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    writeByte(static_cast<std::uint8_t>(length));
    if (!utf8.empty()) std::memcpy(room(utf8.size()), utf8.data(), utf8.size());
}

std::string BinaryReader::readString() { return std::string(readText()); }

std::string_view BinaryReader::readLongText() {
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        if (group == kMaxLengthGroups) {
            m_failed = true;
            return {};
        }
        std::uint8_t b = readByte();
        // A failed read returns 0, which would otherwise pass for a last group.
        if (m_failed) return {};
        length |= static_cast<std::uint64_t>(b & 0x7f) << (7 * group);
        if ((b & 0x80) == 0) break;
    }
    // Five groups carry 35 bits, hence the 64-bit sum and the check against 32. Comparing with the
    // bytes left avoids an overflowing addition.
    if (length > 0xffffffffu || length > m_bytes.size() - m_pos) {
        m_failed = true;
        return {};
    }
    const std::string_view s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), static_cast<std::size_t>(length));
    m_pos += s.size();
    return s;
}

} // namespace engine
