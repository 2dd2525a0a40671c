#pragma once
// Little-endian binary encoding for the save file and the default board file:
// 32-bit ints, bytes, floats, doubles, one-byte bools and strings prefixed by
// their UTF-8 byte length in 7-bit groups (lowest group first, high bit = more).
//
// BinaryWriter appends to a growable byte buffer (ByteBuffer). BinaryReader walks a byte
// span it does not own; a read past the end (or a malformed length) marks the
// reader failed, returns a zero value and every later read fails too, so a
// caller can read a whole record and check ok() once.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace binary_detail {
// The file is little-endian whatever the machine is.
template <class T>
T toLittle(T value) {
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
                  "mixed-endian platforms are not supported");
    if constexpr (std::endian::native == std::endian::big) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &value, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
        std::memcpy(&value, b, sizeof(T));
    }
    return value;
}
} // namespace binary_detail

// A fixed-width value put at / taken from bytes known to hold it, for a record
// of known size written or read at once (BinaryWriter::extend, BinaryReader::readBytes).
template <class T>
void storeLittle(std::uint8_t* at, T value) {
    value = binary_detail::toLittle(value);
    std::memcpy(at, &value, sizeof value);
}
template <class T>
T loadLittle(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return binary_detail::toLittle(value);
}

// Bytes written and owned: a block that grows without its new room being
// zeroed first, as a std::vector's would be (a save's ten kilobytes, on
// every save). Read as a span of its bytes, compared with and copied into a
// std::vector where a caller keeps one.
class ByteBuffer {
public:
    using value_type = std::uint8_t;
    using size_type = std::size_t;
    using iterator = std::uint8_t*;
    using const_iterator = const std::uint8_t*;

    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer& o) { assign(o.data(), o.size()); }
    ByteBuffer& operator=(const ByteBuffer& o) {
        if (this != &o) assign(o.data(), o.size());
        return *this;
    }
    ByteBuffer(ByteBuffer&& o) noexcept
        : m_data(std::move(o.m_data)), m_size(std::exchange(o.m_size, 0)), m_capacity(std::exchange(o.m_capacity, 0)) {}
    ByteBuffer& operator=(ByteBuffer&& o) noexcept {
        m_data = std::move(o.m_data);
        m_size = std::exchange(o.m_size, 0);
        m_capacity = std::exchange(o.m_capacity, 0);
        return *this;
    }

    std::uint8_t* data() { return m_data.get(); }
    const std::uint8_t* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    iterator begin() { return data(); }
    iterator end() { return data() + m_size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    std::uint8_t& operator[](std::size_t i) { return m_data[i]; }
    std::uint8_t operator[](std::size_t i) const { return m_data[i]; }

    operator std::vector<std::uint8_t>() const { return {begin(), end()}; }
    friend bool operator==(const ByteBuffer& a, const ByteBuffer& b) { return equal(a, b.data(), b.size()); }
    friend bool operator==(const ByteBuffer& a, const std::vector<std::uint8_t>& b) { return equal(a, b.data(), b.size()); }

private:
    friend class BinaryWriter;
    static bool equal(const ByteBuffer& a, const std::uint8_t* b, std::size_t n) {
        return a.size() == n && (n == 0 || std::memcmp(a.data(), b, n) == 0);
    }
    void assign(const std::uint8_t* bytes, std::size_t n);
    // Room for n bytes in all, the bytes there kept; the new room holds anything.
    void reserve(std::size_t n);

    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;     // bytes held
    std::size_t m_capacity = 0; // bytes the block has room for
};

