#pragma once
// What the game may ask about the application and the device.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, LinuxEditor };
enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, Other };

class Application {
public:
    static const std::string& version();
    static void setVersion(std::string v);
    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static SystemLanguage systemLanguage();
    static void setSystemLanguage(SystemLanguage l);
    static const std::string& identifier();
    static void setIdentifier(std::string id);

    // The private writable folder (save file, preferences) and the read-only
    // data folder of the package. No trailing separator.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(std::string dir);
    static const std::string& streamingAssetsPath();
    static void setStreamingAssetsPath(std::string dir);

    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);

    static void quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void clearQuit() { s_quitRequested = false; }

    // Portrait phone design size.
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

private:
    static inline bool s_quitRequested = false;
};

} // namespace engine
