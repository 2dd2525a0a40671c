// The settings file ("settings.ini" in the private folder) on any bytes:
// every known setting reads as one trimmed line of the file or its default,
// the same on every read.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/application.h"
#include "framework/platform/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = engine::Application::persistentDataPath() + "/" + std::string(zorv::Settings::kFileName);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    zorv::Settings::reset();
    for (std::string_view key : zorv::Settings::keys()) {
        const std::string value = zorv::Settings::get(key);
        fuzzsupport::check(value.find('\n') == std::string::npos, "a setting spans more than one line");
        fuzzsupport::check(value.empty() || (!std::isspace(static_cast<unsigned char>(value.front())) &&
                                             !std::isspace(static_cast<unsigned char>(value.back()))),
                           "a setting keeps blanks around its value");
        fuzzsupport::check(zorv::Settings::get(key) == value, "a setting reads differently the second time");
    }
    return 0;
}
