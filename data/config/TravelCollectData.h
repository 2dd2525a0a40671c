#pragma once
// A travel picture of the "travelCollect" table.
#include <string>

#include "framework/common/ConfigText.h"

namespace zorv::Common {

class TravelCollectData {
public:
    int m_id = 0;
    std::string m_des;  // rich text, colour markers converted at load
    ConfigText m_imgName;
};

} // namespace zorv::Common
