// The game scene's manager: scene creation and start, the game loop, mode
// switches, pause and resume.
#include <filesystem>
#include <string>
#include <vector>

#include "data/player/SaveStore.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/log.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "tests/game/MergeFixture.h"

namespace gametest {
namespace {

using zorv::Common::Prop_type_doubleGold;
using zorv::UI::UIManager;

// A dialog that only keeps what it was opened with.
class DialogProbe : public zorv::UI::BaseUI {
public:
    void onStart() override {}
};

// Stands in for the decoration mode.
class FakeDecoration : public BaseGameManager {
public:
    inline static int updates = 0;
    inline static int preMode = -9;
    inline static std::vector<bool> pauses;

    void Update(float) override { ++updates; }
    void onAppPause(bool isPaused) override { pauses.push_back(isPaused); }

protected:
    void construct(const std::string& gamePrefab, zorv::DataBundle* db) override {
        BaseGameManager::construct(gamePrefab, db);
        preMode = db ? db->getValue("preMode", -5) : -9;
    }
};

// A screen created before the game manager, as a scene file may order them:
// like the main screen, it pauses the game in its start hook.
class ScreenProbe : public engine::Component {
public:
    void onStart() override {
        GameManager* manager = GameManager::s_Instance();
        seenAtStart = manager ? manager->m_curState : zorv::GameState_none;
        if (manager) manager->m_curState = zorv::GameState_pause;
    }
    zorv::GameState seenAtStart = zorv::GameState_none;
};

class GameFlow : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        FakeDecoration::updates = 0;
        FakeDecoration::preMode = -9;
        FakeDecoration::pauses.clear();
        UIManager::m_onViewLoadDelegate = nullptr;
        UIManager::m_onViewLoadDelegate += [this](int viewId) -> engine::GameObject* {
            if (viewId < 0) return nullptr;
            m_opened.push_back(viewId);
            engine::GameObject* object = engine::GameObject::create("dialog" + std::to_string(viewId));
            m_dialog = engine::Handle<DialogProbe>(object->addComponent<DialogProbe>());
            return object;
        };
        engine::GameObject::create("UIManager")->addComponent<UIManager>();
        GameFlowSeams::createDecorationManager = [](const std::string& prefab, zorv::DataBundle* db) {
            return std::unique_ptr<BaseGameManager>(BaseGameManager::create<FakeDecoration>(prefab, db));
        };
        GameFlowSeams::getOfflineLove = [this] {
            ++m_loveSettlements;
            return m_love;
        };
        GameFlowSeams::setOfflineTravelTime = [this](double seconds) { m_travelTime = seconds; };
    }

    void TearDown() override {
        UIManager::m_onViewLoadDelegate = nullptr;
        MergeTest::TearDown();
    }

    GameManager& makeGameManager() {
        return *engine::GameObject::create("GameManager")->addComponent<GameManager>();
    }

    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::tick(0.5f);
    }

    ICatCompoundManager* merge() const { return GameManager::s_Instance()->CatCompoundmanager(); }

    std::vector<int> m_opened;
    engine::Handle<DialogProbe> m_dialog;
    double m_love = 0;
    int m_loveSettlements = 0;
    double m_travelTime = -1;
};

TEST_F(GameFlow, SceneCreationBuildsTheMergeModeAndTheStartRunsTheGame) {
    GameManager& gm = makeGameManager();
    EXPECT_EQ(gm.m_curState, zorv::GameState_init);
    ASSERT_NE(gm.CatCompoundmanager(), nullptr);
    EXPECT_EQ(ICatCompoundManager::Instance(), gm.CatCompoundmanager());
    EXPECT_EQ(gm.DecorationManager(), nullptr);
    EXPECT_EQ(zorv::Global::m_currentGame, zorv::Game_Mode_Compound);
    EXPECT_NE(engine::GameObject::findGlobal("CatCompound_panel(Clone)"), nullptr);
    tick();
    EXPECT_EQ(gm.m_curState, zorv::GameState_runing);
}

TEST_F(GameFlow, NewPlayerSettlesNothingAtStart) {
    placeCat(0, 0);
    m_love = 5;
    PlayerData::m_quitTime = m_clock->now().addSeconds(-6 * 3600);
    PlayerData::m_compoundGameExitTime = PlayerData::m_quitTime;
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 1000);
    GameManager& gm = makeGameManager();
    tick();
    EXPECT_DOUBLE_EQ(gm.OfflineGold(), 0);
    EXPECT_DOUBLE_EQ(gm.OfflineLove(), 0);
    EXPECT_EQ(m_loveSettlements, 0);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 1000 - 0.5f); // one frame's worth
    EXPECT_EQ(gm.m_curState, zorv::GameState_runing);
}

