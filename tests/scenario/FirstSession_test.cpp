// Boots the shipped game headless from an empty private folder and plays the
// first minutes: title, tap, the board of level 0, cages, opening them,
// a merge by dragging, gold, the save; then a restart from that save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
#include "engine/ui/selectable.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "data/config/GameData.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flow/DateRequest.h"
#include "game/flow/GameManager.h"
#include "game/hud/GameUI.h"
#include "game/hud/MainView.h"
#include "app/startup.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/PlatformServices.h"
#include "framework/platform/ScreenCapture.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "tests/scenario/ScenarioPlay.h"

namespace {

namespace fs = std::filesystem;

class FirstSession : public ScenarioPlay {
protected:
    // Closes the new-cat dialog, when one is open, by its exit button.
    static void closeNewCatDialog() {
        engine::GameObject* dialog = engine::GameObject::findGlobal("NewCatView(Clone)");
        engine::GameObject* exit = dialog ? dialog->findDeep("btn_exit") : nullptr;
        if (!exit) return;
        frames(90); // its entry and its own guide settle first
        tapWidget(*exit);
        frames(60);
    }
    // The tutorial guide frames one target at a time; a tap waits until it has settled.
    static void waitForGuide() {
        GameUI* ui = mainScreen();
        if (ui && ui->teach().mTeachPanel) frames(70);
    }
    // Opens every closed cage by a tap, then merges one pair of equal cats
    // by a drag; false when there was no pair.
    static bool openAllAndMergeOnce(bool closeNewCat = true) {
        for (const auto& slot : PlayerData::m_playerCatRacks)
            if (slot->m_catId >= 0 && !slot->m_Opened && PlayerData::Level() >= slot->m_unLocakLevel) {
                waitForGuide();
                tap(screenOfSlot(slot->ID()));
            }
        for (const auto& slot : PlayerData::m_playerCatRacks) {
            if (slot->m_catId < 0 || !slot->m_Opened || slot->m_isGift) continue;
            for (const auto& other : PlayerData::m_playerCatRacks) {
                if (other->ID() == slot->ID() || !other->m_Opened || other->m_catId != slot->m_catId) continue;
                merge(slot->ID(), other->ID());
                if (closeNewCat) closeNewCatDialog();
                return true;
            }
        }
        return false;
    }
};

// A brand-new player's first minutes: the opening stories, the two cages the
// guide points at, the first merge and the new-cat dialog that completes it.
class FirstTutorial : public FirstSession {
protected:
    // Boots a new player and plays up to the running cage step; the shot
    // callback sees the guide over the first cage.
    void playToTheCageStep(const std::function<void(const std::string&)>& shot) {
        ASSERT_TRUE(engine::Engine::loadSceneNow("title"));
        frames(5);
        tap({360, 640});
        frames(3);
        ASSERT_EQ(engine::Engine::sceneName(), "Game");
        ASSERT_NE(GameManager::s_Instance(), nullptr);
        // The loop stands still from the first story to the end of the first merge.
        EXPECT_EQ(GameManager::s_Instance()->m_curState, zorv::GameState_pause);
        EXPECT_TRUE(storyOpen());
        GameUI* ui = mainScreen();
        ASSERT_NE(ui, nullptr);
        EXPECT_FALSE(ui->m_viewRoot->find("Title")->activeSelf());
        EXPECT_FALSE(ui->m_viewRoot->find("bottom")->activeSelf());

        ASSERT_TRUE(tapThroughStories()) << "the stories never handed over to the cage step";
        EXPECT_EQ(GameManager::s_Instance()->m_curState, zorv::GameState_pause);
        std::vector<int> cages;
        for (const auto& slot : PlayerData::m_playerCatRacks)
            if (slot->m_catId >= 0 && !slot->m_Opened) cages.push_back(slot->ID());
        ASSERT_GE(cages.size(), 2u) << "the new board has no cages to open";
        ASSERT_TRUE(ui->teach().mTeachPanel);
        frames(70); // the guide settles over the first cage
        if (shot) shot("guide.png");

        // Each tap opens the cage the guide frames; the last starts the merge guide.
        for (int id : cages) {
            frames(70);
            tap(screenOfSlot(id));
            EXPECT_TRUE(PlayerData::getCatRackDataById(id)->m_Opened) << "slot " << id;
        }
        EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_catRack));
        EXPECT_EQ(zorv::Global::m_curTech, zorv::Common::step_catCompound);
        int a = -1, b = -1;
        for (int x : cages)
            for (int y : cages)
                if (x != y && a < 0 && PlayerData::getCatRackDataById(x)->m_catId == PlayerData::getCatRackDataById(y)->m_catId) {
                    a = x;
                    b = y;
                }
        ASSERT_GE(a, 0) << "the first cages hold different cats";
        merge(a, b);
        frames(60);
        engine::GameObject* dialog = engine::GameObject::findGlobal("NewCatView(Clone)");
        ASSERT_NE(dialog, nullptr) << "the first merge opens the new-cat dialog";
        engine::GameObject* exit = dialog->findDeep("btn_exit");
        ASSERT_NE(exit, nullptr);
        frames(90);
        tapWidget(*exit);
        frames(60);
    }
};

