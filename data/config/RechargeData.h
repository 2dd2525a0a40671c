#pragma once
// A purchase offer of the diamond shop of the "recharge" table.
#include "data/config/ConfigTypes.h"
#include "framework/common/ConfigText.h"

namespace zorv::Common {

class RechargeData {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_des;
    zorv::recharge_type m_type = zorv::recharge_type::type_normal;
    ConfigText m_icon;
    int m_price = 0;  // in cents
    ConfigList<int> m_getIds;
    ConfigList<ItemType> m_getTypes;
    ConfigList<int> m_getNums;  // parallel to m_getTypes
    ConfigText m_key;           // product id for the host's purchase call
    bool m_isDouble = false;     // the first purchase pays double
    int m_presentNum = 0;
};

} // namespace zorv::Common
