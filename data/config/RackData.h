#pragma once
// One shelf style of the "rack" table.
#include <string>

#include "data/config/ConfigTypes.h"
#include "framework/common/ConfigText.h"

class RackData {
public:
    int m_id = 0;
    zorv::Common::ConfigText m_prefab;  // template of the stage
    zorv::Common::ConfigText m_name;
    Rack_Type m_type = Rack_Type_bottom;
    bool m_hasStair = false;
    zorv::Common::ConfigText m_icon;
};
