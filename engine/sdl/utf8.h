#pragma once
// UTF-8 to code points and back, for text layout. Broken sequences become
// U+FFFD one byte at a time, so bad input still lays out and never overreads.
#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string decode(std::string_view text);
void append(std::string& out, char32_t codePoint);

} // namespace engine::utf8
