/*
 * Computes the gzip CRC-32 through ISA-L, giving 0 for no bytes.
 */
#include "data/player/SaveChecksum.h"

#include <isa-l/crc.h>

std::uint32_t SaveChecksum::crc32(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? 0u : crc32_gzip_refl(0, data, size);
}
