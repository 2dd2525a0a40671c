// Boots the shipped game headless from an empty private folder and plays the
// first minutes: title, tap, the board of level 0, cages, opening them,
// a merge by dragging, gold, the save; then a restart from that save.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "framework/bus/BroadcastCenter.h"
#include "game/board/BoardComponents.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flow/DateRequest.h"
#include "game/flow/GameManager.h"
#include "game/hud/MainView.h"
#include "tests/scenario/HeadlessGameFixture.h"

namespace {

namespace fs = std::filesystem;

class FirstSession : public HeadlessGameFixture {
protected:
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::tick(1.0f / 60);
    }
    static void tap(engine::Vec2 p) {
        engine::Input::pressMouse(0, p);
        frames(1);
        engine::Input::releaseMouse(0, p);
        frames(1);
    }
    static CatProductLogic* board() {
        ICatCompoundManager* m = ICatCompoundManager::Instance();
        return m ? m->catProductLogic() : nullptr;
    }
    static engine::Vec2 screenOfSlot(int idx) {
        CatProductLogic* b = board();
        engine::GameObject* stage = b ? b->stageAt(idx / 6, idx % 6) : nullptr;
        engine::GameObject* pos = stage ? stage->find("cat_pos") : nullptr;
        if (!pos) return {};
        engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(pos->transform().position());
        return {s.x, s.y};
    }
    // Opens every closed cage by a tap, then merges one pair of equal cats
    // by a drag; false when there was no pair.
    static bool openAllAndMergeOnce() {
        for (const auto& slot : PlayerData::m_playerCatRacks)
            if (slot->m_catId >= 0 && !slot->m_Opened && PlayerData::Level() >= slot->m_unLocakLevel)
                tap(screenOfSlot(slot->ID()));
        for (const auto& slot : PlayerData::m_playerCatRacks) {
            if (slot->m_catId < 0 || !slot->m_Opened || slot->m_isGift) continue;
            for (const auto& other : PlayerData::m_playerCatRacks) {
                if (other->ID() == slot->ID() || !other->m_Opened || other->m_catId != slot->m_catId) continue;
                engine::Input::pressMouse(0, screenOfSlot(slot->ID()));
                frames(1);
                engine::Input::moveMouse(screenOfSlot(other->ID()));
                frames(2);
                engine::Input::releaseMouse(0, screenOfSlot(other->ID()));
                frames(2);
                return true;
            }
        }
        return false;
    }
};

