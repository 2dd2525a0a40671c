#pragma once
// One booster of the "prop" table; exactly one row per Prop_type.
#include <string>

#include "data/config/ConfigTypes.h"
#include "framework/common/ConfigText.h"

class Prop {
public:
    int m_id = 0;
    zorv::Common::ConfigText m_name;
    zorv::Common::ConfigText m_describ;
    zorv::Common::Prop_type m_type = zorv::Common::Prop_type_doubleGold;
    float m_value = 0;     // factor while it runs (a percent for the journey prop)
    float m_exitTime = 0;  // seconds added per use
    int m_price = 0;
    int m_payType = 0;     // 0 gold, 1 diamonds
    zorv::Common::ConfigText m_icon;
    int m_gameMode = -1;   // -1 both modes, else the only Game_Mode its clock runs in

    // Boosters that shops list without a use button or a running time.
    bool isSpecial() const {
        return m_type == zorv::Common::Prop_type_journeyTime || m_type == zorv::Common::Prop_type_catDiscount;
    }
};
