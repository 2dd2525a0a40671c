#pragma once
// A cat accessory of the "ornament" table; each cat wears one per slot.
#include "framework/common/ConfigText.h"

namespace zorv::Common {

class ornamentData {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_icon;
    int m_pos = 0;      // slot on its cat, 0..2
    int m_quality = 0;  // 0 normal, 1 medium, 2 high
    int m_cat = 0;      // the cat that wears it
    float m_goldRate = 0;       // gold bonus in percent
    double m_addLevelRate = 0;  // gold bonus added per level
    float m_loveRate = 0;
    double m_addLoveRate = 0;
    ConfigText m_catTex;  // skeleton attachments that draw it
};

} // namespace zorv::Common
