#include "data/config/ConfigReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/config/ConfigTypes.h"
#include "data/config/Global.h"
#include "engine/resources.h"

namespace zorv::Common {
namespace {

bool blank(char c) { return c <= ' ' && (c == ' ' || c == '\t' || c == '\r' || c == '\n'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether any byte is below a space (a tab or a line break in a table), eight at a time.
bool hasControl(const char* p, std::size_t n) {
    constexpr std::uint64_t kSpaces = 0x2020202020202020ULL, kHigh = 0x8080808080808080ULL;
    auto below = [&](std::size_t at) {
        std::uint64_t x;
        std::memcpy(&x, p + at, 8);
        return ((x - kSpaces) & ~x & kHigh) != 0;
    };
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) < 0x20) return true;
        return false;
    }
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (below(i)) return true;
    return below(n - 8); // the last eight, overlapping the block before
}

// What the default parse does to attribute values: tabs and line breaks become spaces.
void convertWhitespace(std::string& s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
}

// Every number of every table passes here: plain loops, no searches.
std::string_view trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// A leading "+" is allowed; what follows must start the number itself.
std::string_view dropPlus(std::string_view s, bool& ok) {
    ok = true;
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        ok = !s.empty() && s.front() != '-' && s.front() != '+';
    }
    return s;
}

// ASCII letters only, as the tables' words are: no locale is asked.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// The buffers of the last document of this thread, for the next one: the
// start-up reads two dozen tables in a row, and asking the allocator for the
// same large blocks each time makes it tidy up its small ones each time. They
// are kept only while a ConfigReadSession lives: after the start-up load no
// run of tables follows, and the room (tens of kilobytes) is better left to the
// game than held by the thread.
struct Spares {
    std::vector<ConfigDocument::Element> rows;
    AttrList attrs;
    std::string text;
    std::shared_ptr<ConfigStore> store; // the session's, made at its first text or list
    int sessions = 0;
};
// A block of the session's store: the start-up tables' texts and lists take
// about 50 KiB in all, and no one table more than about 10.
constexpr std::size_t kSessionStoreBlock = 16 * 1024;
thread_local Spares t_spare;

template <class T>
void keepLarger(T& spare, T& mine) {
    if (mine.capacity() > spare.capacity()) spare = std::move(mine);
}

// "12", "-3", "0.25": a minus, digits and a fraction of digits, as most
// numbers of the tables are written. A whole number of up to 19 digits is
// exact in 64 bits and rounded once to a double; with a fraction, up to 15
// digits are a whole number below 2^53 and 10^k an exact double, so one
// division rounds once. Either way the double nearest the decimal, what the
// full conversion gives, without its code (in a fresh process a cold page of
// another library). Anything else: false.
bool shortDecimal(const char* s, std::size_t n, double& out) {
    static constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t kWhole = 19, kExact = 15;
    const char* end = s + n;
    const bool negative = n != 0 && *s == '-';
    s += negative ? 1 : 0;
    const char* first = s;
    std::uint64_t v = 0;
    while (s != end && digit(*s) && s - first < static_cast<std::ptrdiff_t>(kWhole))
        v = v * 10 + static_cast<std::uint64_t>(*s++ - '0');
    const auto whole = static_cast<std::size_t>(s - first);
    if (whole == 0) return false;
    double d = static_cast<double>(v);
    if (s != end) {
        if (*s != '.' || whole > kExact) return false;
        const char* f = ++s;
        while (s != end && digit(*s) && whole + static_cast<std::size_t>(s - f) < kExact)
            v = v * 10 + static_cast<std::uint64_t>(*s++ - '0');
        const auto fraction = static_cast<std::size_t>(s - f);
        if (fraction == 0 || s != end) return false;
        d = static_cast<double>(v) / kTens[fraction];
    }
    out = negative ? -d : d;
    return true;
}

} // namespace

