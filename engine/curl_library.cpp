/*
 * Looks up libcurl's functions at run time and keeps them in one table for the process. open()
 * only fills a table, while system() also starts the library and logs a failure.
 */
#include "engine/curl_library.h"

#include "engine/log.h"
#include "engine/shared_library.h"

namespace engine {

CurlLibrary CurlLibrary::open(const char* soname) {
    return SharedLibrary::table<CurlLibrary>(soname, [](SharedLibrary& lib, CurlLibrary& t) {
        // The chain stops at the first function that cannot be taken, so one missing name fails
        // the whole lookup.
        return lib.take(t.globalInit, "curl_global_init") && lib.take(t.easyInit, "curl_easy_init") &&
               lib.take(t.easyCleanup, "curl_easy_cleanup") && lib.take(t.easySetopt, "curl_easy_setopt") &&
               lib.take(t.easyGetinfo, "curl_easy_getinfo") && lib.take(t.easyStrerror, "curl_easy_strerror") &&
               lib.take(t.multiInit, "curl_multi_init") && lib.take(t.multiCleanup, "curl_multi_cleanup") &&
               lib.take(t.multiAddHandle, "curl_multi_add_handle") &&
               lib.take(t.multiRemoveHandle, "curl_multi_remove_handle") &&
               lib.take(t.multiPerform, "curl_multi_perform") && lib.take(t.multiInfoRead, "curl_multi_info_read") &&
               lib.take(t.url, "curl_url") && lib.take(t.urlCleanup, "curl_url_cleanup") &&
               lib.take(t.urlSet, "curl_url_set") && lib.take(t.urlGet, "curl_url_get") &&
               lib.take(t.free, "curl_free");
    });
}

const CurlLibrary& CurlLibrary::system() {
    // Initialised once even when several threads arrive together; a failure is kept too, and not
    // retried.
    static const CurlLibrary curl = [] {
        CurlLibrary t = open(kSystemSoname);
        // usable() comes first because globalInit may be null after a failed open. A failed start
        // sets error, which makes the table unusable for callers as well.
        if (t.usable() && t.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) t.error = "libcurl could not start";
        if (!t.usable()) Log::error("no HTTP requests can be made: " + t.error);
        return t;
    }();
    return curl;
}

} // namespace engine
