#pragma once
#include <string>

#include "framework/common/RunState.h"

// Game-wide settings shared by every layer: language, running mode, the
// limits of the shelf board and the big-number text. Static only, never
// instantiated; the start-up load writes the language and running mode once.
// Those two are the framework's run state (framework/common/RunState.h).
class GameBaseConfig {
public:
    GameBaseConfig() = delete;

    inline static res_Location& m_curLanguage = zorv::RunState::language;
    inline static Game_RuningMode& m_runingMode = zorv::RunState::runingMode;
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
    static constexpr const char* languageCode(res_Location language) { return zorv::RunState::languageCode(language); }

    // Large numbers with a unit letter: 1234 -> "1.23k", 2500000 -> "2.5m".
    // Values past the last unit ("b", 10^27) keep that unit ("1230b").
    static std::string getNumberWithUnit(double num);
    // Experience over the next level's, as the title bars show it: whole
    // numbers with unit letters (67.5 -> "67", 454500 -> "455k"), short enough for the bar.
    static std::string experienceText(double exp, double next);
    static void GetGameViewSize(int& width, int& height);
    // The bottom plank's width: narrower on screens taller than 2:1.
    static float getRackBottomW();
    static float getRackScaleByPlayerLevel(int level);
    static int getRackColumnNumByPlayerLevel(int level);
};