bool parseInt(std::string_view text, int& out) {
    bool ok;
    std::string_view s = dropPlus(trim(text), ok);
    if (!ok || s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool intPiece(const char*& p, const char* end, int& out) {
    const char* s = p;
    while (s != end && blank(*s)) ++s;
    if (s == end) return false;
    const bool negative = *s == '-';
    if (*s == '+' || *s == '-') ++s;
    if (s == end) return false;
    unsigned d = static_cast<unsigned char>(*s) - unsigned{'0'};
    if (d > 9) return false;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long v = d;
    while (++s != end && (d = static_cast<unsigned char>(*s) - unsigned{'0'}) <= 9) {
        v = v * 10 + d;
        if (v > kLimit) return false;
    }
    if (!negative && v == kLimit) return false;
    if (s != end && *s != ',') {
        while (s != end && blank(*s)) ++s;
        if (s != end && *s != ',') return false;
    }
    out = static_cast<int>(negative ? -v : v);
    p = s;
    return true;
}

bool parseNumber(std::string_view text, double& out) {
    bool ok;
    std::string_view s = dropPlus(trim(text), ok);
    if (!ok || s.empty()) return false;
    if (shortDecimal(s.data(), s.size(), out)) return true;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

std::unique_ptr<ConfigDocument> ConfigDocument::open(std::string path, const char* root, bool optional) {
    // As the save's: no file handle left or a disk that failed once may only be the moment.
    constexpr int kReadAttempts = 3;
    std::string text = std::move(t_spare.text); // no room outside a session
    std::string why;
    switch (engine::Resources::loadText(path, text, kReadAttempts, &why)) {
    case engine::Files::ReadStatus::Ok: break;
    case engine::Files::ReadStatus::Missing:
        if (optional) return nullptr;
        throw ConfigError(path + ": the table is missing");
    case engine::Files::ReadStatus::Failed:
        throw ConfigError(path + ": the table could not be read (" + why + ")", ConfigError::Kind::Unreadable);
    }
    return read(std::move(path), std::move(text), root, false);
}

namespace {

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// The characters the XML parser counts as blanks and allows in names, by byte.
enum : unsigned char { kSpace = 1, kNameStart = 2, kName = 4 };
constexpr std::array<unsigned char, 256> kXmlClass = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool start = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        if (start) t[c] = kNameStart | kName;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[c] = kName;
    }
    for (char c : {' ', '\t', '\n', '\r'}) t[static_cast<unsigned char>(c)] = kSpace;
    return t;
}();
bool is(char c, unsigned char kind) { return (kXmlClass[static_cast<unsigned char>(c)] & kind) != 0; }
bool xmlSpace(char c) { return is(c, kSpace); }
bool nameStart(char c) { return is(c, kNameStart); }
bool nameChar(char c) { return is(c, kName); }
void skipSpace(const char*& p) {
    while (xmlSpace(*p)) ++p;
}

// The row scanner: the shape every table has and nothing more (a UTF-8
// declaration, comments, blanks, one root whose children are elements with
// attributes and no content). It only finds where names and values lie; the
// text is changed once the whole of it has been accepted. Whatever else it
// meets, the full parser takes the text, so what it accepts reads exactly as
// the parser reads it and every error is the parser's.
class RowScanner {
public:
    using Element = ConfigDocument::Element;

    RowScanner(const char* text, std::size_t size, std::vector<Element>& rows, AttrList& attrs)
        : m_text(text), m_end(text + size), m_rows(rows), m_attrs(attrs) {}

    // Fills rows and attrs; the root's name is not ended yet (see ConfigDocument::scanRows).
    // The attributes are written into the whole room of attrs, which is then
    // trimmed to those found.
    bool scan() {
        m_count = m_attrs.size();
        m_attrs.resize(m_attrs.capacity());
        m_attr = m_attrs.data();
        m_attrEnd = m_attr + m_attrs.size();
        const bool ok = scanText();
        m_attrs.resize(m_count);
        return ok;
    }

private:
    bool scanText() {
        // The parser stops at a zero byte: a text with one is left to it. No
        // name, blank or mark is one, so only comments, the declaration and
        // values (where it counts as a byte below a space) look for it.
        const char* p = m_text;
        if (std::strncmp(p, "<?xml", 5) == 0 && xmlSpace(p[5]) && !declaration(p)) return false;
        if (!misc(p)) return false;
        bool closed = false;
        if (!element(p, root, closed, nullptr)) return false;
        m_count = 0; // the root's own attributes are not read
        while (!closed) {
            if (!misc(p)) return false;
            if (p[0] == '<' && p[1] == '/') {
                if (!endTag(p, root)) return false;
                break;
            }
            Element row;
            bool empty = false;
            if (!element(p, row, empty, m_rows.empty() ? nullptr : &m_rows.back())) return false;
            if (!empty) {
                skipSpace(p);
                if (p[0] != '<' || p[1] != '/' || !endTag(p, row)) return false;
            }
            m_rows.push_back(row);
        }
        return misc(p) && p == m_end;
    }

public:
    Element root{};
    bool sameNames = true; // every row is named as the first

private:
    // The end of the first pattern at or after p, null when the text ends
    // before it. The patterns ("?>", "-->") are found where their first byte
    // is: their text (a declaration, a comment) is short, and a general search
    // costs more to set up than the bytes it would skip.
    const char* after(const char* p, std::string_view pattern) const {
        for (;;) {
            const auto left = static_cast<std::size_t>(m_end - p);
            if (left < pattern.size()) return nullptr;
            const char* hit = static_cast<const char*>(std::memchr(p, pattern[0], left - pattern.size() + 1));
            if (!hit) return nullptr;
            if (sameBytes(hit, pattern.data(), pattern.size())) return hit + pattern.size();
            p = hit + 1;
        }
    }

    // The closing quote of a value that starts at v, null when the text ends
    // first; spaced is set when a byte below a space comes before it. Sixteen
    // bytes at a time where SSE2 is there (always on x86-64): most values end
    // in the first sixteen. Elsewhere, and for the last bytes, one at a time.
    const char* valueEnd(const char* v, char quote, bool& spaced) const {
        const char* s = v;
        bool low = false; // a byte below a space before s
#if defined(__SSE2__)
        // One compare for the quote and one for the bytes below a space; the
        // lowest quote bit is the end.
        const __m128i quotes = _mm_set1_epi8(quote), spaces = _mm_set1_epi8(0x1f);
        unsigned below = 0;
        for (; m_end - s >= 16; s += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const auto q = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, quotes)));
            const auto c = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, spaces), x)));
            if (q) {
                // A byte below a space before the quote has a lower bit than
                // the quote's; mostly a value holds none.
                const int at = std::countr_zero(q);
                spaced = below != 0 || (c != 0 && std::countr_zero(c) < at);
                return s + at;
            }
            below |= c;
        }
        low = below != 0;
