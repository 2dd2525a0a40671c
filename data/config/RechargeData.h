#pragma once
// A purchase offer of the diamond shop of the "recharge" table.
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class RechargeData {
public:
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    zorv::recharge_type m_type = zorv::recharge_type::type_normal;
    std::string m_icon;
    int m_price = 0;  // in cents
    std::vector<int> m_getIds;
    std::vector<ItemType> m_getTypes;
    std::vector<int> m_getNums;  // parallel to m_getTypes
    std::string m_key;           // product id for the host's purchase call
    bool m_isDouble = false;     // the first purchase pays double
    int m_presentNum = 0;
};

} // namespace zorv::Common
