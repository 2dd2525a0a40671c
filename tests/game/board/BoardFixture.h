/*
 * Builds a complete merge board in global state and plays it through simulated pointer input.
 * SetUp fills the tables, slots and scene first; a test then places its cats, calls build() and
 * steps frames. The pointer helpers turn a cell into a screen point through the main camera, hand
 * that to the input and tick the engine once, so their effect can be checked on return. Tables,
 * bus and input are shared statics, which is why TearDown has to undo what SetUp and the test left
 * there.
 */
#pragma once
// The board tests' set-up: the shipped templates and shelf table, a fresh
// player with 42 slots (the first two rows of three unlocked at level 0), the
// merge-mode manager with its panel, a main camera, and pointer helpers that
// press, drag and release over a stage by its cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/GameLoaderBase.h"
#include "data/player/PlayerData.h"
#include "engine/camera.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/resources.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/common/GameobjectPool.h"
#include "app/composition.h"
#include "game/board/CatCompoundManager.h"
#include "game/board/CatProductLogic.h"
#include "game/flow/GameFlowSeams.h"
#include "game/flow/GameManager.h"
#include "tests/data/player/PlayerFixture.h"

namespace boardtest {

// Climbs three directories from the test data to the assets folder, so these tests load the real
// board templates instead of the small test ones.
inline const std::string kAssets = std::string(CATRACKS_TEST_DATA) + "/../../../assets";

class BoardTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        // The base set-up runs first, because the steps below replace part of what it may have
        // prepared, such as the rack table and the slots.
        PlayerTest::SetUp();
        engine::Resources::setRoot(kAssets);
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        app::registerAllComponents();
        for (const std::string* key : {&BaseData::BROADCAST_Flush_CatRack, &BaseData::BROADCAST_Flush_Money,
                                       &zorv::Common::GameData::BROADCAST_HAND_GUIDE,
                                       &zorv::Common::GameData::BROADCAST_HIDE_HAND,
                                       &zorv::Common::GameData::BROADCAST_REFRESH_FLYTIME})
            zorv::BroadcastCenter::registerBroadcast(*key);
        // Emptied before parsing, so that no row from an earlier set-up stays beside the parsed
        // ones. The parser runs after setRoot above has chosen the assets folder.
        BaseData::m_rackDatas = {};
        ASSERT_TRUE(GameLoaderBase::ParserRackData(BaseData::m_rackDatas));
        GameBgData bg;
        bg.m_id = 0;
        bg.m_path = "ui/gameBg/bg_0";
        BaseData::m_gameBgDatas.insert(0, bg);
        // Names cat_0 to cat_4 are the ones known here; a test that shows or merges cats should
        // keep its ids, results included, within 0 to 4.
        for (int id = 0; id < 5; ++id) zorv::Common::GameData::m_catSpineData.insert(id, "cat_" + std::to_string(id));
        zorv::Common::GameData::m_cageBoxSpineData = "cage_box";
        zorv::Common::GameData::m_cageGiftSpineData = "cage_gift";
        // These statics outlive a test. Carried cage seconds or a set clickCage would otherwise
        // change the outcome of the next one.
        ICatCompoundManager::m_lastTimeCounterTime = 0;
        CatCompoundManager::handExist = false;
        GameFlowSeams::clear();
        zorv::Global::m_curTech = zorv::Common::step_none;
        zorv::Global::clickCage = false;
        engine::Input::ensureFrameHook();
        engine::Input::setMobile(false);
        makeShelves();
        engine::GameObject* cam = engine::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        // Half the visible height is 6.4 world units, so the view is 12.8 high. screenOf depends
        // on this camera being the main one.
        cam->addComponent<engine::Camera>()->setOrthographicSize(6.4f);
    }

    void TearDown() override {
        // The manager goes first, while the scene objects, the pool and the bus it worked with
        // still exist; the base class is torn down last.
        m_manager.reset();
        GameFlowSeams::clear();
        zorv::Common::GameobjectPool::getIntance()->clearCall();
        engine::Engine::reset();
        zorv::BroadcastCenter::clearAllBroadCasts();
        zorv::Common::GameData::m_catSpineData = {};
        BaseData::m_rackDatas = {};
        // Drops the choice made by setMobile, which the touch tests turn to true.
        engine::Input::clearMobileOverride();
        PlayerTest::TearDown();
    }

    // 42 slots in the built-in style grid; rows 0 and 1, columns 0..2 open at level 0.
    static void makeShelves() {
        static const int kStyles[7][6] = {{0, 1, 2, 0, 1, 2}, {0, 1, 2, 3, 4, 5}, {6, 7, 0, 1, 2, 3}, {4, 5, 6, 7, 0, 1},
                                          {2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}, {6, 7, 0, 1, 2, 3}};
        PlayerData::clearPlayerCatRack();
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 6; ++j) {
                PlayerCatRack* s = PlayerData::addCatRack(kStyles[i][j]);
                // Outside the open block the level grows by 7 a row and 1 a column: cell 0-3 needs
                // 7 * 1 + 3 = 10, cell 2-4 needs 25 and cell 2-5 needs 26. The layout tests count
                // on these numbers.
                s->m_unLocakLevel = (i < 2 && j < 3) ? 0 : 7 * (i + 1) + j;
            }
    }

    // Level, screen size and cats that the first layout should show must be set before this call.
    // The returned reference lasts until the manager is replaced or reset.
    CatProductLogic& build() {
        m_manager = BaseGameManager::create<CatCompoundManager>(GameManager::COMPOUND_PANEL, nullptr);
        return *m_manager->catProductLogic();
    }
    CatProductLogic& board() { return *m_manager->catProductLogic(); }

    // Screen point over the item of cell (row, column).
    engine::Vec2 screenOf(int row, int column) {
        engine::GameObject* stage = board().stageAt(row, column);
        engine::GameObject* pos = stage ? stage->find("cat_pos") : nullptr;
        // A missing stage or anchor fails the test without stopping it, and the point falls back
        // to (0, 0).
        EXPECT_NE(pos, nullptr);
        if (!pos) return {};
        engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(pos->transform().position());
        return {s.x, s.y};
    }
    static void frame() { engine::Engine::tick(1.0f / 60); }
    void press(int row, int column) {
        engine::Input::pressMouse(0, screenOf(row, column));
        frame();
    }
    void dragTo(int row, int column) {
        engine::Input::moveMouse(screenOf(row, column));
        frame();
    }
    void dragTo(engine::Vec2 screen) {
        engine::Input::moveMouse(screen);
        frame();
    }
    // Takes a raw point, so a test can let go where there is no stage, or at a point worked out
    // before the press.
    void release(engine::Vec2 screen) {
        engine::Input::releaseMouse(0, screen);
        frame();
    }
    void release(int row, int column) { release(screenOf(row, column)); }

    // Slots are stored row by row, six to a row: cell (1, 2) is slot 6 * 1 + 2 = 8.
    static PlayerCatRack& cell(int row, int column) { return slot(6 * row + column); }

    std::unique_ptr<CatCompoundManager> m_manager;
};

} // namespace boardtest
