#pragma once
// A skin of a decoration piece of the "decorationSkin" table.
#include "framework/common/ConfigText.h"

namespace zorv::Common {

class DecorationSkilData {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_des;
    int m_addition = 0;  // love bonus in percent while worn
    int m_cost = 0;
    ConfigText m_imgName;  // picture of the skinned piece
    ConfigText m_icon;     // icon name under Global::DECORATION_BIG_PATH
};

} // namespace zorv::Common
