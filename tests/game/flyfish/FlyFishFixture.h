/*
 * Puts the bonus and its dialog into a known state before each test and clears it afterwards. Most
 * of that state is static, so whatever one test leaves would reach the next. Tests change the
 * static fields first, then open the dialog with openReward or through the button, and move time
 * on by whole frames with seconds.
 */
#pragma once
// The flying bonus tests' set-up: the dialog fixture (view table, screen
// manager, message tables, scripted adverts, bus recorder) plus the bonus's
// components, a small flying-gift table and helpers for the fish and its dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/config/FlyFishGoinData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "framework/bus/BroadcastCenter.h"
#include "game/flyfish/FlyCatView.h"
#include "game/GameComponents.h"
#include "game/flyfish/flyFish.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace flyfishtest {

class FlyFishTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        // The base set-up comes first and the base TearDown last, so what is added here lives
        // entirely inside the dialog fixture's lifetime.
        DialogTest::SetUp();
        registerGameComponents();
        for (const std::string* key : {&zorv::Common::GameData::BROADCAST_ADDLOVE,
                                       &zorv::Common::GameData::BROADCAST_REFRESH_FISH,
                                       &zorv::Common::GameData::BROADCAST_REFRESH_FLYTIME})
            zorv::BroadcastCenter::registerBroadcast(*key);
        love = std::make_unique<zorv::BroadcastRecorder>(std::initializer_list<std::string_view>{"Flush_Love"});
        // Emptied first so that only the rows below exist. Levels 2 to 4 are left out, which gives
        // tests a best cat without a row.
        zorv::Common::GameData::m_flyFishDatas = {};
        // best cat -> (gold, wait); row 5 is the fallback wait
        for (auto [level, gold, cd] : {std::tuple{0, 800.0, 45}, std::tuple{1, 1600.0, 90}, std::tuple{5, 3000.0, 60}})
            row(level, gold, cd);
        zorv::Global::isWatchAdReset = false;
        zorv::Global::buyCat = zorv::Global::clickCage = zorv::Global::isWatchAd = false;
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
        PlayerData::m_fishGetRewardTimes = 0;
        PlayerDataBase::setCurOpenedCatId(0);
    }
    void TearDown() override {
        // The recorder goes before the base class takes down its own set-up.
        love.reset();
        zorv::Common::GameData::m_flyFishDatas = {};
        zorv::Common::GameData::m_decorationDatas = {};
        PlayerData::m_playerDecorationsDic.clear();
        zorv::Global::isWatchAdReset = false;
        DialogTest::TearDown();
    }

    static void row(int level, double gold, int cd) {
        zorv::Common::FlyFishGoinData r;
        r.m_level = level;
        r.m_goldNum = gold;
        r.m_cd = cd;
        zorv::Common::GameData::m_flyFishDatas.insert(level, r);
    }
    static void rewardPoolDone(bool done) {
        // Touches only this step's bit, so other teaching steps a test has set remain.
        if (done) PlayerData::m_teachStepVal |= 1 << zorv::Common::step_rewardPool;
        else PlayerData::m_teachStepVal &= ~(1 << zorv::Common::step_rewardPool);
    }
    static void seconds(float s) {
        // Time is counted at 60 frames a second and rounded to the nearest frame: 0.5 gives 30
        // frames, 0.2 gives 12 and 0 gives none.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) frame();
    }

    // The reward dialog opened straight away for the reward kind `type`.
    FlyCatView* openReward(int type) {
        FlyCatView* view = FlyCatView::getView(static_cast<zorv::Common::ItemType>(type));
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; a null view
        // is reported and still returned.
        EXPECT_NE(view, nullptr);
        frame();
        return view;
    }
    static bool dialogOpen() {
        // Searches all open views, so the dialog is found even beneath a warning.
        for (int id : openViews())
            if (id == zorv::ui_view_dialog_flycat) return true;
        return false;
    }

    std::unique_ptr<zorv::BroadcastRecorder> love;
};

} // namespace flyfishtest
