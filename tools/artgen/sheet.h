#pragma once
// A contact sheet: many pictures shrunk into one grid on a grey backdrop, to
// look at a whole run at once (--sheet).
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Writes the sheet; an empty text on success, else what went wrong.
std::string writeSheet(const std::vector<Picture>& pictures, int cell, const std::string& file);

} // namespace artgen
