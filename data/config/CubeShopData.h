#pragma once
// An offer of the cube shop of the "cubeshop" table.
#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class CubeShopData {
public:
    int m_id = 0;
    ItemType m_rewardType = ITEM_DAOJU;
    int m_rewardId = 0;  // prop id or skin id
    int m_cost = 0;      // cubes
};

} // namespace zorv::Common