#endif
        for (; s < m_end; ++s) {
            if (*s == quote) {
                spaced = low;
                return s;
            }
            if (static_cast<unsigned char>(*s) < 0x20) low = true;
        }
        return nullptr;
    }

    // "<?xml ...?>": another encoding than UTF-8 is converted by the parser.
    bool declaration(const char*& p) const {
        const char* end = after(p, "?>");
        if (!end || std::memchr(p, '\0', static_cast<std::size_t>(end - p))) return false;
        const std::string_view decl(p, static_cast<std::size_t>(end - p));
        if (const std::size_t e = decl.find("encoding"); e != std::string_view::npos) {
            const std::string_view rest = decl.substr(e + 8);
            if (rest.size() < 8 || rest[0] != '=' || (rest[1] != '"' && rest[1] != '\'') || rest[7] != rest[1] ||
                !equalsNoCase(rest.substr(2, 5), "utf-8"))
                return false;
        }
        p = end;
        return true;
    }

    // Blanks and comments.
    bool misc(const char*& p) const {
        for (;;) {
            skipSpace(p);
            if (p[0] != '<' || p[1] != '!' || p[2] != '-' || p[3] != '-') return true;
            const char* end = after(p + 4, "-->");
            if (!end || std::memchr(p + 4, '\0', static_cast<std::size_t>(end - (p + 4)))) return false;
            p = end;
        }
    }

    // "<name a="v" ...>" or ".../>"; p is at the "<". Rows mostly repeat the
    // names of the row before (like), so a name is first compared with the one
    // in its place there: the same bytes and no name character after them is
    // the name the character loop would find.
    bool element(const char*& p, Element& out, bool& closed, const Element* like) {
        const char* s = p + 1;
        if (*p != '<' || !nameStart(*s)) return false;
        out.name = s;
        out.offset = s - m_text;
        if (like && known(s, like->name, like->nameSize)) {
            s += like->nameSize;
        } else {
            if (like) sameNames = false;
            while (nameChar(*s)) ++s;
        }
        out.nameSize = static_cast<std::size_t>(s - out.name);
        out.first = m_count;
        // The row before's attribute in the place being read, and where the
        // bytes before its value start there.
        const ConfigAttr* before = like ? m_attr + like->first : nullptr;
        const ConfigAttr* beforeEnd = like ? before + like->count : nullptr;
        const char* lead = like ? like->name + like->nameSize : nullptr;
        ConfigAttr* at = m_attr + m_count;
        for (;;) {
            const char* name;
            std::uint32_t nameSize;
            char quote;
            const char* v;
            // Mostly the bytes from here to the value are the ones in the same
            // place in the row before (blanks, the name, "=", the quote): the
            // same bytes parse the same, so the value starts where it did there.
            const bool placed = before != beforeEnd;
            if (const auto n = static_cast<std::size_t>(placed ? before->value - lead : 0);
                placed && sameLead(s, lead, n)) {
                name = s + (before->name - lead);
                nameSize = before->nameSize;
                v = s + n;
                quote = v[-1];
            } else {
                const bool gap = xmlSpace(*s);
                skipSpace(s);
                if (*s == '/') {
                    if (s[1] != '>') return false;
                    closed = true;
                    p = s + 2;
                    break;
                }
                if (*s == '>') {
                    closed = false;
                    p = s + 1;
                    break;
                }
                if (!gap || !nameStart(*s)) return false;
                name = s;
                if (placed && known(s, before->name, before->nameSize))
                    s += before->nameSize;
                else
                    while (nameChar(*s)) ++s;
                nameSize = static_cast<std::uint32_t>(s - name);
                if (*s != '=') {
                    skipSpace(s);
                    if (*s != '=') return false;
                }
                ++s;
                if (*s != '"' && *s != '\'') skipSpace(s);
                quote = *s;
                if (quote != '"' && quote != '\'') return false;
                v = ++s;
            }
            bool spaced = false;
            s = valueEnd(v, quote, spaced);
            if (!s || (spaced && std::memchr(v, '\0', static_cast<std::size_t>(s - v)))) return false;
            if (at == m_attrEnd) {
                // The room moves: so do the row before's attributes.
                const std::ptrdiff_t b = like ? before - m_attr : 0, e = like ? beforeEnd - m_attr : 0;
                m_count = static_cast<std::size_t>(at - m_attr);
                grow();
                at = m_attr + m_count;
                if (like) before = m_attr + b, beforeEnd = m_attr + e;
            }
            *at++ = {name, v, static_cast<std::uint32_t>(s - v), nameSize, spaced};
            if (placed) lead = before->value + before->size + 1, ++before;
            ++s;
        }
        m_count = static_cast<std::size_t>(at - m_attr);
        out.count = m_count - out.first;
        return true;
    }

    // Whether the text at s holds n bytes and they are the n bytes at lead,
    // which lies earlier in the text: one sixteen-byte compare when both have
    // the room, as the bytes before a value are mostly fewer.
    bool sameLead(const char* s, const char* lead, std::size_t n) const {
        const auto left = static_cast<std::size_t>(m_end - s);
#if defined(__SSE2__)
        if (left >= 16 && n <= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lead));
            const auto differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
            return (differ & ((1u << n) - 1)) == 0;
        }
