#pragma once
// The player's state at one travel place: the cat on its journey, the clocks,
// the cards reached and the three reward boxes. Held by
// PlayerData::m_playerPlaceDic under its place id from the unlock of the place
// until the process ends.
#include <array>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "data/player/PlayerRecords.h"

namespace engine {
class BinaryWriter;
class DateTextWriter;
}

namespace zorv::Common {

class PlayerTravelPlace {
public:
    PlayerTravelPlace() : PlayerTravelPlace(0) {}
    explicit PlayerTravelPlace(int id);

    int m_id = 0;                 // TravelPlaceData id
    int m_catId = -1;             // cat travelling or back with rewards; -1 none
    double m_time = 0;            // seconds travelled on this journey
    int m_round = 0;              // finished journeys, at most the place's m_needNum
    float m_travelTiming = 0;     // seconds since the clock last passed a whole second
    float m_cinemaTiming = 0;     // seconds since the journey began or was cleared
    bool m_isTraveling = false;
    std::vector<PlayerTravelDes> m_desList;  // oldest first
    std::array<ItemType, 3> m_rewardTypes{ITEM_NONE, ITEM_NONE, ITEM_NONE};  // -1 while not rolled
    std::array<int, 3> m_rewardNums{-1, -1, -1};                             // -1 while not rolled

    // Back from the journey, rewards waiting.
    bool isFinish() const { return !m_isTraveling && m_catId >= 0; }
    bool isEmpty() const { return !m_isTraveling && m_catId < 0; }
    // A reached reward box waits to be opened: the journey stands still.
    bool isPause() const;

    // The place record of the save file, without its boxes (they are a record
    // of their own); its cards' dates by the save's writer of dates.
    void saveToFile(engine::BinaryWriter& bw, engine::DateTextWriter& dates) const;
};

} // namespace zorv::Common
