#pragma once
#include <cstdint>

namespace zorv {

// State of the game loop: only GameState_runing advances the mode managers.
enum GameState : std::int32_t {
    GameState_none = -1,
    GameState_init = 0,
    GameState_runing = 1,
    GameState_pause = 2,
    GameState_end = 3,
    GameState_max = 4,
};

} // namespace zorv
