#pragma once
// Resources by path string, relative to the asset folder: "Prefab/uiPrefab/MainView"
// (an object template, .xml), "xmlData/cat" (a text asset), "ui/common/bg" (a
// sprite, .png), "audio/click_normal" (a clip, .wav or .ogg).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace engine {

class GameObject;

struct Sprite {
    std::string path; // the resource path it was loaded by
    std::string file; // the file on disk
    int width = 0;    // native size in pixels
    int height = 0;
    std::array<float, 4> border{}; // left, bottom, right, top: slicing insets
};

struct AudioClip {
    std::string name;
    std::string file;
};

struct TemplateSource;

class Resources {
public:
    static void setRoot(std::string dir);
    static const std::string& root();

    // The file a resource path names, trying the given endings; "" when absent.
    static std::string resolve(std::string_view path, std::initializer_list<std::string_view> endings);
    static std::optional<std::string> loadText(std::string_view path);
    // The same into text, in the room it already has; false (text empty) when
    // the resource is absent or cannot be read whole.
    static bool loadText(std::string_view path, std::string& text);
    // The same, telling a resource that is there but cannot be read (Failed,
    // the system's words in *why when given) from a missing one; a failed
    // read is tried attempts times in all, as the moment may be to blame.
    static Files::ReadStatus loadText(std::string_view path, std::string& text, int attempts, std::string* why);
    // The XML file resolve(path, {".xml"}) would pick, read into text, its
    // name into file; Missing (file empty) when neither is there.
    static Files::ReadStatus loadXml(std::string_view path, std::string& file, std::string& text);
    static std::optional<std::vector<unsigned char>> loadBytes(std::string_view path);

    static bool templateExists(std::string_view path);
    // An object template as read and parsed at its first use, kept until the
    // cache is cleared. Null when it is missing, cannot be read or does not
    // parse; *error then says which (the file and line of a syntax error).
    enum class TemplateRead { Ok, Missing, Unreadable, Broken };
    static std::shared_ptr<const TemplateSource> templateSource(std::string_view path, TemplateRead& read,
                                                                std::string& error);
    // A new instance of an object template, named "<root>(Clone)". Null, with the
    // error logged, when the template is missing or broken.
    static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);

    static std::shared_ptr<const Sprite> loadSprite(std::string_view path);
    static std::shared_ptr<const AudioClip> loadAudioClip(std::string_view path);

    // Drops cached assets that nothing holds any more, and asks the
    // renderer to free the pictures its next frame does not draw (a screen
    // left is not kept).
    static void unloadUnusedAssets();
    // How many times unloadUnusedAssets ran: what the renderer watches.
    static std::uint64_t unloadCount();
    static void clearCache();
};

} // namespace engine
