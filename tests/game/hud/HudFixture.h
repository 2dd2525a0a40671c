#pragma once
// The hud tests' set-up: the board fixture plus the shipped view table, a
// screen manager that opens screens through the game's view loader, a small
// level table (40 and 60 experience, then the last level) and cats that give
// 10 experience each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "data/config/LevelData.h"
#include "framework/bus/BroadcastRecorder.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/SimulatedAdService.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ViewLoader.h"
#include "framework/ui/ui_view.h"
#include "game/hud/GameUI.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/ScriptedAds.h"

namespace hudtest {

class HudTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        for (const std::string* key :
             {&zorv::Common::GameData::BROADCAST_EXCUTETEACH, &zorv::Common::GameData::BROADCAST_REFRESHGAMEUI,
              &zorv::Common::GameData::BROADCAST_REFRESH_ACHIEVE_REDDOT, &zorv::Common::GameData::BROADCAST_AddLevel})
            zorv::BroadcastCenter::registerBroadcast(*key);
        BaseData::m_viewDatas = {};
        ASSERT_TRUE(zorv::Common::GameLoader::ParserViewData(BaseData::m_viewDatas));
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        zorv::UI::UIManager::m_onViewLoadDelegate += &zorv::UI::ViewLoader::LoadView;
        zorv::UI::UIManager::next_PrefabView = -1;
        zorv::Common::GameData::m_levelData = {};
        for (int level = 0; level < 2; ++level) {
            zorv::Common::LevelData row;
            row.m_level = level;
            row.m_exp = level == 0 ? 40 : 60;
            row.m_rewItem = -1;
            zorv::Common::GameData::m_levelData.insert(level, row);
        }
        BaseData::m_catDatas = {};
        for (int id = 0; id < 8; ++id) {
            CatData cat;
            cat.m_id = id;
            cat.m_addExp = 10;
            BaseData::m_catDatas.insert(id, cat);
        }
        m_requested.clear();
        auto willLoad = std::make_shared<zorv::UI::ViewWillLoad>();
        willLoad->addListener([this](int id) { m_requested.push_back(id); });
        zorv::UI::UIManager::setViewWillLoadDelegate(willLoad);
        engine::GameObject::create("UIManager")->addComponent<zorv::UI::UIManager>();
    }

    void TearDown() override {
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        zorv::UI::UIManager::setViewWillLoadDelegate(nullptr);
        BaseData::m_viewDatas = {};
        BaseData::m_catDatas = {};
        zorv::Common::GameData::m_levelData = {};
        BoardTest::TearDown();
    }

    // Every tutorial step done, so that every button shows.
    static void completeAllSteps() {
        for (int i = 0; i < zorv::Common::step_max; ++i)
            PlayerData::m_teachStepVal |= 1 << i;
    }

    // The board and the main screen over it, started.
    GameUI& open() {
        build();
        zorv::UI::UIManager::loadView(zorv::ui_view_GameUI, nullptr);
        frame();
        frame();
        m_openedAt = m_requested.size();
        engine::GameObject* o = engine::GameObject::findGlobal("GameUI(Clone)");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<GameUI>();
    }

public:
    static engine::GameObject* at(GameUI& ui, std::string_view path) { return ui.m_viewRoot->find(path); }
    static std::string text(GameUI& ui, std::string_view path);

protected:
    // The ids of every view asked for since the screen opened, whether it exists or not.
    std::vector<int> requestedSinceOpen() const {
        return std::vector<int>(m_requested.begin() + static_cast<long>(m_openedAt), m_requested.end());
    }
    std::vector<int> m_requested;
    std::size_t m_openedAt = 0;

    // The ids of the open screens, oldest first.
    static std::vector<int> openViews() {
        std::vector<int> ids;
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views()) ids.push_back(v->m_uiType);
        return ids;
    }
};

// The hud set-up with a scripted advert service, started; the dynamic texts
// are emptied afterwards.
class AdsHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ads = testsupport::startScriptedAds();
    }
    void TearDown() override {
        testsupport::stopScriptedAds();
        zorv::Common::GameData::m_msgDynDatas.clear();
        HudTest::TearDown();
    }

    std::shared_ptr<zorv::SimulatedAdService> ads;
};

} // namespace hudtest
