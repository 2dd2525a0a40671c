#pragma once
// Shared set-up of the merge-board and game-flow tests: the player tests' small
// configuration and fresh player, the test templates of tests/support/data (a
// merge panel with its board component and background), the bus keys the
// board uses, and helpers to build a merge-mode manager and step it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/resources.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/common/GameobjectPool.h"
#include "game/board/CatCompoundManager.h"
#include "game/GameComponents.h"
#include "game/flow/GameFlowSeams.h"
#include "game/flow/GameManager.h"
#include "tests/data/player/PlayerFixture.h"

namespace gametest {

class MergeTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        engine::registerEngineComponents();
        registerGameComponents();
        for (const std::string* key : {&BaseData::BROADCAST_Flush_CatRack, &BaseData::BROADCAST_Flush_Money,
                                       &zorv::Common::GameData::BROADCAST_HAND_GUIDE, &zorv::Common::GameData::BROADCAST_HIDE_HAND})
            zorv::BroadcastCenter::registerBroadcast(*key);
        for (int id = 0; id < 2; ++id) {
            GameBgData bg;
            bg.m_id = id;
            bg.m_path = "ui/board/bg" + std::to_string(id);
            BaseData::m_gameBgDatas.insert(id, bg);
        }
        ICatCompoundManager::m_lastTimeCounterTime = 0;
        CatCompoundManager::handExist = false;
        GameFlowSeams::clear();
        zorv::Global::m_curTech = zorv::Common::step_none;
        engine::Input::ensureFrameHook(); // a clean input state now, not at the first read
        engine::Input::setMobile(false);
        makeBoard(20);
    }

    void TearDown() override {
        m_manager.reset();
        GameFlowSeams::clear();
        ICatCompoundManager::m_lastTimeCounterTime = 0;
        CatCompoundManager::handExist = false;
        zorv::Common::GameobjectPool::getIntance()->clearCall();
        engine::Engine::reset();
        zorv::BroadcastCenter::clearAllBroadCasts();
        PlayerTest::TearDown();
    }

    // Cats up to lastId, for the highest kinds of the game (34) and the tutorial's level 7.
    static void addCatsUpTo(int lastId) {
        for (int id = BaseData::m_catDatas.count(); id <= lastId; ++id)
            BaseData::m_catDatas.insert(id, playertest::makeCat(id, 2.0 * (id + 1), 5, 100.0 * (id + 1)));
    }

    CatCompoundManager& build() {
        m_manager = BaseGameManager::create<CatCompoundManager>(GameManager::COMPOUND_PANEL, nullptr);
        return *m_manager;
    }

    // Runs n frames of the merge mode; returns the frames (1-based) in which
    // an item landed on the board.
    std::vector<int> run(int n, float dt) {
        std::vector<int> landed;
        int frame = 0;
        m_manager->mRandomCageProductSuccess += [&] { landed.push_back(frame); };
        for (frame = 1; frame <= n; ++frame) m_manager->Update(dt);
        m_manager->mRandomCageProductSuccess = nullptr;
        return landed;
    }

    static int cagesOnBoard() {
        int n = 0;
        for (const auto& slot : PlayerData::m_playerCatRacks) n += (slot->m_catId >= 0 && !slot->m_Opened) ? 1 : 0;
        return n;
    }

    int flushes() const { return m_manager->catProductLogic()->flushCount(); }

    static void completeMergeTutorial() { PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound; }

    std::unique_ptr<CatCompoundManager> m_manager;
};

} // namespace gametest