#endif
        return left >= n && sameBytes(s, lead, n);
    }

    // Whether the name at s is the n bytes at name.
    bool known(const char* s, const char* name, std::size_t n) const {
        return static_cast<std::size_t>(m_end - s) >= n && sameBytes(s, name, n) && !nameChar(s[n]);
    }

    // "</name>" closing the element whose name starts at name; p is at the "<".
    bool endTag(const char*& p, const Element& open) const {
        const char* s = p + 2;
        if (std::strncmp(s, open.name, open.nameSize) != 0) return false;
        s += open.nameSize;
        if (nameChar(*s)) return false;
        skipSpace(s);
        if (*s != '>') return false;
        p = s + 1;
        return true;
    }

    // Twice the room (lists that grow take twice what they need: the next
    // tables of a session reuse them).
    [[gnu::noinline]] void grow() {
        m_attrs.resize(2 * m_attrs.size() + 64);
        m_attrs.resize(m_attrs.capacity());
        m_attr = m_attrs.data();
        m_attrEnd = m_attr + m_attrs.size();
    }

    const char* m_text;
    const char* m_end;
    std::vector<Element>& m_rows;
    AttrList& m_attrs;
    ConfigAttr* m_attr = nullptr; // m_attrs' items, written up to m_count
    ConfigAttr* m_attrEnd = nullptr;
    std::size_t m_count = 0;      // attributes found
};

