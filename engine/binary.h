#pragma once
// Little-endian binary encoding for the save file and the default board file:
// 32-bit ints, bytes, floats, doubles, one-byte bools and strings prefixed by
// their UTF-8 byte length in 7-bit groups (lowest group first, high bit = more).
//
// BinaryWriter appends to a growable byte buffer. BinaryReader walks a byte
// span it does not own; a read past the end (or a malformed length) marks the
// reader failed, returns a zero value and every later read fails too, so a
// caller can read a whole record and check ok() once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class BinaryWriter {
public:
    void writeInt32(std::int32_t value);
    void writeByte(std::uint8_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeBool(bool value);
    // The length of the bytes in 7-bit groups, then the bytes as they are.
    void writeString(std::string_view utf8);

    // Room for n bytes in all, so a writer that knows its size grows the buffer once.
    void reserve(std::size_t n) { m_bytes.reserve(n); }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }
    std::size_t size() const { return m_bytes.size(); }

private:
    void writeRaw(const void* data, std::size_t n);

    std::vector<std::uint8_t> m_bytes;
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::int32_t readInt32();
    std::uint8_t readByte();
    float readFloat();
    double readDouble();
    // Any byte other than 0 reads as true.
    bool readBool();
    // Fails on a length of more than five groups, one that does not fit in 32
    // bits, or one longer than the bytes that remain.
    std::string readString();
    // The same, as a view of the bytes where they lie (valid while they are).
    std::string_view readText();

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_failed ? 0 : m_bytes.size() - m_pos; }
    bool atEnd() const { return remaining() == 0; }

private:
    bool take(void* out, std::size_t n);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

} // namespace engine
