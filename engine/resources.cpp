#include "engine/resources.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/template.h"

#ifndef CATRACKS_ASSET_DIR
#define CATRACKS_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

struct Cache {
    std::string root;
    std::map<std::string, std::shared_ptr<const TemplateSource>, std::less<>> templates;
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

enum class Header { Ok, Missing, Unreadable };

// The first bytes of a file, read by one open and one read: a stream opened
// for a 24-byte header cost more than the rest of a sprite's load. Missing
// when nothing readable as a file is at the path (a folder or a pipe is not
// a file, and opening a pipe must not wait for a writer).
Header readHeader(const std::string& file, unsigned char* head, std::size_t size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Header::Missing : Header::Unreadable;
    struct stat st {};
    Header result = Header::Unreadable;
    if (::fstat(fd, &st) != 0) result = Header::Unreadable;
    else if (!S_ISREG(st.st_mode)) result = Header::Missing;
    else {
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, head + got, size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got == size) result = Header::Ok;
    }
    ::close(fd);
    return result;
}

// Width and height from a PNG's header chunk, without decoding it.
bool pngSize(const unsigned char (&head)[24], int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i]) return false;
    auto be = [&](int at) {
        return static_cast<int>((static_cast<unsigned>(head[at]) << 24) | (static_cast<unsigned>(head[at + 1]) << 16) |
                                (static_cast<unsigned>(head[at + 2]) << 8) | head[at + 3]);
    };
    w = be(16);
    h = be(20);
    return true;
}

// "l,b,r,t" as a stream reads it: each number after blanks, any one
// character between; the first that does not read is 0 and ends it.
void readBorder(std::string_view text, std::array<float, 4>& border) {
    const char* at = text.data();
    const char* end = at + text.size();
    auto blanks = [&] {
        while (at < end && std::isspace(static_cast<unsigned char>(*at))) ++at;
    };
    for (std::size_t i = 0; i < border.size(); ++i) {
        if (i > 0) {
            blanks();
            if (at == end) return;
            ++at; // the separator
        }
        blanks();
        if (at < end && *at == '+') ++at;
        const auto r = std::from_chars(at, end, border[i]);
        if (r.ec != std::errc()) {
            border[i] = 0;
            return;
        }
        at = r.ptr;
    }
}

// The path under the asset folder, with room kept for an ending of that many characters.
std::string underRoot(std::string_view path, std::size_t ending) {
    const std::string& root = cache().root;
    std::string file;
    file.reserve(root.size() + 1 + path.size() + ending);
    file += root;
    if (!file.empty() && file.back() != '/') file += '/';
    file += path;
    return file;
}

bool safeRelative(std::string_view path) {
    // Resource paths stay inside the asset folder.
    if (path.empty() || path.front() == '/') return false;
    return path.find("..") == std::string_view::npos;
}

} // namespace

void Resources::setRoot(std::string dir) {
    cache().root = std::move(dir);
    clearCache();
}

const std::string& Resources::root() { return cache().root; }

std::string Resources::resolve(std::string_view path, std::initializer_list<std::string_view> endings) {
    if (!safeRelative(path)) return {};
    std::size_t longest = 0;
    for (std::string_view e : endings) longest = std::max(longest, e.size());
    std::string file = underRoot(path, longest);
    const std::size_t base = file.size();
    for (std::string_view e : endings) {
        file.resize(base);
        file += e;
        if (Files::isFile(file)) return file;
    }
    file.resize(base);
    if (Files::isFile(file)) return file;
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
    std::string file = underRoot(path, 6); // the longest ending below fits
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

Files::ReadStatus Resources::loadXml(std::string_view path, std::string& file, std::string& text) {
    // Each candidate opened instead of looked at first: one system call and
    // no path object less per file.
    file.clear();
    text.clear();
    if (!safeRelative(path)) return Files::ReadStatus::Missing;
    file = underRoot(path, 4);
    const std::size_t base = file.size();
    file += ".xml";
    Files::ReadStatus status = Files::readTextFile(file, text);
    if (status == Files::ReadStatus::Missing) {
        file.resize(base);
        status = Files::readTextFile(file, text);
    }
    if (status == Files::ReadStatus::Missing) file.clear();
    if (status != Files::ReadStatus::Ok) text.clear();
    return status;
}

std::optional<std::vector<unsigned char>> Resources::loadBytes(std::string_view path) {
    std::string file = resolve(path, {".bytes", ".dt"});
    if (file.empty()) return std::nullopt;
    auto text = readFile(file);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

bool Resources::templateExists(std::string_view path) { return !resolve(path, {".xml"}).empty(); }

std::shared_ptr<const TemplateSource> Resources::templateSource(std::string_view path, TemplateRead& read,
                                                                std::string& error) {
    Cache& c = cache();
    error.clear();
    read = TemplateRead::Ok;
    if (auto it = c.templates.find(path); it != c.templates.end()) return it->second;
    auto t = std::make_shared<TemplateSource>();
    const Files::ReadStatus status = loadXml(path, t->file, t->text);
    if (status == Files::ReadStatus::Missing) {
        read = TemplateRead::Missing;
        error = "missing template '" + std::string(path) + "'";
        return nullptr;
    }
    if (status != Files::ReadStatus::Ok) {
        read = TemplateRead::Unreadable;
        error = "cannot read '" + t->file + "'";
        return nullptr;
    }
    auto res = t->doc.load_buffer(t->text.data(), t->text.size());
    if (!res) {
        int line = 1;
        for (std::ptrdiff_t i = 0; i < res.offset && i < static_cast<std::ptrdiff_t>(t->text.size()); ++i)
            if (t->text[static_cast<std::size_t>(i)] == '\n') ++line;
        read = TemplateRead::Broken;
        error = t->file + ":" + std::to_string(line) + ": " + res.description();
        return nullptr;
    }
    c.templates.emplace(std::string(path), t);
    return t;
}

GameObject* Resources::instantiate(std::string_view path, GameObject* parent) {
    TemplateRead read;
    std::string error;
    auto t = templateSource(path, read, error);
    if (!t) {
        if (read == TemplateRead::Missing) error += " under '" + cache().root + "'";
        Log::error("template error: " + error);
        return nullptr;
    }
    return TemplateInstancer::instantiate(t->doc, t->file, t->text, parent, true);
}

std::shared_ptr<const Sprite> Resources::loadSprite(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
    // The file resolve() would pick, found by reading each candidate's header
    // instead of looking at it first.
    if (!safeRelative(path)) return nullptr;
    std::string file = underRoot(path, 4);
    const std::size_t base = file.size();
    file += ".png";
    unsigned char head[24];
    Header header = readHeader(file, head, sizeof head);
    if (header == Header::Missing) {
        file.resize(base);
        header = readHeader(file, head, sizeof head);
        if (header == Header::Missing) return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->path = std::string(path);
    s->file = file;
    if (header != Header::Ok || !pngSize(head, s->width, s->height)) {
        Log::error("sprite '" + file + "' is not a PNG file");
        return nullptr;
    }
    // Optional slicing insets beside the image: "<name>.border" with "l,b,r,t".
    if (auto border = readFile(file.substr(0, file.size() - 4) + ".border")) readBorder(*border, s->border);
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