// The five entities every XML document may use, by the bytes after the
// "&" up to the value's end: the byte it stands for and, in n, its length
// with the "&"; n is 0 for anything else.
char namedEntity(const char* s, const char* end, std::size_t& n) {
    struct Named {
        std::string_view name;
        char byte;
    };
    static constexpr Named kNamed[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"apos;", '\''}, {"quot;", '"'}};
    for (const Named& e : kNamed)
        if (static_cast<std::size_t>(end - s) >= e.name.size() && sameBytes(s, e.name.data(), e.name.size())) {
            n = e.name.size() + 1;
            return e.byte;
        }
    n = 0;
    return 0;
}

// Whether every "&" in the values starts one of the five: numeric
// references and anything else go to the parser.
bool namedEntitiesOnly(const AttrList& attrs) {
    for (const ConfigAttr& a : attrs) {
        const char* end = a.value + a.size;
        for (const char* c = a.value; (c = static_cast<const char*>(std::memchr(c, '&', static_cast<std::size_t>(end - c))));) {
            std::size_t n;
            namedEntity(c + 1, end, n);
            if (n == 0) return false;
            c += n;
        }
    }
    return true;
}

// The value at v (a's bytes, in the text) with each entity replaced by its
// byte, as the default parse does. The bytes an entity stands for are not
// converted as tabs and line breaks in the text are, so that is done here.
void replaceEntities(char* v, ConfigAttr& a) {
    const char* end = v + a.size;
    char* out = v;
    for (const char* c = v; c != end;) {
        if (*c == '&') {
            std::size_t n;
            *out++ = namedEntity(c + 1, end, n);
            c += n;
        } else {
            const char b = *c++;
            *out++ = a.spaced && (b == '\t' || b == '\n' || b == '\r') ? ' ' : b;
        }
    }
    a.size = static_cast<std::uint32_t>(out - v);
    a.spaced = 0;
}

} // namespace

std::unique_ptr<ConfigDocument> ConfigDocument::parse(const std::string& path, std::string text, const char* root,
                                                      Parser parser) {
    return read(path, std::move(text), root, true, parser);
}

ConfigReadSession::ConfigReadSession() { ++t_spare.sessions; }

ConfigReadSession::~ConfigReadSession() {
    if (--t_spare.sessions == 0) t_spare = Spares();
}

void ConfigDocument::makeStore() const {
    if (!t_spare.sessions) {
        m_store = std::make_shared<ConfigStore>(m_text.size() / 4);
        return;
    }
    if (!t_spare.store) t_spare.store = std::make_shared<ConfigStore>(kSessionStoreBlock, false);
    m_store = t_spare.store;
}

ConfigDocument::ConfigDocument() : m_rows(std::move(t_spare.rows)), m_attrs(std::move(t_spare.attrs)) {
    m_rows.clear();
    m_attrs.clear();
}

ConfigDocument::~ConfigDocument() {
    if (!t_spare.sessions) return;
    keepLarger(t_spare.rows, m_rows);
    keepLarger(t_spare.attrs, m_attrs);
    keepLarger(t_spare.text, m_text);
}

bool ConfigDocument::scanRows(bool entities) {
    if (m_text.size() >= std::numeric_limits<std::int32_t>::max()) return false; // sizes are kept in 31 bits
    // Rough counts from the size of a table, so the lists rarely grow. Lists
    // that must grow take twice the room: in a session the next tables reuse
    // them, and each larger block would be touched afresh while the one it
    // replaces lies unused.
    auto room = [](auto& list, std::size_t n) {
        if (list.capacity() < n) list.reserve(2 * n);
    };
    room(m_attrs, m_text.size() / 16);
    room(m_rows, m_text.size() / 64);
    RowScanner scan(m_text.data(), m_text.size(), m_rows, m_attrs);
    if (!scan.scan() || (entities && !namedEntitiesOnly(m_attrs))) {
        m_rows.clear();
        m_attrs.clear();
        return false;
    }
    // Accepted. Rows, names and values are read by their sizes and stay as
    // they lie, but for the values with an entity, replaced where they lie;
    // only the root's name is ended, for the messages.
    if (entities)
        for (ConfigAttr& a : m_attrs)
            if (std::memchr(a.value, '&', a.size)) replaceEntities(m_text.data() + (a.value - m_text.data()), a);
    m_text[static_cast<std::size_t>(scan.root.name - m_text.data()) + scan.root.nameSize] = '\0';
    m_root = scan.root.name;
    m_oneRowName = scan.sameNames;
    return true;
}

