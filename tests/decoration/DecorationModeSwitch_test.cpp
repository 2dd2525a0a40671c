// The game manager with the real decoration mode: the scene start settles the
// love away, a switch to the rooms and back settles each span once, and a
// pause inside the rooms is paid on resume.
#include <algorithm>

#include "framework/ui/UIManager.h"
#include "tests/decoration/DecorationFixture.h"

namespace gametest {
namespace {

class DecorationSwitch : public DecorationTest {
protected:
    void SetUp() override {
        DecorationTest::SetUp();
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        zorv::UI::UIManager::m_onViewLoadDelegate += [](int) -> engine::GameObject* { return nullptr; };
        engine::GameObject::create("UIManager")->addComponent<zorv::UI::UIManager>();
        completeMergeTutorial();
    }

    void TearDown() override {
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        DecorationTest::TearDown();
    }

    GameManager& startScene() {
        GameManager& gm = *engine::GameObject::create("GameManager")->addComponent<GameManager>();
        engine::Engine::tick(0.5f);
        return gm;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::tick(0.5f);
    }
};

struct SceneStartCase {
    const char* what;
    double leftRoomsAgo;
    double pausedAgo;
    double travelTime; // handed to the journeys
};

class SceneStart : public DecorationSwitch, public ::testing::WithParamInterface<SceneStartCase> {};

TEST_P(SceneStart, PaysTheLoveAwayAndHandsTheWholeUntravelledSpanToTheJourneys) {
    const SceneStartCase& c = GetParam();
    leftModeAgo(c.leftRoomsAgo);
    PlayerData::m_quitTime = SettleStamp(m_clock->now().addSeconds(-c.pausedAgo));
    GameManager& gm = startScene();
    const double paid = 2 * std::min(c.leftRoomsAgo, 14400.0);
    EXPECT_DOUBLE_EQ(gm.OfflineLove(), paid) << c.what;
    EXPECT_DOUBLE_EQ(PlayerData::Love(), paid);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineTravelTime, c.travelTime);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, -1); // no mode is live yet
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneStart,
    ::testing::Values(SceneStartCase{"paused in the rooms", 1800, 1800, 1800},
                      // the board was played 5400 s after leaving the rooms: the journeys get that too
                      SceneStartCase{"paused on the board", 7200, 1800, 7200},
                      SceneStartCase{"away ten hours: capped away, played part kept", 36000 + 600, 36000, 14400 + 600},
                      SceneStartCase{"clock set back", 0, -600, 0}));

TEST_F(DecorationSwitch, ToTheRoomsAndBackSettlesEachSpanOnce) {
    setBoxMinutes(30);
    journeyAt(100);
    PlayerData::m_quitTime = SettleStamp(m_clock->now().addSeconds(-300));
    leftModeAgo(0);
    GameManager& gm = startScene(); // nothing to pay for the rooms yet; 300 s away for the journeys
    m_clock->advance(600);

    gm.changeGame(zorv::Game_Mode_Decoration, nullptr);
    ASSERT_NE(gm.DecorationManager(), nullptr);
    EXPECT_EQ(gm.CatCompoundmanager(), nullptr);
    EXPECT_NE(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 100 + 600 + 300);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 2 * 600); // the merge mode's ten minutes
    EXPECT_DOUBLE_EQ(GameFlowSeams::getOfflineLove(), 2 * 600); // asked again: the stored amount
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 2 * 600);

    frames(10); // five seconds in the rooms
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 2 * 600 + 2 * 5);
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 1005);

    gm.changeGame(zorv::Game_Mode_Compound, nullptr);
    EXPECT_EQ(gm.DecorationManager(), nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
    m_clock->advance(300);
    frames(4); // the rooms stand still while the board is played
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 1005);

    gm.changeGame(zorv::Game_Mode_Decoration, nullptr);
    EXPECT_DOUBLE_EQ(PlayerData::getPlaceDataById(0)->m_time, 1005 + 300); // the travel time away is not added again
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 2 * 600 + 2 * 5 + 2 * 300);
}

TEST_F(DecorationSwitch, PauseInTheRoomsIsPaidOnResumeDespiteTheSaves) {
    leftModeAgo(0);
    GameManager& gm = startScene();
    gm.changeGame(zorv::Game_Mode_Decoration, nullptr);
    gm.onAppPause(true);
    m_clock->advance(1000);
    gm.onAppPause(false);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 2 * 1000);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, 2 * 1000);
}

} // namespace
} // namespace gametest
