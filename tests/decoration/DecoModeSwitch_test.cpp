// The way from the board to the rooms and back through the real screens and
// the real mode panel: each way builds the other mode's panel and screen,
// and the love of the time away is paid once.
#include <gtest/gtest.h>

#include "data/config/GameBaseConfig.h"
#include "data/player/SettleStamp.h"
#include "decoration/DecorationManager.h"
#include "tests/decoration/DecoScreenFixture.h"

namespace decoscreentest {
namespace {

class DecoModeSwitch : public DecoScreenTest {
protected:
    void SetUp() override {
        DecoScreenTest::SetUp();
        DecorationManager::m_offlineLove = -1;
        DecorationManager::setOfflineTravelTime(0);
        DecorationManager::m_offlineTravelTime = 0;
        DecorationManager::calcuTravelFinish = false;
        PlayerData::initTravel();
        PlayerData::m_playerDecorationsDic[room_type::type_livingRoom][0].m_catIds[0] = 1;
    }
    void TearDown() override {
        DecorationManager::m_offlineLove = -1;
        DecorationManager::setOfflineTravelTime(0);
        DecorationManager::m_offlineTravelTime = 0;
        DecorationManager::calcuTravelFinish = false;
        DecoScreenTest::TearDown();
    }
};

TEST_F(DecoModeSwitch, ToTheRoomsAndBackPaysTheTimeAwayOnce) {
    PlayerData::m_decorationGameExitTime = SettleStamp(m_clock->now());
    PlayerData::m_quitTime = SettleStamp(m_clock->now());
    GameManager& gm = *engine::GameObject::create("GameManager")->addComponent<GameManager>();
    frame();
    zorv::UI::UIManager::loadView(zorv::ui_view_GameUI, nullptr);
    frame();
    frame();
    m_clock->advance(600);    // ten minutes on the board

    GameUI* board = engine::GameObject::findGlobal("GameUI(Clone)")->getComponent<GameUI>();
    click(hudtest::HudTest::at(*board, "bottom/btn_changegame"));
    frame();
    frame();
    ASSERT_NE(gm.DecorationManager(), nullptr);
    EXPECT_NE(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("CatCompound_panel(Clone)"), nullptr);
    engine::GameObject* screen = engine::GameObject::findGlobal("DecorationMainView(Clone)");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("GameUI(Clone)"), nullptr);
    const double paid = 2 * 600; // cat 1: 2 love/s for the ten minutes, paid on entry
    EXPECT_NEAR(PlayerData::Love(), paid, 2 * 0.05);
    DecorationMainView& v = *screen->getComponent<DecorationMainView>();
    EXPECT_EQ(textOf(v.node("topPanel/coinbg/txt_num")), GameBaseConfig::getNumberWithUnit(PlayerData::Love()));
    EXPECT_DOUBLE_EQ(DecorationManager::getOfflineLove(), DecorationManager::m_offlineLove) << "settled once";

    const double before = PlayerData::Love();
    click(v.node("bottomPanel/btn_changeFunc"));
    frame();
    frame();
    EXPECT_EQ(gm.DecorationManager(), nullptr);
    EXPECT_NE(gm.CatCompoundmanager(), nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
    EXPECT_NE(engine::GameObject::findGlobal("GameUI(Clone)"), nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("DecorationMainView(Clone)"), nullptr);
    EXPECT_DOUBLE_EQ(DecorationManager::m_offlineLove, -1);

    // Straight back: nothing more is owed for the moment spent on the board.
    click(hudtest::HudTest::at(*engine::GameObject::findGlobal("GameUI(Clone)")->getComponent<GameUI>(),
                               "bottom/btn_changegame"));
    frame();
    EXPECT_NEAR(PlayerData::Love(), before, 2 * 0.1);
}

} // namespace
} // namespace decoscreentest
