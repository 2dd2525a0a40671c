/*
 * Reads a whole file into memory, digests it and formats the digest as text, with an empty string
 * standing for a failed read.
 */
#include "framework/platform/FileMD5Helper.h"

#include "engine/files.h"
#include "engine/md5.h"

namespace zorv {

std::string FileMD5Helper::GenerateFileMD5Upper(const std::string& path) {
    auto bytes = engine::Files::readAll(path);
    if (!bytes) return {};
    auto digest = engine::Md5::digest(*bytes);
    return byteArrayToString(std::vector<std::uint8_t>(digest.begin(), digest.end()));
}

std::string FileMD5Helper::byteArrayToString(const std::vector<std::uint8_t>& bytes) {
    // The last argument selects upper case; each byte becomes two digits.
    return engine::Md5::hex(bytes.data(), bytes.size(), true);
}

} // namespace zorv
