/*
 * Drives the cage upgrade dialog, which raises the level of closed cages and their speed, for
 * diamonds, for a watched video or free in a tutorial step. Player state is static and the dialog
 * draws from it, so a test calls player() before open(), and a change made behind the open dialog
 * shows only after a redraw. Taps go through the buttons, while direct handler calls check that
 * the rules hold even when a button is greyed out. The message bus, the host calls and the save
 * file show which side effects a purchase had. Videos end when finishVideo() is called, and
 * cool-downs follow the test clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/clock.h"
#include "engine/prefs.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "game/dialogs/CatCageUpgradeView.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

using zorv::SimulatedAdService;
using View = CatCageUpgradeView;

class CageUpgrade : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Replaces the cat table with ids 0 to 11. The last id matters, because it also limits the
        // cage level.
        BaseData::m_catDatas = {};
        for (int id = 0; id < 12; ++id) {
            CatData cat;
            cat.m_id = id;
            cat.m_name = "Cat " + std::to_string(id);
            BaseData::m_catDatas.insert(id, cat);
        }
    }
    View* open() { return openDialog<View>(zorv::ui_view_dialog_CatCageUpgrade); }
    // A player whose best cat is `best`, cages at `level`, speed level `speed`, with `diamonds`.
    static void player(int best, int level, int speed, int diamonds) {
        PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound; // saving starts after the first merge
        PlayerDataBase::setCurOpenedCatId(best);
        // The cage level and the id of the cat in a closed cage are the same number, counted from
        // 0.
        PlayerDataBase::setCurCatCageCatId(level);
        PlayerData::setCurCatCageSpeedUpTimes(speed);
        PlayerData::setDiamond(diamonds);
    }
    // Looks for the save file only; its contents are not read.
    static bool saveWritten() { return std::filesystem::exists(zorv::Global::mWritePath + "gamedata.assets"); }
};

// The price is 50 * 1.12^level with the fraction cut off, not rounded: level 2 comes to 62.72 and
// costs 62, level 30 comes to just under 1498 and costs 1497.
TEST_F(CageUpgrade, ThePriceGrowsTwelvePercentALevelInSinglePrecision) {
    const std::vector<std::pair<int, int>> prices{{0, 50}, {1, 56}, {2, 62}, {3, 70}, {5, 88}, {10, 155}, {20, 482}, {30, 1497}};
    for (auto [level, price] : prices) EXPECT_EQ(View::cagePrice(level), price) << "level " << level;
}

TEST_F(CageUpgrade, TheLevelStaysFourBelowTheBestCat) {
    struct Case {
        int best, level;
        bool rises;
    };
    // The next level may be at most the best cat less four: with best 6, level 1 may become 2, but
    // 2 may not become 3. Best 40 would allow far more, yet level 11 stays put because the cat
    // table ends at id 11.
    for (Case c : {Case{6, 1, true}, Case{6, 2, false}, Case{4, 0, true}, Case{4, 1, false}, Case{3, 0, false},
                   Case{11, 6, true}, Case{11, 7, false}, Case{40, 10, true}, Case{40, 11, false}}) {
        player(c.best, c.level, 0, 0);
        EXPECT_EQ(View::canRaiseCageLevel(), c.rises) << "best " << c.best << " level " << c.level;
    }
}

// The inputs come first, then what each item shows. Whether a diamond button is active is listed
// apart from whether it is visible, since a hidden one still follows the balance.
struct PanelCase {
    const char* name;
    int best, level, speed, diamonds;
    // cage-level item
    bool diamondBtn1, btn1Active, videoBtn1, tips;
    const char* cost1;
    // speed item
    bool diamondBtn2, btn2Active, videoBtn2;
    const char* cost2;
};

class CagePanel : public CageUpgrade, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(CagePanel, ShowsWhatThePlayerCanBuy) {
    const PanelCase& c = GetParam();
    player(c.best, c.level, c.speed, c.diamonds);
    View* view = open();
    // Levels are stored from 0 and shown from 1, so a stored level 1 reads "2" and its upgrade
    // line runs from "Lv.2" to "Lv.3".
    EXPECT_EQ(text(view, "item1/txt_leftlevel"), std::to_string(c.level + 1));
    EXPECT_EQ(shown(view, "item1/btn_upgrade"), c.diamondBtn1);
    EXPECT_EQ(interactable(view, "item1/btn_upgrade"), c.btn1Active);
    EXPECT_EQ(shown(view, "item1/btn_adlevel"), c.videoBtn1);
    EXPECT_EQ(shown(view, "item1/txt_tips"), c.tips);
    // At the cap the tip takes the place of all four upgrade details.
    for (const char* info : {"item1/txt_infoup", "item1/txt_infodownL", "item1/txt_infodownR", "item1/img_arrow"})
        EXPECT_EQ(shown(view, info), !c.tips) << info;
    // The price is filled in even while the video button stands in for the diamond button.
    EXPECT_EQ(text(view, "item1/btn_upgrade/Text"), c.cost1);
    if (!c.tips) {
        EXPECT_EQ(text(view, "item1/txt_infoup"), "Cage level " + std::to_string(c.level + 1));
        EXPECT_EQ(text(view, "item1/txt_infodownL"), "Lv." + std::to_string(c.level + 1));
        EXPECT_EQ(text(view, "item1/txt_infodownR"), "Lv." + std::to_string(c.level + 2));
    }
    EXPECT_EQ(text(view, "item2/txt_infodown"), "+10%");
    EXPECT_EQ(shown(view, "item2/btn_upgrade"), c.diamondBtn2);
    EXPECT_EQ(interactable(view, "item2/btn_upgrade"), c.btn2Active);
    EXPECT_EQ(shown(view, "item2/btn_adspeed"), c.videoBtn2);
    EXPECT_EQ(text(view, "item2/btn_upgrade/Text"), c.cost2);
}

// Cage levels 1 and 3 are sold by video and 0, 2 and 4 for diamonds, while speed goes by video at
// 0 and 2 and for diamonds from 3. At the cap a video level shows the greyed diamond button and
// the tip instead of the video button. With 88 diamonds, level 4 at 78 can be bought but speed 8
// at 700 cannot.
INSTANTIATE_TEST_SUITE_P(
    CageUpgrade, CagePanel,
    ::testing::Values(
        //        name                    best lvl spd dia    btn1  act1   vid1   tips   cost1   btn2  act2   vid2   cost2
        PanelCase{"LevelZeroRich", 8, 0, 3, 1000, true, true, false, false, "50", true, true, false, "200"},
        PanelCase{"LevelZeroPoor", 8, 0, 3, 49, true, false, false, false, "50", true, false, false, "200"},
        PanelCase{"LevelOneByVideo", 8, 1, 0, 0, false, false, true, false, "56", false, false, true, "50"},
        PanelCase{"LevelThreeByVideo", 8, 3, 2, 1000, false, true, true, false, "70", false, true, true, "150"},
        PanelCase{"LevelFourByDiamonds", 9, 4, 8, 88, true, true, false, false, "78", true, false, false, "700"},
        PanelCase{"AtTheCap", 6, 2, 9, 1000, true, false, false, true, "62", true, false, false, "Max level"},
        PanelCase{"VideoLevelAtTheCap", 5, 1, 5, 1000, true, false, false, true, "56", true, true, false, "400"}),
    [](const ::testing::TestParamInfo<PanelCase>& p) { return std::string(p.param.name); });

TEST_F(CageUpgrade, BuyingALevelTakesTheDiamondsAndTurnsLowerClosedCagesIntoIt) {
    player(8, 0, 0, 120);
    placeCat(0, 0, false); // closed cages
    placeCat(1, 0, false);
    placeCat(2, 0, true); // an opened cat
    // A gift box holds cat id -1, which is below the new level too, so the upgrade has to leave
    // gift boxes out explicitly.
    slot(3).m_isGift = true;
    View* view = open();
    tap(view, "item1/btn_upgrade");
    // Level 0 costs 50, so 120 - 50 = 70.
    EXPECT_EQ(PlayerData::Diamond(), 70);
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 1);
    EXPECT_EQ(slot(0).m_catId, 1);
    EXPECT_EQ(slot(1).m_catId, 1);
    EXPECT_EQ(slot(2).m_catId, 0) << "opened cats stay";
    EXPECT_EQ(slot(3).m_catId, -1) << "gift boxes stay";
    EXPECT_TRUE(slot(3).m_isGift);
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
    EXPECT_EQ(lastInt("refresh_fish", "type"), 1);
    // The event carries the level reached, not the one left behind.
    EXPECT_EQ(hostCalls("tdEvent"), std::vector<std::string>{"cage_level|cage_level,1"});
    EXPECT_TRUE(saveWritten());
    // Level 1 is sold by video: the diamond button makes way.
    EXPECT_FALSE(shown(view, "item1/btn_upgrade"));
    EXPECT_TRUE(shown(view, "item1/btn_adlevel"));
    // The sparkle plays once and hides again.
    EXPECT_TRUE(shown(view, "item1/eft"));
    wait(1.0f);
    EXPECT_FALSE(shown(view, "item1/eft"));
}

// The prices are 78 for level 4 and 400 for speed 5, both above the 40 held. Since nothing is
// bought, no money message, refresh or event may go out either.
TEST_F(CageUpgrade, TooFewDiamondsNeverGoNegative) {
    player(9, 4, 5, 40);
    View* view = open();
    // Even a tap that reaches the handlers (the button is greyed out) takes nothing.
    view->onUpgradeLevel();
    view->onUpgradeSpeed();
    EXPECT_EQ(PlayerData::Diamond(), 40);
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 4);
    EXPECT_EQ(PlayerData::CurCatCageSpeedUpTimes(), 5);
    EXPECT_EQ(bus->count("Flush_Money"), 0u);
    EXPECT_EQ(bus->count("refresh_fish"), 0u);
    EXPECT_TRUE(hostCalls("tdEvent").empty());
}

TEST_F(CageUpgrade, DiamondsSpentElsewhereWhileOpenAreCheckedAgain) {
    player(9, 4, 5, 500);
    View* view = open();
    // The buttons were drawn active for 500 diamonds and still take the tap, so the handler has to
    // compare the price with the balance of the moment. The refusal then redraws the panel, which
    // greys the button.
    PlayerData::setDiamond(10);
    tap(view, "item1/btn_upgrade");
    tap(view, "item2/btn_upgrade");
    EXPECT_EQ(PlayerData::Diamond(), 10);
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 4);
    EXPECT_FALSE(interactable(view, "item1/btn_upgrade")) << "the panel is redrawn";
}

TEST_F(CageUpgrade, TheLevelStopsAtTheCap) {
    player(6, 1, 0, 100000);
    View* view = open();
    // Moves the level from a video level to a diamond level at the cap, as 3 would exceed 6 - 4 =
    // 2. With 100000 diamonds in hand, the cap is the one thing left to stop the purchase.
    PlayerDataBase::setCurCatCageCatId(2);
    view->updatePanel();
    view->onUpgradeLevel();
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 2);
    EXPECT_EQ(PlayerData::Diamond(), 100000);
}

TEST_F(CageUpgrade, BuyingSpeedTakesTheListedPrice) {
    player(8, 0, 3, 250);
    View* view = open();
    tap(view, "item2/btn_upgrade");
    // Speed 3 costs 200, leaving 50. The next step is listed at 300, so the button goes grey at
    // once.
    EXPECT_EQ(PlayerData::Diamond(), 50);
    EXPECT_EQ(PlayerData::CurCatCageSpeedUpTimes(), 4);
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
    EXPECT_EQ(lastInt("refresh_fish", "type"), 1);
    EXPECT_EQ(hostCalls("tdEvent"), std::vector<std::string>{"cage_speedup|speedup,4"});
    EXPECT_EQ(text(view, "item2/btn_upgrade/Text"), "300");
    EXPECT_FALSE(interactable(view, "item2/btn_upgrade"));
    EXPECT_TRUE(shown(view, "item2/eft"));
    EXPECT_TRUE(saveWritten());
}

TEST_F(CageUpgrade, TheLastSpeedLevelFillsTheItem) {
    player(8, 0, 8, 700);
    View* view = open();
    tap(view, "item2/btn_upgrade");
    EXPECT_EQ(PlayerData::CurCatCageSpeedUpTimes(), 9);
    EXPECT_EQ(text(view, "item2/btn_upgrade/Text"), "Max level");
    EXPECT_FALSE(interactable(view, "item2/btn_upgrade"));
    // The purchase used up all 700 diamonds. Refilling them makes sure that the top speed, not an
    // empty purse, is what refuses the next call.
    PlayerData::setDiamond(100000);
    view->onUpgradeSpeed();
    EXPECT_EQ(PlayerData::CurCatCageSpeedUpTimes(), 9);
    EXPECT_EQ(PlayerData::Diamond(), 100000);
}

// A level won by video raises the closed cages and is saved like a bought one, but sends no money
// message, refresh or event.
TEST_F(CageUpgrade, AVideoLevelIsFreeAndQuiet) {
    player(8, 1, 5, 0);
    placeCat(0, 1, false);
    View* view = open();
    tap(view, "item1/btn_adlevel");
    ASSERT_TRUE(ads->isShowingVideo());
    ads->finishVideo();
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 2);
    EXPECT_EQ(slot(0).m_catId, 2);
    EXPECT_EQ(PlayerData::Diamond(), 0);
    EXPECT_EQ(bus->count("Flush_Money"), 0u);
    EXPECT_EQ(bus->count("refresh_fish"), 0u);
    EXPECT_TRUE(hostCalls("tdEvent").empty());
    // The dialog must take its callback off again, or the next video, started from somewhere else,
    // would grant another level.
    EXPECT_FALSE(zorv::AdsScript::mVideoCallback);
    EXPECT_TRUE(saveWritten());
}

class CageVideoFails : public CageUpgrade, public ::testing::WithParamInterface<VideoFailCase> {};

TEST_P(CageVideoFails, GrantNothing) {
    player(8, 1, 1, 0);
    // The last video speed-up lies an hour back, beyond the ten-minute wait, so only the video's
    // failure can keep the speed from rising.
    PlayerData::m_adSpeedUpTime = engine::Clock::now().addSeconds(-3600); // no cool-down
    // Outcome and availability are set before the first tap, since they decide how the request
    // ends.
    ads->m_outcome = GetParam().outcome;
    ads->setAvailable(GetParam().available);
    View* view = open();
    for (const char* button : {"item1/btn_adlevel", "item2/btn_adspeed"}) {
        tap(view, button);
        ads->finishVideo();
        wait(0.1f);
    }
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 1);
    EXPECT_EQ(PlayerData::CurCatCageSpeedUpTimes(), 1);
    std::vector<int> views{zorv::ui_view_dialog_CatCageUpgrade};
    // Both buttons are tried, so a failure that tells the player leaves two message views above
    // the dialog.
    if (GetParam().message) views.insert(views.end(), 2, zorv::ui_view_waringVoiew);
    EXPECT_EQ(openViews(), views);
}

INSTANTIATE_TEST_SUITE_P(CageUpgrade, CageVideoFails, ::testing::ValuesIn(videoFailures()), videoFailName);

TEST_F(CageUpgrade, WhileAnotherVideoPlaysTheVideoButtonsDoNothing) {
    player(8, 1, 0, 0);
    View* view = open();
    // Another caller's video is made to run first. The tap may neither start a second one nor hang
    // the dialog's callback on this one, otherwise its end would pay out a cage level.
    zorv::AdsScript::mVideoCallback += [](bool, const std::string&) {};
    zorv::AdsScript::RequestVideo("");
    ASSERT_EQ(ads->showCount(), 1);
    tap(view, "item1/btn_adlevel");
    EXPECT_EQ(ads->showCount(), 1);
    ads->finishVideo();
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 1);
}

TEST_F(CageUpgrade, AVideoSpeedUpCoolsDownTenMinutesAcrossReopening) {
    player(8, 0, 0, 0);
    View* view = open();
    tap(view, "item2/btn_adspeed");
    ads->finishVideo();
    EXPECT_EQ(PlayerData::CurCatCageSpeedUpTimes(), 1);
    EXPECT_EQ(PlayerData::m_adSpeedUpTime, engine::Clock::now());
    // The moment is also stored as text in the preferences, apart from the value held in memory.
    EXPECT_EQ(engine::Prefs::getString(PlayerPrefs::kAdSpeedUpTime), engine::Clock::now().toText());
    EXPECT_TRUE(saveWritten());
    auto* button = node(view, "item2/btn_adspeed")->getComponent<engine::Button>();
    EXPECT_TRUE(shown(view, "item2/btn_adspeed"));
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(text(view, "item2/btn_adspeed/txt_time"), "00:10:00");
    EXPECT_EQ(text(view, "item2/btn_adspeed/Text"), "");
    // Invoking the click directly goes past the disabled button, so the handler itself has to
    // refuse during the wait.
    button->onClick().invoke(); // even a tap that gets through starts nothing
    EXPECT_EQ(ads->showCount(), 1);

    // Of 600 s, 538.5 are left. The display rounds up to 539 s, which is 00:08:59.
    m_clock->advance(61.5);
    frame();
    EXPECT_EQ(text(view, "item2/btn_adspeed/txt_time"), "00:08:59");

    zorv::UI::UIManager::DestoryView(view);
    wait(0.2f);
    // The wait goes on while the dialog is closed: 61.5 + 300 s have passed, about 238.5 are left,
    // and the reopened view shows 239 s as 00:03:59.
    m_clock->advance(300);
    view = open();
    EXPECT_EQ(text(view, "item2/btn_adspeed/txt_time"), "00:03:59");
    EXPECT_FALSE(node(view, "item2/btn_adspeed")->getComponent<engine::Button>()->enabled());

    m_clock->advance(240);
    frame();
    EXPECT_EQ(text(view, "item2/btn_adspeed/txt_time"), "");
    EXPECT_EQ(text(view, "item2/btn_adspeed/Text"), "Upgrade");
    EXPECT_TRUE(node(view, "item2/btn_adspeed")->getComponent<engine::Button>()->enabled());
    // With the wait over, the view stops its per-frame countdown.
    EXPECT_FALSE(view->needUpdate);
}

// The device clock set back a day after a video speed-up: the cool-down
// starts again but lasts its ten minutes, not until the clock catches up.
TEST_F(CageUpgrade, AClockSetBackNeverLocksTheVideoSpeedUpLongerThanItsCoolDown) {
    player(8, 0, 0, 0);
    View* view = open();
    tap(view, "item2/btn_adspeed");
    ads->finishVideo();
    // Counting from the old stamp would now leave a day and ten minutes. The next frame notices
    // that the stamp lies ahead and starts a fresh ten minutes.
    m_clock->advance(-24 * 3600.0);
    frame();
    EXPECT_EQ(text(view, "item2/btn_adspeed/txt_time"), "00:10:00");
    m_clock->advance(601);
    frame();
    EXPECT_TRUE(node(view, "item2/btn_adspeed")->getComponent<engine::Button>()->enabled());
    EXPECT_EQ(text(view, "item2/btn_adspeed/txt_time"), "");
    // And across closing and reopening, from the stored moment.
    tap(view, "item2/btn_adspeed");
    ads->finishVideo();
    zorv::UI::UIManager::DestoryView(view);
    wait(0.2f);
    // Here the clock goes back while the dialog is closed. It is reopened before time moves on, so
    // opening has to deal with a stamp one hour ahead; 601 s later the button must be free.
    m_clock->advance(-3600.0);
    view = open();
    m_clock->advance(601);
    frame();
    EXPECT_TRUE(node(view, "item2/btn_adspeed")->getComponent<engine::Button>()->enabled());
}

// Speed 2 is the last one sold by video. From 3 on the item costs diamonds, so a wait would hold
// back nothing: the stamp stays at the smallest date and no countdown runs.
TEST_F(CageUpgrade, TheLastVideoSpeedLevelStartsNoCoolDown) {
    player(8, 0, 2, 0);
    View* view = open();
    tap(view, "item2/btn_adspeed");
    ads->finishVideo();
    EXPECT_EQ(PlayerData::CurCatCageSpeedUpTimes(), 3);
    EXPECT_EQ(PlayerData::m_adSpeedUpTime, engine::DateTime::minValue());
    EXPECT_FALSE(view->needUpdate);
    EXPECT_TRUE(shown(view, "item2/btn_upgrade"));
    EXPECT_FALSE(shown(view, "item2/btn_adspeed"));
    EXPECT_EQ(text(view, "item2/btn_upgrade/Text"), "200");
}

TEST_F(CageUpgrade, StepElevenGivesTheFirstLevelFree) {
    player(5, 0, 0, 0);
    // The step has to be set before opening, because the dialog puts up its guide panel as it
    // opens.
    zorv::Global::m_curTech = zorv::Common::step_cage_upgrade;
    View* view = open();
    ASSERT_TRUE(view->mTeachPanel);
    EXPECT_EQ(view->mTeachPanel->parent(), view->gameObject().find("Canvas/Panel/bg"));
    auto* guide = view->mTeachPanel->getComponent<zorv::UI::GuidView>();
    EXPECT_EQ(guide->mTarget.get(), node(view, "item1/btn_upgrade"));
    auto* mask = view->mTeachPanel->getComponent<zorvUI::GuideHighlightMask>();
    EXPECT_FLOAT_EQ(mask->color().a, 0);
    // The mask starts fully clear and fades in, reaching its final opacity within this wait.
    wait(0.55f);
    EXPECT_FLOAT_EQ(mask->color().a, 0.74f);
    EXPECT_TRUE(interactable(view, "item1/btn_upgrade")) << "free, though the player has no diamonds";
    EXPECT_EQ(text(view, "item1/btn_upgrade/Text"), "50");

    tap(view, "item1/btn_upgrade");
    EXPECT_FALSE(view->mTeachPanel);
    EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_cage_upgrade));
    EXPECT_EQ(zorv::Global::m_curTech, zorv::Common::step_none);
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 1);
    EXPECT_EQ(PlayerData::Diamond(), 0) << "the 50 shown is not taken";
    // Unlike a level paid for with diamonds, the free one sends no refresh, though the money
    // message and the event still go out.
    EXPECT_EQ(bus->count("refresh_fish"), 0u);
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
    EXPECT_EQ(hostCalls("tdEvent").back(), "cage_level|cage_level,1");
}

// With best cat 3 the level cannot leave 0. The tap still completes the step, so the tutorial does
// not hang on an upgrade that cannot happen.
TEST_F(CageUpgrade, StepElevenAtTheCapEndsTheStepWithoutALevel) {
    player(3, 0, 0, 0);
    zorv::Global::m_curTech = zorv::Common::step_cage_upgrade;
    View* view = open();
    ASSERT_TRUE(view->mTeachPanel);
    tap(view, "item1/btn_upgrade");
    EXPECT_TRUE(PlayerData::isTeachCompleted(zorv::Common::step_cage_upgrade));
    EXPECT_EQ(PlayerDataBase::CurCatCageCatId(), 0);
    EXPECT_EQ(bus->count("Flush_Money"), 0u);
}

TEST_F(CageUpgrade, BackCloses) {
    View* view = open();
    tap(view, "btn_back");
    // The view is checked a moment after the tap, which leaves time for it to close.
    wait(0.2f);
    EXPECT_EQ(openViews(), std::vector<int>{});
}

} // namespace
} // namespace dialogtest
