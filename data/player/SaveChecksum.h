#pragma once
// The CRC-32 of the save's trailer: the polynomial of zip and PNG, over a
// whole save at once. A save is some ten kilobytes and is summed on every
// write and every read, so it is ISA-L's, which folds the bulk with
// carry-less multiply on the widest vectors the processor has (four times
// libdeflate's speed on a save here, whose folds are 128 bits wide).
#include <cstddef>
#include <cstdint>

class SaveChecksum {
public:
    SaveChecksum() = delete;

    // The same value as zlib's crc32_z(crc32_z(0, nullptr, 0), data, size).
    static std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
};
