/*
 * Turns a label's UTF-8 string into a flat list of code points, each with the colour, size, bold
 * and italic in force where it stands. parseRichText decodes the whole string first, then walks it
 * once, keeping the current look in its own parameters and a stack of the looks that open tags
 * replaced. Tag text goes back to UTF-8 through appendUtf8, so it can be compared as bytes and
 * handed to parseTagColor. Malformed input raises no error: broken bytes become a replacement mark
 * and unknown tags stay in the text.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Names are matched exactly and in lower case, so "Red" is unknown.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},  {"blue", 0x0000ff},  {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},  {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},   {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},  {"yellow", 0xffff00},
};

Color fromRgb(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}

enum class TagKind { Bold, Italic, Size, Color };

} // namespace

// Writes out only on success, so a failed parse leaves the caller's colour as it was.
bool parseTagColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // The length check also keeps the number within 32 bits, since eight hex digits are the
        // most that get through.
        if (v.size() != 6 && v.size() != 8) return false;
        unsigned value = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), value, 16);
        // from_chars stops at the first character that is not a hex digit and still reports
        // success, so "12zz34" would read as 0x12 without the check that it reached the end.
        if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return false;
        // With eight digits the lowest byte is alpha: ff800080 splits into the colour ff8000 and
        // alpha 0x80, which is 128/255 or about 0.5.
        if (v.size() == 6) out = fromRgb(value);
        else out = fromRgb(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
        return true;
    }
    for (const NamedColor& n : kNames)
        if (n.name == v) {
            out = fromRgb(n.rgb);
            return true;
        }
    return false;
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The high bits of the lead byte tell how many bytes follow. ASCII was handled above, so 0
        // here means a stray continuation byte or an invalid lead.
        std::size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : 0;
        // The last byte of the sequence must lie inside the string; this keeps the loop below from
        // reading past a text cut off in mid-character.
        bool ok = extra > 0 && i + extra < s.size();
        char32_t cp = extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        // Each continuation byte adds six bits: c3 a9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xe9. The loop ends at the first byte not of the form 10xxxxxx.
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            ok = (n & 0xc0) == 0x80;
            cp = (cp << 6) | (n & 0x3f);
        }
        if (!ok) { // a broken sequence shows as the replacement mark, one byte at a time
            out.push_back(0xfffd);
            // Stepping one byte lets a good character after a broken lead survive: c3 41 gives the
            // mark and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The reverse of decodeUtf8 for one code point, appending one to four bytes by its range.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

std::vector<StyledChar> parseRichText(std::string_view text, bool rich, Color color, int size, bool bold,
                                      bool italic) {
    std::vector<char32_t> cps = decodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    // Open tags, innermost last, with the look they replaced.
    struct Open {
        TagKind kind;
        Color color;
        int size;
        bool bold;
        bool italic;
    };
    std::vector<Open> open;
    // Asked before anything is popped, so a closing tag without a partner leaves the stack and the
    // current look alone.
    auto closes = [&](TagKind k) {
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (it->kind == k) return true;
        return false;
    };

    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == U'<') {
            // The search also stops at another '<', so in "a < b <i>" the first '<' is plain text
            // and the tag after it is still found.
            std::size_t end = i + 1;
            while (end < cps.size() && cps[end] != U'>' && cps[end] != U'<') ++end;
            if (end < cps.size() && cps[end] == U'>') {
                std::string tag;
                for (std::size_t k = i + 1; k < end; ++k) appendUtf8(tag, cps[k]);
                bool handled = true;
                // Taken before the tag changes anything, because the closing tag restores exactly
                // these values. Only the kind is filled in later.
                Open saved{TagKind::Bold, color, size, bold, italic};
                if (tag == "b") {
                    saved.kind = TagKind::Bold;
                    bold = true;
                    open.push_back(saved);
                } else if (tag == "i") {
                    saved.kind = TagKind::Italic;
                    italic = true;
                    open.push_back(saved);
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    // At least two characters are needed, or a lone quote would count as both the
                    // opening and the closing one.
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    Color c;
                    if (parseTagColor(v, c)) {
                        saved.kind = TagKind::Color;
                        color = c;
                        open.push_back(saved);
                    } else {
                        handled = false;
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    int n = 0;
                    std::string v = tag.substr(5);
                    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
                    // The whole value must be a positive whole number; "12px", "-3" and an empty
                    // value leave the tag in the text.
                    if (r.ec == std::errc() && r.ptr == v.data() + v.size() && n > 0) {
                        saved.kind = TagKind::Size;
                        size = n;
                        open.push_back(saved);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size") {
                    TagKind k = tag == "/b" ? TagKind::Bold : tag == "/i" ? TagKind::Italic
                                : tag == "/color"                         ? TagKind::Color
                                                                          : TagKind::Size;
                    // Tags opened inside the closed one end with it. In "<b><i>x</b>y" the x is
                    // bold and italic, the </b> pops both entries, and y is plain again; a later
                    // </i> finds no partner and is shown.
                    if (closes(k)) {
                        // Close up to and including the innermost tag of this kind.
                        while (!open.empty()) {
                            Open o = open.back();
                            open.pop_back();
                            color = o.color;
                            size = o.size;
                            bold = o.bold;
                            italic = o.italic;
                            if (o.kind == k) break;
                        }
                    } else {
                        handled = false;
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    // Lands on the '>', which the loop's own step then passes. A tag not handled
                    // falls through instead: its '<' is emitted and the rest follows as ordinary
                    // characters.
                    i = end;
                    continue;
                }
            }
        }
        out.push_back({cps[i], color, bold, italic, size});
    }
    return out;
}

} // namespace engine
