#pragma once
#include <string>

// How the build runs: Debug adds the on-screen log overlay.
enum Game_RuningMode {
    Game_RuningMode_none = -1,
    Game_RuningMode_Edit = 0,
    Game_RuningMode_Debug = 1,
    Game_RuningMode_Release = 2,
    Game_RuningMode_max = 3,
};

// Display languages; the member name without "res_Location_" is the language
// code of the message tables' "content_" attributes.
enum res_Location {
    res_Location_none = -1,
    res_Location_en = 0,
    res_Location_cht = 1,
    res_Location_ch = 2,
    res_Location_max = 3,
};

// Game-wide settings shared by every layer: language, running mode, the
// limits of the shelf board and the big-number text. Static only, never
// instantiated; the start-up load writes the language and running mode once.
class GameBaseConfig {
public:
    GameBaseConfig() = delete;

    inline static res_Location m_curLanguage = res_Location_en;
    inline static Game_RuningMode m_runingMode = Game_RuningMode_Release;
    inline static int m_maxColumnNum = 6;
    inline static int m_maxRowNum = 7;
    inline static int m_minColumnNum = 3;
    inline static int m_minRowNum = 2;
    inline static float m_rackMinScale = 0.5f;
    inline static float m_rackBottomBoardW = 4.3f;
    inline static float m_rackBottomBoardW_ipx = 4.0f;
    inline static float m_catCageProudctDelta = 10.0f;
    inline static float m_rackOffsetXByScale = 0.8f;

    // "en", "cht" or "ch"; "" for none and max.
    // Header-only so the framework's localised widgets can use it too.
    static constexpr const char* languageCode(res_Location language) {
        switch (language) {
        case res_Location_en: return "en";
        case res_Location_cht: return "cht";
        case res_Location_ch: return "ch";
        default: return "";
        }
    }

    // Large numbers with a unit letter: 1234 -> "1.23k", 2500000 -> "2.5m".
    // Values past the last unit ("b", 10^27) keep that unit ("1230b").
    static std::string getNumberWithUnit(double num);
    static void GetGameViewSize(int& width, int& height);
    // The bottom plank's width: narrower on screens taller than 2:1.
    static float getRackBottomW();
    static float getRackScaleByPlayerLevel(int level);
    static int getRackColumnNumByPlayerLevel(int level);
};
