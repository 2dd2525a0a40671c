#pragma once
// A piece of a room of the "decoration" table: furniture seats cats, the
// others raise the love of their whole room.
#include "framework/common/ConfigText.h"

#include "data/config/ConfigTypes.h"

namespace zorv::Common {

class DecorationData {
public:
    int m_id = 0;
    ConfigText m_name;
    ConfigText m_des;
    bool m_isFurniture = false;
    int m_slot = 0;      // seats
    int m_addition = 0;  // love bonus in percent
    int m_cost = 0;      // price in love
    ConfigList<int> m_catIds;     // cats that may sit on it, in list order
    ConfigList<int> m_unlockIds;  // pieces needed first in the same room; [-1] none
    zorv::room_type m_unlockRoomType = zorv::room_type::type_none;
    zorv::room_type m_parentRoomType = zorv::room_type::type_none;
    ConfigText m_objName;         // node of the piece in the room view
    ConfigList<int> m_skinIds;    // the first is worn when bought
    ConfigText m_buyIcon;
    ConfigText m_icon;

    bool isOwnAtFirst() const { return m_unlockIds.size() == 1 && m_unlockIds[0] == -1; }
    bool canUnlockNewRoom() const { return m_unlockRoomType != zorv::room_type::type_none; }
};

} // namespace zorv::Common
