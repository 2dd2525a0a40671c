#pragma once
// One cat level of the "cat" table (the id is the level). Filled at start-up;
// only the accessory slots change afterwards, set by the accessory table.
#include <array>
#include <string>

#include "framework/common/ConfigText.h"

class CatData {
public:
    static constexpr int kShipingSlots = 3;

    int m_id = 0;
    zorv::Common::ConfigText m_name;
    zorv::Common::ConfigText m_describ;
    double m_productSpd = 0;      // gold per second of production time
    float m_productCd = 0;        // seconds between two payouts of one slot
    double m_cost = 0;            // base price in the cat shop
    zorv::Common::ConfigText m_icon;           // picture; "/cat/" -> "/catShadow/" gives the silhouette
    zorv::Common::ConfigText m_spinePrefab;    // template of the opened cat on a shelf
    int m_addExp = 0;             // experience for getting this cat
    double m_loveProductSpd = 0;  // love per second while seated
    float m_loveProductCd = 0;    // seconds between two love payouts of a seat
    zorv::Common::ConfigText m_travelName;     // replaces "#CatName#" in travel texts
    int m_travelCubeAddWeight = 0;
    std::array<int, kShipingSlots> m_shipingIdx{-1, -1, -1}; // accessory id per slot, -1 none

    // The accessory in a slot; logs and returns -1 for a slot outside 0..2.
    int getShiping(int slot) const;
    // Logs and changes nothing for a slot outside 0..2.
    void setShiping(int slot, int ornamentId);
};
