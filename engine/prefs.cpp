/*
 * Keeps one process-wide map of typed values and carries it to and from a text file made of a
 * header line and one escaped line per value. Reads, writes and deletes go through current(),
 * which loads the file on first use and again when its path changes. save() turns the whole map
 * into text and replaces the file, unless loadFrom() met damage it could not move aside. Nothing
 * here locks, so callers must not use the store from two threads at once.
 */
#include "engine/prefs.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <variant>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
constexpr std::string_view kHeader = "catracks-prefs 1";

struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::string loadedFrom; // the file the values came from
    bool loaded = false;
    bool keepFile = false; // the file was damaged and could not be moved: never write over it
};

Store& store() {
    static Store s;
    return s;
}

// Tabs and line ends separate fields and records in the file, so they must not appear raw in a key
// or string. The backslash is doubled so that unescape() can tell a real one from the start of an
// escape.
std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash at the very end has no letter after it, so the text is rejected.
        if (++i == s.size()) return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

template <class N>
bool parseNumber(const std::string& text, Value& value) {
    N v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "12x", an empty text and an int out of range all fail,
    // and value is left as it was.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

// One line: type letter, tab, key, tab, value.
bool parseLine(std::string_view line, std::string& key, Value& value) {
    // The shortest line that passes is a letter and two tabs, with an empty key and value. As
    // escape() leaves no raw tab in a key, the next tab after position 2 ends it: 'i', tab,
    // "coins", tab, "5" gives the int 5 under "coins".
    if (line.size() < 3 || line[1] != '\t') return false;
    std::size_t tab = line.find('\t', 2);
    if (tab == std::string_view::npos) return false;
    std::string text;
    if (!unescape(line.substr(2, tab - 2), key) || !unescape(line.substr(tab + 1), text)) return false;
    switch (line[0]) {
    case 'i': return parseNumber<int>(text, value);
    case 'f': return parseNumber<float>(text, value);
    case 's': value = std::move(text); return true;
    default: return false;
    }
}

// Reads the lines it can. A file that is there but cannot be read, or holds
// anything that does not read, is moved aside before a save writes over it;
// one that cannot be moved is never written in this process.
void loadFrom(Store& s, const std::string& path) {
    s.values.clear();
    s.loadedFrom = path;
    s.loaded = true;
    s.keepFile = false;
    const Files::ReadResult file = Files::read(path, 3);
    if (file.missing()) return;
    std::string damage;
    if (file.failed()) damage = "cannot be read (" + file.message + ")";
    std::string_view rest(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    for (int lineNo = 1; file.ok() && !rest.empty(); ++lineNo) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        // The last line may lack its line end; rest then becomes empty and the loop stops.
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (lineNo == 1) {
            if (line == kHeader) continue;
            damage = "is not a preference file; starting empty";
            break;
        }
        if (line.empty()) continue;
        std::string key;
        Value value;
        if (!parseLine(line, key, value)) {
            Log::warning("prefs: skipped unreadable line " + std::to_string(lineNo) + " of " + path);
            // Reading goes on, so the good lines are kept, but the file still counts as damaged
            // and is set aside below.
            damage = "has lines that do not read";
            continue;
        }
        // When a key appears twice, the later line wins.
        s.values[std::move(key)] = std::move(value);
    }
    if (damage.empty()) return;
    // The bytes are passed along only when the read worked. Values already parsed stay in the map
    // either way, so a later save to a moved file's path still includes them.
    if (const auto moved = Files::setAside(path, file.ok() ? "damaged" : "unreadable", file.ok() ? &file.bytes : nullptr)) {
        Log::warning("prefs: " + path + " " + damage + "; moved aside to " + *moved);
    } else {
        s.keepFile = true;
        Log::error("prefs: " + path + " " + damage + "; it could not be moved aside and is never written over");
    }
}

Store& current() {
    Store& s = store();
    std::string path = Prefs::filePath();
    // A changed path replaces the whole map, so changes not saved under the old path are lost.
    if (!s.loaded || s.loadedFrom != path) loadFrom(s, path);
    return s;
}

template <class T>
T get(std::string_view key, T def) {
    Store& s = current();
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    // No conversion between types: an int 5 read as a float gives the default, not 5.0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

// The new value also sets the type, so storing a float under a key that held an int makes getInt()
// return its default from then on.
void put(std::string_view key, Value value) {
    Store& s = current();
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

} // namespace

std::string Prefs::filePath() { return Application::persistentDataPath() + "/" + kFileName; }

int Prefs::getInt(std::string_view key, int def) { return get<int>(key, def); }
float Prefs::getFloat(std::string_view key, float def) { return get<float>(key, def); }
std::string Prefs::getString(std::string_view key, std::string_view def) {
    return get<std::string>(key, std::string(def));
}
void Prefs::setInt(std::string_view key, int value) { put(key, value); }
void Prefs::setFloat(std::string_view key, float value) { put(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool Prefs::hasKey(std::string_view key) { return current().values.contains(key); }

void Prefs::deleteKey(std::string_view key) {
    Store& s = current();
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

void Prefs::deleteAll() { current().values.clear(); }

bool Prefs::save() {
    Store& s = current();
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : s.values) {
        char type = 's';
        std::string v;
        if (const int* i = std::get_if<int>(&value)) {
            type = 'i';
            v = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            type = 'f';
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, *f); // shortest text that reads back exactly
            v.assign(buf, r.ptr);
        } else {
            v = std::get<std::string>(value);
        }
        text += type;
        text += '\t';
        text += escape(key);
        text += '\t';
        text += escape(v);
        text += '\n';
    }
    // The values stay in memory and usable after this refusal; only a fresh load, by reload() or a
    // changed path, can lift it.
    if (s.keepFile) {
        Log::error("prefs: not saved: the damaged file " + s.loadedFrom + " is kept as it is");
        return false;
    }
    Files::makeFolders(Application::persistentDataPath());
    std::string error;
    if (!Files::writeAtomic(s.loadedFrom, text, &error)) {
        Log::error("prefs: could not save: " + error);
        return false;
    }
    return true;
}

// Calls loadFrom() directly, because current() would keep the map it already has for the same
// path.
void Prefs::reload() { loadFrom(store(), filePath()); }

} // namespace engine
