#pragma once
// A reward bundle of the "item" table: parallel lists of kinds, ids and amounts.
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class ItemData {
public:
    int m_id = 0;
    std::string m_name;
    std::string m_des;   // label of the analytics event of a diamond grant
    std::string m_icon;  // picture in the reward popup
    std::vector<ItemType> m_RewType;
    std::vector<int> m_rewId;
    std::vector<int> m_RewNum;
};

} // namespace zorv::Common
