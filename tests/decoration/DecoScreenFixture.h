/*
 * Puts the decoration screen on top of the hud tests' scene, so a test can press its buttons and
 * read back nodes, player data, dialogs and analytics calls. SetUp registers bus keys and
 * components, parses the tables into GameData and gives the player one room with one piece;
 * openScreen then builds the view from that state. A test therefore changes tables or player data
 * first and opens the screen afterwards, unless it wants to watch a live change. The state is
 * static and shared between tests, which is why SetUp empties or overwrites what it relies on.
 */
#pragma once
// The decoration screen's set-up: the hud tests' screen manager and view
// loader over the shipped assets, a scripted advert service, every screen
// and dialog registered, the shipped decoration and skin tables, and a new
// player's house (the living room with its free sofa). Cat 1 earns 2 love
// every 5 s. For the skin panel and the cat list: cats 0..34 with their
// pictures and names, no journeys, and helpers for cells, tabs and owned pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "app/composition.h"
#include "data/config/DecorationData.h"
#include "data/config/GameLoader.h"
#include "data/config/Global.h"
#include "decoration/DecorationComponents.h"
#include "decoration/DecorationMainView.h"
#include "decoration/FurnitureSelectItem.h"
#include "dialogs/SharedDialogComponents.h"
#include "dialogs/WaringView.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"
#include "game/GameComponents.h"
#include "shop/ShopComponents.h"
#include "story/StoryComponents.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/ScriptedAds.h"


namespace decoscreentest {

using zorv::room_type;
using zorv::Common::GameData;

class DecoScreenTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ads = testsupport::startScriptedAds();
        for (const std::string* key :
             {&GameData::BROADCAST_ADDLOVE, &GameData::BROADCAST_REFRESH_ROOM, &GameData::BROADCAST_REFRESH_TRAVEL_TIME,
              &GameData::BROADCAST_ADVENTURE_BOX, &GameData::BROADCAST_REFRESH_FISH})
            zorv::BroadcastCenter::registerBroadcast(*key);
        registerGameComponents();
        registerDecorationComponents();
        registerShopComponents();
        registerSharedDialogComponents();
        registerStoryComponents();
        app::installGameSeams();
        // Starts from empty tables, so a row an earlier test altered, as listCats does, does not
        // reach this one.
        GameData::m_decorationDatas = {};
        GameData::m_decorationSkinDatas = {};
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on half-filled
        // tables.
        ASSERT_TRUE(zorv::Common::GameLoader::ParserDecoration(GameData::m_decorationDatas));
        ASSERT_TRUE(zorv::Common::GameLoader::ParserDecorationSkin(GameData::m_decorationSkinDatas));
        // Each text is its own key in angle brackets, so topMessage tells which message was shown
        // without depending on the shipped wording.
        for (const char* key : {"key_adsFailed", "key_fiveLimite", "key_travel_locked"})
            GameData::m_msgDynDatas.insert(key, std::string("<") + key + ">");
        // Cat 1 must already be in the table here, because the loop that adds absent cats runs
        // later.
        BaseData::m_catDatas.find(1)->m_loveProductSpd = 2;
        BaseData::m_catDatas.find(1)->m_loveProductCd = 5;
        completeAllSteps();
        PlayerData::m_playerDecorationsDic.clear();
        // Naming the key is enough: operator[] inserts an empty list, and a room with an entry
        // counts as unlocked even without pieces.
        PlayerData::m_playerDecorationsDic[room_type::type_livingRoom]; // a new player owns the living room
        PlayerData::addDecoration(room_type::type_livingRoom, kSofa);
        PlayerData::setLove(0);
        // 34 is the last id of the loop below, so every cat in it counts as reached until a test
        // lowers the number.
        PlayerDataBase::setCurOpenedCatId(34);
        PlayerData::m_playerPlaceDic.clear();
        // The shipped pieces list cats 0..34, each with its picture and name.
        for (int id = 0; id <= 34; ++id) {
            // Only absent ids are inserted, so cat 1 keeps the love rate set above.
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
    void TearDown() override {
        testsupport::stopScriptedAds();
        GameData::m_msgDynDatas.clear();
        HudTest::TearDown();
    }

    static constexpr int kSofa = 4, kRug = 0, kLamp = 1, kCatTree = 2, kClock = 3, kSmallSofa = 5;

    // The reference belongs to the loaded view; do not use it once another main view has replaced
    // it. The check is an EXPECT because ASSERT works only in functions returning void.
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
    // Invokes the handlers without asking whether the button is interactable, so a test can also
    // send a stray tap to a locked button.
    static void click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << o->name();
        b->onClick().invoke();
    }
    // An absent node or button also reads as false, so EXPECT_FALSE on this does not prove that
    // the button exists.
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
        // The room's enum value doubles as its child index under m_roomBg.
        const auto& r = row(id);
        return v.m_roomBg->child(static_cast<std::size_t>(r.m_parentRoomType))->find(r.m_objName);
    }
    // Seat nodes count from 1 and m_catIds from 0: seat(v, kSofa, 1) shows m_catIds[0].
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
    // operator[] adds an entry for a room that has none, which would unlock it, so ask only about
    // rooms the player holds.
    static std::vector<int> owned(room_type room) {
        std::vector<int> ids;
        for (const PlayerDecoration& p : PlayerData::m_playerDecorationsDic[room]) ids.push_back(p.m_id);
        return ids;
    }

    // The skin panel and the cat list.
    static engine::GameObject* cell(DecorationMainView& v, int pos) {
        // Positions count from 0 and nodes from 1: cell(v, 4) is "btn_5". When a piece lists cats
        // 0, 1, 2 and so on, the position on the first page is also the cat's id.
        return v.catList().m_selectPanel->find("btn_" + std::to_string(pos + 1));
    }
    // Returns the player's own record, so a test can edit it in place. If there is none, the test
    // fails and a static dummy keeps the reference valid.
    static PlayerDecoration& owned(int id) {
        for (PlayerDecoration& p : PlayerData::m_playerDecorationsDic[row(id).m_parentRoomType])
            if (p.m_id == id) return p;
        ADD_FAILURE() << "piece " << id << " is not owned";
        static PlayerDecoration none;
        return none;
    }
    static void own(int id) { PlayerData::addDecoration(row(id).m_parentRoomType, id); }
    // Call it before the panel is built; n sets the number of pages, so 10 cats fill nine cells
    // and leave one for the second page.
    static void listCats(int id, int n) {
        std::vector<int> ids;
        for (int c = 0; c < n; ++c) ids.push_back(c);
        GameData::m_decorationDatas.find(id)->m_catIds = ids;
    }
    static std::string spriteOf(engine::GameObject* o) {
        auto* img = o ? o->getComponent<engine::Image>() : nullptr;
        return img && img->sprite() ? img->sprite()->path : std::string("<none>");
    }

    std::shared_ptr<zorv::SimulatedAdService> ads;
};

} // namespace decoscreentest
