#pragma once
// The decoration screen with its skin panel and cat list at hand: cells and
// tabs by position, and the piece record the player owns.
#include <string>

#include "data/config/Global.h"
#include "decoration/FurnitureSelectItem.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "tests/game/decoscreen/DecoScreenFixture.h"

namespace decoscreentest {

class SkinsAndSeatsTest : public DecoScreenTest {
protected:
    void SetUp() override {
        DecoScreenTest::SetUp();
        PlayerDataBase::setCurOpenedCatId(34);
        PlayerData::m_playerPlaceDic.clear();
        // The shipped pieces list cats 0..34, each with its picture and name.
        for (int id = 0; id <= 34; ++id) {
            if (!BaseData::m_catDatas.find(id)) {
                CatData cat;
                cat.m_id = id;
                BaseData::m_catDatas.insert(id, cat);
            }
            CatData* cat = BaseData::m_catDatas.find(id);
            cat->m_icon = "ui/cat/cat_" + std::to_string(id);
            cat->m_name = "cat " + std::to_string(id);
        }
    }

    static engine::GameObject* cell(DecorationMainView& v, int pos) {
        return v.catList().m_selectPanel->find("btn_" + std::to_string(pos + 1));
    }
    static PlayerDecoration& owned(int id) {
        for (PlayerDecoration& p : PlayerData::m_playerDecorationsDic[row(id).m_parentRoomType])
            if (p.m_id == id) return p;
        ADD_FAILURE() << "piece " << id << " is not owned";
        static PlayerDecoration none;
        return none;
    }
    static void own(int id) { PlayerData::addDecoration(row(id).m_parentRoomType, id); }
    static void listCats(int id, int n) {
        auto& ids = GameData::m_decorationDatas.find(id)->m_catIds;
        ids.clear();
        for (int c = 0; c < n; ++c) ids.push_back(c);
    }
    static std::string spriteOf(engine::GameObject* o) {
        auto* img = o ? o->getComponent<engine::Image>() : nullptr;
        return img && img->sprite() ? img->sprite()->path : std::string("<none>");
    }
};

} // namespace decoscreentest
