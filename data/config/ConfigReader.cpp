#include "data/config/ConfigReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "data/config/Global.h"
#include "engine/resources.h"

namespace zorv::Common {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string quoted(std::string_view v) {
    constexpr std::size_t kMax = 40;
    if (v.size() > kMax) return "\"" + std::string(v.substr(0, kMax)) + "...\"";
    return "\"" + std::string(v) + "\"";
}

} // namespace

std::vector<std::string_view> splitList(std::string_view value) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        pieces.push_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

bool parseInt(std::string_view text, int& out) {
    bool ok;
    std::string_view s = dropPlus(trim(text), ok);
    if (!ok || s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool parseNumber(std::string_view text, double& out) {
    bool ok;
    std::string_view s = dropPlus(trim(text), ok);
    if (!ok || s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

std::unique_ptr<ConfigDocument> ConfigDocument::open(const std::string& path, const char* root, bool optional) {
    auto text = engine::Resources::loadText(path);
    if (!text) {
        if (optional) return nullptr;
        throw ConfigError(path + ": the table is missing");
    }
    return parse(path, std::move(*text), root);
}

namespace {

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

} // namespace

std::unique_ptr<ConfigDocument> ConfigDocument::parse(const std::string& path, std::string text, const char* root) {
    auto doc = std::make_unique<ConfigDocument>();
    doc->m_path = path;
    doc->m_text = std::move(text);
    pugi::xml_parse_result res = doc->m_doc.load_buffer(doc->m_text.data(), doc->m_text.size());
    if (!res)
        throw ConfigError(path + ", line " + std::to_string(lineAt(doc->m_text, res.offset)) + ": not well-formed XML (" +
                          res.description() + ")");
    const char* found = doc->m_doc.document_element().name();
    if (std::string_view(found) != root)
        throw ConfigError(path + ": the root element is <" + found + ">, expected <" + root + ">");
    return doc;
}

int ConfigDocument::lineOf(pugi::xml_node node) const { return lineAt(m_text, node.offset_debug()); }

std::string ConfigRow::where() const {
    std::string w = m_doc.path() + ", row " + std::to_string(m_index) + " (line " + std::to_string(m_doc.lineOf(m_node));
    for (const char* key : {"id", "level", "group"})
        if (pugi::xml_attribute a = m_node.attribute(key)) {
            w += std::string(", ") + key + " " + a.value();
            break;
        }
    return w + ")";
}

void ConfigRow::fail(std::string_view attr, const std::string& what) const {
    throw ConfigError(where() + ", attribute \"" + std::string(attr) + "\": " + what);
}

bool ConfigRow::has(const char* attr) const { return static_cast<bool>(m_node.attribute(attr)); }

const char* ConfigRow::raw(const char* attr) const {
    // Parsers read a row's attributes mostly in the order they stand in, so the
    // search starts after the last one found and rarely passes more than one.
    pugi::xml_attribute start = m_next ? m_next : m_node.first_attribute();
    for (pugi::xml_attribute a = start; a; a = a.next_attribute())
        if (std::strcmp(a.name(), attr) == 0) return found(a);
    for (pugi::xml_attribute a = m_node.first_attribute(); a != start; a = a.next_attribute())
        if (std::strcmp(a.name(), attr) == 0) return found(a);
    fail(attr, "missing");
}

const char* ConfigRow::found(pugi::xml_attribute a) const {
    m_next = a.next_attribute();
    return a.value();
}

std::string ConfigRow::text(const char* attr) const { return raw(attr); }

int ConfigRow::integer(const char* attr) const {
    const char* v = raw(attr);
    int out = 0;
    if (!parseInt(v, out)) fail(attr, quoted(v) + " is not a whole number");
    return out;
}

double ConfigRow::number(const char* attr) const {
    const char* v = raw(attr);
    double out = 0;
    if (!parseNumber(v, out)) fail(attr, quoted(v) + " is not a number");
    return out;
}

float ConfigRow::numberF(const char* attr) const {
    const double d = number(attr);
    if (std::fabs(d) > std::numeric_limits<float>::max()) fail(attr, quoted(raw(attr)) + " is too large");
    return static_cast<float>(d);
}

bool ConfigRow::boolean(const char* attr) const {
    const char* v = raw(attr);
    if (equalsNoCase(v, "true")) return true;
    if (equalsNoCase(v, "false")) return false;
    fail(attr, quoted(v) + " is neither true nor false");
}

bool ConfigRow::flag(const char* attr) const { return integer(attr) == 1; }

template <class T, class Parse>
std::vector<T> ConfigRow::list(const char* attr, Parse parse, const char* what) const {
    std::vector<T> out;
    T piece{};
    for (std::string_view p : splitList(raw(attr))) {
        if (!parse(p, piece)) fail(attr, "piece " + std::to_string(out.size() + 1) + " " + quoted(p) + " is not " + what);
        out.push_back(piece);
    }
    return out;
}

std::vector<int> ConfigRow::intList(const char* attr) const {
    return list<int>(attr, [](std::string_view p, int& v) { return parseInt(p, v); }, "a whole number");
}

std::vector<double> ConfigRow::numList(const char* attr) const {
    return list<double>(attr, [](std::string_view p, double& v) { return parseNumber(p, v); }, "a number");
}

std::vector<std::string> ConfigRow::textList(const char* attr) const {
    std::vector<std::string> out;
    for (std::string_view p : splitList(raw(attr))) out.emplace_back(p);
    return out;
}

std::string ConfigRow::rich(const char* attr) const {
    auto converted = Global::TravelDesStrReplace(raw(attr));
    if (!converted) fail(attr, "a \"#color=\" marker has fewer than 7 characters after it");
    return *converted;
}

} // namespace zorv::Common
