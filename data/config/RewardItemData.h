#pragma once
// A prize of the capsule machine of the "rewardPool" table.
#include "framework/common/ConfigText.h"

#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class RewardItemData {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_des;
    zorv::pool_type m_parentType = zorv::pool_type::type_low;
    int m_rewardId = 0;  // prop, accessory or skin id
    ItemType m_rewardType = ITEM_COIN;
    int m_rewardNum = 0;
    int m_weight = 0;

    // Prizes whose availability a draw checks against the player's state.
    bool needChecked() const { return m_rewardType == ITEM_SHIPING || m_rewardType == ITEM_SKIN; }
};

} // namespace zorv::Common