void ConfigDocument::oneDocument() const {
    // The parser takes a second root element after the first; the table would
    // be the first document and the rest silently dropped.
    bool element = false;
    for (pugi::xml_node n = m_doc->first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (element)
            throw ConfigError(m_path + ", line " + std::to_string(lineOf(n.offset_debug())) + ": a second XML document <" +
                              n.name() + "> follows the table's (one document per file)");
        element = true;
    }
}

void ConfigDocument::gatherRows() {
    const pugi::xml_node root = m_doc->document_element();
    m_root = root.name();
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        Element e{n.name(), n.offset_debug(), std::strlen(n.name()), m_attrs.size(), 0};
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            ConfigAttr& at = m_attrs.emplace_back();
            at.name = a.name();
            at.value = a.value();
            at.size = static_cast<std::uint32_t>(std::strlen(at.value));
            at.nameSize = static_cast<std::uint32_t>(std::strlen(at.name)) & 0x7fffffffu;
            at.spaced = m_rawWhitespace && hasControl(at.value, at.size);
        }
        e.count = m_attrs.size() - e.first;
        m_rows.push_back(e);
    }
}

std::unique_ptr<ConfigDocument> ConfigDocument::read(std::string path, std::string text, const char* root,
                                                     bool keepCopy, Parser parser) {
    auto doc = std::make_unique<ConfigDocument>();
    doc->m_path = std::move(path);
    doc->m_text = std::move(text);
    // Without an entity or a carriage return the only work of the default
    // options is turning tabs and line breaks in values into spaces; value()
    // does that for the values read, which is cheaper than for every value.
    // Such a text is also parsed where it lies instead of in a copy.
    const bool entities = doc->m_text.find('&') != std::string::npos;
    const bool noReturn = doc->m_text.find('\r') == std::string::npos;
    const bool plain = !entities && noReturn;
    auto inPlace = [&](bool raw) {
        doc->m_rawWhitespace = raw;
        doc->m_inPlace = raw;
        if (raw && keepCopy && !doc->m_original) doc->m_original = doc->m_text;
    };
    // A table of the usual shape needs no tree, and where its values hold
    // only the five named entities the scanner replaces them as the parser
    // would; anything else, and every broken text, goes to the parser.
    inPlace(noReturn && parser == Parser::Fast);
    if (!doc->m_inPlace || !doc->scanRows(entities)) {
        inPlace(plain);
        pugi::xml_parse_result res;
        doc->m_doc.emplace();
        if (plain)
            res = doc->m_doc->load_buffer_inplace(doc->m_text.data(), doc->m_text.size(), pugi::parse_minimal);
        else
            res = doc->m_doc->load_buffer(doc->m_text.data(), doc->m_text.size(), pugi::parse_default);
        if (!res)
            throw ConfigError(doc->m_path + ", line " + std::to_string(lineAt(doc->original(), res.offset)) +
                              ": not well-formed XML (" + res.description() + ")");
        doc->oneDocument();
        doc->gatherRows();
    }
    if (root && std::string_view(doc->m_root) != root)
        throw ConfigError(doc->m_path + ": the root element is <" + doc->m_root + ">, expected <" + root + ">");
    return doc;
}

const std::string& ConfigDocument::original() const {
    if (!m_inPlace) return m_text;
    // A table opened as a resource is read again: only messages need it.
    if (!m_original) m_original = engine::Resources::loadText(m_path).value_or(std::string());
    return *m_original;
}

int ConfigDocument::lineOf(std::ptrdiff_t offset) const { return lineAt(original(), offset); }

std::size_t ConfigDocument::rowCount(const char* row) const {
    std::size_t n = 0;
    const std::size_t len = std::strlen(row);
    if (m_oneRowName && !m_rows.empty())
        return m_rows[0].nameSize == len && sameBytes(m_rows[0].name, row, len) ? m_rows.size() : 0;
    for (const Element& e : m_rows) n += e.nameSize == len && sameBytes(e.name, row, len) ? 1 : 0;
    return n;
}

