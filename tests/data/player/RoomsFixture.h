#pragma once
// The player tests' set-up plus a small house: a sofa (furniture, 2 seats,
// +10 %), a lamp (an ornament, +20 %), a bed (furniture, 1 seat, no bonus)
// and skins 50 (+5 %) and 51 (+30 %); cat 1 earns 2 love/s every 5 s, cat 2
// 3 love/s. Helpers seat cats directly, without the purchase rules.
#include <string>
#include <vector>

#include "tests/data/player/PlayerFixture.h"

namespace playertest {

class RoomsTest : public PlayerTest {
protected:
    static constexpr int kSofa = 10;
    static constexpr int kLamp = 11;
    static constexpr int kBed = 12;

    void SetUp() override {
        PlayerTest::SetUp();
        addPiece(kSofa, "sofa", true, 2, 10, {50, 51});
        addPiece(kLamp, "lamp", false, 0, 20, {51});
        addPiece(kBed, "bed", true, 1, 0, {});
        addSkin(50, 5);
        addSkin(51, 30);
        PlayerData::m_playerDecorationsDic.clear();
        PlayerData::m_playerSkins.clear();
    }

    static void addPiece(int id, const std::string& name, bool furniture, int seats, int addition,
                         std::vector<int> skins) {
        DecorationData row;
        row.m_id = id;
        row.m_name = name;
        row.m_isFurniture = furniture;
        row.m_slot = seats;
        row.m_addition = addition;
        row.m_skinIds = std::move(skins);
        GameData::m_decorationDatas.insert(id, row);
    }

    static void addSkin(int id, int addition) {
        DecorationSkilData skin;
        skin.m_id = id;
        skin.m_addition = addition;
        GameData::m_decorationSkinDatas.insert(id, skin);
    }

    // Appends a piece to the room (unlocking it) with the given cats (-1 empty) and no skin.
    static PlayerDecoration& place(zorv::room_type room, int id, std::vector<int> cats = {}, int skin = -1) {
        PlayerDecoration piece;
        piece.m_id = id;
        piece.m_skinId = skin;
        piece.m_catIds = std::move(cats);
        piece.m_timing.assign(piece.m_catIds.size(), 0.0f);
        auto& list = PlayerData::m_playerDecorationsDic[room];
        list.push_back(piece);
        return list.back();
    }

    static constexpr zorv::room_type kLiving = zorv::room_type::type_livingRoom;
    static constexpr zorv::room_type kBedroom = zorv::room_type::type_bedroom;
};

} // namespace playertest