TEST_F(FirstTutorial, ANewPlayerTapsThroughTheStoriesAndTheFirstMerge) {
    playToTheCageStep(nullptr);
    EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_catCompound));
    EXPECT_EQ(GameManager::s_Instance()->m_curState, zorv::GameState_runing);
    EXPECT_TRUE(fs::exists(m_folder / "gamedata.assets"));
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->m_viewRoot->find("Title")->activeSelf());
    EXPECT_TRUE(ui->m_viewRoot->find("bottom")->activeSelf());
    EXPECT_TRUE(ui->m_viewRoot->find("bottom/btn_cage")->activeSelf());
    EXPECT_EQ(zorv::Global::m_curTech, zorv::Common::step_catCage);

    // The next cage the timer drops completes the cage step.
    for (int f = 0; f < 60 * 15 && !PlayerData::isTeachCompleted(zorv::Common::step_catCage); ++f) frames(1);
    EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_catCage));
    EXPECT_EQ(zorv::Global::m_curTech, zorv::Common::step_none);
    EXPECT_TRUE(ui->m_viewRoot->find("bottom/btn_shop")->activeSelf());
}

// The main screen with the tutorial guide over the first cage and with a
// boost running. CATRACKS_SHOT_DIR keeps guide.png and boost.png.
TEST_F(FirstTutorial, ScreenshotsOfTheGuideAndOfABoost) {
    Shots shots(m_folder);
    const fs::path& dir = shots.dir;
    auto shot = [&](const std::string& name) { shots.take(name); };
    playToTheCageStep(shot);
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    ui->adsDoubleCallback(true, "simads");
    frames(75);
    EXPECT_TRUE(ui->boosts().m_isSpeedUpEffect);
    shot("boost.png");
    // The idle hint's hand over the handbook button.
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("mode", static_cast<int>(zorv::Game_Mode_Compound));
    db->setValue("objName", std::string("btn_handbook"));
    zorv::BroadcastCenter::BoradCast(zorv::Common::GameData::BROADCAST_HAND_GUIDE, db);
    EXPECT_TRUE(ui->attention().mGuideHand);
    frames(20);
    shot("hand.png");
    EXPECT_TRUE(fs::exists(dir / "guide.png"));
    EXPECT_TRUE(fs::exists(dir / "boost.png"));
}

// A diamond pack bought in the shop and a share reward earned, as the desktop
// build plays them (the phone's path, the simulated store and social network),
// in English and in Chinese. CATRACKS_SHOT_DIR keeps the pictures:
// shop_<lang>.png (the diamond page), purchase_<lang>.png (the pack paid,
// its badge gone), paid_<lang>.png (the main screen's diamonds),
// sharing_<lang>.png and share_reward_<lang>.png (the new-cat dialog's share).
class ShopAndShare : public FirstTutorial, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FirstTutorial::SetUp();
        engine::Application::setSystemLanguage(std::string_view(GetParam()) == "zh"
                                                   ? engine::SystemLanguage::ChineseSimplified
                                                   : engine::SystemLanguage::English);
        app::installDesktopPlatform();
        m_hook = zorv::PlatformServices::installFrameHook();
    }
    void TearDown() override {
        engine::Engine::removeHook(m_hook);
        zorv::ScreenCapture::setCapturer({});
        zorv::Common::MobileMethd::setHost(nullptr);
        zorv::FaceBookUtils::resetInstance();
        zorv::FaceBookUtils::setService(nullptr);
        engine::Application::setSystemLanguage(engine::SystemLanguage::English);
        engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
        FirstTutorial::TearDown();
    }
    static engine::GameObject* open(const char* name) { return engine::GameObject::findGlobal(name); }
    int m_hook = -1;
};

