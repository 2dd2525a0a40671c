#pragma once
// The decoration screen's set-up: the hud tests' screen manager and view
// loader over the shipped assets, a scripted advert service, every screen
// and dialog registered, the shipped decoration and skin tables, and a new
// player's house (the living room with its free sofa). Cat 1 earns 2 love
// every 5 s.
#include <algorithm>
#include <string>
#include <vector>

#include "app/composition.h"
#include "data/config/DecorationData.h"
#include "data/config/GameLoader.h"
#include "decoration/DecorationMainView.h"
#include "decoration/DecorationComponents.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"
#include "game/GameComponents.h"
#include "shop/ShopComponents.h"
#include "story/StoryComponents.h"
#include "story/WaringView.h"
#include "tests/game/hud/HudFixture.h"


namespace decoscreentest {

using zorv::room_type;
using zorv::Common::GameData;

class DecoScreenTest : public hudtest::AdsHudTest {
protected:
    void SetUp() override {
        AdsHudTest::SetUp();
        for (const std::string* key :
             {&GameData::BROADCAST_ADDLOVE, &GameData::BROADCAST_REFRESH_ROOM, &GameData::BROADCAST_REFRESH_TRAVEL_TIME,
              &GameData::BROADCAST_ADVENTURE_BOX, &GameData::BROADCAST_REFRESH_FISH})
            zorv::BroadcastCenter::registerBroadcast(*key);
        registerGameComponents();
        registerDecorationComponents();
        registerShopComponents();
        registerStoryComponents();
        app::installGameSeams();
        GameData::m_decorationDatas = {};
        GameData::m_decorationSkinDatas = {};
        ASSERT_TRUE(zorv::Common::GameLoader::ParserDecoration(GameData::m_decorationDatas));
        ASSERT_TRUE(zorv::Common::GameLoader::ParserDecorationSkin(GameData::m_decorationSkinDatas));
        for (const char* key : {"key_adsFailed", "key_fiveLimite", "key_travel_locked"})
            GameData::m_msgDynDatas.insert(key, std::string("<") + key + ">");
        BaseData::m_catDatas.find(1)->m_loveProductSpd = 2;
        BaseData::m_catDatas.find(1)->m_loveProductCd = 5;
        completeAllSteps();
        PlayerData::m_playerDecorationsDic.clear();
        PlayerData::m_playerDecorationsDic[room_type::type_livingRoom]; // a new player owns the living room
        PlayerData::addDecoration(room_type::type_livingRoom, kSofa);
        PlayerData::setLove(0);
    }

    static constexpr int kSofa = 4, kRug = 0, kLamp = 1, kCatTree = 2, kClock = 3, kSmallSofa = 5;

    DecorationMainView& openScreen() {
        zorv::UI::UIManager::loadView(zorv::ui_view_decorationMain, nullptr);
        frame();
        frame();
        engine::GameObject* o = engine::GameObject::findGlobal("DecorationMainView(Clone)");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<DecorationMainView>();
    }

    static void settle(int frames = 90) {
        for (int i = 0; i < frames; ++i) frame();
    }
    static void click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << o->name();
        b->onClick().invoke();
    }
    static bool interactable(engine::GameObject* o) {
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    static std::string textOf(engine::GameObject* o) {
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? std::string(t->text()) : std::string("<no text>");
    }
    static const zorv::Common::DecorationData& row(int id) { return *GameData::m_decorationDatas.find(id); }
    // The node of piece id in its room.
    static engine::GameObject* piece(DecorationMainView& v, int id) {
        const auto& r = row(id);
        return v.m_roomBg->child(static_cast<std::size_t>(r.m_parentRoomType))->find(r.m_objName);
    }
    static engine::GameObject* seat(DecorationMainView& v, int id, int i) {
        const auto& r = row(id);
        return v.m_roomBg->child(static_cast<std::size_t>(r.m_parentRoomType))
            ->find("slotPos/" + r.m_objName + "/slot" + std::to_string(i));
    }
    static bool active(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (const zorv::HostCall& c : zorv::Common::MobileMethd::simulatedHost()->callsTo("tdEvent"))
            out.push_back(std::get<std::string>(c.args.at(0)) + "|" + std::get<std::string>(c.args.at(1)));
        return out;
    }
    static zorv::UI::BaseUI* top() {
        const auto& views = zorv::UI::UIManager::instance->views();
        return views.empty() ? nullptr : views.back();
    }
    static std::string topMessage() {
        auto* box = dynamic_cast<WaringView*>(top());
        return box ? box->m_contentText : std::string("<no message>");
    }
    static std::vector<int> owned(room_type room) {
        std::vector<int> ids;
        for (const PlayerDecoration& p : PlayerData::m_playerDecorationsDic[room]) ids.push_back(p.m_id);
        return ids;
    }
};

} // namespace decoscreentest
