#pragma once
// Where a line of text may not break: the marks that never start a line.
// Shared by the widgets' layout and the painter's own.

namespace engine {

// A comma, a full stop or a closing bracket stays with what it closes.
inline bool closesPhrase(char32_t c) {
    switch (c) {
    case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')': case U']': case U'}':
    case U'\u3001': case U'\u3002': case U'\uFF0C': case U'\uFF0E': case U'\uFF01': case U'\uFF1F':
    case U'\uFF1B': case U'\uFF1A': case U'\uFF09': case U'\u300D': case U'\u300F': case U'\u3011':
    case U'\u300B': case U'\u3009': case U'\u2026': case U'\uFF5E':
        return true;
    default:
        return false;
    }
}

} // namespace engine
