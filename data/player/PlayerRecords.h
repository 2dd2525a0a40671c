#pragma once
// Small records of the player's state: a piece of furniture in a room, a
// destination card of a journey, a cube-shop offer on show and the progress on
// one achievement. Plain values held by PlayerData's containers for the life
// of the process.
#include <string>
#include <vector>

#include "engine/datetime.h"

namespace engine {
class BinaryWriter;
}

// One owned piece in a room, with the cat and the love timer of each seat.
class PlayerDecoration {
public:
    int m_id = 0;                 // DecorationData id
    int m_skinId = -1;            // DecorationSkilData id shown, -1 none
    std::vector<int> m_catIds;    // cat per seat, -1 empty
    std::vector<float> m_timing;  // love production seconds per seat

    // One piece of the save file's room record.
    void saveToFile(engine::BinaryWriter& bw) const;
};

namespace zorv::Common {

// A destination card reached on a journey.
class PlayerTravelDes {
public:
    PlayerTravelDes() = default;
    PlayerTravelDes(int id, engine::DateTime time) : m_id(id), m_time(time) {}

    int m_id = 0;             // TravelDesData id
    engine::DateTime m_time;  // moment the card was reached
};

// A cube-shop offer on show.
class PlayerCubeItemData {
public:
    PlayerCubeItemData() = default;
    PlayerCubeItemData(int id, bool hasBuy) : m_id(id), m_hasBuy(hasBuy) {}

    int m_id = 0;  // CubeShopData id
    bool m_hasBuy = false;
};

// A real-money payment sent to the native host and not yet answered: what
// the store's answer naming its order settles. Saved, so that a reply after a
// restart, or the store's delivery at the next start, still pays.
class PlayerPendingPayment {
public:
    PlayerPendingPayment() = default;
    PlayerPendingPayment(int id, int packId, std::string orderId = {})
        : m_id(id), m_packId(packId), m_orderId(std::move(orderId)) {}

    int m_id = 0;     // the payment's own number, never reused
    int m_packId = 0; // RechargeData id, the shop id sent to the host
    // The order the store is asked to take and names in its answer, unique
    // across games; empty for a payment recorded before orders had one.
    std::string m_orderId;
};

// Progress on one achievement: the counter and which tiers were claimed.
class achievement {
public:
    int id = 0;               // achieveDate id
    double m_curVal = 0;      // compared with the tier targets
    std::vector<bool> m_isGet; // one per tier: claimed
};

} // namespace zorv::Common
