#pragma once
// A save as the release before wrote it: the same blocks, ended by the MD5
// trailer ("CRTSAVE1") instead of the CRC-32 one.
#include <cstdint>
#include <iterator>
#include <vector>

#include "data/player/SaveFile.h"
#include "engine/binary.h"
#include "engine/md5.h"

namespace playertest {

inline std::vector<std::uint8_t> withMd5Trailer(const std::vector<std::uint8_t>& written) {
    std::vector<std::uint8_t> b(written.begin(), written.end() - static_cast<std::ptrdiff_t>(SaveFile::kTrailerBytes));
    const engine::Md5::Digest digest = engine::Md5::digest(b);
    engine::BinaryWriter length;
    length.writeInt32(static_cast<std::int32_t>(b.size()));
    b.insert(b.end(), length.bytes().begin(), length.bytes().end());
    b.insert(b.end(), digest.begin(), digest.end());
    b.insert(b.end(), std::begin(SaveFile::kMd5TrailerMarker), std::end(SaveFile::kMd5TrailerMarker));
    return b;
}

} // namespace playertest
