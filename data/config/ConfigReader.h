#pragma once
// Reading configuration tables: one XML document per table, one element per
// row, values in attributes. Every problem (a missing table or attribute, a
// value that does not parse, a repeated key) is a ConfigError whose message
// names the table, the row and the attribute, so a broken table stops the
// start-up load with one clear line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "framework/common/ConfigText.h"

namespace zorv::Common {

class ConfigError : public std::runtime_error {
public:
    // Unreadable: the table's file is there but the system could not read it
    // (a disk error, no permission, no file handle left); its content may be fine.
    enum class Kind { Damaged, Unreadable };
    explicit ConfigError(const std::string& what, Kind kind = Kind::Damaged) : std::runtime_error(what), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class ConfigDocument;

// The pieces of a list attribute, split at every "," (at least one piece),
// each handed to f in turn.
template <class F>
void forEachPiece(std::string_view value, F&& f) {
    for (std::size_t start = 0;;) {
        const std::size_t comma = value.find(',', start);
        f(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}
// Decimal numbers as the tables write them: surrounding blanks and a sign allowed.
bool parseInt(std::string_view text, int& out);
bool parseNumber(std::string_view text, double& out);
// The int piece that starts at p and ends at the next "," or at end (blanks
// and a sign allowed); on success p is left on that "," or end.
bool intPiece(const char*& p, const char* end, int& out);

// One attribute of a row as the parse left it. Name and value need not end
// in a zero byte (the row scanner leaves the text as it lies): read them by size.
struct ConfigAttr {
    const char* name;
    const char* value;
    std::uint32_t size;          // of value
    std::uint32_t nameSize : 31; // of name
    // The value holds a byte below a space while the document keeps tabs and
    // line breaks raw (see ConfigDocument::value): only then is it converted.
    std::uint32_t spaced : 1;
};

// An allocator that leaves the items it makes as they are: the row
// scanner's attribute list grows to its room and is filled right after, so
// zeroing it first would only touch memory twice (and pages never used).
template <class T>
struct UninitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <class U>
    UninitAllocator(const UninitAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
using AttrList = std::vector<ConfigAttr, UninitAllocator<ConfigAttr>>;

// Whether n bytes at a and b are the same, for names and the few bytes around
// them: a few loads of fixed size instead of a call, as these are rarely
// longer than 32 bytes. Always inlined: with a literal's length the size
// tests are settled while compiling.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    auto same = [&]<class W>(std::size_t at, W) {
        W x, y;
        std::memcpy(&x, a + at, sizeof x);
        std::memcpy(&y, b + at, sizeof y);
        return x == y;
    };
    if (n > 32) return std::memcmp(a, b, n) == 0;
    if (n > 16)
        return same(0, std::uint64_t{}) && same(8, std::uint64_t{}) && same(n - 16, std::uint64_t{}) &&
               same(n - 8, std::uint64_t{});
    if (n >= 8) return same(0, std::uint64_t{}) && same(n - 8, std::uint64_t{});
    if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
    if (n >= 2) return same(0, std::uint16_t{}) && same(n - 2, std::uint16_t{});
    return n == 0 || *a == *b;
}

// An attribute's name and its length, measured where the name is written:
// for a literal that is done while compiling.
struct AttrName {
    AttrName(const char* name) : text(name), size(std::strlen(name)) {}
    AttrName(const std::string& name) : text(name.c_str()), size(name.size()) {}
    operator std::string_view() const { return {text, size}; }
    const char* text;
    std::size_t size;
};

// One row of a table; the readers throw ConfigError.
class ConfigRow {
public:
    // offset: where the row's element name starts in the parsed text.
    ConfigRow(const ConfigDocument& doc, std::ptrdiff_t offset, int index, const ConfigAttr* attrs, std::size_t count)
        : m_doc(doc), m_offset(offset), m_index(index), m_attrs(attrs), m_count(count) {}

    bool has(AttrName attr) const { return find(attr) != nullptr; }
    // Out of line, like every reader: the parsers run once per process, and
    // one shared copy of the reading code is cheaper there than a copy at each
    // of the hundred-odd places that read a value.
    std::string text(AttrName attr) const;
    void text(AttrName attr, std::string& out) const; // into a record's field as it stands, not moved there
    // Into the table's store (see ConfigDocument::takeStore), which the table keeps.
    void text(AttrName attr, ConfigText& out) const;
    // An int list into the table's store; for an enumeration every piece must
    // lie in lo..hi (checked once every piece has been read, as enumList does).
    template <class T>
    ConfigList<T> list(AttrName attr, int lo = INT32_MIN, int hi = INT32_MAX) const;
    int integer(AttrName attr) const;
    double number(AttrName attr) const;
    float numberF(AttrName attr) const;
    bool boolean(AttrName attr) const; // "true" / "false", any letter case
    bool flag(AttrName attr) const { return integer(attr) == 1; } // an int; true exactly when 1
    std::vector<int> intList(AttrName attr) const { return ints<int>(attr); }
    std::vector<double> numList(AttrName attr) const;
    std::vector<std::string> textList(AttrName attr) const;
    std::string rich(AttrName attr) const; // text with the colour markers converted

    // An int that must name a member of an enumeration (lo..hi, inclusive).
    template <class E>
    E enumeration(AttrName attr, int lo, int hi) const {
        int v = integer(attr);
        if (v < lo || v > hi) outside(attr, v, lo, hi);
        return static_cast<E>(v);
    }
    // An int list whose every piece names a member of an enumeration.
    template <class E>
    std::vector<E> enumList(AttrName attr, int lo, int hi) const {
        std::vector<E> out = ints<E>(attr);
        for (E e : out)
            if (const int v = static_cast<int>(e); v < lo || v > hi) outside(attr, v, lo, hi);
        return out;
    }

    [[noreturn]] void fail(std::string_view attr, const std::string& what) const;
    // "xmlData/cat, row 3 (line 5, id 2)"
    std::string where() const;

private:
    // Parsers read a row's attributes mostly in the order they stand in, so the
    // lookup tries the one after the last found first, here, and searches the
    // rest of the row only when that one is not it.
    [[gnu::always_inline]] const ConfigAttr* find(AttrName attr) const {
        if (m_next < m_count) {
            const ConfigAttr& a = m_attrs[m_next];
            if (a.nameSize == attr.size && sameBytes(a.name, attr.text, attr.size)) {
                ++m_next;
                return &a;
            }
        }
        return search(attr);
    }
    const ConfigAttr* search(AttrName attr) const;
    [[gnu::always_inline]] const ConfigAttr& need(AttrName attr) const { // throws when absent
        const ConfigAttr* a = find(attr);
        if (!a) missing(attr);
        return *a;
    }
    int integerOf(AttrName attr, const ConfigAttr& a) const;
    [[noreturn]] void missing(AttrName attr) const;
    std::string quoted(std::string_view v) const;
    [[noreturn]] void outside(AttrName attr, int v, int lo, int hi) const;
    [[noreturn]] void badPiece(AttrName attr, std::size_t n, const char* piece, const char* end, const char* what) const;

    // The pieces of an int list, each cast to T; small lists fill a buffer
    // first so the result is allocated once.
    template <class T>
    std::vector<T> ints(AttrName attr) const {
        constexpr std::size_t kBuffer = 16;
        T buffer[kBuffer];
        std::vector<T> out;
        std::size_t n = 0;
        const ConfigAttr& a = need(attr);
        const char* end = a.value + a.size;
        for (const char* p = a.value;; ++p) {
            const char* piece = p;
            int v = 0;
            if (!intPiece(p, end, v)) badPiece(attr, n + 1, piece, end, "a whole number");
            if (n < kBuffer) {
                buffer[n] = static_cast<T>(v);
            } else {
                if (n == kBuffer) out.assign(buffer, buffer + kBuffer);
                out.push_back(static_cast<T>(v));
            }
            ++n;
            if (p == end) break;
        }
        if (n <= kBuffer) out.assign(buffer, buffer + n);
        return out;
    }

    const ConfigDocument& m_doc;
    std::ptrdiff_t m_offset;
    int m_index;
    const ConfigAttr* m_attrs;
    std::size_t m_count;
    mutable std::size_t m_next = 0; // where the next lookup starts
};

// While one lives on this thread, the tables opened here pass their text
// buffer and row lists on from each document to the next, so a run of tables
// read one after another asks for that room once; it is released when the
// last session ends. Their rows' texts and lists go into one store too, which
// every table read in the session keeps (a store per table leaves the unused
// end of its last block behind each table). Without one, each document has
// buffers and a store of its own.
class ConfigReadSession {
public:
    ConfigReadSession();
    ~ConfigReadSession();
    ConfigReadSession(const ConfigReadSession&) = delete;
    ConfigReadSession& operator=(const ConfigReadSession&) = delete;
};

// A parsed table resource; it and its text go when the table has been read.
class ConfigDocument {
public:
    ConfigDocument();
    ~ConfigDocument();
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    // Loads the text resource at path and parses it; the root element must be
    // named root. With optional, a missing resource gives null instead of an
    // error. A read that fails is tried again before it is an error (Unreadable).
    static std::unique_ptr<ConfigDocument> open(std::string path, const char* root, bool optional = false);
    // Parses a text directly (tests, tools); a null root takes any root.
    // Tree: always through the full parser, never the row scanner (tests
    // compare the two).
    enum class Parser { Fast, Tree };
    static std::unique_ptr<ConfigDocument> parse(const std::string& path, std::string text, const char* root,
                                                 Parser parser = Parser::Fast);

    const std::string& path() const { return m_path; }
    // The line of an offset into the parsed text.
    int lineOf(std::ptrdiff_t offset) const;

    // One child element of the root; its attributes are m_attrs[first, first + count).
    struct Element {
        const char* name; // nameSize bytes, not ended
        std::ptrdiff_t offset; // of the name in the parsed text
        std::size_t nameSize;
        std::size_t first;
        std::size_t count;
    };

    // The child elements named row, in document order.
    template <class F>
    void forEachRow(const char* row, F&& f) const {
        const std::size_t len = std::strlen(row);
        int index = 0;
        for (const Element& e : m_rows)
            if (e.nameSize == len && sameBytes(e.name, row, len))
                f(ConfigRow(*this, e.offset, ++index, m_attrs.data() + e.first, e.count));
    }
    // How many rows forEachRow(row) visits.
    std::size_t rowCount(const char* row) const;
    // Every child element of the root, one a line: its name, line and
    // attributes as the readers see them (for checks of the parse).
    std::string describe() const;

    // An attribute's value as the default parse gives it: when the document
    // was parsed without whitespace conversion (it has no entity and no
    // carriage return), tabs and line breaks become spaces here.
    static std::string value(const ConfigAttr& a) {
        std::string s(a.value, a.size);
        if (a.spaced) breaksToSpaces(s);
        return s;
    }
    // The same for a piece of a value.
    std::string value(std::string_view raw) const;
    bool rawWhitespace() const { return m_rawWhitespace; }

    // Where rows put the texts and lists their records keep (made at the
    // first, or the session's); the table that keeps the records keeps it too.
    ConfigStore& store() const {
        if (!m_store) makeStore();
        return *m_store;
    }
    std::shared_ptr<ConfigStore> takeStore() { return std::move(m_store); }

private:
    static std::unique_ptr<ConfigDocument> read(std::string path, std::string text, const char* root, bool keepCopy,
                                                Parser parser = Parser::Fast);
    static void breaksToSpaces(std::string& s);
    void makeStore() const;
    // The plain shape of a table, in place, entities (when the text has an
    // "&") replaced; false leaves the text as it was.
    bool scanRows(bool entities);
    void gatherRows();  // the same from the parser's tree
    void oneDocument() const; // throws when the text holds more than one document
    // The text as it was before the parse, for the line numbers of messages.
    const std::string& original() const;

    std::string m_path;
    std::string m_text; // the parse's buffer: the tree points into it
    mutable std::shared_ptr<ConfigStore> m_store; // the texts and lists the rows put there
    // Only when the row scanner did not take the text: made then, so a load
    // the scanner reads whole never runs the parser's code.
    std::optional<pugi::xml_document> m_doc;
    const char* m_root = "";
    std::vector<Element> m_rows;
    AttrList m_attrs; // every row's attributes, row after row
    bool m_rawWhitespace = false; // attribute values still hold tabs and line breaks
    bool m_inPlace = false;       // m_text was parsed where it lies, so it is no longer the table's text
    bool m_oneRowName = false;    // the scanner saw every row named as the first (most tables)
    mutable std::optional<std::string> m_original;
};

} // namespace zorv::Common
