#pragma once
// libcurl, opened when the first HTTP transfer or address parse needs it
// (see shared_library.h): curl/curl.h gives the types and constants, every
// call goes through this table. Internal to engine/http.cpp and its tests.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    static constexpr const char* kSystemSoname = "libcurl.so.4";

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_free) free = nullptr;
    // Why libcurl is unusable; empty when every function is there.
    std::string error;

    bool usable() const { return error.empty(); }

    // The system's libcurl, opened and initialised on the first call (a
    // failure logged then); every later call returns the same table.
    static const CurlLibrary& system();
    // The named library's table, not initialised (tests name one that is not there).
    static CurlLibrary open(const char* soname);
};

} // namespace engine