TEST_F(GameFlow, SixHoursAwayOpensTheOfflineDialogWithFourHours) {
    completeMergeTutorial();
    placeCat(0, 0);
    m_love = 7.5;
    PlayerData::m_quitTime = m_clock->now().addSeconds(-6 * 3600);
    PlayerData::m_compoundGameExitTime = PlayerData::m_quitTime;
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 30000); // acts in every mode
    GameManager& gm = makeGameManager();
    EXPECT_DOUBLE_EQ(gm.OfflineGold(), 2.0 * 2 * 14400); // credited by the construction, read once more
    tick();
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gm.OfflineGold());
    EXPECT_DOUBLE_EQ(gm.OfflineLove(), 7.5);
    EXPECT_EQ(m_loveSettlements, 1);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 30000 - 21600 - 0.5f);
    EXPECT_DOUBLE_EQ(m_travelTime, 14400);
    ASSERT_EQ(m_opened, std::vector<int>{zorv::ui_view_dialog_offlineGold});
    ASSERT_TRUE(m_dialog);
    const auto& param = *m_dialog->ParamSession();
    EXPECT_EQ(param.GetIntValue("seconds", -1), 14400);
    EXPECT_DOUBLE_EQ(param.GetObjectValue("addgold", -1.0), gm.OfflineGold());
    EXPECT_DOUBLE_EQ(param.GetObjectValue("addlove", -1.0), 7.5);
}

struct AwayCase {
    const char* name;
    double quitOffset; // seconds from now to the last pause
    int seconds;       // shown in the dialog
};

class LoveOnly : public GameFlow, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(LoveOnly, DialogOpensWithNoGoldAndNeverNegativeSeconds) {
    completeMergeTutorial();
    m_love = 3;
    PlayerData::m_quitTime = m_clock->now().addSeconds(GetParam().quitOffset);
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 500);
    makeGameManager();
    tick();
    ASSERT_TRUE(m_dialog);
    const auto& param = *m_dialog->ParamSession();
    EXPECT_EQ(param.GetIntValue("seconds", -1), GetParam().seconds);
    EXPECT_DOUBLE_EQ(param.GetObjectValue("addgold", -1.0), 0);
    EXPECT_DOUBLE_EQ(m_travelTime, GetParam().seconds);
    const float away = static_cast<float>(GetParam().seconds);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 500 - away - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Spans, LoveOnly,
                         ::testing::Values(AwayCase{"hundredSeconds", -100, 100},
                                           AwayCase{"clockSetBack", 3600, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GameFlow, PausedGameProducesNothingAndBoostersStandStill) {
    placeCat(0, 0);
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 100);
    GameManager& gm = makeGameManager();
    tick();
    const double gold = PlayerData::Gold();
    const float progress = merge()->getCageCreatePregress();
    gm.pauseGame();
    tick(40);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold);
    EXPECT_FLOAT_EQ(merge()->getCageCreatePregress(), progress);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 99.5f);
    gm.resumeGame();
    tick(10);
    EXPECT_GT(PlayerData::Gold(), gold);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 94.5f);
}

class StartOrder : public GameFlow, public ::testing::WithParamInterface<bool> {};

// The main screen pauses a new player's game in its start hook; that pause
// must hold, whichever of the two the scene created first.
TEST_P(StartOrder, GameManagerStartsBeforeTheScreens) {
    ScreenProbe* screen = nullptr;
    const bool screenFirst = GetParam();
    if (screenFirst) screen = engine::GameObject::create("GameUI")->addComponent<ScreenProbe>();
    GameManager& gm = makeGameManager();
    if (!screenFirst) screen = engine::GameObject::create("GameUI")->addComponent<ScreenProbe>();
    tick();
    EXPECT_EQ(screen->seenAtStart, zorv::GameState_runing);
    EXPECT_EQ(gm.m_curState, zorv::GameState_pause);
    tick(40);
    EXPECT_EQ(gm.m_curState, zorv::GameState_pause);
    EXPECT_EQ(cagesOnBoard(), 0);
}

INSTANTIATE_TEST_SUITE_P(Creation, StartOrder, ::testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "screenFirst" : "managerFirst"); });

