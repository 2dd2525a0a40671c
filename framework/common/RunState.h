#pragma once
// The state of the run that the framework reads and the start-up writes: the
// running mode, the display language, the game mode being played and whether
// a rewarded video was watched in this process. Static only, lives for the
// process; the data layer's GameBaseConfig and Global name the same variables
// (m_runingMode, m_curLanguage, m_currentGame, isWatchAd).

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

namespace zorv {

// The two game modes; the mode being played is RunState::currentGame.
enum Game_Mode {
    Game_Mode_none = -1,
    Game_Mode_Compound = 0,
    Game_Mode_Decoration = 1,
    Game_Mode_max = 2,
};

class RunState {
public:
    RunState() = delete;

    inline static Game_RuningMode runingMode = Game_RuningMode_Release;
    inline static res_Location language = res_Location_en;
    inline static Game_Mode currentGame = Game_Mode_none;
    // A rewarded video was watched in this process (shortens the flying bonus once).
    inline static bool watchedAd = false;

    // "en", "cht" or "ch"; "" for none and max.
    static constexpr const char* languageCode(res_Location language) {
        switch (language) {
        case res_Location_en: return "en";
        case res_Location_cht: return "cht";
        case res_Location_ch: return "ch";
        default: return "";
        }
    }
};

} // namespace zorv
