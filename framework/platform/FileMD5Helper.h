#pragma once
// The MD5 digest of a file as 32 upper-case hexadecimal digits.
#include <cstdint>
#include <string>
#include <vector>

namespace zorv {

class FileMD5Helper {
public:
    FileMD5Helper() = delete;
    // "" when the file is missing or cannot be read.
    static std::string GenerateFileMD5Upper(const std::string& path);
    static std::string byteArrayToString(const std::vector<std::uint8_t>& bytes);
};

} // namespace zorv
