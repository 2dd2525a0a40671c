#include "data/player/SaveChecksum.h"

#include <libdeflate.h>

std::uint32_t SaveChecksum::crc32(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? 0u : libdeflate_crc32(0, data, size);
}
