#pragma once
// One shelf style of the "rack" table.
#include <string>

#include "data/config/ConfigTypes.h"

class RackData {
public:
    int m_id = 0;
    std::string m_prefab;  // template of the stage
    std::string m_name;
    Rack_Type m_type = Rack_Type_bottom;
    bool m_hasStair = false;
    std::string m_icon;
};
