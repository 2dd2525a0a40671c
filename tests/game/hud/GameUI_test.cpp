/*
 * Drives the main screen over a real board: its template nodes, opening fade, title bar, cage
 * countdown, merges, tutorial-gated buttons and settings pop-up. Tests usually set the player data
 * first, then call open(), which builds the board, loads the screen and runs two frames. Later
 * changes reach the screen through a broadcast, flushTitle, onUpdate or MergeSuccess, and the
 * results are read back from its nodes. Expected figures rest on the fixture's level table, 40
 * then 60 experience, and on 10 experience per cat.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/PlateColour.h"

namespace hudtest {

// Declared in the fixture header but defined here, so a test program that calls it must link this
// source too. A missing node is reported without stopping the test, and the caller receives "<no
// text>".
std::string HudTest::text(GameUI& ui, std::string_view path) {
    engine::GameObject* o = at(ui, path);
    EXPECT_NE(o, nullptr) << path;
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? std::string(t->text()) : std::string("<no text>");
}

namespace {

// A free function outside the fixture class, which can reach the node because HudTest::at is
// public.
float sliderValue(GameUI& ui) {
    return HudTest::at(ui, "Title/expbg/exp_progress")->getComponent<engine::Slider>()->value();
}

} // namespace

using MainScreen = HudTest;

// MainScreen is an alias of HudTest, so these tests get its set-up while being reported under the
// name MainScreen.
TEST_F(MainScreen, EveryNodeTheScreenLooksUpIsInItsTemplate) {
    engine::GameObject* o = engine::Resources::instantiate("Prefab/uiPrefab/GameUI");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(GameUI::missingNodes(o->find("Panel/bg")), std::vector<std::string>{});
}

TEST_F(MainScreen, AMissingNodeIsNamedAndTheScreenStaysInert) {
    engine::GameObject* o = engine::Resources::instantiate("Prefab/uiPrefab/GameUI");
    ASSERT_NE(o, nullptr);
    // Removed before initView, so the screen meets the gap while it looks up its nodes.
    // missingNodes gives the path relative to Panel/bg, whereas the log message gives it from the
    // prefab's root.
    engine::GameObject::destroy(o->find("Panel/bg/bottom/btn_cage/txt_full"));
    EXPECT_EQ(GameUI::missingNodes(o->find("Panel/bg")), std::vector<std::string>{"bottom/btn_cage/txt_full"});
    // The capture must exist before initView runs, or the message would be missed.
    engine::LogCapture log;
    auto* ui = o->getComponent<GameUI>();
    ui->initView(nullptr);
    EXPECT_FALSE(ui->built());
    EXPECT_TRUE(log.contains("missing node \"Panel/bg/bottom/btn_cage/txt_full\""));
    ui->flushTitle();  // nothing to draw, no crash
    ui->onUpdate(0.1f);
}

// Made, the screen is drawn before its start hook builds it: the black of the
// opening fade covers it from that first frame, then fades to show it built.
TEST_F(MainScreen, TheFirstFrameShowsTheBlackOfTheOpeningFadeNotTheTemplate) {
    // open() is not used here because it runs two frames. Without a frame, the checks below see
    // the screen as it stands straight after loading.
    build();
    zorv::UI::UIManager::loadView(zorv::ui_view_GameUI, nullptr);
    engine::GameObject* o = engine::GameObject::findGlobal("GameUI(Clone)");
    ASSERT_NE(o, nullptr);
    engine::GameObject* mask = o->find("Panel/bg/maskPanel");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->activeInHierarchy()) << "the template shows as it stands";
    EXPECT_EQ(mask->getComponent<engine::Image>()->color(), (engine::Color{0, 0, 0, 1}));
    // Ninety frames outlast the fade, so the built state and the hidden mask are both final.
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_TRUE(o->getComponent<GameUI>()->built());
    EXPECT_FALSE(mask->activeSelf()) << "the fade ends";
    EXPECT_EQ(mask->getComponent<engine::Image>()->color().a, 0.f) << "the mask's own colour is back";
}

// level counts from 0 while levelText is what the player reads, one higher: level 0 shows as "1".
struct TitleCase {
    int level;
    double exp;
    const char* levelText;
    const char* expText;
    float slider;
};

class TitleBar : public HudTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleBar, ShowsLevelExperienceAndCurrencies) {
    const TitleCase& c = GetParam();
    // The title stays hidden until tutorial steps are done, and the values are set before open()
    // so that the screen's first drawing already uses them.
    completeAllSteps();
    PlayerData::setLevel(c.level);
    PlayerData::setExp(c.exp);
    PlayerData::setGold(500);
    PlayerData::setDiamond(37);
    GameUI& ui = open();
    EXPECT_EQ(text(ui, "Title/expbg/txt_level"), c.levelText);
    EXPECT_EQ(text(ui, "Title/expbg/txt_pecent"), c.expText);
    EXPECT_FLOAT_EQ(sliderValue(ui), c.slider);
    EXPECT_EQ(text(ui, "Title/coinbg/txt_num"), "500");
    EXPECT_EQ(text(ui, "Title/gembg/txt_num"), "37");
    // Only the unit at the end is compared, so the test does not depend on the rate in front of
    // it.
    EXPECT_EQ(text(ui, "Title/coinbg/txt_spd").substr(text(ui, "Title/coinbg/txt_spd").size() - 2), "/s");
}

// The slider uses the exact share and the text drops the fraction: 12 / 40 = 0.3, and 7.5 / 60 =
// 0.125 although the text reads "7/60". Level 2 has no row in the fixture's table, which makes it
// the last level.
INSTANTIATE_TEST_SUITE_P(States, TitleBar,
                         ::testing::Values(TitleCase{0, 12, "1", "12/40", 0.3f}, TitleCase{1, 7.5, "2", "7/60", 0.125f},
                                           // the last level: no next level, a full bar and "MAX"
                                           TitleCase{2, 25, "3", "MAX", 1.0f}));

// Late levels need twelve-digit figures: they stay on one line inside the bar.
TEST_F(MainScreen, AHugeExperienceFigureStaysOnOneLineInTheBar) {
    completeAllSteps();
    PlayerData::setExp(218000000000000.0); // with the next level, wider than the bar
    GameUI& ui = open();
    engine::GameObject* o = at(ui, "Title/expbg/txt_pecent");
    ASSERT_NE(o, nullptr);
    auto* t = o->getComponent<engine::Text>();
    ASSERT_NE(t, nullptr);
    // A single layout line shows that the text did not wrap, and the width check then shows that
    // this line fits.
    EXPECT_EQ(t->layoutLines().size(), 1u) << t->text();
    EXPECT_LE(t->preferredWidth() * o->transform().localScale().x, t->rectTransform().rect().width + 0.01f);
}

// Late levels' figures ("454500/505000") ran past the bar onto the star and
// the plate's edge, and halves showed as "7.5": whole numbers with units, on the bar.
TEST_F(MainScreen, TheExperienceTextStaysOnItsBarClearOfTheStar) {
    completeAllSteps();
    GameUI& ui = open();
    // One value for each risk: a fraction, a figure in the hundred thousands and a fifteen-digit
    // one. The same screen is reused, so flushTitle has to redraw the text after each change.
    for (double exp : {7.5, 454500.0, 218000000000000.0}) {
        PlayerData::setExp(exp);
        ui.flushTitle();
        auto* t = at(ui, "Title/expbg/txt_pecent")->getComponent<engine::Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(std::string(t->text()).find('.'), std::string::npos) << t->text();
        const testsupport::Box lines = testsupport::linesBoxOf(*t);
        EXPECT_TRUE(testsupport::inside(lines, testsupport::boxOf(*at(ui, "Title/expbg/exp_progress")), 0))
            << t->text() << " " << lines;
        EXPECT_EQ(testsupport::overlap(lines, testsupport::boxOf(*at(ui, "Title/expbg/expicon")), 0), 0) << t->text();
    }
}

// Gold per second in pale yellow on the grey plate could hardly be read: 3:1 at least.
TEST_F(MainScreen, TheTitleBarsFiguresReadAgainstTheirPlates) {
    completeAllSteps();
    GameUI& ui = open();
    for (const char* path : {"Title/coinbg/txt_spd", "Title/coinbg/txt_num", "Title/gembg/txt_num", "Title/expbg/txt_pecent"}) {
        const auto& t = *at(ui, path)->getComponent<engine::Text>();
        EXPECT_GE(testsupport::contrast(t.color(), testsupport::colourBehind(t)), 3.0f) << path;
    }
}

TEST_F(MainScreen, TheLastLevelShowsTheStarIcon) {
    completeAllSteps();
    // The fixture's table has rows for levels 0 and 1 only, so 2 is the last level.
    PlayerData::setLevel(2);
    GameUI& ui = open();
    auto* icon = at(ui, "Title/expbg/expicon")->getComponent<engine::Image>();
    // Without this check, two sprites that both failed to load would compare equal and the test
    // would pass.
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_EQ(icon->sprite(), engine::Resources::loadSprite("ui/common/star_01"));
}

TEST_F(MainScreen, TheTitleFollowsGoldFlushes) {
    completeAllSteps();
    GameUI& ui = open();
    PlayerData::setGold(900);
    // No frame runs between the broadcast and the check, so the listener must redraw the title
    // during the call itself.
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    EXPECT_EQ(text(ui, "Title/coinbg/txt_num"), "900");
}

// progress is the share of the cage timer's interval already elapsed, and fill is what remains:
// 0.95 elapsed leaves 0.05.
struct CageCase {
    float progress;
    const char* countdown;
    float fill;
};

class CageCountdown : public HudTest, public ::testing::WithParamInterface<CageCase> {};

TEST_P(CageCountdown, ReadsTheSecondsLeftAndFillsBackwards) {
    completeAllSteps();
    GameUI& ui = open();
    zorv::TimeCounter* timer = m_manager->timeCounter();
    ASSERT_NE(timer, nullptr);
    // Sets the elapsed time directly instead of waiting for it. The update with a zero step then
    // redraws the countdown from the timer without adding time of its own.
    timer->mTime = GetParam().progress * timer->mDelta;
    ui.onUpdate(0);
    EXPECT_EQ(text(ui, "bottom/txt_num"), GetParam().countdown);
    EXPECT_NEAR(ui.m_imgCagePecent->fillAmount(), GetParam().fill, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Progress, CageCountdown,
                         ::testing::Values(CageCase{0.f, "11", 1.f}, CageCase{0.5f, "6", 0.5f},
                                           CageCase{0.95f, "1", 0.05f}));

TEST_F(MainScreen, AFullBoardShowsTheFullLabelAndAnEmptyCountdown) {
    completeAllSteps();
    GameUI& ui = open();
    EXPECT_FALSE(ui.m_isfull);
    // Walks two rows of three: i = 5 gives row 1, column 2. Cat id 0 is a real cat, and an empty
    // slot holds -1.
    for (int i = 0; i < 6; ++i) {
        PlayerCatRack& s = cell(i / 3, i % 3);
        s.m_catId = 0;
        s.m_Opened = true;
    }
    ASSERT_FALSE(PlayerDataBase::hasEmptyCatRack());
    // Writing the slot fields tells the screen nothing. The broadcast makes it check the board
    // again and set m_isfull, and the next onUpdate empties the countdown.
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
    EXPECT_TRUE(ui.m_isfull);
    ui.onUpdate(0);
    EXPECT_EQ(text(ui, "bottom/txt_num"), "");
    EXPECT_FLOAT_EQ(ui.m_imgCagePecent->fillAmount(), 1.f);
    EXPECT_TRUE(at(ui, "bottom/btn_cage/txt_full")->activeSelf());
    EXPECT_FALSE(at(ui, "bottom/num_bg")->activeSelf());

    // A merge frees a slot: the countdown comes back.
    cell(0, 0).m_catId = -1;
    // The slot was emptied by a plain field write, so this call is what makes the screen notice
    // the free place.
    ui.MergeSuccess(0);
    EXPECT_FALSE(ui.m_isfull);
    EXPECT_FALSE(at(ui, "bottom/btn_cage/txt_full")->activeSelf());
}

TEST_F(MainScreen, AMergeThatRaisesTheLevelOpensTheLevelUpNoticeAndGrowsTheBoard) {
    completeAllSteps();
    // 35 plus the cat's 10 is 45: 40 of it pays for the level and 5 carries over, hence "5/60"
    // below.
    PlayerData::setExp(35);
    // Cat 5 is already known, so merging into cat 2 opens no new-cat dialog and the level-up
    // notice is the only request.
    PlayerDataBase::setCurOpenedCatId(5);
    GameUI& ui = open();
    // Created after open(), so broadcasts sent while the screen was opening are not counted.
    zorv::BroadcastRecorder rack({BaseData::BROADCAST_Flush_CatRack});
    ui.MergeSuccess(2);
    EXPECT_EQ(PlayerData::Level(), 1);
    EXPECT_EQ(rack.count(BaseData::BROADCAST_Flush_CatRack), 1u);
    EXPECT_EQ(requestedSinceOpen(), std::vector<int>{zorv::ui_view_AddLevel});
    EXPECT_EQ(text(ui, "Title/expbg/txt_level"), "2");
    EXPECT_EQ(text(ui, "Title/expbg/txt_pecent"), "5/60");
}

TEST_F(MainScreen, AMergeWithoutLevelUpOpensNothing) {
    completeAllSteps();
    PlayerDataBase::setCurOpenedCatId(5);
    GameUI& ui = open();
    zorv::BroadcastRecorder rack({BaseData::BROADCAST_Flush_CatRack});
    // 0 + 10 stays below 40 and cat 3 is below the highest known cat 5, so neither a level-up nor
    // a new cat follows.
    ui.MergeSuccess(3);
    EXPECT_EQ(rack.count(BaseData::BROADCAST_Flush_CatRack), 0u);
    EXPECT_EQ(requestedSinceOpen(), std::vector<int>{});
    EXPECT_EQ(text(ui, "Title/expbg/txt_pecent"), "10/40");
}

TEST_F(MainScreen, ANewHighestCatOpensTheNewCatDialogAfterTheLevelUp) {
    completeAllSteps();
    PlayerData::setExp(35);
    // Cat 2 now beats the highest known cat, and 35 + 10 also passes 40, so both dialogs are due.
    // The comparison fixes their order, the level-up first.
    PlayerDataBase::setCurOpenedCatId(1);
    GameUI& ui = open();
    ui.MergeSuccess(2);
    EXPECT_EQ(PlayerDataBase::CurOpenedCatId(), 2);
    EXPECT_EQ(requestedSinceOpen(), (std::vector<int>{zorv::ui_view_AddLevel, zorv::ui_view_NewCateView}));
}

TEST_F(MainScreen, TheMergeManagerReachesTheScreen) {
    completeAllSteps();
    PlayerDataBase::setCurOpenedCatId(1);
    open();
    // Enters through the board's manager instead of calling the screen's MergeSuccess, which
    // proves that the two are connected. The 10 experience stays short of a level, leaving the
    // new-cat dialog alone.
    m_manager->CatCompoundSuccess(2);
    EXPECT_EQ(PlayerData::Exp(), 10);
    EXPECT_EQ(requestedSinceOpen(), std::vector<int>{zorv::ui_view_NewCateView});
}

TEST_F(MainScreen, ANewPlayerSeesNeitherTitleNorBottomBar) {
    // No tutorial step is completed first, unlike in most tests here, and that is what keeps both
    // bars hidden.
    GameUI& ui = open();
    EXPECT_FALSE(at(ui, "Title")->activeSelf());
    EXPECT_FALSE(at(ui, "bottom")->activeSelf());
}

TEST_F(MainScreen, ButtonsShowStepByStep) {
    using namespace zorv::Common;
    // Each finished step is one bit, set at the position given by its constant. Assigning the
    // whole value leaves every other step undone, so the buttons tied to later steps must stay
    // hidden.
    PlayerData::m_teachStepVal = (1 << step_catRack) | (1 << step_catCompound) | (1 << step_catCage);
    GameUI& ui = open();
    EXPECT_TRUE(at(ui, "bottom")->activeSelf());
    EXPECT_TRUE(at(ui, "bottom/btn_shop")->activeSelf());
    EXPECT_TRUE(at(ui, "bottom/btn_changegame")->activeSelf());
    EXPECT_FALSE(at(ui, "bottom/btn_up")->activeSelf());
    EXPECT_FALSE(at(ui, "bottom/btn_ads")->activeSelf());
    EXPECT_FALSE(at(ui, "bottom/btn_openset")->activeSelf());
    EXPECT_FALSE(at(ui, "btn_wheel1")->activeSelf());
    EXPECT_FALSE(at(ui, "bottom/btn_chou")->activeSelf());
}

TEST_F(MainScreen, TheLockedCatShopTellsTheUnlockLevel) {
    using namespace zorv::Common;
    PlayerData::m_teachStepVal = (1 << step_catRack) | (1 << step_catCompound) | (1 << step_catCage);
    PlayerDataBase::setCurOpenedCatId(3);
    GameUI& ui = open();
    ui.keyCatShop();
    // Views are listed oldest first, so the notice was opened after the main screen, which stays
    // open.
    EXPECT_EQ(openViews(), (std::vector<int>{zorv::ui_view_GameUI, zorv::ui_view_unlockMore}));
}

TEST_F(MainScreen, TheSettingsPopUpIgnoresATapWhileItScales) {
    completeAllSteps();
    GameUI& ui = open();
    engine::Transform& pop = ui.buttons().m_setPanel->transform();
    EXPECT_FLOAT_EQ(pop.localScale().x, 0.f);
    ui.keyOpenOrCloseSet();
    frame();
    // Were this tap taken, the panel would turn back and the scale would not be 1 after the forty
    // frames. The third tap comes once the scaling has ended, so it closes the panel.
    ui.keyOpenOrCloseSet(); // still scaling: ignored
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FLOAT_EQ(pop.localScale().x, 1.f);
    ui.keyOpenOrCloseSet();
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FLOAT_EQ(pop.localScale().x, 0.f);
}

} // namespace hudtest

namespace hudtest {

TEST_F(MainScreen, TheBoardUnderTheScreenTakesADragThatRaisesTheLevel) {
    completeAllSteps();
    PlayerData::setExp(35);
    PlayerDataBase::setCurOpenedCatId(5);
    PlayerCatRack& from = cell(0, 0);
    PlayerCatRack& to = cell(0, 1);
    // Two equal cats of id 1 are put in place before open() builds the board, ready to merge into
    // one cat of id 2.
    for (PlayerCatRack* s : {&from, &to}) {
        s->m_catId = 1;
        s->m_Opened = true;
    }
    open();
    // The ids are kept because the level-up can change the board: the slots are looked up afresh
    // after the drag instead of being read through from and to.
    const int fromId = from.ID(), toId = to.ID();
    frame();
    press(0, 0);
    dragTo(0, 1);
    release(0, 1);
    frame();
    // 35 + 10 passes 40, so the real drag raises the level just as a direct MergeSuccess call
    // does. The source slot ends empty at -1 and the target holds the merged cat.
    EXPECT_EQ(PlayerData::Level(), 1);
    EXPECT_EQ(PlayerData::getCatRackDataById(fromId)->m_catId, -1);
    EXPECT_EQ(PlayerData::getCatRackDataById(toId)->m_catId, 2);
}

} // namespace hudtest
