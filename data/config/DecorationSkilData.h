#pragma once
// A skin of a decoration piece of the "decorationSkin" table.
#include <string>

namespace zorv::Common {

class DecorationSkilData {
public:
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    int m_addition = 0;  // love bonus in percent while worn
    int m_cost = 0;
    std::string m_imgName;  // picture of the skinned piece
    std::string m_icon;     // icon name under Global::DECORATION_BIG_PATH
};

} // namespace zorv::Common
