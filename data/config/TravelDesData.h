#pragma once
// A destination card of a journey of the "travelDes" table.
#include <string>

#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class TravelDesData {
public:
    int m_id = 0;
    TravelDesType m_type = TravelDesType::type_start;
    int m_unlockId = 0;
    std::string m_des;  // rich text, colour markers converted at load
    ItemType m_rewardType = ITEM_NONE;
    int m_rewardId = 0;
    int m_rewardNum = 0;
    int m_parentId = -1;  // place id; -1 fits every place

    bool isCommon() const { return m_parentId == -1; }
};

} // namespace zorv::Common
