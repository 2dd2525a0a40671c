#pragma once
// A profile medal of the "medalIcon" table.
#include <string>

namespace zorv::Common {

class MedalIcon {
public:
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon;
};

} // namespace zorv::Common