// The fixed-width writes and reads are inline: a save is thousands of them.
class BinaryWriter {
public:
    void writeInt32(std::int32_t value) { put(binary_detail::toLittle(value)); }
    void writeByte(std::uint8_t value) { *room(1) = value; }
    void writeFloat(float value) { put(binary_detail::toLittle(std::bit_cast<std::uint32_t>(value))); }
    void writeDouble(double value) { put(binary_detail::toLittle(std::bit_cast<std::uint64_t>(value))); }
    void writeBool(bool value) { *room(1) = value ? 1 : 0; }
    // n bytes at the end for the caller to fill at once (a record of known
    // size); valid until the next write.
    std::uint8_t* extend(std::size_t n) { return room(n); }
    // Room for up to n bytes at the end, for a record whose size is known
    // only once written: the caller fills it, then keeps the first bytes it
    // wrote with keep(). Valid until the next write.
    std::uint8_t* roomFor(std::size_t n) {
        if (m_bytes.m_capacity - m_bytes.m_size < n) grow(n);
        return m_bytes.data() + m_bytes.m_size;
    }
    void keep(std::size_t n) { m_bytes.m_size += n; }
    // The length of the bytes in 7-bit groups, then the bytes as they are.
    void writeString(std::string_view utf8);
    // Puts an int32 over the four bytes at offset at, written before: a
    // count known only once its entries are written.
    void overwriteInt32(std::size_t at, std::int32_t value) {
        value = binary_detail::toLittle(value);
        std::memcpy(m_bytes.data() + at, &value, sizeof value);
    }

    // Room for n bytes in all, so a writer that knows its size grows the buffer once.
    void reserve(std::size_t n) { m_bytes.reserve(n); }
    const ByteBuffer& bytes() const { return m_bytes; }
    ByteBuffer take() { return std::exchange(m_bytes, ByteBuffer()); }
    std::size_t size() const { return m_bytes.m_size; }

private:
    // n bytes at the end to write into: a copy and a count while there is room.
    std::uint8_t* room(std::size_t n) {
        if (m_bytes.m_capacity - m_bytes.m_size < n) grow(n);
        std::uint8_t* at = m_bytes.data() + m_bytes.m_size;
        m_bytes.m_size += n;
        return at;
    }
    template <class T>
    void put(T value) {
        std::memcpy(room(sizeof value), &value, sizeof value);
    }
    void grow(std::size_t n);

    ByteBuffer m_bytes; // [0, size) written; the rest of its capacity room to write into
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::int32_t readInt32() { return binary_detail::toLittle(get<std::int32_t>()); }
    std::uint8_t readByte() { return get<std::uint8_t>(); }
    float readFloat() { return std::bit_cast<float>(binary_detail::toLittle(get<std::uint32_t>())); }
    double readDouble() { return std::bit_cast<double>(binary_detail::toLittle(get<std::uint64_t>())); }
    // Any byte other than 0 reads as true.
    bool readBool() { return readByte() != 0; }
    // Fails on a length of more than five groups, one that does not fit in 32
    // bits, or one longer than the bytes that remain.
    std::string readString();
    // The same, as a view of the bytes where they lie (valid while they are).
    // A length of one group (under 128 bytes, as most are) is read inline.
    std::string_view readText() {
        if (!m_failed && m_pos < m_bytes.size() && m_bytes[m_pos] < 0x80 &&
            m_bytes[m_pos] < m_bytes.size() - m_pos) {
            const std::size_t length = m_bytes[m_pos];
            const std::string_view s(reinterpret_cast<const char*>(m_bytes.data() + m_pos + 1), length);
            m_pos += 1 + length;
            return s;
        }
        return readLongText();
    }
    // The next n bytes where they lie, for a run of records read at once;
    // fewer left fails the reader and gives none.
    std::span<const std::uint8_t> readBytes(std::size_t n) {
        if (m_failed || m_bytes.size() - m_pos < n) {
            m_failed = true;
            return {};
        }
        const std::span<const std::uint8_t> run = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return run;
    }

    // The bytes not yet read (none once failed).
    std::span<const std::uint8_t> rest() const { return m_failed ? std::span<const std::uint8_t>() : m_bytes.subspan(m_pos); }
    // Past n of those bytes, read where they lie through rest(): no check.
    void skipRead(std::size_t n) { m_pos += n; }

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_failed ? 0 : m_bytes.size() - m_pos; }
    bool atEnd() const { return remaining() == 0; }

private:
    std::string_view readLongText();
    template <class T>
    T get() {
        T value{};
        if (!m_failed && m_bytes.size() - m_pos >= sizeof value) {
            std::memcpy(&value, m_bytes.data() + m_pos, sizeof value);
            m_pos += sizeof value;
        } else {
            m_failed = true;
        }
        return value;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

} // namespace engine
