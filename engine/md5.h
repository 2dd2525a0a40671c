#pragma once
// MD5 digests (OpenSSL's libcrypto, loaded with the first digest). For file
// identity checks, not security.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest digest(const void* data, std::size_t size);
    static Digest digest(const std::vector<std::uint8_t>& bytes) { return digest(bytes.data(), bytes.size()); }
    // Two hexadecimal digits per byte, upper or lower case.
    static std::string hex(const std::uint8_t* bytes, std::size_t size, bool upper = true);
    static std::string hex(const Digest& d, bool upper = true) { return hex(d.data(), d.size(), upper); }
};

} // namespace engine
