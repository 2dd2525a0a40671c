#pragma once
// A profile medal of the "medalIcon" table.
#include <string>

#include "framework/common/ConfigText.h"

namespace zorv::Common {

class MedalIcon {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_des;
    ConfigText m_icon;
};

} // namespace zorv::Common
