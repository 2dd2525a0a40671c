#pragma once
// One day of a sign-in week of the "dailySign" table (keyed by group, then day).
#include <string>

#include "framework/common/ConfigText.h"

namespace zorv::Common {

class DailySign {
public:
    int day = 0;
    int groupIdx = 0;
    ConfigText m_icon;
    int m_rewardId = 0;  // ItemData of the day
};

} // namespace zorv::Common
