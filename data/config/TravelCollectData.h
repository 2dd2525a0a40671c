#pragma once
// A travel picture of the "travelCollect" table.
#include <string>

namespace zorv::Common {

class TravelCollectData {
public:
    int m_id = 0;
    std::string m_des;  // rich text, colour markers converted at load
    std::string m_imgName;
};

} // namespace zorv::Common
