// A process of its own for the HTTP tests: it says whether libcurl is mapped
// into it at start and, when given an address, what one request there
// answered and whether libcurl is mapped then.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/http.h"
#include "tests/engine/library_probe.h"

namespace {

const char* mapped() { return engine::test::mappedLibrary("libcurl") ? "libcurl" : "none"; }

} // namespace

int main(int argc, char** argv) {
    std::printf("at start: %s\n", mapped());
    if (argc < 2) return 0;
    engine::HttpRequest req = engine::Http::get(argv[1], 5);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!req.done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const engine::HttpResponse& r = req.response();
    std::printf("reply: %s\nafter: %s\n", r.ok ? r.text().c_str() : r.error.c_str(), mapped());
    return 0;
}
