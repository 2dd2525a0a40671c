#pragma once
// The CRC-32 of the save's trailer: zlib's (the polynomial of zip and PNG),
// over a whole save at once. A save is some ten kilobytes and is summed on
// every write and every read, so on a processor with carry-less multiply the
// bulk is folded sixty-four bytes a step and only the last few go to zlib.
#include <cstddef>
#include <cstdint>

class SaveChecksum {
public:
    SaveChecksum() = delete;

    // The same value as zlib's crc32_z(crc32_z(0, nullptr, 0), data, size).
    static std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
};
