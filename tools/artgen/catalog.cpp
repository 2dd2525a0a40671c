/*
 * Turns hand-written lists, resource names and XML files into catalogue entries: a name, a kind,
 * an origin for messages, and text parameters that the Art getters convert on demand. readList()
 * parses explicit entries, while readNameList(), scanTemplates() and scanSkeletons() only collect
 * names. Such a name becomes an entry through addGuessed(), which lets guessArt() pick kind and
 * parameters from the spelling. Both routes end in add(), which keeps names unique. Read the
 * explicit lists before adding guesses: a guess gives way to a known name, but a listed name that
 * is already present is reported as an error.
 */
#include "tools/artgen/catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <pugixml.hpp>

namespace artgen {

namespace {

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    // Text of nothing but blanks has no first non-blank character, so it gives an empty string and
    // b is not used.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Replaces from left to right and resumes after the inserted text, so a replacement that itself
// contains the searched text is not expanded again. The searched text must not be empty, or the
// loop would find a match at each step.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The last number in a text ("head_3" -> 3), or def.
int lastNumber(const std::string& s, int def) {
    // Finds the last digit, then walks back over the digits joined to it. "cat_12_scarf" gives 12:
    // the walk starts at the "2" and stops at the "_".
    std::size_t end = s.find_last_of("0123456789");
    if (end == std::string::npos) return def;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
    return std::stoi(s.substr(begin, end - begin + 1));
}

} // namespace

std::string Art::str(const std::string& key, const std::string& def) const {
    auto it = params.find(key);
    return it == params.end() ? def : it->second;
}

// Falls back to def both when the key is absent and when std::stof throws. stof reads only the
// leading number, so "12px" gives 12.
float Art::num(const std::string& key, float def) const {
    auto it = params.find(key);
    if (it == params.end()) return def;
    try {
        return std::stof(it->second);
    } catch (...) {
        return def;
    }
}

// Goes through num(), so fractions are cut towards zero ("2.9" gives 2) and whole numbers above
// 16777216 may lose their last digits in the float.
int Art::integer(const std::string& key, int def) const { return static_cast<int>(num(key, static_cast<float>(def))); }

// The default covers only an absent key. A value that is present but unreadable goes through hex()
// and shows as magenta.
RGBA Art::colour(const std::string& key, RGBA def) const {
    auto it = params.find(key);
    return it == params.end() ? def : hex(it->second);
}

// The first entry with a name wins; a later one is dropped and reported with its own origin.
bool Catalog::add(Art art, std::vector<std::string>& errors) {
    if (m_index.count(art.name)) {
        errors.push_back(art.origin + ": '" + art.name + "' is listed twice");
        return false;
    }
    // The index holds the position the entry is about to take, so this must run before push_back,
    // which also moves the name out of art.
    m_index[art.name] = m_arts.size();
    m_arts.push_back(std::move(art));
    return true;
}

// Problems are gathered rather than ending the read: a bad line is skipped and the good ones still
// enter the catalogue. A false result therefore does not mean that nothing was added.
bool Catalog::readList(const std::string& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) {
        errors.push_back("cannot read " + file);
        return false;
    }
    const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
    // The caller's vector may already hold errors from elsewhere, so success is judged by whether
    // it grew during this call.
    std::size_t before = errors.size();
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (auto hash = line.find('#'); hash != std::string::npos && (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1])))) {
            line.erase(hash); // "#" after a space starts a comment; colours like "#ffaa00" stay
        }
        std::istringstream words(line);
        std::string name, kind, word;
        if (!(words >> name)) continue;
        std::string where = file + ":" + std::to_string(lineNo);
        if (!(words >> kind)) {
            errors.push_back(where + ": '" + name + "' has no kind");
            continue;
        }
        std::vector<std::pair<std::string, std::string>> params;
        bool ok = true;
        while (words >> word) {
            std::size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0) {
                errors.push_back(where + ": '" + word + "' is not key=value");
                ok = false;
                break;
            }
            // Splits at the first "=", so a value may contain further ones: "text=a=b" gives the
            // key "text" and the value "a=b".
            std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "text") value = replaceAll(value, "_", " "); // labels: "_" stands for a space
            params.emplace_back(key, value);
        }
        // The break above leaves only the word loop; this drops the whole line, so no entry is
        // made from half its parameters.
        if (!ok) continue;
        // One {a..b} range in the name makes one entry per number; "{}" in a value is that number.
        std::smatch m;
        // Without a range both ends stay 0, so the loop below runs once with n = 0 and the name is
        // used as written.
        int from = 0, to = 0;
        bool ranged = std::regex_search(name, m, range);
        if (ranged) from = std::stoi(m[1].str()), to = std::stoi(m[2].str());
        if (ranged && to < from) {
            errors.push_back(where + ": empty range in '" + name + "'");
            continue;
        }
        // For example "head_{0..2} head n={} text={+1}" makes head_0 with n=0 and text=1, up to
        // head_2 with n=2 and text=3.
        for (int n = from; n <= to; ++n) {
            Art art;
            art.kind = kind;
            art.origin = where;
            // The match points into name instead of copying it, so name must stay unchanged until
            // the loop ends.
            art.name = ranged ? std::string(m.prefix()) + std::to_string(n) + std::string(m.suffix()) : name;
            for (auto& [k, v] : params) {
                std::string value = replaceAll(v, "{}", std::to_string(n));
                // "{+1}" is the number plus one: labels that count from 1.
                value = replaceAll(value, "{+1}", std::to_string(n + 1));
                // Works on a copy of the value, so the placeholders survive for the next number.
                // When a key is repeated on a line, its last value wins.
                art.params[k] = value;
            }
            // The result can be ignored because a duplicate also lands in errors, which makes
            // readList() return false. The other numbers of the range are still added.
            add(std::move(art), errors);
        }
    }
    return errors.size() == before;
}

