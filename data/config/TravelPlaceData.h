#pragma once
// A travel place of the "travelPlace" table.
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class TravelPlaceData {
public:
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    int m_needNum = 0;   // journeys that complete the place
    int m_needTime = 0;  // minutes of one journey
    std::vector<int> m_rewardNum;  // parallel to m_rewardType
    int m_cinemaNum = 0;           // not set by the loader
    std::string m_imgName;
    ChapterType m_chapterType = ChapterType::type_first;
    int m_unlockId = -1;  // place unlocked when this one is complete
    std::vector<ItemType> m_rewardType;
    std::vector<int> m_rewardWeight;
    int m_boxTime = 0;  // m_needTime / 3: minutes between two reward boxes
    std::string m_spineName;
    int m_eventId = 0;  // travel event group of the first box

    // No caller; infinite while m_cinemaNum is 0.
    float getInterVal() const {
        return static_cast<float>(m_needTime) * 60.0f / static_cast<float>(m_cinemaNum);
    }
};

} // namespace zorv::Common
