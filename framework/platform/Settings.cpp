/*
 * Looks up a setting in four layers, where the first that has it wins: an override from set, an
 * environment variable, the settings file, and the built-in default. kDefaults is also the list of
 * known keys, against which get, configured and loadFile check. The file is read only when a
 * lookup gets past the first two layers, and then stays cached in the shared State until its path
 * changes or reset is called.
 */
#include "framework/platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"

namespace zorv {
namespace {

struct Default {
    std::string_view key;
    std::string_view value;
};

// Placeholders: the .invalid names never resolve, so nothing leaves the machine by accident.
constexpr Default kDefaults[] = {
    {Settings::TimeServer, "https://time.catracks.invalid"},
    {Settings::GiftCodeServer, "https://gift.catracks.invalid"},
    {Settings::SocialAppId, "0000000000000000"},
    {Settings::SocialClientToken, "placeholder-client-token"},
    {Settings::SocialPageUrl, "https://social.catracks.invalid/catracks"},
    {Settings::MessengerGroupLink, "https://messenger.catracks.invalid/group?number=000000&key="
                                   "0000000000000000000000000000000000000000000000000000000000000000"},
    {Settings::AdsAppKeyAndroid, "placeholder-android-app-key"},
    {Settings::AdsAppKeyIos, "placeholder-ios-app-key"},
    {Settings::SimulatedStore, "confirm"},
};

struct State {
    // std::less<> lets a string_view key be looked up without building a std::string.
    std::map<std::string, std::string, std::less<>> overrides;
    std::map<std::string, std::string, std::less<>> file;
    std::string fileLoadedFrom;
    bool fileLoaded = false;
};

State& state() {
    static State s;
    return s;
}

const Default* findDefault(std::string_view key) {
    for (const auto& d : kDefaults)
        if (d.key == key) return &d;
    return nullptr;
}

// The casts matter because std::isspace is undefined for negative char values. Trimming also
// removes the '\r' that a Windows line end leaves behind.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

void loadFile(State& s) {
    std::string path = engine::Application::persistentDataPath() + "/" + std::string(Settings::kFileName);
    // The path is part of the cache check, so a changed data folder causes a fresh read.
    if (s.fileLoaded && s.fileLoadedFrom == path) return;
    s.file.clear();
    // Set before the read, so a missing or unreadable file is not tried again, nor warned about,
    // at each lookup.
    s.fileLoaded = true;
    s.fileLoadedFrom = path;
    const engine::Files::ReadResult read = engine::Files::read(path);
    if (read.missing()) return; // no file: the defaults
    if (read.failed()) {
        engine::Log::warning("settings: cannot read " + path + " (" + read.message + "); the defaults are used");
        return;
    }
    const std::string text(read.bytes.begin(), read.bytes.end());
    std::string_view rest(text);
    int lineNo = 0;
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        std::string_view line = trim(rest.substr(0, nl));
        // A last line without a line break has already been taken whole, so emptying rest ends the
        // loop.
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        // Only the first '=' separates: "key = a=b" gives the value "a=b".
        std::size_t eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
        if (eq == std::string_view::npos || !findDefault(key)) {
            // The line number only: the line may hold a secret.
            engine::Log::warning("settings: line " + std::to_string(lineNo) + " of " + path +
                                 " names no known setting; ignored");
            continue;
        }
        // A repeated key keeps its last value. An empty value is stored as well and hides the
        // default, unlike an empty environment variable, which is skipped.
        s.file[std::string(key)] = std::string(trim(line.substr(eq + 1)));
    }
}

} // namespace

// Dots become underscores and letters upper case, with nothing inserted between words: "a.bC"
// gives "CATRACKS_A_BC".
std::string Settings::environmentName(std::string_view key) {
    std::string name = "CATRACKS_";
    for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string Settings::get(std::string_view key) {
    const Default* d = findDefault(key);
    if (!d) {
        engine::Log::error("settings: unknown setting \"" + std::string(key) + "\"");
        return {};
    }
    State& s = state();
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    if (const char* env = std::getenv(environmentName(key).c_str()); env && *env) return env;
    loadFile(s);
    if (auto it = s.file.find(key); it != s.file.end()) return it->second;
    return std::string(d->value);
}

// Walks the same layers as get but stops before the default, so the two must be changed together.
// An unknown key is simply false here, while get logs an error.
bool Settings::configured(std::string_view key) {
    if (!findDefault(key)) return false;
    State& s = state();
    if (s.overrides.contains(key)) return true;
    if (const char* env = std::getenv(environmentName(key).c_str()); env && *env) return true;
    loadFile(s);
    return s.file.contains(key);
}

// The key is not checked here; an unknown one is stored, but get and configured still turn it
// away.
void Settings::set(std::string_view key, std::string_view value) { state().overrides[std::string(key)] = value; }

void Settings::reset() {
    State& s = state();
    s.overrides.clear();
    // The old file entries may stay for now, because loadFile runs before each lookup in them and
    // clears them first.
    s.fileLoaded = false;
}

std::vector<std::string_view> Settings::keys() {
    std::vector<std::string_view> out;
    for (const auto& d : kDefaults) out.push_back(d.key);
    return out;
}

} // namespace zorv