// Each guess is also written out as a readable line, such as "ui/coin -> coin  (from ...)", so
// that it can be checked and replaced by an explicit entry.
void Catalog::addGuessed(const std::string& name, const std::string& origin, std::vector<std::string>& guesses) {
    if (knows(name)) return;
    Art art = guessArt(name);
    art.origin = origin;
    std::string text = name + " -> " + art.kind;
    for (auto& [k, v] : art.params) text += " " + k + "=" + v;
    guesses.push_back(text + "  (from " + origin + ")");
    std::vector<std::string> ignored;
    // art is moved away here, so the text above has to be built first.
    add(std::move(art), ignored);
}

// Tests run from top to bottom and the first match decides, so the order matters: "diamond_pack"
// must be tried before "diamond", or a pack would become a single diamond. Put a new narrow test
// above the broader ones that would also match it.
Art guessArt(const std::string& name) {
    Art a;
    a.name = name;
    // Tests on low see the folders too, while tests on leaf see only the part after the last "/".
    // The entry itself keeps the name's original case.
    const std::string low = lower(name);
    const std::string leaf = low.substr(low.rfind('/') == std::string::npos ? 0 : low.rfind('/') + 1);
    auto set = [&](const char* kind) { a.kind = kind; };
    bool skeleton = low.rfind("spine/", 0) == 0;

    std::smatch m;
    if (std::regex_match(leaf, m, std::regex(R"(cat_(\d+)_([a-z]+))"))) {
        // An attachment of a cat skeleton: "spine/cat_3_scarf".
        set("ornament");
        a.params["level"] = m[1].str();
        std::string what = m[2].str();
        // Any word other than a scarf or a crown falls back to a hat.
        a.params["what"] = contains(what, "scarf") ? "scarf" : contains(what, "crown") ? "crown" : "hat";
        if (skeleton) a.params["size"] = "256x256";
    } else if (contains(low, "catshadow/")) {
        set("catshadow");
        a.params["level"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(low, "/cat/") || (skeleton && leaf.rfind("cat_", 0) == 0) || std::regex_match(leaf, std::regex(R"(cat_?\d+)"))) {
        set("cat");
        a.params["level"] = std::to_string(lastNumber(leaf, 0));
        if (skeleton) a.params["size"] = "256x256";
    } else if (contains(low, "headicon") || leaf.rfind("head_", 0) == 0) {
        set("head");
        a.params["n"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(low, "shipin")) {
        set("accessory");
        // The cat's number is searched only before "_shipin", and the slot is the last number of
        // the whole leaf: "cat_2_shipin_4" gives cat 2, slot 4.
        a.params["cat"] = std::to_string(lastNumber(leaf.substr(0, leaf.find("_shipin")), 1));
        a.params["slot"] = std::to_string(lastNumber(leaf, 1));
    } else if (contains(low, "achieve") || contains(leaf, "ach_")) {
        set("emblem");
        a.params["inner"] = "star";
    } else if (contains(leaf, "diamond_pack") || contains(leaf, "gem_pack")) {
        set("gems");
        a.params["n"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(leaf, "gift")) {
        set(contains(leaf, "open") ? "giftopen" : "gift");
    } else if (contains(leaf, "cage") || contains(leaf, "box") || contains(leaf, "bx_")) {
        set(contains(low, "travel") || contains(leaf, "adven") ? "chest" : contains(leaf, "open") ? "giftopen" : "cage");
    } else if (contains(leaf, "pillar")) {
        set("pillar");
    } else if (contains(low, "rack") || contains(leaf, "stage") || contains(leaf, "shelf")) {
        set("shelf");
        a.params["style"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(leaf, "lock") || leaf == "suo") {
        set("lock");
    } else if (contains(leaf, "gold") || contains(leaf, "coin")) {
        set("coin");
    } else if (contains(leaf, "jewl") || contains(leaf, "diamond") || contains(leaf, "gem")) {
        set("diamond");
    } else if (contains(leaf, "life") || contains(leaf, "love") || contains(leaf, "heart")) {
        set("heart");
    } else if (contains(leaf, "cube") || contains(leaf, "chunk")) {
        set("cube");
    } else if (contains(leaf, "star")) {
        set("star");
    } else if (contains(leaf, "medal") || contains(leaf, "huizhang")) {
        set("medal");
        a.params["n"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(low, "prop") || contains(leaf, "daoju")) {
        set("prop");
        a.params["n"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(leaf, "progress") || contains(leaf, "slider") || contains(leaf, "bar")) {
        set(contains(leaf, "fill") || contains(leaf, "fg") ? "barfill" : "bar");
    } else if (contains(leaf, "btn") || contains(leaf, "button")) {
        set("button");
        if (contains(leaf, "down") || contains(leaf, "press") || contains(leaf, "select")) a.params["pressed"] = "1";
    } else if (contains(low, "background") || contains(low, "gamebg") || contains(low, "/bg/")) {
        set("background");
        a.params["theme"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(low, "room")) {
        set("room");
        a.params["n"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(low, "decoration") || contains(low, "furniture") || contains(low, "fur")) {
        set("furniture");
        a.params["type"] = leaf;
    } else if (contains(low, "collect") || contains(leaf, "pic") || contains(leaf, "photo") || contains(leaf, "postcard")) {
        set("postcard");
        a.params["n"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(low, "place") || contains(low, "travel")) {
        set("place");
        a.params["n"] = std::to_string(lastNumber(leaf, 0));
    } else if (contains(leaf, "bg") || contains(leaf, "panel") || contains(leaf, "frame") || contains(leaf, "dialog")) {
        set("panel");
    } else if (skeleton) {
        set("effect"); // a skeleton without a better guess: a sparkle burst
    } else {
        set("icon");
        a.params["text"] = leaf.substr(0, 2);
    }
    // Stands outside the chain, so it applies on top of whichever kind was chosen: "coin_gray" is
    // a coin with gray=1.
    if (contains(leaf, "_gray") || contains(leaf, "_grey") || contains(leaf, "_lock")) a.params["gray"] = "1";
    return a;
}

// A file that cannot be opened gives an empty list without an error. Order and repeated names are
// kept.
std::vector<std::string> readNameList(const std::string& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Unlike in readList(), "#" starts a comment wherever it stands, since these lines hold
        // only names and no colours.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        // Resource paths never carry the file ending; be lenient with lists that do.
        if (line.size() > 4 && lower(line.substr(line.size() - 4)) == ".png") line.erase(line.size() - 4);
        // A bare name is taken to be a skeleton picture; a name that already has a folder is left
        // alone.
        if (line.find('/') == std::string::npos) line = "spine/" + line;
        names.push_back(line);
    }
    return names;
}

namespace {

// The XML files of a folder (and its subfolders when deep), sorted so that every
// machine reads them in the same order.
std::vector<std::filesystem::path> xmlFiles(const std::string& dir, bool deep) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A path that does not exist or is not a folder counts as having no files, so the scans then
    // return an empty list.
    if (!std::filesystem::is_directory(dir, ec)) return files;
    auto take = [&](const std::filesystem::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
    };
    if (deep) {
        for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) take(e);
    } else {
        for (auto& e : std::filesystem::directory_iterator(dir, ec)) take(e);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> sortedUnique(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    // std::unique removes only neighbouring repeats, which is why the sort comes first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

// Collects sprite names from any element at any depth. A file that fails to parse is skipped
// without a message.
std::vector<std::string> scanTemplates(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& f : xmlFiles(dir, true)) {
        pugi::xml_document doc;
        if (!doc.load_file(f.c_str())) continue;
        for (pugi::xpath_node n : doc.select_nodes("//*[@*]")) {
            for (pugi::xml_attribute at : n.node().attributes()) {
                std::string key = lower(at.name());
                // Accepts any attribute whose name ends in "sprite" in any case, such as
                // "bgSprite". The length test keeps the subtraction from wrapping below zero.
                if (key != "sprite" && (key.size() < 6 || key.substr(key.size() - 6) != "sprite")) continue;
                std::string value = trim(at.value());
                if (!value.empty()) names.push_back(value);
            }
        }
    }
    return sortedUnique(std::move(names));
}

// Lists the pictures a skeleton refers to, filling in default names where the XML gives none. Only
// files directly in the folder are read, and those without a "skeleton" root are passed over.
std::vector<std::string> scanSkeletons(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& f : xmlFiles(dir, false)) {
        pugi::xml_document doc;
        if (!doc.load_file(f.c_str())) continue;
        pugi::xml_node root = doc.child("skeleton");
        if (!root) continue;
        // Without a sprite attribute the file name decides: "cat_3.xml" gives "spine/cat_3". This
        // body name is also the stem for the default names below.
        std::string body = root.attribute("sprite").as_string(("spine/" + f.stem().string()).c_str());
        names.push_back(body);
        for (pugi::xml_node skin : root.children("skin")) {
            if (std::string sp = skin.attribute("sprite").as_string(); !sp.empty()) names.push_back(sp);
            for (pugi::xml_node at : skin.children("attachment")) {
                std::string type = at.attribute("type").as_string("region");
                if (lower(type) != "region") continue; // only region attachments are drawn
                // An attachment "scarf" of "spine/cat_3" defaults to "spine/cat_3_scarf", the form
                // that guessArt() reads as an ornament of level 3.
                names.push_back(at.attribute("sprite").as_string((body + "_" + at.attribute("name").as_string()).c_str()));
            }
        }
        for (pugi::xml_node anim : root.children("animation")) {
            // Sprites named on the frames take precedence; numbered names are made up only when no
            // frame has one.
            bool listed = false;
            for (pugi::xml_node fr : anim.children("frame")) {
                if (std::string sp = fr.attribute("sprite").as_string(); !sp.empty()) names.push_back(sp), listed = true;
            }
            if (listed) continue;
            int frames = anim.attribute("frames").as_int(0);
            std::string base = anim.attribute("sprite").as_string();
            if (frames > 1) {
                if (base.empty()) base = body + "_" + anim.attribute("name").as_string();
                // Numbering starts at 0: a "walk" animation with frames=3 on "spine/cat_3" gives
                // "spine/cat_3_walk_0" to "spine/cat_3_walk_2".
                for (int i = 0; i < frames; ++i) names.push_back(base + "_" + std::to_string(i));
            } else if (!base.empty()) {
                // With at most one frame the sprite is used without a number, and an animation
                // that names no sprite adds nothing.
                names.push_back(base);
            }
        }
    }
    return sortedUnique(std::move(names));
}

} // namespace artgen
