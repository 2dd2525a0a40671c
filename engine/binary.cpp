#include "engine/binary.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "mixed-endian platforms are not supported");

// The file is little-endian whatever the machine is.
template <class T>
T toLittle(T value) {
    if constexpr (std::endian::native == std::endian::big) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &value, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
        std::memcpy(&value, b, sizeof(T));
    }
    return value;
}

constexpr int kMaxLengthGroups = 5; // 5 x 7 bits cover 32 bits

} // namespace

void BinaryWriter::writeRaw(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + n);
}

void BinaryWriter::writeInt32(std::int32_t value) {
    value = toLittle(value);
    writeRaw(&value, sizeof value);
}

void BinaryWriter::writeByte(std::uint8_t value) { m_bytes.push_back(value); }

void BinaryWriter::writeFloat(float value) {
    std::uint32_t bits = toLittle(std::bit_cast<std::uint32_t>(value));
    writeRaw(&bits, sizeof bits);
}

void BinaryWriter::writeDouble(double value) {
    std::uint64_t bits = toLittle(std::bit_cast<std::uint64_t>(value));
    writeRaw(&bits, sizeof bits);
}

void BinaryWriter::writeBool(bool value) { m_bytes.push_back(value ? 1 : 0); }

void BinaryWriter::writeString(std::string_view utf8) {
    auto length = static_cast<std::uint32_t>(utf8.size());
    while (length >= 0x80) {
        m_bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(length));
    writeRaw(utf8.data(), utf8.size());
}

bool BinaryReader::take(void* out, std::size_t n) {
    if (m_failed || m_bytes.size() - m_pos < n) {
        m_failed = true;
        std::memset(out, 0, n);
        return false;
    }
    std::memcpy(out, m_bytes.data() + m_pos, n);
    m_pos += n;
    return true;
}

std::int32_t BinaryReader::readInt32() {
    std::int32_t v;
    take(&v, sizeof v);
    return toLittle(v);
}

std::uint8_t BinaryReader::readByte() {
    std::uint8_t v;
    take(&v, 1);
    return v;
}

float BinaryReader::readFloat() {
    std::uint32_t bits;
    take(&bits, sizeof bits);
    return std::bit_cast<float>(toLittle(bits));
}

double BinaryReader::readDouble() {
    std::uint64_t bits;
    take(&bits, sizeof bits);
    return std::bit_cast<double>(toLittle(bits));
}

bool BinaryReader::readBool() { return readByte() != 0; }

std::string BinaryReader::readString() { return std::string(readText()); }

std::string_view BinaryReader::readText() {
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        if (group == kMaxLengthGroups) {
            m_failed = true;
            return {};
        }
        std::uint8_t b = readByte();
        if (m_failed) return {};
        length |= static_cast<std::uint64_t>(b & 0x7f) << (7 * group);
        if ((b & 0x80) == 0) break;
    }
    if (length > 0xffffffffu || length > m_bytes.size() - m_pos) {
        m_failed = true;
        return {};
    }
    const std::string_view s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), static_cast<std::size_t>(length));
    m_pos += s.size();
    return s;
}

} // namespace engine
