#pragma once
// Reading configuration tables: one XML document per table, one element per
// row, values in attributes. Every problem (a missing table or attribute, a
// value that does not parse, a repeated key) is a ConfigError whose message
// names the table, the row and the attribute, so a broken table stops the
// start-up load with one clear line.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace zorv::Common {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigDocument;

// One row of a table; the readers throw ConfigError.
class ConfigRow {
public:
    ConfigRow(const ConfigDocument& doc, pugi::xml_node node, int index) : m_doc(doc), m_node(node), m_index(index) {}

    bool has(const char* attr) const;
    std::string text(const char* attr) const;
    int integer(const char* attr) const;
    double number(const char* attr) const;
    float numberF(const char* attr) const;
    bool boolean(const char* attr) const; // "true" / "false", any letter case
    bool flag(const char* attr) const;    // an int; true exactly when 1
    std::vector<int> intList(const char* attr) const;
    std::vector<double> numList(const char* attr) const;
    std::vector<std::string> textList(const char* attr) const;
    std::string rich(const char* attr) const; // text with the colour markers converted

    // An int that must name a member of an enumeration (lo..hi, inclusive).
    template <class E>
    E enumeration(const char* attr, int lo, int hi) const {
        int v = integer(attr);
        if (v < lo || v > hi)
            fail(attr, "value " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<E>(v);
    }

    [[noreturn]] void fail(std::string_view attr, const std::string& what) const;
    // "xmlData/cat, row 3 (line 5, id 2)"
    std::string where() const;

private:
    const char* raw(const char* attr) const; // throws when absent
    const char* found(pugi::xml_attribute a) const;
    template <class T, class Parse>
    std::vector<T> list(const char* attr, Parse parse, const char* what) const;

    const ConfigDocument& m_doc;
    pugi::xml_node m_node;
    int m_index;
    mutable pugi::xml_attribute m_next; // where the next lookup starts
};

// A parsed table resource; it and its text go when the table has been read.
class ConfigDocument {
public:
    // Loads the text resource at path and parses it; the root element must be
    // named root. With optional, a missing resource gives null instead of an error.
    static std::unique_ptr<ConfigDocument> open(const std::string& path, const char* root, bool optional = false);
    // Parses a text directly (tests, tools).
    static std::unique_ptr<ConfigDocument> parse(const std::string& path, std::string text, const char* root);

    const std::string& path() const { return m_path; }
    int lineOf(pugi::xml_node node) const;

    // The child elements named row, in document order.
    template <class F>
    void forEachRow(const char* row, F&& f) const {
        int index = 0;
        for (pugi::xml_node n : m_doc.document_element().children(row)) f(ConfigRow(*this, n, ++index));
    }

private:
    std::string m_path;
    std::string m_text; // kept while the table is read, for the line numbers of messages
    pugi::xml_document m_doc;
};

// The pieces of a list attribute: split at every ",", at least one piece.
std::vector<std::string_view> splitList(std::string_view value);
// Decimal numbers as the tables write them: surrounding blanks and a sign allowed.
bool parseInt(std::string_view text, int& out);
bool parseNumber(std::string_view text, double& out);

} // namespace zorv::Common
