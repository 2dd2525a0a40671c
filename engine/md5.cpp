#include "engine/md5.h"

#include <memory>

#include <openssl/evp.h>

#include "engine/log.h"

namespace engine {

Md5::Digest Md5::digest(const void* data, std::size_t size) {
    Digest out{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data, size) != 1 || EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1 ||
        length != out.size()) {
        Log::error("md5: the digest could not be computed");
        return Digest{};
    }
    return out;
}

std::string Md5::hex(const std::uint8_t* bytes, std::size_t size, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        s.push_back(digits[bytes[i] >> 4]);
        s.push_back(digits[bytes[i] & 0x0F]);
    }
    return s;
}

} // namespace engine
