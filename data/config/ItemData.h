#pragma once
// A reward bundle of the "item" table: parallel lists of kinds, ids and amounts.
#include "framework/common/ConfigText.h"

#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class ItemData {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_des;   // label of the analytics event of a diamond grant
    ConfigText m_icon;  // picture in the reward popup
    ConfigList<ItemType> m_RewType;
    ConfigList<int> m_rewId;
    ConfigList<int> m_RewNum;
};

} // namespace zorv::Common