std::string ConfigDocument::describe() const {
    std::string out;
    for (const Element& e : m_rows) {
        out.append(e.name, e.nameSize) += " line " + std::to_string(lineOf(e.offset)) + ":";
        for (std::size_t i = e.first; i < e.first + e.count; ++i)
            out.append(" ").append(m_attrs[i].name, m_attrs[i].nameSize).append("=[").append(value(m_attrs[i])).append("]");
        out += "\n";
    }
    return out;
}

void ConfigDocument::breaksToSpaces(std::string& s) { convertWhitespace(s); }

std::string ConfigDocument::value(std::string_view raw) const {
    std::string s(raw);
    if (m_rawWhitespace) convertWhitespace(s);
    return s;
}

std::string ConfigRow::where() const {
    std::string w = m_doc.path() + ", row " + std::to_string(m_index) + " (line " + std::to_string(m_doc.lineOf(m_offset));
    // The first attribute of the first of these names the row.
    for (const std::string_view key : {"id", "level", "group"})
        for (std::size_t i = 0; i < m_count; ++i)
            if (std::string_view(m_attrs[i].name, m_attrs[i].nameSize) == key)
                return w + ", " + std::string(key) + " " + ConfigDocument::value(m_attrs[i]) + ")";
    return w + ")";
}

void ConfigRow::fail(std::string_view attr, const std::string& what) const {
    throw ConfigError(where() + ", attribute \"" + std::string(attr) + "\": " + what);
}

void ConfigRow::missing(AttrName attr) const { fail(attr, "missing"); }

std::string ConfigRow::quoted(std::string_view v) const {
    constexpr std::size_t kMax = 40;
    std::string q(1, '"');
    q += m_doc.value(v.substr(0, kMax));
    q += v.size() > kMax ? "...\"" : "\"";
    return q;
}