TEST_F(GameFlow, ModeSwitchAndBackKeepsTheCageProgressAndSettlesTheTimeAway) {
    completeMergeTutorial();
    placeCat(0, 0);
    GameManager& gm = makeGameManager();
    tick(7); // 3.5 s of the first cage
    EXPECT_FLOAT_EQ(merge()->getCageCreatePregress(), 0.35f);
    const double gold = PlayerData::Gold();
    const std::size_t lent = zorv::DataBundle::lentCount();

    gm.changeGame(zorv::Game_Mode_Decoration, nullptr);
    EXPECT_EQ(gm.CatCompoundmanager(), nullptr);
    EXPECT_EQ(ICatCompoundManager::Instance(), nullptr);
    EXPECT_FALSE(PlayerSeams::autoCompound);
    EXPECT_EQ(engine::GameObject::findGlobal("CatCompound_panel(Clone)"), nullptr);
    ASSERT_NE(gm.DecorationManager(), nullptr);
    EXPECT_EQ(zorv::Global::m_currentGame, zorv::Game_Mode_Decoration);
    EXPECT_EQ(FakeDecoration::preMode, zorv::Game_Mode_Compound);
    EXPECT_EQ(zorv::DataBundle::lentCount(), lent);
    tick(4);
    EXPECT_EQ(FakeDecoration::updates, 4);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold);

    m_clock->advance(60);
    gm.changeGame(zorv::Game_Mode_Compound, nullptr);
    EXPECT_EQ(gm.DecorationManager(), nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
    ASSERT_NE(merge(), nullptr);
    EXPECT_EQ(ICatCompoundManager::Instance(), merge());
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold + 2 * 63.5); // the minute away on top of the 3.5 s counted; no dialog
    EXPECT_EQ(cagesOnBoard(), 6);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_FLOAT_EQ(merge()->getCageCreatePregress(), 0.35f);
    tick(13);
    EXPECT_EQ(cagesOnBoard(), 7);
}

TEST_F(GameFlow, BundleOfTheCallerKeepsItsPreviousModeAndGoesBackToThePool) {
    GameManager& gm = makeGameManager();
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("preMode", 7);
    const std::size_t pooled = zorv::DataBundle::poolSize();
    gm.changeGame(zorv::Game_Mode_Decoration, db);
    EXPECT_EQ(FakeDecoration::preMode, 7);
    EXPECT_EQ(zorv::DataBundle::poolSize(), pooled + 1);
}

TEST_F(GameFlow, UnknownModeBuildsNothingButBecomesCurrent) {
    GameManager& gm = makeGameManager();
    tick();
    gm.changeGame(zorv::Game_Mode_max, nullptr);
    EXPECT_EQ(zorv::Global::m_currentGame, zorv::Game_Mode_max);
    EXPECT_EQ(gm.CatCompoundmanager(), nullptr);
    EXPECT_EQ(gm.DecorationManager(), nullptr);
    tick(3);
    gm.changeGame(zorv::Game_Mode_Compound, nullptr); // the current mode exits nothing
    EXPECT_NE(gm.CatCompoundmanager(), nullptr);
}

TEST_F(GameFlow, BuildWithoutTheDecorationModeIsLogged) {
    GameFlowSeams::createDecorationManager = nullptr;
    GameManager& gm = makeGameManager();
    engine::LogCapture log;
    gm.changeGame(zorv::Game_Mode_Decoration, nullptr);
    EXPECT_TRUE(log.contains("decoration mode"));
    EXPECT_EQ(zorv::Global::m_currentGame, zorv::Game_Mode_Decoration);
    tick(2);
    gm.changeGame(zorv::Game_Mode_Compound, nullptr);
    EXPECT_NE(gm.CatCompoundmanager(), nullptr);
}

TEST_F(GameFlow, EveryPauseAndEveryResumeSaves) {
    completeMergeTutorial();
    placeCat(0, 0);
    makeGameManager();
    tick();
    const std::string save = SaveStore::savePath();
    engine::LogCapture log;

    std::filesystem::remove(save);
    engine::Engine::appPause(true);
    EXPECT_TRUE(std::filesystem::exists(save));
    EXPECT_EQ(PlayerData::m_quitTime.at(), m_clock->now());
    EXPECT_TRUE(log.contains("onAppPause:True"));

    m_clock->advance(600);
    std::filesystem::remove(save);
    const double gold = PlayerData::Gold();
    engine::Engine::appPause(false);
    EXPECT_TRUE(std::filesystem::exists(save));
    EXPECT_TRUE(log.contains("onAppPause:False"));
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold + 2 * 600.5); // the resume settles the merge mode
}

TEST_F(GameFlow, PauseReachesTheDecorationModeWhileItRuns) {
    GameManager& gm = makeGameManager();
    tick();
    gm.changeGame(zorv::Game_Mode_Decoration, nullptr);
    engine::Engine::appPause(true);
    engine::Engine::appPause(false);
    EXPECT_EQ(FakeDecoration::pauses, (std::vector<bool>{true, false}));
}

TEST_F(GameFlow, SecondGameManagerRemovesItself) {
    GameManager& first = makeGameManager();
    ICatCompoundManager* merge = first.CatCompoundmanager();
    GameManager& second = makeGameManager();
    EXPECT_EQ(GameManager::s_Instance(), &first);
    EXPECT_EQ(second.CatCompoundmanager(), nullptr);
    EXPECT_EQ(ICatCompoundManager::Instance(), merge);
}

} // namespace
} // namespace gametest
