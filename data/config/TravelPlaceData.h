#pragma once
// A travel place of the "travelPlace" table.
#include "data/config/ConfigTypes.h"
#include "framework/common/ConfigText.h"

namespace zorv::Common {

class TravelPlaceData {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_des;
    int m_needNum = 0;   // journeys that complete the place
    int m_needTime = 0;  // minutes of one journey
    ConfigList<int> m_rewardNum;   // parallel to m_rewardType
    int m_cinemaNum = 0;           // not set by the loader
    ConfigText m_imgName;
    ChapterType m_chapterType = ChapterType::type_first;
    int m_unlockId = -1;  // place unlocked when this one is complete
    ConfigList<ItemType> m_rewardType;
    ConfigList<int> m_rewardWeight;
    int m_boxTime = 0;  // m_needTime / 3: minutes between two reward boxes
    ConfigText m_spineName;
    int m_eventId = 0;  // travel event group of the first box

    // No caller; infinite while m_cinemaNum is 0.
    float getInterVal() const {
        return static_cast<float>(m_needTime) * 60.0f / static_cast<float>(m_cinemaNum);
    }
};

} // namespace zorv::Common
