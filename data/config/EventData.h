#pragma once
// One page of a travel event of the "event" table (keyed by group, then page).
#include <string>

#include "framework/common/ConfigText.h"

namespace zorv::Common {

class EventData {
public:
    int m_groupId = 0;
    int m_id = 0;
    ConfigText m_text;  // "#CatName#" is replaced when shown
    int m_type = 0;      // 1: the page shows the travelling cat
    ConfigText m_title;
};

} // namespace zorv::Common
