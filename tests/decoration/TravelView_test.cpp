/*
 * Drives the travel screen through its fixture and checks what a player would see: place browsing,
 * chapter tabs, choosing and sending a cat, the daily limit with its advert extras, the cat list,
 * the journey clock and the tutorial hand-over. The tests prepare static state in PlayerData,
 * GameData or BaseData, open the view, then tap nodes by path and read back texts, sprites and
 * visibility. Because the screen draws from that shared state, most setup has to come before
 * open(); a change made afterwards needs a redraw or a further event to show. Table-driven suites
 * cover the layouts, while single tests follow one flow from step to step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs.h"
#include "tests/decoration/TravelFixture.h"

namespace traveltest {
namespace {

using zorv::SimulatedAdService;

// ---- Browsing places -------------------------------------------------------

struct Browse {
    const char* name;
    // Places missing from this list stay locked; the second number is written to m_round.
    std::vector<std::pair<int, int>> unlocked; // place, rounds done
    std::vector<const char*> presses;          // "btn_next" / "btn_last" under leftPanel
    int shownPlace;
    bool locked;
    // lockTip is compared only for locked rows, so open rows leave it empty.
    std::string picture, progress, lockTip;
};

class TravelBrowse : public TravelTest, public ::testing::WithParamInterface<Browse> {};

// The expected place is reached purely by tapping the arrows, so each row checks the wrap-around
// as well as the drawing. The lock panel and the start panel must be exact opposites: one shows
// when the other is hidden.
TEST_P(TravelBrowse, ShowsThePlaceWithItsProgressOrLock) {
    const Browse& b = GetParam();
    // Clearing first leaves only the row's own places unlocked, whatever the fixture had prepared.
    PlayerData::m_playerPlaceDic.clear();
    for (auto [p, rounds] : b.unlocked) {
        // The place has to be unlocked before its data is fetched, because the result is
        // dereferenced straight away to set the rounds.
        PlayerData::unlockPlace(p);
        PlayerData::getPlaceDataById(p)->m_round = rounds;
    }
    open();
    for (const char* press : b.presses) tap(std::string("leftPanel/") + press);
    EXPECT_EQ(view->m_curPlaceId, b.shownPlace);
    EXPECT_EQ(shown("leftPanel/lockPanel"), b.locked);
    EXPECT_EQ(shown("leftPanel/startPanel"), !b.locked);
    EXPECT_EQ(sprite("leftPanel/img_place"), b.picture);
    EXPECT_EQ(text("leftPanel/txt_des2"), b.progress);
    if (b.locked) {
        EXPECT_EQ(text("leftPanel/lockPanel/txt_tip"), b.lockTip);
    }
}

// Three places form a ring: three presses of next go 0, 1, 2, 0, and last from 0 lands on 2. A
// lock tip counts what the previous place still lacks of its 3 trips: with 1 trip done in Park,
// Market asks for 3 - 1 = 2 more, and a previous place that is itself locked counts as 0 done,
// giving 3. Finished trips alone do not open a place, so the tip can read 0 more.
INSTANTIATE_TEST_SUITE_P(
    Travel, TravelBrowse,
    ::testing::Values(
        Browse{"FirstPlaceOpen", {{0, 1}}, {}, 0, false, "ui/common/travelView/place_0", "Trips: 1/3", ""},
        Browse{"NextFromTwoWrapsToZero", {{0, 2}}, {"btn_next", "btn_next", "btn_next"}, 0, false,
               "ui/common/travelView/place_0", "Trips: 2/3", ""},
        Browse{"LastFromZeroWrapsToTwo", {{0, 3}, {1, 3}}, {"btn_last"}, 2, true,
               "ui/common/travelView/place_2_gray", "Trips: 0/3", "Finish 0 more trips to Market to unlock"},
        Browse{"LockedAfterAnOpenPlace", {{0, 1}}, {"btn_next"}, 1, true, "ui/common/travelView/place_1_gray",
               "Trips: 0/3", "Finish 2 more trips to Park to unlock"},
        Browse{"LockedAfterALockedPlace", {{0, 0}}, {"btn_last"}, 2, true, "ui/common/travelView/place_2_gray",
               "Trips: 0/3", "Finish 3 more trips to Market to unlock"},
        Browse{"SecondPlaceOpen", {{0, 3}, {1, 2}}, {"btn_next"}, 1, false, "ui/common/travelView/place_1",
               "Trips: 2/3", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Chapters ----------------------------------------------------------------

struct Chapters {
    const char* name;
    std::vector<zorv::Common::ChapterType> unlocked;
    bool onlyThree;
    int select; // tab tapped after opening, -1 none
    // The tab expected to be current at the end; it stays 0 when the tapped tab is locked.
    int selected;
    std::vector<bool> usable, lockShown; // tabs 0..4
};

class TravelChapters : public TravelTest, public ::testing::WithParamInterface<Chapters> {};

// A tab can be unusable for two reasons: it is locked, or it is the one already selected. That is
// why usable and lockShown are checked apart; the current tab has no lock and still cannot be
// tapped.
TEST_P(TravelChapters, OnlyUnlockedTabsCanBeChosen) {
    const Chapters& c = GetParam();
    PlayerData::m_playerChapterList = c.unlocked;
    open();
    // The flag is set on a view that is already open, so the right panel has to be updated by hand
    // before the tap for the flag to take effect.
    view->onlyThree = c.onlyThree;
    view->updateRightPanel();
    if (c.select >= 0) tap("rightPanel/Content/tab" + std::to_string(c.select));
    EXPECT_EQ(view->m_curSelectRight, c.selected);
    for (int k = 0; k < 5; ++k) {
        const std::string tab = "rightPanel/Content/tab" + std::to_string(k);
        EXPECT_EQ(interactable(tab), c.usable[static_cast<std::size_t>(k)]) << tab;
        EXPECT_EQ(shown(tab + "/img_lock"), c.lockShown[static_cast<std::size_t>(k)]) << tab;
    }
    // Sprite names count from 1 while tabs count from 0: selected tab 0 must show bg_travel_1down.
    EXPECT_EQ(sprite("rightPanel/Content/tab" + std::to_string(c.selected) + "/img_text"),
              "ui/common/travelView/bg_travel_" + std::to_string(c.selected + 1) + "down");
}

using CT = zorv::Common::ChapterType;
// With only the first chapter open, the tap on tab 1 is ignored and 0 stays selected. With the
// second open, the tap moves the selection, so tab 0 becomes usable and tab 1 stops being so. In
// the last row onlyThree overrides the unlocked list: tab 1 is locked although type_second is in
// it.
INSTANTIATE_TEST_SUITE_P(
    Travel, TravelChapters,
    ::testing::Values(
        Chapters{"FirstOnly", {CT::type_first}, false, 1, 0, {false, false, false, false, false},
                 {false, true, true, true, true}},
        Chapters{"SecondOpenAndChosen", {CT::type_first, CT::type_second}, false, 1, 1,
                 {true, false, false, false, false}, {false, false, true, true, true}},
        Chapters{"OnlyThreeLocksOpenTabs", {CT::type_first, CT::type_second}, true, 1, 0,
                 {false, false, false, false, false}, {false, true, true, true, true}}),
    [](const auto& p) { return std::string(p.param.name); });

// Each chapter tab reads as its chapter, in the player's language: a word
// label, not a bare number, and no English on a Chinese screen.
class TravelTabLabels : public TravelTest, public ::testing::WithParamInterface<res_Location> {};

TEST_P(TravelTabLabels, EachTabNamesItsChapterInTheLanguage) {
    // The message table is static, so it is emptied and parsed again for the language under test
    // before the view reads its labels.
    BaseData::m_msg.clear();
    ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(BaseData::m_msg, "xmlData/msg", GetParam()));
    open();
    std::vector<std::string> labels;
    for (int k = 0; k < 5; ++k) {
        const std::string tab = "rightPanel/Content/tab" + std::to_string(k);
        // A tab may spread its label over several text components, so the non-empty ones are
        // joined and judged as one string.
        std::string label;
        for (engine::Text* t : node(tab)->getComponentsInChildren<engine::Text>())
            if (!t->text().empty()) label += t->text();
        SCOPED_TRACE(tab + " reads \"" + label + "\"");
        EXPECT_NE(label.find_first_not_of("0123456789 "), std::string::npos) << "a bare number";
        const bool latin = label.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos;
        // Latin letters must be present in English and absent in Chinese, so one comparison covers
        // both directions.
        EXPECT_EQ(latin, GetParam() == res_Location_en);
        // Comparing with the earlier labels only is enough to check every pair of tabs once.
        for (const std::string& other : labels) EXPECT_NE(label, other);
        labels.push_back(label);
    }
}

INSTANTIATE_TEST_SUITE_P(Travel, TravelTabLabels, ::testing::Values(res_Location_en, res_Location_ch),
                         [](const auto& p) { return std::string(p.param == res_Location_en ? "English" : "Chinese"); });

// ---- The start panel -----------------------------------------------------------

TEST_F(TravelTest, RateShowsThePlaceChanceAndTheCatsPart) {
    open();
    // The total is the sum of both parts, and with no cat chosen the cat's part is 0: 20 + 0 = 20.
    EXPECT_EQ(text("leftPanel/startPanel/txt_rate"), "Cube chance: 20% (place 20% + cat 0%)");
    EXPECT_EQ(text("leftPanel/startPanel/txt_name"), "Traveller: Pick a cat");
    EXPECT_FALSE(shown("leftPanel/startPanel/btn_start"));
    tap("leftPanel/startPanel/img_icon");
    ASSERT_TRUE(shown("catListPanel"));
    // On the first page the cell number equals the cat id, so cell7 picks cat 7. The tap also
    // closes the list, with no confirmation, since this cat has no seat to leave.
    tap("catListPanel/selectPanel/cell7");
    EXPECT_FALSE(shown("catListPanel"));
    EXPECT_EQ(view->m_curSelectCatId, 7);
    // Cat 7 brings 7%, so the total becomes 20 + 7 = 27.
    EXPECT_EQ(text("leftPanel/startPanel/txt_rate"), "Cube chance: 27% (place 20% + cat 7%)");
    EXPECT_EQ(text("leftPanel/startPanel/txt_name"), "Traveller: Kit7");
    EXPECT_TRUE(shown("leftPanel/startPanel/btn_start"));
    EXPECT_TRUE(shown("leftPanel/startPanel/btn_choose"));
    // Once a cat is chosen the icon no longer opens the list; btn_choose is on show instead.
    EXPECT_FALSE(interactable("leftPanel/startPanel/img_icon"));
    // Switching places keeps the choice.
    tap("leftPanel/btn_next");
    tap("leftPanel/btn_last");
    EXPECT_EQ(view->m_curSelectCatId, 7);
}

TEST_F(TravelTest, StartingSendsTheCatAndShowsTheJourney) {
    open();
    // Chooses directly on the view, skipping the cat list, which has its own tests.
    view->chooseCat(3);
    tap("leftPanel/startPanel/btn_start");
    const PlayerTravelPlace& s = *PlayerData::getPlaceDataById(0);
    EXPECT_TRUE(s.m_isTraveling);
    EXPECT_EQ(s.m_catId, 3);
    EXPECT_EQ(PlayerData::m_travelTimes, 1);
    // Sending the cat uses up the choice, so the view returns to -1, its value for no cat chosen.
    EXPECT_EQ(view->m_curSelectCatId, -1);
    EXPECT_FALSE(shown("leftPanel/startPanel/btn_start"));
    EXPECT_TRUE(shown("leftPanel/startPanel/sp_cat"));
    // The cat is visible during the journey but cannot be tapped until a box is reached.
    EXPECT_FALSE(interactable("leftPanel/startPanel/sp_cat"));
    EXPECT_EQ(text("leftPanel/startPanel/txt_rate"), "Exploring Park...");
    EXPECT_EQ(text("leftPanel/txt_round"), "Trips today: 1/5");
    // A fresh journey shows the full ten minutes, the same 600 seconds at which the clock stops in
    // the box test below.
    EXPECT_EQ(text("leftPanel/box_item0/img_traveling/Txt"), "00:10:00");
}

// ---- The daily limit -------------------------------------------------------------

TEST_F(TravelTest, SixthJourneyNeedsAVideoAndTheNinthIsRefused) {
    // All 5 free journeys are spent, so the next start has to go through the advert offer.
    PlayerData::m_travelTimes = 5;
    ASSERT_TRUE(acceptAdvertOffer());
    // Accepting the offer sends nobody by itself; the journey is granted only after the video has
    // finished and a frame has run.
    EXPECT_FALSE(PlayerData::getPlaceDataById(0)->m_isTraveling);
    ads->finishVideo();
    frame();
    EXPECT_EQ(PlayerData::m_addTravelNum, 1);
    // The default of -1 tells a missing entry apart from a stored number, so this proves the extra
    // journey was written to the preferences.
    EXPECT_EQ(engine::Prefs::getInt("addTravelNum", -1), 1);
    // The limit is the 5 free journeys plus the extras earned, 5 + 1 = 6, and the advert itself
    // does not count as a trip.
    EXPECT_EQ(text("leftPanel/txt_round"), "Trips today: 5/6");
    tap("leftPanel/startPanel/btn_start");
    EXPECT_TRUE(PlayerData::getPlaceDataById(0)->m_isTraveling);
    EXPECT_EQ(text("leftPanel/txt_round"), "Trips today: 6/6");

    // All advert journeys used: a toast, no offer, no journey.
    PlayerData::resetTravel(0);
    // With 3 extras the limit is 5 + 3 = 8, and 8 journeys are used, so the ninth start has
    // nothing left to draw on.
    PlayerData::m_travelTimes = 8;
    PlayerData::m_addTravelNum = 3;
    view->chooseCat(4);
    // An unchanged number of open views shows that no offer dialog appeared.
    const auto before = zorv::UI::UIManager::instance->views().size();
    tap("leftPanel/startPanel/btn_start");
    EXPECT_EQ(zorv::UI::UIManager::instance->views().size(), before);
    EXPECT_FALSE(PlayerData::getPlaceDataById(0)->m_isTraveling);
    EXPECT_EQ(PlayerData::m_travelTimes, 8);
}

class TravelAdvertFails : public TravelTest,
                          public ::testing::WithParamInterface<SimulatedAdService::Outcome> {};

// A failed show and a video closed early must end alike: no extra is added, the limit stays at 5,
// and another tap on start neither sends the cat nor raises the count.
TEST_P(TravelAdvertFails, GrantsNoJourney) {
    PlayerData::m_travelTimes = 5;
    ads->m_outcome = GetParam();
    ASSERT_TRUE(acceptAdvertOffer());
    ads->finishVideo();
    frame();
    EXPECT_EQ(PlayerData::m_addTravelNum, 0);
    tap("leftPanel/startPanel/btn_start");
    EXPECT_FALSE(PlayerData::getPlaceDataById(0)->m_isTraveling);
    EXPECT_EQ(PlayerData::m_travelTimes, 5);
}

INSTANTIATE_TEST_SUITE_P(Travel, TravelAdvertFails,
                         ::testing::Values(SimulatedAdService::Outcome::ShowFailed,
                                           SimulatedAdService::Outcome::ClosedWithoutReward));

TEST_F(TravelTest, AdvertJourneyEarnedAfterTheDialogClosedStillCounts) {
    PlayerData::m_travelTimes = 5;
    ASSERT_TRUE(acceptAdvertOffer());
    // The view is closed while the video is still pending, so the reward arrives after the player
    // has left the screen. It must still reach the count in PlayerData.
    view->keyExit();
    wait(1);
    ads->finishVideo();
    frame();
    EXPECT_EQ(PlayerData::m_addTravelNum, 1);
    // A late success at the cap adds nothing.
    PlayerData::m_addTravelNum = 3;
    // The first view was closed above, so a new one is opened to receive the direct call.
    open();
    view->addTravelNum(true, "simads");
    EXPECT_EQ(PlayerData::m_addTravelNum, 3);
}

// ---- The cat list ------------------------------------------------------------------

struct Pages {
    // Id of the highest opened cat. Ids start at 0, so 8 means nine cats.
    int highest;
    bool twoPages;
    std::vector<int> secondPage; // cells shown on the second page
};

class TravelCatPages : public TravelTest, public ::testing::WithParamInterface<Pages> {};

// A page holds nine cells, and the second page starts at cat 9, so its cell c shows cat 9 + c. The
// arrows appear only where there is a page to go to.
TEST_P(TravelCatPages, ReachTheHighestCat) {
    const Pages& p = GetParam();
    PlayerDataBase::setCurOpenedCatId(p.highest);
    open();
    tap("leftPanel/startPanel/img_icon");
    EXPECT_FALSE(shown("catListPanel/btn_left"));
    EXPECT_EQ(shown("catListPanel/btn_right"), p.twoPages);
    // Every row has at least cat 8 open, so the first page must be full in each of them.
    for (int c = 0; c < 9; ++c) EXPECT_EQ(shown("catListPanel/selectPanel/cell" + std::to_string(c)), c <= p.highest);
    EXPECT_EQ(text("catListPanel/selectPanel/cell4/txt_name"), "Kit4");
    if (!p.twoPages) return;
    tap("catListPanel/btn_right");
    EXPECT_TRUE(shown("catListPanel/btn_left"));
    EXPECT_FALSE(shown("catListPanel/btn_right"));
    for (int c = 0; c < 9; ++c) {
        const bool on = std::find(p.secondPage.begin(), p.secondPage.end(), c) != p.secondPage.end();
        EXPECT_EQ(shown("catListPanel/selectPanel/cell" + std::to_string(c)), on) << c;
    }
    EXPECT_EQ(text("catListPanel/selectPanel/cell0/txt_name"), "Kit9");
}

// 8 is the last id that fits on one page, 9 puts a single cat on the second, and 11 fills its
// cells 0 to 2.
INSTANTIATE_TEST_SUITE_P(Travel, TravelCatPages,
                         ::testing::Values(Pages{8, false, {}}, Pages{9, true, {0}}, Pages{11, true, {0, 1, 2}}));

TEST_F(TravelTest, SeatedCatAsksFirstAndLeavesItsSeatOnlyWhenSent) {
    PlayerDecoration sofa;
    sofa.m_id = 4;
    // Cat 5 sits in the first seat; -1 marks a free one. The two entries match the m_slot of 2
    // given to the decoration row below.
    sofa.m_catIds = {5, -1};
    sofa.m_timing = {0, 0};
    PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom] = {sofa};
    zorv::Common::DecorationData row;
    // The row carries the same id as the placed sofa, which is how the question can name the Sofa.
    row.m_id = 4;
    row.m_isFurniture = true;
    row.m_slot = 2;
    row.m_name = "Sofa";
    GameData::m_decorationDatas = {};
    GameData::m_decorationDatas.insert(4, row);
    open();
    tap("leftPanel/startPanel/img_icon");
    EXPECT_TRUE(shown("catListPanel/selectPanel/cell5/img_indoor"));
    EXPECT_FALSE(shown("catListPanel/selectPanel/cell4/img_indoor"));

    tap("catListPanel/selectPanel/cell5");
    ASSERT_TRUE(shown("tipsPanel"));
    EXPECT_NE(text("tipsPanel/txt_des").find("Cat 5"), std::string::npos);
    EXPECT_NE(text("tipsPanel/txt_des").find("Park?\n"), std::string::npos);
    EXPECT_NE(text("tipsPanel/txt_des").find("the Sofa"), std::string::npos);
    // The panel opens and closes over time, so the test waits before tapping and again before
    // expecting it to be gone.
    wait(0.6f);
    tap("tipsPanel/btn_no");
    wait(0.4f);
    EXPECT_FALSE(shown("tipsPanel"));
    EXPECT_TRUE(shown("catListPanel"));
    // Answering no changes nothing: no cat is chosen and the list stays open for another pick.
    EXPECT_EQ(view->m_curSelectCatId, -1);

    tap("catListPanel/selectPanel/cell5");
    wait(0.6f);
    tap("tipsPanel/btn_yes");
    tap("tipsPanel/btn_yes"); // a second tap while it closes chooses once
    wait(0.4f);
    EXPECT_FALSE(shown("catListPanel"));
    EXPECT_EQ(view->m_curSelectCatId, 5);
    // Choosing alone leaves the cat in its seat. The seat is freed only by the start below, so a
    // player who backs out loses nothing.
    EXPECT_EQ(PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom][0].m_catIds[0], 5);
    tap("leftPanel/startPanel/btn_start");
    EXPECT_EQ(PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom][0].m_catIds[0], -1);
    EXPECT_EQ(PlayerData::getPlaceDataById(0)->m_catId, 5);
}

TEST_F(TravelTest, CatAlreadyTravellingCannotBeSentAgain) {
    PlayerData::unlockPlace(1);
    // Arguments are the place, the cat and the seconds already travelled: cat 6 is 10 seconds into
    // a journey at place 0.
    journey(0, 6, 10);
    open();
    tap("leftPanel/btn_next");
    ASSERT_EQ(view->m_curPlaceId, 1);
    tap("leftPanel/startPanel/img_icon");
    EXPECT_TRUE(shown("catListPanel/selectPanel/cell6/img_travel"));
    EXPECT_FALSE(interactable("catListPanel/selectPanel/cell6"));
    // The cell is disabled, so the view is called directly to show that chooseCat refuses a
    // travelling cat by itself.
    view->chooseCat(6);
    EXPECT_EQ(view->m_curSelectCatId, -1);
    // Even a choice made before the cat left is refused at the start, and counts no journey.
    view->m_curSelectCatId = 6;
    view->keyStart();
    EXPECT_FALSE(PlayerData::getPlaceDataById(1)->m_isTraveling);
    EXPECT_EQ(PlayerData::m_travelTimes, 0);
}

// ---- The clock, the tutorial and the exit ---------------------------------------------

TEST_F(TravelTest, ReachedBoxTurnsTheTravellerIntoTheBoxButton) {
    // One second short of the 600 at which the box is reached.
    PlayerTravelPlace& s = journey(0, 2, 599);
    open();
    EXPECT_EQ(text("leftPanel/startPanel/txt_rate"), "Exploring Park...");
    PlayerData::updateTravelTime(2);
    // 599 + 2 would be 601, but the clock is held at 600 when it reaches the box.
    EXPECT_DOUBLE_EQ(s.m_time, 600);
    // No frame runs between the clock update and these checks, so the open view has to redraw
    // during updateTravelTime.
    EXPECT_EQ(text("leftPanel/startPanel/txt_rate"), "Found a box at Park!");
    EXPECT_TRUE(interactable("leftPanel/startPanel/sp_cat"));
    EXPECT_EQ(text("leftPanel/box_item0/img_traveling/Txt"), "Box found!");
    EXPECT_EQ(view->m_curBoxIdx, 0);
}

TEST_F(TravelTest, TutorialLeadsOutAndClosingHandsTheStepOn) {
    open();
    zorv::DataBundle* b = zorv::DataBundle::getDefaultBundle();
    b->setValue("teachId", static_cast<int>(zorv::Common::step_travel));
    // The tutorial step reaches the view as a broadcast with its number under teachId, so the view
    // has to be open to receive it.
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, b);
    ASSERT_TRUE(view->mTeachPanel);
    EXPECT_EQ(view->m_teachTargetObj.get(), node("btn_close"));
    EXPECT_EQ(zorv::Global::m_curTech, zorv::Common::step_travel);

    // The cube-shop step waits: the close hands it to the decoration screen.
    PlayerData::m_teachStepVal &= ~(1u << zorv::Common::step_cubeShop);
    zorv::Global::m_curTech = zorv::Common::step_cubeShop;
    // Drops the messages sent so far, so the count of 1 below covers only what closing sends.
    bus->clear();
    tap("btn_close");
    wait(1);
    EXPECT_EQ(bus->count("excute_teach"), 1u);
    const auto* e = bus->last("excute_teach");
    // Stops here if the message or its payload is missing, since the next line dereferences both.
    ASSERT_TRUE(e && e->payload);
    EXPECT_EQ(e->payload->getValue<int>("teachId", -1), zorv::Common::step_cubeShop);
}

} // namespace
} // namespace traveltest
