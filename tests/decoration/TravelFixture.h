#pragma once
// The travel tests' set-up: the hud fixture with a scripted advert service,
// the shipped message tables (English), the travel dialogs and the message
// dialogs registered, twelve named cats, four places (place 0: 30-minute
// journeys, a box every 10 minutes, weights 30/50/20 for diamonds, love and
// cubes), one start card, one two-page event, a scripted random source, and
// helpers that open the travel dialog and reach its nodes under its root.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/config/GameLoader.h"
#include "data/config/TravelDesData.h"
#include "data/config/TravelPlaceData.h"
#include "decoration/AdventureBox.h"
#include "decoration/AdventureEvent.h"
#include "decoration/DecorationComponents.h"
#include "decoration/TravelView.h"
#include "dialogs/WaringView.h"
#include "engine/random.h"
#include "engine/template.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastRecorder.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/ScriptedAds.h"

namespace traveltest {

using zorv::Common::GameData;
using zorv::Common::PlayerTravelPlace;

class TravelTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ads = testsupport::startScriptedAds();
        for (const std::string* key : {&GameData::BROADCAST_REFRESH_TRAVEL_TIME, &GameData::BROADCAST_REFRESH_ROOM,
                                       &GameData::BROADCAST_ADVENTURE_BOX, &GameData::BROADCAST_ADDLOVE})
            zorv::BroadcastCenter::registerBroadcast(*key);
        registerDecorationComponents();
        engine::ComponentRegistry::add<WaringView>("WaringView");
        engine::ComponentRegistry::add<WatchAdCallbackView>("WatchAdCallbackView");
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(BaseData::m_msg, "xmlData/msg", res_Location_en));
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(GameData::m_msgDynDatas, "xmlData/msg_dyn", res_Location_en));
        BaseData::m_catDatas = {};
        GameData::m_catSpineData = {};
        for (int id = 0; id < 12; ++id) {
            CatData cat;
            cat.m_id = id;
            cat.m_name = "Cat " + std::to_string(id);
            cat.m_travelName = "Kit" + std::to_string(id);
            cat.m_icon = "ui/cat/cat_" + std::to_string(id);
            cat.m_loveProductSpd = 1;
            cat.m_addExp = 10;
            BaseData::m_catDatas.insert(id, cat);
            GameData::m_catSpineData.insert(id, "cat_" + std::to_string(id));
        }
        GameData::m_travelPlaceDatas = {};
        const char* names[] = {"Park", "Market", "Lighthouse", "Bamboo"};
        for (int id = 0; id < 4; ++id) {
            zorv::Common::TravelPlaceData p;
            p.m_id = id;
            p.m_name = names[id];
            p.m_needNum = 3;
            p.m_needTime = 30;
            p.m_boxTime = 10;
            p.m_rewardType = {zorv::Common::ITEM_DIAMOND, zorv::Common::ITEM_LOVE, zorv::Common::ITEM_CHUNK};
            p.m_rewardNum = {30, 800, 20};
            p.m_rewardWeight = {30, 50, 20};
            p.m_imgName = "ui/common/travelView/place_" + std::to_string(id);
            p.m_spineName = "place_" + std::to_string(id);
            p.m_unlockId = id + 1 < 4 ? id + 1 : -1;
            p.m_eventId = 0;
            GameData::m_travelPlaceDatas.insert(id, p);
        }
        GameData::m_travelDesDatas = {};
        zorv::Common::TravelDesData start;
        start.m_id = 1;
        start.m_type = zorv::Common::TravelDesType::type_start;
        start.m_parentId = -1;
        GameData::m_travelDesDatas.insert(1, start);
        GameData::m_eventData = {};
        zorv::Common::ConfigTable<int, zorv::Common::EventData> pages;
        for (int i = 0; i < 2; ++i) {
            zorv::Common::EventData e;
            e.m_groupId = 0;
            e.m_id = i;
            e.m_type = i; // page 1 brings the cat in
            e.m_title = "Page " + std::to_string(i);
            e.m_text = "#CatName# looks around " + std::to_string(i);
            pages.insert(i, e);
        }
        GameData::m_eventData.insert(0, std::move(pages));
        PlayerData::m_playerPlaceDic.clear();
        PlayerData::m_playerChapterList.clear();
        PlayerData::initTravel();
        PlayerData::m_travelTimes = 0;
        PlayerData::m_addTravelNum = 0;
        PlayerDataBase::setCurOpenedCatId(8);
        // The story scene after a box belongs to the cube-shop step: done here unless a test says otherwise.
        PlayerData::m_teachStepVal |= 1u << zorv::Common::step_cubeShop;
        AdventureEvent::m_eventId = -1;
        auto source = std::make_unique<engine::ScriptedRandom>();
        random = source.get();
        engine::Random::setSource(std::move(source));
        bus = std::make_unique<zorv::BroadcastRecorder>(
            std::initializer_list<std::string_view>{"adven_box", "flush_room", "excute_teach"});
    }

    void TearDown() override {
        bus.reset();
        engine::Random::setSource(nullptr);
        PlayerData::m_playerPlaceDic.clear();
        PlayerData::m_playerChapterList.clear();
        GameData::m_travelPlaceDatas = {};
        GameData::m_travelDesDatas = {};
        GameData::m_eventData = {};
        GameData::m_catSpineData = {};
        BaseData::m_msg.clear();
        testsupport::stopScriptedAds();
        GameData::m_msgDynDatas.clear();
        HudTest::TearDown();
    }

    TravelView* open() {
        auto* v = dynamic_cast<TravelView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_travel, nullptr));
        EXPECT_NE(v, nullptr);
        frame();
        view = v;
        return v;
    }

    // A node under the dialog's content root.
    engine::GameObject* node(std::string_view path) const {
        engine::GameObject* r = view ? view->root() : nullptr;
        return r ? r->find(path) : nullptr;
    }
    std::string text(std::string_view path) const {
        engine::GameObject* o = node(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    std::string sprite(std::string_view path) const {
        engine::GameObject* o = node(path);
        auto* i = o ? o->getComponent<engine::Image>() : nullptr;
        return i ? i->spritePath() : "<none>";
    }
    bool shown(std::string_view path) const {
        engine::GameObject* o = node(path);
        return o && o->activeInHierarchy();
    }
    bool interactable(std::string_view path) const {
        engine::GameObject* o = node(path);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    // A tap as the button takes it: only while it may be operated.
    static void tapNode(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << o->name();
        if (b->enabled() && b->interactable() && o->activeInHierarchy()) b->onClick().invoke();
    }
    void tap(std::string_view path) { tapNode(node(path)); }
    static void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) frame();
    }

    // The topmost open dialog of type V, or null.
    template <class V>
    static V* top() {
        const auto& views = zorv::UI::UIManager::instance->views();
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (auto* v = dynamic_cast<V*>(*it)) return v;
        return nullptr;
    }

    // Opens the dialog, chooses cat 2 and presses start past the daily limit, then
    // takes the advert offer; false when no offer opened.
    bool acceptAdvertOffer() {
        open();
        view->chooseCat(2);
        tap("leftPanel/startPanel/btn_start");
        auto* offer = top<WatchAdCallbackView>();
        if (!offer) return false;
        frame();
        tapNode(offer->gameObject().find("Panel/bg/btn_ad"));
        return true;
    }

    // Place p on a journey of cat at `seconds`.
    static PlayerTravelPlace& journey(int p, int cat, double seconds) {
        if (!PlayerData::getPlaceDataById(p)) PlayerData::unlockPlace(p);
        PlayerTravelPlace& s = *PlayerData::getPlaceDataById(p);
        s.m_isTraveling = true;
        s.m_catId = cat;
        s.m_time = seconds;
        return s;
    }

    TravelView* view = nullptr;
    engine::ScriptedRandom* random = nullptr;
    std::unique_ptr<zorv::BroadcastRecorder> bus;
    std::shared_ptr<zorv::SimulatedAdService> ads;
};

} // namespace traveltest