// The title screen and the board after a few merges, as a person sees them.
// CATRACKS_SHOT_DIR keeps the pictures (title.png, board.png) in that folder.
TEST_F(FirstSession, ScreenshotsOfTheTitleAndTheBoard) {
    const char* keep = std::getenv("CATRACKS_SHOT_DIR");
    const fs::path dir = keep && *keep ? fs::path(keep) : m_folder / "shots";
    fs::create_directories(dir);
    engine::MemoryTarget target(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
    engine::SceneRenderer renderer(target, engine::installDefaultFontMeasurer());
    auto shot = [&](const std::string& name) {
        renderer.renderFrame();
        engine::RgbaImage image = renderer.capture();
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(engine::savePng(image, (dir / name).string()));
    };

    ASSERT_TRUE(engine::Engine::loadSceneNow("title"));
    frames(90);
    shot("title.png");
    tap({360, 640});
    frames(3);
    ASSERT_NE(board(), nullptr);
    int merges = 0;
    for (int round = 0; round < 40 && merges < 4; ++round) {
        frames(60 * 6);
        if (openAllAndMergeOnce()) ++merges;
    }
    EXPECT_GE(merges, 2);
    // The cats' gold comes every few seconds; wait until one shows its amount.
    bool coinShown = false;
    for (int f = 0; f < 60 * 10 && !coinShown; ++f) {
        frames(1);
        for (const auto& slot : PlayerData::m_playerCatRacks) {
            engine::GameObject* stage = board()->stageAt(slot->ID() / 6, slot->ID() % 6);
            engine::GameObject* coin = stage ? stage->find("content/coin") : nullptr;
            if (coin && coin->activeSelf()) coinShown = true;
        }
    }
    EXPECT_TRUE(coinShown);
    frames(12);
    shot("board.png");
    EXPECT_TRUE(fs::exists(dir / "title.png"));
    EXPECT_TRUE(fs::exists(dir / "board.png"));
}

TEST_F(FirstSession, TitleTapBoardCagesMergeAndRestart) {
    ASSERT_TRUE(engine::Engine::loadSceneNow("title"));
    frames(5);
    engine::GameObject* title = engine::GameObject::findGlobal("MainView(Clone)");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getComponent<MainView>(), nullptr);
    tap({360, 640});
    frames(3);
    EXPECT_EQ(engine::Engine::sceneName(), "Game");
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->lastFlushLevel(), 0);
    EXPECT_EQ(PlayerData::Level(), 0);
    const double gold0 = PlayerData::Gold();

    // The cage timer drops cages into the open slots.
    int cages = 0;
    for (int f = 0; f < 60 * 120 && cages < 4; ++f) {
        frames(1);
        cages = 0;
        for (const auto& slot : PlayerData::m_playerCatRacks) cages += slot->m_catId >= 0 && !slot->m_Opened ? 1 : 0;
    }
    ASSERT_GE(cages, 2) << "no cages after two minutes";

    // Tapping each cage opens it.
    for (const auto& slot : PlayerData::m_playerCatRacks)
        if (slot->m_catId >= 0 && !slot->m_Opened) tap(screenOfSlot(slot->ID()));
    int a = -1, b = -1;
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (slot->m_catId >= 0 && !slot->m_Opened) ADD_FAILURE() << "slot " << slot->ID() << " still closed";
        if (slot->m_catId < 0 || !slot->m_Opened) continue;
        for (const auto& other : PlayerData::m_playerCatRacks)
            if (other->ID() > slot->ID() && other->m_Opened && other->m_catId == slot->m_catId && a < 0) {
                a = slot->ID();
                b = other->ID();
            }
    }
    ASSERT_GE(a, 0) << "no two equal cats to merge";
    const int catId = PlayerData::getCatRackDataById(a)->m_catId;

    // Drag one onto the other by pointer input.
    engine::Input::pressMouse(0, screenOfSlot(a));
    frames(1);
    ASSERT_TRUE(board()->isDragging());
    engine::Input::moveMouse(screenOfSlot(b));
    frames(2);
    engine::Input::releaseMouse(0, screenOfSlot(b));
    frames(2);
    EXPECT_EQ(PlayerData::getCatRackDataById(a)->m_catId, -1);
    EXPECT_EQ(PlayerData::getCatRackDataById(b)->m_catId, catId + 1);

    frames(60 * 10);
    EXPECT_GT(PlayerData::Gold(), gold0);

    // Nothing is written before the first merge tutorial step is complete.
    const fs::path save = m_folder / "gamedata.assets";
    EXPECT_FALSE(fs::exists(save));
    PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound;
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_TRUE(fs::exists(save));

    // Restart from that save: the same board.
    std::vector<std::pair<int, bool>> before;
    for (const auto& slot : PlayerData::m_playerCatRacks) before.emplace_back(slot->m_catId, slot->m_Opened);
    // An hour away.
    const engine::DateTime later = engine::Clock::now().addSeconds(3600);
    engine::Clock::setSource([later] { return later; });
    engine::Engine::reset();
    DateRequest::reset();
    PlayerData::clearPlayerCatRack();
    zorv::Global::m_initRes = false;
    engine::Input::setMobile(false);
    ASSERT_TRUE(engine::Engine::loadSceneNow("title"));
    frames(3);
    tap({360, 640});
    frames(3);
    ASSERT_NE(board(), nullptr);
    ASSERT_EQ(PlayerData::m_playerCatRacks.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const PlayerCatRack& now = *PlayerData::m_playerCatRacks[i];
        if (before[i].first >= 0) {
            EXPECT_EQ(now.m_catId, before[i].first) << i;
            EXPECT_EQ(now.m_Opened, before[i].second) << i;
        } else {
            // The hour away may have dropped closed cages into empty slots.
            EXPECT_TRUE(now.m_catId < 0 || !now.m_Opened) << i;
        }
    }
    EXPECT_NE(board()->stageAt(b / 6, b % 6)->find("content"), nullptr);
    // The time away is settled: the cats earned while the game was closed.
    frames(2);
    ASSERT_NE(GameManager::s_Instance(), nullptr);
    EXPECT_GT(GameManager::s_Instance()->OfflineGold(), 0);
    engine::Clock::reset();
}

} // namespace
