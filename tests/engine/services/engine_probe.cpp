// A process of its own for the tests of when the engine loads libcurl and
// libcrypto: it says which of them are mapped into it at start and again
// after one request to the address it is given ("request URL") or one MD5
// digest ("md5").
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/http.h"
#include "engine/md5.h"
#include "tests/engine/library_probe.h"

namespace {

std::string mapped() {
    std::string out;
    for (const char* name : {"libcurl", "libcrypto"})
        if (engine::test::mappedLibrary(name)) out += out.empty() ? name : std::string(" ") + name;
    return out.empty() ? "none" : out;
}

} // namespace

int main(int argc, char** argv) {
    std::printf("at start: %s\n", mapped().c_str());
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "request" && argc > 2) {
        engine::HttpRequest req = engine::Http::get(argv[2], 5);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!req.done() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const engine::HttpResponse& r = req.response();
        std::printf("reply: %s\n", r.ok ? r.text().c_str() : r.error.c_str());
    } else if (what == "md5") {
        std::printf("digest: %s\n", engine::Md5::hex(engine::Md5::digest("abc", 3)).c_str());
    } else {
        return 0;
    }
    std::printf("after: %s\n", mapped().c_str());
    return 0;
}
