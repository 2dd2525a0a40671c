#pragma once
// The tests of when a library is loaded run a probe, a process of their own
// (this one may have loaded it in an earlier test), which says what it has
// mapped before and after using the library.
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace engine::test {

// Whether a shared object whose file name starts with name is mapped into this process.
inline bool mappedLibrary(std::string_view name) {
    std::ifstream maps("/proc/self/maps");
    const std::string file = "/" + std::string(name);
    for (std::string line; std::getline(maps, line);)
        if (line.find(file) != std::string::npos) return true;
    return false;
}

// What the command printed.
inline std::string runProbe(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), p)) out += buffer.data();
        ::pclose(p);
    }
    return out;
}

} // namespace engine::test
