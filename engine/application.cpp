/*
 * Keeps one process-wide record of application and device facts behind static getters and setters.
 * The record is built on first use from fixed defaults and environment variables, and the setters
 * overwrite single fields later. The string getters return references into it, so a kept reference
 * shows later changes.
 */
#include "engine/application.h"

#include <cstdlib>
#include <string_view>

#ifndef CATRACKS_ASSET_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define CATRACKS_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

struct AppInfo {
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    SystemLanguage language = SystemLanguage::English;
    std::string identifier = "com.catracks.game";
    std::string persistent;
    std::string streaming;
    int width = Application::kDesignWidth;
    int height = Application::kDesignHeight;
};

// A variable that is set but empty counts as unset. The path is only composed here, the folder
// isn't created.
std::string defaultPersistent() {
    // XDG: $XDG_DATA_HOME/catracks, else ~/.local/share/catracks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/catracks";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/catracks";
    return "/tmp/catracks";
}

// The first non-empty variable decides, even when its language is unknown: LC_ALL=fr_FR with
// LANG=en_US gives Other. English is the answer only when none is set.
SystemLanguage languageFromEnv() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string_view s(v);
        // Tested before the plain "zh" prefix, which would also match these two; zh_CN.UTF-8 falls
        // through to Simplified.
        if (s.starts_with("zh_TW") || s.starts_with("zh_HK")) return SystemLanguage::ChineseTraditional;
        if (s.starts_with("zh")) return SystemLanguage::ChineseSimplified;
        return s.starts_with("en") || s == "C" || s.starts_with("C.") || s == "POSIX" ? SystemLanguage::English
                                                                                        : SystemLanguage::Other;
    }
    return SystemLanguage::English;
}

// A function-local static is built on the first call, so the record is ready even for code that
// runs during static initialisation.
AppInfo& info() {
    static AppInfo a = [] {
        AppInfo i;
        i.persistent = defaultPersistent();
        i.streaming = std::string(CATRACKS_ASSET_DIR) + "/StreamingAssets";
        i.language = languageFromEnv();
        return i;
    }();
    return a;
}

} // namespace

const std::string& Application::version() { return info().version; }
void Application::setVersion(std::string v) { info().version = std::move(v); }
RuntimePlatform Application::platform() { return info().platform; }
void Application::setPlatform(RuntimePlatform p) { info().platform = p; }
bool Application::isMobilePlatform() {
    return info().platform == RuntimePlatform::Android || info().platform == RuntimePlatform::IPhonePlayer;
}
SystemLanguage Application::systemLanguage() { return info().language; }
void Application::setSystemLanguage(SystemLanguage l) { info().language = l; }
const std::string& Application::identifier() { return info().identifier; }
void Application::setIdentifier(std::string id) { info().identifier = std::move(id); }
const std::string& Application::persistentDataPath() { return info().persistent; }
void Application::setPersistentDataPath(std::string dir) { info().persistent = std::move(dir); }
const std::string& Application::streamingAssetsPath() { return info().streaming; }
void Application::setStreamingAssetsPath(std::string dir) { info().streaming = std::move(dir); }
int Application::screenWidth() { return info().width; }
int Application::screenHeight() { return info().height; }
// Only records the numbers; no window is resized here.
void Application::setScreenSize(int width, int height) {
    info().width = width;
    info().height = height;
}

} // namespace engine
