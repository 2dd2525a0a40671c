/*
 * Drives the cat shop through its screen: tests open it with a chosen highest cat and purse, tap
 * rows or call the view's methods, then read back rows, board, gold and saved stamps. Money, board
 * and purchase counts live in the global player data, so a test can change them behind an open
 * screen to make a stale tap. The game clock, the dice and the advert service are test doubles
 * moved by hand. State that steers how the shop opens, such as the tutorial step or the offer's
 * stamp, has to be set before openShop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/config/GameBaseConfig.h"
#include "engine/prefs.h"
#include "engine/ui/rect_transform.h"
#include "tests/shop/CatShopFixture.h"

namespace {

using namespace catshoptest;
using zorv::Global;

using CatShop = CatShopTest;

// ---- What is on sale ----------------------------------------------------------

struct SaleCase {
    int highestCat;
    int onSale; // rows 0 .. onSale-1 are buyable
};

// The highest opened cat decides how many rows are on sale.
class CatShopSale : public CatShopTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(CatShopSale, RowsBelowTheLimitAreBuyableTheRestShowSilhouettes) {
    // The purse is far above any price here, so a row is held back by the limit alone and not by
    // the gold.
    catShopView* view = openShop(GetParam().highestCat, 1e9);
    for (int i = 0; i < 6; ++i) {
        const bool buyable = i < GetParam().onSale;
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rowText(view, i, "name"), "Cat " + std::to_string(i));
        EXPECT_EQ(rowShows(view, i, "buyBtn"), buyable);
        EXPECT_EQ(rowShows(view, i, "unlockBtn"), !buyable);
        EXPECT_EQ(rowShows(view, i, "icon"), !buyable);
        // A buyable row holds one child here, the animated cat; a locked row holds none and shows
        // the flat silhouette in "icon" instead.
        EXPECT_EQ(row(view, i)->find("catitem")->childCount(), buyable ? 1u : 0u);
        if (!buyable) {
            EXPECT_EQ(spriteAt(row(view, i)->find("icon")), "ui/catShadow/cat_" + std::to_string(i));
            // The silhouette stays inside its row.
            const engine::Rect icon = row(view, i)->find("icon")->getComponent<engine::RectTransform>()->rect();
            const engine::Rect cell = row(view, i)->getComponent<engine::RectTransform>()->rect();
            EXPECT_LE(icon.height, cell.height);
            EXPECT_LE(icon.width, cell.width);
        }
    }
}

// From cat 4 up the number on sale is the highest cat minus 4, but at least one: 9 gives 5, 5
// gives 1, and 4 still gives 1. With cat 3 nothing is on sale.
INSTANTIATE_TEST_SUITE_P(Limits, CatShopSale,
                         ::testing::Values(SaleCase{3, 0}, SaleCase{4, 1}, SaleCase{5, 1}, SaleCase{9, 5}));

// Locked cats and an empty purse do not shorten the list: each of the fixture's 35 cats has its
// row. The first check asks the view for the number, the second asks what the list really took
// over.
TEST_F(CatShop, ListsEveryCatLevel) {
    catShopView* view = openShop(9, 0);
    EXPECT_EQ(view->ScrollCellNum(view->m_listView.get()), 35);
    EXPECT_EQ(view->m_listView->mCellNum, 35);
}

// ---- Prices and payment ----------------------------------------------------------

TEST_F(CatShop, EachPurchaseOfARowRaisesItsPrice) {
    // The price drawn on the button, the gold taken and the purchase count are followed together
    // over three taps.
    catShopView* view = openShop(9, 100000);
    // The powers are taken in float on purpose. 1.01f cubed differs from the double result by far
    // more than EXPECT_DOUBLE_EQ allows.
    const float f3 = std::pow(1.01f, 3.0f), f4 = std::pow(1.01f, 4.0f);
    // Each step multiplies the price before it, giving about 100, 103.03 and 107.21.
    const double prices[] = {100.0, 100.0 * f3, 100.0 * f3 * f4};
    double gold = 100000;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("purchase " + std::to_string(n));
        EXPECT_EQ(rowText(view, 0, "buyBtn/price"), GameBaseConfig::getNumberWithUnit(prices[n]));
        tapRow(view, 0, "buyBtn");
        gold -= prices[n];
        EXPECT_DOUBLE_EQ(PlayerData::Gold(), gold);
        EXPECT_EQ(PlayerData::shopBuyNum[0], n + 1);
        EXPECT_EQ(catsOnBoard(0), n + 1);
    }
    EXPECT_DOUBLE_EQ(PlayerData::getBuyPrice(1), 200.0); // another row keeps its own count
    EXPECT_EQ(bus->count("Flush_Money"), 3u);
}

// Cat 0 gives 10 experience, so 35 becomes 45 and passes the 40 that end level 0. The frame after
// the tap gives the dialog time to open.
TEST_F(CatShop, APurchaseGivesTheCatsExperienceAndALevelUpOpensItsDialog) {
    catShopView* view = openShop(9, 100000);
    PlayerData::setExp(35); // level 0 ends at 40
    tapRow(view, 0, "buyBtn");
    frame();
    EXPECT_EQ(PlayerData::Level(), 1);
    EXPECT_TRUE(openNow(zorv::ui_view_AddLevel));
}

TEST_F(CatShop, ARowThePurseCannotCoverIsDisabledAndAStaleTapChargesNothing) {
    catShopView* view = openShop(9, 150);
    EXPECT_TRUE(rowTappable(view, 0, "buyBtn"));  // 100
    EXPECT_FALSE(rowTappable(view, 1, "buyBtn")); // 200
    // The gold goes elsewhere after the list was drawn; the old button still fires.
    PlayerData::setGold(40);
    view->buyCat(0);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 40);
    EXPECT_EQ(catsOnBoard(0), 0);
    EXPECT_EQ(PlayerData::shopBuyNum[0], 0);
    // The refused purchase also brings the row up to date: at 40 gold the price of 100 is out of
    // reach and the button is off.
    EXPECT_FALSE(rowTappable(view, 0, "buyBtn"));
}

// Row 1 costs 200, so the purse of 150 covers it only at half price: 150 - 100 leaves 50. The
// single prop is spent by that purchase, which must also switch the discount off and redraw both
// the toggle and the rows.
TEST_F(CatShop, TheDiscountHalvesOnePurchaseSpendsThePropAndSwitchesOff) {
    PlayerData::addProp(6, 1);
    catShopView* view = openShop(9, 150);
    engine::GameObject* toggle = at(view, "discountBtn");
    EXPECT_EQ(spriteAt(toggle), "ui/common/propicon/tb_off_03");
    EXPECT_FALSE(rowTappable(view, 1, "buyBtn"));
    tap(view, "root/discountBtn");
    EXPECT_TRUE(Global::m_isUseDiscount);
    EXPECT_EQ(spriteAt(toggle), "ui/common/propicon/tb_off_02");
    EXPECT_TRUE(rowShows(view, 1, "discount"));
    EXPECT_EQ(rowText(view, 1, "buyBtn/price"), GameBaseConfig::getNumberWithUnit(100));
    ASSERT_TRUE(rowTappable(view, 1, "buyBtn")); // 200 at half price
    tapRow(view, 1, "buyBtn");
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 50);
    EXPECT_EQ(PlayerData::getPropNum(6), 0);
    EXPECT_FALSE(Global::m_isUseDiscount);
    EXPECT_EQ(spriteAt(toggle), "ui/common/propicon/tb_off_03");
    // The toggle's label is the number of props still held.
    EXPECT_EQ(textOfChild(toggle), "0");
    EXPECT_FALSE(rowShows(view, 1, "discount"));
}

TEST_F(CatShop, TheDiscountCannotBeSwitchedOnWithoutAProp) {
    catShopView* view = openShop(9, 1000);
    tap(view, "root/discountBtn");
    EXPECT_FALSE(Global::m_isUseDiscount);
    // A toggle left on from an earlier visit goes off when the props ran out meanwhile.
    Global::m_isUseDiscount = true;
    // The refresh compares the switch with the props held, so a switch that is on with no prop
    // behind it cannot halve a price.
    view->refreshDiscountSate();
    EXPECT_FALSE(Global::m_isUseDiscount);
}

// ---- Full board ----------------------------------------------------------------------

TEST_F(CatShop, AFullBoardShowsTheNoticeAndChargesNothing) {
    // The gold covers the cat, so only the full board stands in the way. The row stays tappable,
    // as the tap is what brings up the notice.
    catShopView* view = openShop(9, 1000);
    leaveEmpty(0);
    tapRow(view, 0, "buyBtn");
    EXPECT_TRUE(shown(view, "noRackTip"));
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1000);
    EXPECT_EQ(PlayerData::shopBuyNum[0], 0);
    EXPECT_EQ(catsOnBoard(0), 0);
    // After 0.3 seconds the notice must stand at its full size; the tap on its button follows
    // that.
    wait(0.3f);
    EXPECT_FLOAT_EQ(node(view, "noRackTip/root")->transform().localScale().x, 1);
    tap(view, "noRackTip/root/sureBtn");
    EXPECT_FALSE(shown(view, "noRackTip"));
}

// ---- Flying bonus and automatic merging -------------------------------------------------

TEST_F(CatShop, TheFirstPurchaseShortensTheFlyingBonusOnce) {
    // The fixture sets this flag so that other tests do not see the bonus event. Cleared here, the
    // first purchase sends the event and sets the flag, and the second finds it set and sends
    // nothing.
    Global::buyCat = false;
    catShopView* view = openShop(9, 10000);
    tapRow(view, 0, "buyBtn");
    tapRow(view, 0, "buyBtn");
    EXPECT_EQ(bus->count("flush_flyTime"), 1u);
    EXPECT_EQ(lastInt("flush_flyTime", "type"), 0);
    EXPECT_TRUE(Global::buyCat);
}

// The first cat is bought with the merging time at 0 and stays. The second arrives while time is
// left, so the two cats 0 become one cat 1.
TEST_F(CatShop, ABoughtCatMergesAtOnceWhileAutomaticMergingRuns) {
    catShopView* view = openShop(9, 10000);
    tapRow(view, 0, "buyBtn");
    PlayerData::m_autoCompundTime = 30;
    tapRow(view, 0, "buyBtn");
    // The time is back at 0 before the frame runs, so the merge must come from the purchase itself
    // and not from a later update.
    PlayerData::m_autoCompundTime = 0;
    frame();
    EXPECT_EQ(catsOnBoard(0), 0);
    EXPECT_EQ(catsOnBoard(1), 1);
}

// ---- Free cat for a video --------------------------------------------------------------

struct PickCase {
    int limit;
    int dice; // the random draw, when one is made
    int row;
};

class CatShopPick : public CatShopTest, public ::testing::WithParamInterface<PickCase> {};

// With a limit of 0 there is no row to offer and the answer is -1. Limits 1 and 5 give the top
// row, limit - 1, without a draw.
TEST_P(CatShopPick, TheOfferIsTheTopRowOrOneOfTheThreeBelow) {
    // A value is queued only where a draw is expected. It is the row itself and not an offset: for
    // limit 10, the values 6 and 8 are the ends of the three rows below row 9.
    if (GetParam().dice >= 0) m_dice->pushInt(GetParam().dice);
    EXPECT_EQ(catShopView::pickFreeCat(GetParam().limit), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Picks, CatShopPick,
                         ::testing::Values(PickCase{0, -1, -1}, PickCase{1, -1, 0}, PickCase{5, -1, 4},
                                           PickCase{10, 6, 6}, PickCase{10, 8, 8}, PickCase{6, 2, 2}));

class CatShopVideo : public CatShopTest {
protected:
    // The shop with the offer due: highest cat 9, so row 4 is offered.
    catShopView* openWithOffer() {
        // The offer is due after ten minutes, so 601 seconds is just past it. The stamp must be
        // set before opening, since the fixture has set it to the present.
        PlayerData::m_freeCatTime = m_clock->now().addSeconds(-601);
        catShopView* view = openShop(9, 0);
        // Highest cat 9 puts five rows on sale, and a limit of 5 picks row 4 without touching the
        // dice.
        EXPECT_EQ(view->m_curFreeCatId, 4);
        return view;
    }
};

TEST_F(CatShopVideo, AWatchedVideoPutsTheOfferedCatOnTheBoardForFree) {
    catShopView* view = openWithOffer();
    EXPECT_TRUE(rowShows(view, 4, "btn_free"));
    EXPECT_FALSE(rowShows(view, 4, "buyBtn"));
    EXPECT_FALSE(rowShows(view, 3, "btn_free"));
    tapRow(view, 4, "btn_free");
    // The reward hangs on this report; the tap alone only starts the video.
    ads->finishVideo();
    frame();
    EXPECT_EQ(catsOnBoard(4), 1);
    EXPECT_EQ(PlayerData::shopBuyNum[4], 1); // it counts as a purchase
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::m_freeCatTime, m_clock->now());
    // The stamp is also saved as text, so the wait outlives the running game.
    EXPECT_EQ(engine::Prefs::getString("freeCatTime", ""), m_clock->now().toText());
    EXPECT_EQ(view->m_curFreeCatId, -1);
    EXPECT_FALSE(rowShows(view, 4, "btn_free"));
    EXPECT_TRUE(rowShows(view, 4, "buyBtn"));
    // The callback is dropped once it has paid, so a repeated report finds nothing to call.
    EXPECT_FALSE(static_cast<bool>(zorv::AdsScript::mVideoCallback));
    // No new offer while the shop stays open, even when ten more minutes pass.
    m_clock->advance(700);
    frame();
    EXPECT_EQ(view->m_curFreeCatId, -1);
}

class CatShopVideoFails : public CatShopVideo, public ::testing::WithParamInterface<dialogtest::VideoFailCase> {};

// Whatever way the video fails, no cat and no purchase may be booked and the offer must remain for
// another try. The case's `message` tells whether the player sees a warning dialog.
TEST_P(CatShopVideoFails, NothingIsGrantedAndTheOfferStays) {
    catShopView* view = openWithOffer();
    // Outcome and availability are set ahead of the tap, because the tap is what asks for the
    // video.
    ads->m_outcome = GetParam().outcome;
    ads->setAvailable(GetParam().available);
    tapRow(view, 4, "btn_free");
    ads->finishVideo();
    wait(0.2f);
    EXPECT_EQ(catsOnBoard(4), 0);
    EXPECT_EQ(PlayerData::shopBuyNum[4], 0);
    EXPECT_EQ(view->m_curFreeCatId, 4);
    EXPECT_EQ(engine::GameObject::findGlobal("WaringView(Clone)") != nullptr, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Videos, CatShopVideoFails, ::testing::ValuesIn(dialogtest::videoFailures()),
                         dialogtest::videoFailName);

// Room is checked before the video is requested, so the player does not watch one for a cat that
// cannot be placed.
TEST_F(CatShopVideo, AFullBoardShowsTheNoticeInsteadOfAVideo) {
    catShopView* view = openWithOffer();
    leaveEmpty(0);
    tapRow(view, 4, "btn_free");
    EXPECT_TRUE(shown(view, "noRackTip"));
    EXPECT_EQ(ads->showCount(), 0);
}

TEST_F(CatShopVideo, TheBoardFillingDuringTheVideoKeepsTheOffer) {
    catShopView* view = openWithOffer();
    tapRow(view, 4, "btn_free");
    // There was room at the tap and there is none at the report, so the check before the video is
    // not enough: the payout has to look at the board again.
    leaveEmpty(0);
    ads->finishVideo();
    frame();
    EXPECT_EQ(catsOnBoard(4), 0);
    EXPECT_EQ(PlayerData::shopBuyNum[4], 0);
    EXPECT_TRUE(shown(view, "noRackTip"));
    EXPECT_EQ(view->m_curFreeCatId, 4);
}

// The payout must not depend on the view, which is gone when the report comes. From the moment it
// is closed, `view` must not be used; the checks read only global state.
TEST_F(CatShopVideo, AVideoEndingAfterTheShopClosedStillPaysOnce) {
    catShopView* view = openWithOffer();
    tapRow(view, 4, "btn_free");
    zorv::UI::UIManager::DestoryView(view);
    wait(0.5f);
    // Asserted rather than expected, as the rest proves nothing while the shop is still there.
    ASSERT_EQ(engine::GameObject::findGlobal("catShopView(Clone)"), nullptr);
    ads->finishVideo();
    frame();
    EXPECT_EQ(catsOnBoard(4), 1);
    EXPECT_EQ(PlayerData::shopBuyNum[4], 1);
    EXPECT_EQ(PlayerData::m_freeCatTime, m_clock->now());
    EXPECT_FALSE(static_cast<bool>(zorv::AdsScript::mVideoCallback));
    ads->finishVideo(); // a late second report pays nothing more
    frame();
    EXPECT_EQ(catsOnBoard(4), 1);
}

// At 590 seconds the offer is not due, and the view remembers to keep checking. The 11 seconds
// added make 601, yet the offer waits until the pointer leaves, so a buy button does not turn into
// a video button under the player's finger.
TEST_F(CatShopVideo, AnOfferNotYetDueAppearsOnceTenMinutesHavePassed) {
    PlayerData::m_freeCatTime = m_clock->now().addSeconds(-590);
    catShopView* view = openShop(9, 0);
    EXPECT_EQ(view->m_curFreeCatId, -1);
    EXPECT_TRUE(view->needCheckFreeCat);
    m_clock->advance(11);
    view->pointEnter(); // not while the pointer rests on a buy button
    frame();
    EXPECT_EQ(view->m_curFreeCatId, -1);
    view->pointExit();
    frame();
    EXPECT_EQ(view->m_curFreeCatId, 4);
    EXPECT_TRUE(rowShows(view, 4, "btn_free"));
}

// ---- Free gift box ---------------------------------------------------------------------

TEST_F(CatShop, TheFreeGiftBoxStaysHiddenBelowTheSeventhCat) {
    // Cat 6 is the last one without the box; the next test opens with 7 and sees it. With no box
    // there is no countdown, so the view asks for no updates.
    catShopView* view = openShop(6, 0);
    frame();
    EXPECT_FALSE(shown(view, "root/freeBtn"));
    EXPECT_FALSE(view->needUpdate);
}

TEST_F(CatShop, TheFreeGiftBoxGoesOnTheBoardThenCountsDownFourHours) {
    catShopView* view = openShop(7, 0);
    frame();
    EXPECT_EQ(textOfChild(at(view, "freeBtn")), msg("key_free_get"));
    EXPECT_TRUE(shown(view, "root/freeBtn/giftClose"));
    EXPECT_FALSE(shown(view, "root/freeBtn/catCage"));
    tap(view, "root/freeBtn");
    EXPECT_EQ(giftsOnBoard(), 1);
    EXPECT_EQ(PlayerData::getFreeCageTime(), m_clock->now());
    // One second into the four hours leaves 03:59:59.
    m_clock->advance(1);
    frame();
    EXPECT_EQ(textOfChild(at(view, "freeBtn")), "03:59:59");
    EXPECT_FALSE(interactable(view, "root/freeBtn"));
    EXPECT_TRUE(shown(view, "root/freeBtn/catCage"));
    view->getFreeCat(); // too early: nothing
    EXPECT_EQ(giftsOnBoard(), 1);
    // Together with the second above this makes four hours and one second, just past the strict
    // limit.
    m_clock->advance(4 * 3600);
    frame();
    EXPECT_TRUE(interactable(view, "root/freeBtn"));
}

// The box has never been taken, so an unchanged stamp is still the minimum date and the player can
// claim as soon as there is room.
TEST_F(CatShop, TheFreeGiftBoxOnAFullBoardShowsTheNoticeAndKeepsTheStamp) {
    catShopView* view = openShop(7, 0);
    leaveEmpty(0);
    tap(view, "root/freeBtn");
    EXPECT_EQ(giftsOnBoard(), 0);
    EXPECT_TRUE(shown(view, "noRackTip"));
    EXPECT_EQ(PlayerData::getFreeCageTime(), engine::DateTime::minValue());
}

// The first argument is the end and the second the present: 11109 seconds between them read as
// 03:05:09. An end already past is held at zero.
TEST(CatShopTime, TheCountdownIsTwoDigitsEach) {
    const auto t = engine::DateTime::fromCivil(2026, 1, 1, 12, 0, 0);
    EXPECT_EQ(catShopView::getTimeStr(t.addSeconds(3 * 3600 + 5 * 60 + 9), t), "03:05:09");
    EXPECT_EQ(catShopView::getTimeStr(t, t), "00:00:00");
    EXPECT_EQ(catShopView::getTimeStr(t, t.addSeconds(5)), "00:00:00"); // never negative
}

// ---- Tutorial ----------------------------------------------------------------------------

TEST_F(CatShop, TheTutorialBuyIsFreeCompletesTheStepAndResumesTheGame) {
    // The step must be set before the shop opens, as the view puts up its guide on opening. The
    // game is paused first so that the resume after the purchase can be seen.
    Global::m_curTech = step_catShop;
    gm->pauseGame();
    PlayerData::addProp(6, 1);
    catShopView* view = openShop(4, 0);
    ASSERT_TRUE(view->mTeachPanel);
    wait(0.6f);
    tap(view, "root/discountBtn"); // even with the discount on, no gold is taken
    ASSERT_TRUE(rowTappable(view, 0, "buyBtn"));
    tapRow(view, 0, "buyBtn");
    EXPECT_EQ(catsOnBoard(0), 1);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::getPropNum(6), 0); // the prop still goes
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_catShop));
    // Completing the shop's step moves the tutorial on to the sign-in at once, while the shop is
    // still open.
    EXPECT_EQ(Global::m_curTech, step_dailySign);
    EXPECT_EQ(gm->m_curState, zorv::GameState_runing);
    EXPECT_FALSE(view->mTeachPanel);
    // Afterwards buying is charged again.
    EXPECT_FALSE(rowTappable(view, 0, "buyBtn"));
    PlayerData::setGold(1000);
    view->buyCat(0);
    // The free purchase counted too, so the next one costs about 103.03 and not 100, leaving about
    // 896.97.
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 1000 - 100.0 * std::pow(1.01f, 3.0f));
}

// A video offer is due as well, and with one row on sale it falls on row 0, the very row the guide
// needs. The offer is still picked, but the row keeps its buy button in place of the video button.
TEST_F(CatShop, TheTutorialGuidesAtTheFirstRowAndHidesTheVideoOffer) {
    Global::m_curTech = step_catShop;
    PlayerData::m_freeCatTime = m_clock->now().addSeconds(-601);
    catShopView* view = openShop(4, 0);
    ASSERT_TRUE(view->mTeachPanel);
    auto* guide = view->mTeachPanel->getComponent<zorv::UI::GuidView>();
    ASSERT_NE(guide, nullptr);
    // The buy button that shows in the place the row's ends share; a guide
    // on the hidden "unlockBtn" would show nothing.
    EXPECT_EQ(guide->mTarget.get(), row(view, 0)->find("buyBtn"));
    EXPECT_EQ(view->m_curFreeCatId, 0);
    EXPECT_FALSE(rowShows(view, 0, "btn_free"));
    EXPECT_TRUE(rowShows(view, 0, "buyBtn"));
    EXPECT_TRUE(zorv::UI::GuidView::isGuiding(*row(view, 0)->find("buyBtn")));
}

// The sign-in is the step after the shop, so closing the shop is what leads the player there.
TEST_F(CatShop, ClosingDuringTheSignInStepOpensTheSignIn) {
    Global::m_curTech = step_dailySign;
    catShopView* view = openShop(4, 0);
    tap(view, "root/closeBtn");
    frame();
    EXPECT_TRUE(openNow(zorv::ui_view_DailySign));
    EXPECT_FALSE(openNow(zorv::ui_view_CatShopView));
}

// The counterpart of the test above: with no tutorial step running, closing must not bring up the
// sign-in.
TEST_F(CatShop, ClosingOutsideTheTutorialOpensNothing) {
    catShopView* view = openShop(4, 0);
    tap(view, "root/closeBtn");
    frame();
    EXPECT_FALSE(openNow(zorv::ui_view_DailySign));
}

// ---- Template ----------------------------------------------------------------------------

TEST_F(CatShop, TheScreenAndItsRowHaveEveryNodeTheCodeUses) {
    catShopView* view = openShop(9, 0);
    // The nodes are looked up by path, so a renamed one would show up only when the screen is
    // used; here each path is named in the failure.
    for (const char* path : {"root", "root/scrollView/Content", "root/closeBtn", "root/freeBtn", "root/freeBtn/catCage",
                             "root/freeBtn/giftClose", "root/hightGetBtn", "root/discountBtn", "root/tip",
                             "noRackTip/root/closeBtn", "noRackTip/root/sureBtn"})
        EXPECT_NE(node(view, path), nullptr) << path;
    EXPECT_NE(view->m_listView.get(), nullptr);
    for (const char* path : {"name", "catitem", "icon", "discount", "buyBtn", "unlockBtn", "btn_free"})
        EXPECT_NE(row(view, 0)->find(path), nullptr) << path;
    // Labels are read as the first child and not by name, so the order of children under these
    // buttons matters.
    EXPECT_NE(row(view, 0)->find("buyBtn")->child(0)->getComponent<engine::Text>(), nullptr);
    EXPECT_NE(at(view, "freeBtn")->child(0)->getComponent<engine::Text>(), nullptr);
    EXPECT_NE(at(view, "discountBtn")->child(0)->getComponent<engine::Text>(), nullptr);
    // Row 0 is on sale with cat 9 opened, so its animated cat exists; a locked row would have no
    // child here.
    EXPECT_NE(row(view, 0)->find("catitem")->child(0)->getComponent<engine::SkeletonGraphic>(), nullptr);
}

} // namespace
