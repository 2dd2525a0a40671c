#pragma once
// Reading the rich-text tags of labels: <b>, <i>, <size=N> and
// <color=#rrggbb>, <color=#rrggbbaa> or <color=name>, each closed by its
// </tag>. Anything else that looks like a tag, and closing tags without an
// opening one, is shown as it stands. Text is UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct StyledChar {
    char32_t codePoint;
    Color color;
    bool bold;
    bool italic;
    int size;
};

// The characters shown, with their look. With rich off, tags are plain text.
std::vector<StyledChar> parseRichText(std::string_view text, bool rich, Color color, int size, bool bold,
                                      bool italic);
// A colour by "#rrggbb", "#rrggbbaa" or one of the usual names; false when unknown.
bool parseTagColor(std::string_view value, Color& out);
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace engine