TEST_P(ShopAndShare, ADiamondPackBoughtAndAShareRewardEarnedByTapping) {
    Shots shots(m_folder);
    // The photo a share posts is the screen, as the runners read it.
    zorv::ScreenCapture::setCapturer([&shots] {
        shots.renderer.renderFrame();
        return engine::encodePng(shots.renderer.capture());
    });
    const std::string lang = GetParam();
    auto shot = [&](const std::string& name) { shots.take(name + "_" + lang + ".png"); };
    playToTheCageStep(nullptr);
    for (int f = 0; f < 60 * 15 && !PlayerData::isTeachCompleted(zorv::Common::step_catCage); ++f) frames(1);
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 100 && storyOpen(); ++i) { // the story after the cage step
        tap({360, 640});
        frames(15);
    }
    frames(60);
    // The diamonds on the title bar open the diamond shop.
    engine::GameObject* shopButton = ui->m_viewRoot->find("Title/gembg");
    ASSERT_TRUE(shopButton && shopButton->activeInHierarchy());

    const int before = PlayerData::Diamond();
    tapWidget(*shopButton);
    frames(60);
    engine::GameObject* shop = open("ShopView(Clone)");
    ASSERT_NE(shop, nullptr);
    engine::GameObject* content = shop->findDeep("content");
    ASSERT_TRUE(content && content->childCount() > 0) << "the diamond page lists the packs";
    shot("shop");
    engine::GameObject* buy = content->child(0)->find("btn_buy");
    ASSERT_NE(buy, nullptr);
    tapWidget(*buy);
    frames(30);
    EXPECT_EQ(PlayerData::Diamond(), before) << "nothing before the store answers";
    frames(60 * 2);
    const int gained = PlayerData::Diamond() - before;
    EXPECT_GT(gained, 0) << "the store's answer pays the pack";
    EXPECT_TRUE(PlayerData::m_pendingPayments.empty());
    frames(20);
    shot("purchase");
    engine::GameObject* close = shop->findDeep("btn_close");
    ASSERT_NE(close, nullptr);
    tapWidget(*close);
    frames(60);
    shot("paid");

    // A new cat: merge until its dialog opens, then share from it.
    engine::GameObject* newCat = nullptr;
    for (int round = 0; round < 40 && !newCat; ++round) {
        frames(60 * 6);
        if (openAllAndMergeOnce(false)) {
            frames(90);
            newCat = open("NewCatView(Clone)");
        }
    }
    ASSERT_NE(newCat, nullptr) << "no new cat was reached";
    engine::GameObject* share = newCat->findDeep("btn_share");
    ASSERT_NE(share, nullptr);
    const int beforeShare = PlayerData::Diamond();
    tapWidget(*share); // the first share signs in
    frames(60 * 4);
    tapWidget(*share);
    frames(30);
    shot("sharing");
    frames(60 * 2);
    EXPECT_EQ(PlayerData::Diamond(), beforeShare + zorv::Global::SHARE_DIAMOND_NUM);
    shot("share_reward");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopAndShare, ::testing::Values("en", "zh"));

// The title screen and the board after a few merges, as a person sees them.
// CATRACKS_SHOT_DIR keeps the pictures (title.png, board.png) in that folder.
TEST_F(FirstSession, ScreenshotsOfTheTitleAndTheBoard) {
    Shots shots(m_folder);
    const fs::path& dir = shots.dir;
    auto shot = [&](const std::string& name) { shots.take(name); };

    ASSERT_TRUE(engine::Engine::loadSceneNow("title"));
    frames(90);
    shot("title.png");
    tap({360, 640});
    frames(3);
    ASSERT_NE(board(), nullptr);
    ASSERT_TRUE(tapThroughStories());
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
    ASSERT_TRUE(tapThroughStories());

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
        if (slot->m_catId >= 0 && !slot->m_Opened) {
            waitForGuide();
            tap(screenOfSlot(slot->ID()));
        }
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

    // Nothing is written before the first merge tutorial step is complete:
    // the new-cat dialog completes it and saves.
    const fs::path save = m_folder / "gamedata.assets";
    EXPECT_FALSE(fs::exists(save));
    closeNewCatDialog();
    EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_catCompound));
    EXPECT_TRUE(fs::exists(save));

    frames(60 * 10);
    EXPECT_GT(PlayerData::Gold(), gold0);
    ASSERT_TRUE(PlayerData::saveToFile());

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
