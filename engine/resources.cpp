#include "engine/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/template.h"

#ifndef CATRACKS_ASSET_DIR
#define CATRACKS_ASSET_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

struct CachedTemplate {
    std::string file;
    std::string text;
    pugi::xml_document doc;
    bool ok = false;
};

struct Cache {
    std::string root;
    std::map<std::string, std::shared_ptr<CachedTemplate>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::uint64_t unloads = 0;
};

Cache& cache() {
    static Cache c = [] {
        Cache k;
        const char* env = std::getenv("CATRACKS_ASSETS");
        k.root = env && *env ? env : CATRACKS_ASSET_DIR;
        return k;
    }();
    return c;
}

// Nothing when the file cannot be read whole: a disk error must not pass for a shorter file.
std::optional<std::string> readFile(const std::string& file) { return Files::readText(file); }

enum class Header { Read, Missing, NotPng };

// Width and height from a PNG's header chunk, without decoding it. The file
// is found by opening it, with no look at the path first: Missing when no
// regular file is there.
Header pngSize(const std::string& file, int& w, int& h) {
    int fd = -1;
    do {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Header::Missing;
    struct stat st {};
    unsigned char head[24];
    std::size_t got = 0;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    while (regular && got < sizeof head) {
        const ssize_t n = ::read(fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!regular) return Header::Missing;
    if (got < sizeof head) return Header::NotPng;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i]) return Header::NotPng;
    auto be = [&](int at) {
        return static_cast<int>((static_cast<unsigned>(head[at]) << 24) | (static_cast<unsigned>(head[at + 1]) << 16) |
                                (static_cast<unsigned>(head[at + 2]) << 8) | head[at + 3]);
    };
    w = be(16);
    h = be(20);
    return Header::Read;
}

bool safeRelative(std::string_view path) {
    // Resource paths stay inside the asset folder.
    if (path.empty() || path.front() == '/') return false;
    return path.find("..") == std::string_view::npos;
}

std::shared_ptr<CachedTemplate> loadTemplate(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.templates.find(path); it != c.templates.end()) return it->second;
    auto t = std::make_shared<CachedTemplate>();
    t->file = Resources::resolve(path, {".xml"});
    if (t->file.empty()) {
        Log::error("template error: missing template '" + std::string(path) + "' under '" + c.root + "'");
        return nullptr;
    }
    auto text = readFile(t->file);
    if (!text) {
        Log::error("template error: cannot read '" + t->file + "'");
        return nullptr;
    }
    t->text = std::move(*text);
    auto res = t->doc.load_buffer(t->text.data(), t->text.size());
    if (!res) {
        int line = 1;
        for (std::ptrdiff_t i = 0; i < res.offset && i < static_cast<std::ptrdiff_t>(t->text.size()); ++i)
            if (t->text[static_cast<std::size_t>(i)] == '\n') ++line;
        Log::error("template error: " + t->file + ":" + std::to_string(line) + ": " + res.description());
        return nullptr;
    }
    t->ok = true;
    c.templates.emplace(std::string(path), t);
    return t;
}

} // namespace

void Resources::setRoot(std::string dir) {
    cache().root = std::move(dir);
    clearCache();
}

const std::string& Resources::root() { return cache().root; }

std::string Resources::resolve(std::string_view path, std::initializer_list<std::string_view> endings) {
    if (!safeRelative(path)) return {};
    fs::path base = fs::path(cache().root) / fs::path(std::string(path));
    std::error_code ec;
    for (std::string_view e : endings) {
        fs::path p = base;
        p += std::string(e);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    if (fs::is_regular_file(base, ec)) return base.string();
    return {};
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    std::string text;
    if (!loadText(path, text)) return std::nullopt;
    return text;
}

bool Resources::loadText(std::string_view path, std::string& text) {
    return loadText(path, text, 1, nullptr) == Files::ReadStatus::Ok;
}

Files::ReadStatus Resources::loadText(std::string_view path, std::string& text, int attempts, std::string* why) {
    // The same file resolve() would pick, found by opening each candidate
    // instead of looking at it first: one system call fewer per text.
    text.clear();
    if (!safeRelative(path)) return Files::ReadStatus::Missing;
    const std::string& root = cache().root;
    std::string file;
    file.reserve(root.size() + 1 + path.size() + 6); // the longest ending below fits
    file += root;
    if (!file.empty() && file.back() != '/') file += '/';
    file += path;
    const std::size_t base = file.size();
    for (std::string_view e : {".xml", ".txt", ".json", ".bytes", ""}) {
        file.resize(base);
        file += e;
        Files::ReadStatus status = Files::readTextFile(file, text, why);
        for (int i = 1; i < attempts && status == Files::ReadStatus::Failed; ++i)
            status = Files::readTextFile(file, text, why);
        // A file there that cannot be read is not looked past: it is the one.
        if (status != Files::ReadStatus::Missing) return status;
    }
    return Files::ReadStatus::Missing;
}

std::optional<std::vector<unsigned char>> Resources::loadBytes(std::string_view path) {
    std::string file = resolve(path, {".bytes", ".dt"});
    if (file.empty()) return std::nullopt;
    auto text = readFile(file);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

bool Resources::templateExists(std::string_view path) { return !resolve(path, {".xml"}).empty(); }

GameObject* Resources::instantiate(std::string_view path, GameObject* parent) {
    auto t = loadTemplate(path);
    if (!t) return nullptr;
    return TemplateInstancer::instantiate(t->doc, t->file, t->text, parent, true);
}

std::shared_ptr<const Sprite> Resources::loadSprite(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
    // The file resolve() would pick, found by opening each candidate and
    // reading its header: one look at the disk fewer for each picture.
    if (!safeRelative(path)) return nullptr;
    auto s = std::make_shared<Sprite>();
    std::string& file = s->file;
    file = c.root;
    if (!file.empty() && file.back() != '/') file += '/';
    file += path;
    file += ".png";
    Header header = pngSize(file, s->width, s->height);
    if (header == Header::Missing) {
        file.resize(file.size() - 4);
        header = pngSize(file, s->width, s->height);
    }
    if (header == Header::Missing) return nullptr;
    if (header == Header::NotPng) {
        Log::error("sprite '" + file + "' is not a PNG file");
        return nullptr;
    }
    s->path = std::string(path);
    // Optional slicing insets beside the image: "<name>.border" with "l,b,r,t".
    if (auto border = readFile(file.substr(0, file.size() - 4) + ".border")) {
        std::istringstream in(*border);
        char comma;
        in >> s->border[0] >> comma >> s->border[1] >> comma >> s->border[2] >> comma >> s->border[3];
    }
    c.sprites.emplace(std::string(path), s);
    return s;
}

std::shared_ptr<const AudioClip> Resources::loadAudioClip(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
    std::string file = resolve(path, {".wav", ".ogg"});
    if (file.empty()) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    clip->file = file;
    c.clips.emplace(std::string(path), clip);
    return clip;
}

void Resources::unloadUnusedAssets() {
    Cache& c = cache();
    std::erase_if(c.sprites, [](auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(c.clips, [](auto& kv) { return kv.second.use_count() == 1; });
    ++c.unloads;
}

std::uint64_t Resources::unloadCount() { return cache().unloads; }

void Resources::clearCache() {
    Cache& c = cache();
    c.templates.clear();
    c.sprites.clear();
    c.clips.clear();
}

} // namespace engine
