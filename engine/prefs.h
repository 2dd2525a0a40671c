#pragma once
// The key-value preference store: ints, floats and strings under string keys,
// kept in one file in the private folder (Application::persistentDataPath()).
// Loaded on first use; changes stay in memory until save(), which replaces the
// file atomically. When the private folder changes (tests), the store reloads.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.txt";

    // A value stored with another type reads as the default.
    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0.0f);
    static std::string getString(std::string_view key, std::string_view def = {});
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);

    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Writes the store; false (logged, old file kept) when the write fails.
    static bool save();
    // Drops unsaved changes and reads the file again.
    static void reload();
    static std::string filePath();
};

} // namespace engine
