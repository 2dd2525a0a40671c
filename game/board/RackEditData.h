#pragma once
// What a shelf stage stands for: its slot, its cell and its style. Written by
// the board layout on every redraw; read by the board input, the restyling
// mode and the level-up dialog. Lives with its stage.
#include <cstdint>

#include "engine/component.h"

class RackEditData : public engine::Component {
public:
    std::int32_t m_unlockLevel = 0; // player level that unlocks the slot
    std::int32_t m_stageId = 0;     // shelf style id
    std::int32_t m_pckIdx = 0;      // slot id
    std::int32_t m_r = 0;           // row, 0 at the bottom
    std::int32_t m_c = 0;           // column

    void copyData(const RackEditData& red) {
        m_unlockLevel = red.m_unlockLevel;
        m_stageId = red.m_stageId;
        m_pckIdx = red.m_pckIdx;
        m_r = red.m_r;
        m_c = red.m_c;
    }
};
