#include "engine/md5.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include "engine/log.h"
#include "engine/shared_library.h"

namespace engine {
namespace {

// OpenSSL's libcrypto, opened with the first digest, not at start: only a
// save written by an older release carries an MD5, and most runs read none.
// openssl/evp.h gives the types; every call goes through here.
struct CryptoLibrary {
    decltype(&EVP_MD_CTX_new) ctxNew = nullptr;
    decltype(&EVP_MD_CTX_free) ctxFree = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    decltype(&EVP_DigestInit_ex) digestInit = nullptr;
    decltype(&EVP_DigestUpdate) digestUpdate = nullptr;
    decltype(&EVP_DigestFinal_ex) digestFinal = nullptr;
    std::string error; // why it is unusable; empty when every function is there
};

// The soname opened must be the one the headers describe.
static_assert(OPENSSL_VERSION_MAJOR == 3, "libcrypto.so.3 is OpenSSL 3");

const CryptoLibrary& crypto() {
    static const CryptoLibrary table =
        SharedLibrary::table<CryptoLibrary>("libcrypto.so.3", [](SharedLibrary& lib, CryptoLibrary& t) {
            return lib.take(t.ctxNew, "EVP_MD_CTX_new") && lib.take(t.ctxFree, "EVP_MD_CTX_free") &&
                   lib.take(t.md5, "EVP_md5") && lib.take(t.digestInit, "EVP_DigestInit_ex") &&
                   lib.take(t.digestUpdate, "EVP_DigestUpdate") && lib.take(t.digestFinal, "EVP_DigestFinal_ex");
        });
    return table;
}

} // namespace

Md5::Digest Md5::digest(const void* data, std::size_t size) {
    Digest out{};
    const CryptoLibrary& c = crypto();
    if (!c.error.empty()) {
        Log::error("md5: the digest could not be computed: " + c.error);
        return Digest{};
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(c.ctxNew(), c.ctxFree);
    unsigned int length = 0;
    if (!ctx || c.digestInit(ctx.get(), c.md5(), nullptr) != 1 || c.digestUpdate(ctx.get(), data, size) != 1 ||
        c.digestFinal(ctx.get(), out.data(), &length) != 1 || length != out.size()) {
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
