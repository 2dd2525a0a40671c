#pragma once
// The part of the start-up loader that the board also calls on its own: the
// shelf-style table. Static only, never instantiated.
#include <string>

#include "data/config/BaseData.h"
#include "data/config/ConfigReader.h"

class GameLoaderBase {
public:
    GameLoaderBase() = delete;

    // "xmlData/rack" into the table; false (logged, table unchanged) on an error.
    static bool ParserRackData(BaseData::Table<RackData>& table);

protected:
    // Runs one table's reader; a ConfigError is logged, kept as the last
    // error and turned into false.
    template <class Fn>
    static bool guarded(Fn&& fn);
    // Reads every row element of a table into a fresh container with
    // fill(container, row), and hands the container over only when the whole
    // table read cleanly.
    template <class Container, class Fill>
    static bool readTable(Container& target, std::string path, const char* root, const char* row, Fill&& fill);
    static void reportError(const zorv::Common::ConfigError& error);

    inline static std::string s_lastError;
    inline static bool s_lastErrorUnreadable = false; // the last error was a read that failed, not bad content
};

template <class Fn>
bool GameLoaderBase::guarded(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const zorv::Common::ConfigError& e) {
        reportError(e);
        return false;
    }
}

template <class Container, class Fill>
bool GameLoaderBase::readTable(Container& target, std::string path, const char* root, const char* row, Fill&& fill) {
    Container rows;
    const bool ok = guarded([&] {
        auto doc = zorv::Common::ConfigDocument::open(std::move(path), root);
        if constexpr (requires { rows.reserve(std::size_t{}); }) rows.reserve(doc->rowCount(row));
        doc->forEachRow(row, [&](const zorv::Common::ConfigRow& r) { fill(rows, r); });
        if constexpr (requires { rows.keep(doc->takeStore()); }) rows.keep(doc->takeStore());
    });
    if (ok) target = std::move(rows);
    return ok;
}

namespace zorv::Common {

inline std::string keyText(const std::string& key) { return "\"" + key + "\""; }
template <class K>
std::string keyText(K key) {
    return std::to_string(static_cast<long long>(key));
}

// Adds a row under its key; a key already there is an error of that row.
template <class Table, class K, class V>
void insertRow(Table& table, K&& key, V&& value, const ConfigRow& row, const char* keyAttr) {
    // The key's text is made only for the message: most rows are fine.
    if (!table.insert(std::forward<K>(key), std::forward<V>(value))) row.fail(keyAttr, "repeated key " + keyText(key));
}

} // namespace zorv::Common
