#pragma once
// An achievement of the "achievement" table: one icon, target and reward per tier.
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "framework/common/ConfigText.h"

namespace zorv::Common {

class achieveDate {
public:
    int m_id = 0;
    ConfigText m_name;
    std::vector<std::string> icon;
    ConfigText m_des;  // "#" stands for the tier's target
    int m_showPage = 0;
    achieveType m_achType = ACHIEVE_GETCAT;
    std::vector<double> m_tarVal;
    std::vector<int> m_rew;  // ItemData per tier
};

} // namespace zorv::Common
