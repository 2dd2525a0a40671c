#pragma once
// One player level of the "level" table.
#include <string>

namespace zorv::Common {

class LevelData {
public:
    int m_level = 0;
    double m_exp = 0;  // experience needed at this level to reach the next
    std::string m_levName;
    bool m_isUnlock = false;  // m_exp >= 0
    int m_rewItem = 0;        // ItemData granted on reaching this level
};

} // namespace zorv::Common