void ConfigRow::outside(AttrName attr, int v, int lo, int hi) const {
    fail(attr, "value " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

void ConfigRow::badPiece(AttrName attr, std::size_t n, const char* piece, const char* end, const char* what) const {
    const std::string_view p(piece, static_cast<std::size_t>(std::find(piece, end, ',') - piece));
    fail(attr, "piece " + std::to_string(n) + " " + quoted(p) + " is not " + what);
}

const ConfigAttr* ConfigRow::search(AttrName attr) const {
    for (std::size_t k = 0, i = m_next; k < m_count; ++k, ++i) {
        if (i >= m_count) i = 0;
        const ConfigAttr& a = m_attrs[i];
        if (a.nameSize == attr.size && sameBytes(a.name, attr.text, attr.size)) {
            m_next = i + 1;
            return &a;
        }
    }
    return nullptr;
}

std::string ConfigRow::text(AttrName attr) const { return ConfigDocument::value(need(attr)); }

void ConfigRow::text(AttrName attr, std::string& out) const {
    const ConfigAttr& a = need(attr);
    out.assign(a.value, a.size);
    if (a.spaced) convertWhitespace(out);
}

void ConfigRow::text(AttrName attr, ConfigText& out) const {
    const ConfigAttr& a = need(attr);
    if (a.size == 0) {
        out = ConfigText();
        return;
    }
    char* p = static_cast<char*>(m_doc.store().take(a.size + std::size_t{1}, 1));
    std::memcpy(p, a.value, a.size);
    p[a.size] = '\0';
    if (a.spaced)
        for (char* c = p; c != p + a.size; ++c)
            if (*c == '\t' || *c == '\n' || *c == '\r') *c = ' ';
    out = ConfigText::inStore(p, a.size);
}

template <class T>
ConfigList<T> ConfigRow::list(AttrName attr, int lo, int hi) const {
    const ConfigAttr& a = need(attr);
    const char* end = a.value + a.size;
    // Every piece is a number or the list is refused, so the commas count the
    // items: a plain count, as lists are short and a search call per comma
    // costs more than the bytes it skips.
    const auto n = static_cast<std::size_t>(std::count(a.value, end, ',')) + 1;
    T* items = static_cast<T*>(m_doc.store().take(n * sizeof(T), alignof(T)));
    std::size_t i = 0;
    for (const char* p = a.value;; ++p) {
        const char* piece = p;
        // Most pieces are a few plain digits: read them here, the rest in full.
        unsigned plain = 0, d = 0;
        const char* q = p;
        while (q != end && q - p < 9 && (d = static_cast<unsigned char>(*q) - unsigned{'0'}) <= 9) {
            plain = plain * 10 + d;
            ++q;
        }
        int v = static_cast<int>(plain);
        if (q != p && (q == end || *q == ','))
            p = q;
        else if (!intPiece(p, end, v))
            badPiece(attr, i + 1, piece, end, "a whole number");
        items[i++] = static_cast<T>(v);
        if (p == end) break;
    }
    for (std::size_t k = 0; k < n; ++k)
        if (const int v = static_cast<int>(items[k]); v < lo || v > hi) outside(attr, v, lo, hi);
    return ConfigList<T>::inStore(items, n);
}
template ConfigList<int> ConfigRow::list<int>(AttrName, int, int) const;
template ConfigList<ItemType> ConfigRow::list<ItemType>(AttrName, int, int) const;

int ConfigRow::integer(AttrName attr) const {
    const ConfigAttr& a = need(attr);
    // Most values are a few plain digits: read them here, the rest in full.
    if (a.size - 1u < 9u) {
        unsigned v = 0;
        for (std::uint32_t i = 0;; ++i) {
            if (i == a.size) return static_cast<int>(v);
            const unsigned d = static_cast<unsigned char>(a.value[i]) - unsigned{'0'};
            if (d > 9) break;
            v = v * 10 + d;
        }
    }
    return integerOf(attr, a);
}

int ConfigRow::integerOf(AttrName attr, const ConfigAttr& a) const {
    const char* at = a.value;
    const char* end = a.value + a.size;
    int out = 0;
    if (!intPiece(at, end, out) || at != end) fail(attr, quoted({a.value, a.size}) + " is not a whole number");
    return out;
}

double ConfigRow::number(AttrName attr) const {
    const ConfigAttr& a = need(attr);
    // Most are a few plain digits, as parseNumber reads them: read them here.
    if (a.size - 1u < 15u) {
        std::uint64_t n = 0;
        for (std::uint32_t i = 0;; ++i) {
            if (i == a.size) return static_cast<double>(n);
            const unsigned d = static_cast<unsigned char>(a.value[i]) - unsigned{'0'};
            if (d > 9) break;
            n = n * 10 + d;
        }
    }
    const std::string_view v(a.value, a.size);
    double out = 0;
    if (!parseNumber(v, out)) fail(attr, quoted(v) + " is not a number");
    return out;
}

float ConfigRow::numberF(AttrName attr) const {
    const double d = number(attr);
    // The value is looked up again only for the message.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        const ConfigAttr& a = need(attr);
        fail(attr, quoted({a.value, a.size}) + " is too large");
    }
    return static_cast<float>(d);
}

bool ConfigRow::boolean(AttrName attr) const {
    const ConfigAttr& a = need(attr);
    const std::string_view v(a.value, a.size);
    if (equalsNoCase(v, "true")) return true;
    if (equalsNoCase(v, "false")) return false;
    fail(attr, quoted(v) + " is neither true nor false");
}

std::vector<double> ConfigRow::numList(AttrName attr) const {
    const ConfigAttr& a = need(attr);
    const std::string_view v(a.value, a.size);
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(std::count(v.begin(), v.end(), ',')) + 1);
    double piece = 0;
    forEachPiece(v, [&](std::string_view p) {
        if (!parseNumber(p, piece)) fail(attr, "piece " + std::to_string(out.size() + 1) + " " + quoted(p) + " is not a number");
        out.push_back(piece);
    });
    return out;
}

std::vector<std::string> ConfigRow::textList(AttrName attr) const {
    const ConfigAttr& a = need(attr);
    const std::string_view v(a.value, a.size);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(std::count(v.begin(), v.end(), ',')) + 1);
    forEachPiece(v, [&](std::string_view p) { out.emplace_back(p); });
    if (a.spaced)
        for (std::string& t : out) convertWhitespace(t);
    return out;
}

std::string ConfigRow::rich(AttrName attr) const {
    std::string t = text(attr);
    // Both markers start with "#": most texts have none and are kept as they are.
    if (t.find('#') == std::string::npos) return t;
    auto converted = Global::TravelDesStrReplace(t);
    if (!converted) fail(attr, "a \"#color=\" marker has fewer than 7 characters after it");
    return std::move(*converted);
}

} // namespace zorv::Common
