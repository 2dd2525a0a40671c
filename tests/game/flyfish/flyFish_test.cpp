/*
 * Drives a fish button on the main screen through its cycle of waiting, crossing, being tapped and
 * waiting again, and checks the messages that shorten or end the wait. The fish counts m_timing up
 * to m_delta; reaching it starts a crossing and sets m_isShow, and the end of the crossing or of
 * the reward dialog starts the next wait. Tests run frames and read or write these fields
 * directly: setting m_timing to m_delta and running one frame skips the wait. Flags in
 * zorv::Global and listeners in the broadcast centre live outside the fish, so some tests check
 * that they are cleared or removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/WaringView.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/bus/DataBundle.h"
#include "game/flow/GameManager.h"
#include "game/flyfish/FlyFishReduceType.h"
#include "tests/game/flyfish/FlyFishFixture.h"

namespace flyfishtest {
namespace {

using zorv::Common::ItemType;

// Marks the reward pool step and the other steps as done before a screen is opened. With the
// reward pool step pending the wait would stand still, as the BeforeTheCapsuleStep case shows.
class Fish : public FlyFishTest {
protected:
    void SetUp() override {
        FlyFishTest::SetUp();
        rewardPoolDone(true);
        completeAllSteps(); // the main screen opens without a story
    }
    // The main screen with the fish added as the screen adds it, started.
    flyFish& add() {
        GameUI& ui = open();
        flyFish* fish = flyFish::addFlyFishBtn(&ui.gameObject(), zorv::Common::ITEM_NONE);
        EXPECT_NE(fish, nullptr);
        // The fish gets its first frame here, so a caller finds m_timing already slightly above
        // zero; untilFlight allows for that.
        frame();
        return *fish;
    }
    static float x(flyFish& fish) { return fish.gameObject().transform().localPosition().x; }
    static void tapFish(flyFish& fish) { fish.gameObject().getComponent<engine::Button>()->onClick().invoke(); }
    static void send(const std::string& key, int type) {
        zorv::BroadcastCenter::BoradCast(key, zorv::DataBundle::getDefaultBundle()->setValue("type", type));
    }
    // Runs frames until the fish flies; the whole wait in seconds, counting what
    // was waited already (-1 when it did not fly within `limit`).
    static float untilFlight(flyFish& fish, float limit) {
        // Starting from m_timing makes the result the whole wait and not just the part watched
        // here. With a limit of 50 the loop runs at most 3000 frames, and a 45 second wait ends
        // after about 2700. The flag is tested before the frame, so a fish already in flight
        // returns at once.
        const float already = fish.m_timing;
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (fish.m_isShow) return already + static_cast<float>(i) / 60;
            frame();
        }
        return -1;
    }
};

// bestCat goes into PlayerDataBase, afterReward into the global flag, and wait is the number of
// seconds DELTA must then return.
struct WaitCase {
    const char* name;
    int bestCat;
    bool afterReward;
    float wait;
};

class Waits : public Fish, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ComeFromTheBestCatsRow) {
    PlayerDataBase::setCurOpenedCatId(GetParam().bestCat);
    zorv::Global::isWatchAdReset = GetParam().afterReward;
    // DELTA has a side effect: the call that returns the wait also clears isWatchAdReset. The flag
    // therefore has to be set before it and checked after it.
    EXPECT_FLOAT_EQ(flyFish::DELTA(), GetParam().wait);
    EXPECT_FALSE(zorv::Global::isWatchAdReset) << "the short wait is used once";
    if (GetParam().afterReward) {
        // The literal 90 fits because the case that sets afterReward uses cat 1, whose wait from
        // the table is 90. A new reward case with another cat would need its own number here.
        EXPECT_FLOAT_EQ(flyFish::DELTA(), 90) << "then the table again";
    }
}

INSTANTIATE_TEST_SUITE_P(FlyFish, Waits,
                         ::testing::Values(WaitCase{"FirstCat", 0, false, 45}, WaitCase{"SecondCat", 1, false, 90},
                                           WaitCase{"NoRowUsesRowFive", 3, false, 60},
                                           WaitCase{"AfterARewardThirty", 1, true, 30}),
                         [](const ::testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.name); });

TEST_F(Fish, WithoutRowFiveEitherTheWaitIsTheShortest) {
    // Emptying the table takes away the cat's own row and the fallback row together, which leaves
    // the floor of 30.
    zorv::Common::GameData::m_flyFishDatas = {};
    EXPECT_FLOAT_EQ(flyFish::DELTA(), 30);
}

TEST_F(Fish, StartsAndEndsFiftyUnitsOutsideTheScreen) {
    flyFish& fish = add();
    fish.m_timing = fish.m_delta;
    frame(); // measured again when a flight starts, after the canvas has its final size
    const float canvas = fish.gameObject().getComponent<engine::Image>()->canvas()->rectTransform().rect().width;
    const float own = engine::RectTransform::of(fish.gameObject())->rect().width;
    ASSERT_GT(canvas, 0);
    ASSERT_GT(own, 0);
    // The distance is half the canvas plus half the fish plus 50. With a canvas of 720 and a fish
    // of 100, startx is -(820 / 2) - 50 = -460 and endx is 460, so the fish is fully out of view
    // at both ends.
    EXPECT_FLOAT_EQ(fish.startx, -(canvas + own) / 2 - 50);
    EXPECT_FLOAT_EQ(fish.endx, (canvas + own) / 2 + 50);
    // The tolerance leaves room for the first step of the crossing. From -460 to 460 in ten
    // seconds is 920 units over 600 frames, about 1.5 units a frame.
    EXPECT_NEAR(x(fish), fish.startx, 2);
    EXPECT_EQ(fish.gameObject().parent(), &engine::GameObject::findGlobal("GameUI(Clone)")->transform().gameObject());
    EXPECT_EQ(fish.gameObject().transform().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Fish, FliesAfterTheWaitAcrossInTenSecondsThenWaitsAgain) {
    flyFish& fish = add();
    EXPECT_FLOAT_EQ(fish.m_delta, 45);
    EXPECT_NEAR(untilFlight(fish, 50), 45, 0.05f);
    EXPECT_NEAR(x(fish), fish.startx, 2);
    // Raised in mid-flight, so the check after the landing shows that they were cleared between
    // here and there.
    zorv::Global::buyCat = zorv::Global::clickCage = zorv::Global::isWatchAd = true;
    seconds(5);
    EXPECT_NEAR(x(fish), (fish.startx + fish.endx) / 2, 10) << "a linear crossing";
    EXPECT_TRUE(fish.m_isShow);
    // Together with the 5 seconds above this makes 10.1, just past the crossing time. About 0.1
    // seconds of the new wait have then passed, which is why m_timing is checked against 0.2 and
    // not against zero.
    seconds(5.1f);
    EXPECT_FALSE(fish.m_isShow);
    EXPECT_LT(fish.m_timing, 0.2f) << "the wait starts again";
    EXPECT_FLOAT_EQ(x(fish), fish.startx);
    EXPECT_FALSE(zorv::Global::buyCat || zorv::Global::clickCage || zorv::Global::isWatchAd)
        << "each shortening may come once more";
    EXPECT_NEAR(untilFlight(fish, 50), 45, 0.05f) << "an untapped flight is followed by the table's wait";
}

// Each case leaves one reason to hold the fish: the step not done, a dialog on top, or the game
// paused.
struct HoldCase {
    const char* name;
    bool rewardPool, dialog, paused;
};

class Holds : public Fish, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(Holds, TheWaitDoesNotAdvance) {
    const HoldCase& c = GetParam();
    flyFish& fish = add();
    // Set after add, because SetUp has already marked the step as done; the first case takes that
    // back.
    rewardPoolDone(c.rewardPool);
    if (c.paused) {
        engine::GameObject::create("GameManager")->addComponent<GameManager>();
        frame();
        GameManager::s_Instance()->pauseGame();
    }
    if (c.dialog) WaringView::showMsgByKey("key_adsFailed");
    frame();
    // Read after the hold has been in force for a frame, so time counted earlier does not matter.
    // The 60 seconds that follow are longer than the 45 second wait, so a fish that was not held
    // would have flown.
    const float waited = fish.m_timing;
    seconds(60);
    EXPECT_FALSE(fish.m_isShow);
    EXPECT_FLOAT_EQ(fish.m_timing, waited);
}

INSTANTIATE_TEST_SUITE_P(FlyFish, Holds,
                         ::testing::Values(HoldCase{"BeforeTheCapsuleStep", false, false, false},
                                           HoldCase{"UnderADialog", true, true, false},
                                           HoldCase{"WhilePaused", true, false, true}),
                         [](const ::testing::TestParamInfo<HoldCase>& p) { return std::string(p.param.name); });

// wait is put into m_delta before the message and after is what m_delta must be once it was
// handled. The -2 never goes out as a type; it selects the broadcast without a bundle.
struct ShortenCase {
    const char* name;
    float wait;
    int type; // -2: no payload
    float after;
};

class Shortening : public Fish, public ::testing::WithParamInterface<ShortenCase> {};

TEST_P(Shortening, NeverGoesBelowThirtyAndKeepsTheTimeWaited) {
    const ShortenCase& c = GetParam();
    flyFish& fish = add();
    fish.m_delta = c.wait;
    // Ten seconds is less than the smallest wait in the cases, 20, so no flight starts and
    // m_timing holds plain waiting time.
    seconds(10);
    const float waited = fish.m_timing;
    if (c.type == -2) zorv::BroadcastCenter::BoradCast("flush_flyTime");
    else send("flush_flyTime", c.type);
    EXPECT_FLOAT_EQ(fish.m_delta, c.after);
    // A shortening moves the target m_delta and leaves the time already waited alone.
    EXPECT_FLOAT_EQ(fish.m_timing, waited);
}

using zorv::Common::FlyFishReduceType;
constexpr int kReduce = static_cast<int>(FlyFishReduceType::type_reduce);
constexpr int kFixed = static_cast<int>(FlyFishReduceType::type_fixed);

// Reducing takes off 30 but stops at 30: 90 becomes 60, while 45 becomes 30 and not 15. Fixing
// sets 30 but does not lengthen a shorter wait, so 20 stays 20. The types -1, 2 and 7 and a
// missing bundle leave m_delta as it was.
INSTANTIATE_TEST_SUITE_P(
    FlyFish, Shortening,
    ::testing::Values(ShortenCase{"ReduceFortyFiveToThirty", 45, kReduce, 30},
                      ShortenCase{"ReduceNinetyBySixty", 90, kReduce, 60},
                      ShortenCase{"ReduceAtThirtyStays", 30, kReduce, 30},
                      ShortenCase{"FixedToThirty", 90, kFixed, 30}, ShortenCase{"FixedAtThirtyStays", 30, kFixed, 30},
                      ShortenCase{"FixedBelowThirtyStays", 20, kFixed, 20},
                      ShortenCase{"NoneDoesNothing", 90, -1, 90}, ShortenCase{"MaxDoesNothing", 90, 2, 90},
                      ShortenCase{"UnknownDoesNothing", 90, 7, 90}, ShortenCase{"NoPayload", 90, -2, 90}),
    [](const ::testing::TestParamInfo<ShortenCase>& p) { return std::string(p.param.name); });

TEST_F(Fish, ATapOpensTheRewardAndHoldsTheFishUntilItCloses) {
    flyFish& fish = add();
    fish.m_timing = fish.m_delta;
    frame();
    seconds(3);
    // Queued before the tap, because the kind of reward is drawn from the dice when no message has
    // set it.
    m_dice->pushInt(400); // gold
    tapFish(fish);
    frame();
    EXPECT_TRUE(dialogOpen());
    EXPECT_FALSE(engine::Tween::isTweening(fish.gameObject().transform()));
    EXPECT_FLOAT_EQ(x(fish), fish.startx);
    // The flag stays set although the crossing was stopped and the fish is back at startx. The
    // tapped flight counts as running until the dialog is gone.
    EXPECT_TRUE(fish.m_isShow);
    auto* view = fish.m_dialog.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_type, 0);
    // Well beyond the 45 second wait, so a wait that ran on under the dialog would show up as a
    // moving fish.
    seconds(120);
    EXPECT_TRUE(fish.m_isShow) << "no flight while its dialog is open";
    EXPECT_FLOAT_EQ(x(fish), fish.startx);

    tap(view, "btn_back");
    seconds(0.5f);
    EXPECT_FALSE(fish.m_isShow);
    EXPECT_FLOAT_EQ(fish.m_delta, 45) << "closed without a reward: the table's wait";
}

TEST_F(Fish, AfterARewardTheNextWaitIsThirty) {
    flyFish& fish = add();
    fish.m_timing = fish.m_delta;
    frame();
    tapFish(fish);
    frame();
    tap(fish.m_dialog.get(), "btn_get");
    seconds(0.5f);
    EXPECT_FALSE(dialogOpen());
    EXPECT_FALSE(fish.m_isShow);
    EXPECT_FLOAT_EQ(fish.m_delta, 30);
    EXPECT_NEAR(untilFlight(fish, 40), 30, 0.05f);
    // The wait is still 30 once the flight has begun; a new one is not taken until that flight
    // ends.
    EXPECT_FLOAT_EQ(fish.m_delta, 30);
}

TEST_F(Fish, FlyNowStartsOnTheNextIdleFrameAndKeepsItsKind) {
    flyFish& fish = add();
    send("refresh_fish", 1);
    // The message does not launch the fish itself. It makes the wait due, and the next frame
    // starts the flight if nothing holds the fish.
    EXPECT_FLOAT_EQ(fish.m_timing, fish.m_delta);
    frame();
    EXPECT_TRUE(fish.m_isShow);
    for (int flight = 0; flight < 2; ++flight) {
        tapFish(fish);
        frame();
        ASSERT_NE(fish.m_dialog.get(), nullptr);
        EXPECT_EQ(fish.m_dialog->m_type, 1) << "diamonds, flight " << flight;
        tap(fish.m_dialog.get(), "btn_back");
        seconds(0.5f);
        // The second flight is started through the timer, without another message, so the kind 1
        // seen on it must have been kept from the first.
        fish.m_timing = fish.m_delta;
        frame();
    }
}

TEST_F(Fish, FlyNowWithoutPayloadDrawsTheKind) {
    flyFish& fish = add();
    zorv::BroadcastCenter::BoradCast("refresh_fish");
    frame();
    ASSERT_TRUE(fish.m_isShow);
    // Here 150 gives kind 1, where 400 gave kind 0 in the tap test.
    m_dice->pushInt(150);
    tapFish(fish);
    frame();
    ASSERT_NE(fish.m_dialog.get(), nullptr);
    EXPECT_EQ(fish.m_dialog->m_type, 1);
}

TEST_F(Fish, FlyNowUnderADialogWaitsForIt) {
    flyFish& fish = add();
    WaringView* box = WaringView::showMsgByKey("key_adsFailed");
    frame();
    send("refresh_fish", 5);
    seconds(1);
    // The request is kept while the box is open and not dropped: the fish flies soon after the box
    // closes, with no second message.
    EXPECT_FALSE(fish.m_isShow);
    zorv::UI::UIManager::DestoryView(box);
    seconds(0.5f);
    EXPECT_TRUE(fish.m_isShow);
}

TEST_F(Fish, ADoubleTapOpensOneDialog) {
    flyFish& fish = add();
    fish.m_timing = fish.m_delta;
    frame();
    tapFish(fish);
    // Sent before any frame runs, so the second tap arrives while the first is still being
    // handled.
    tapFish(fish);
    frame();
    EXPECT_EQ(openViews(), (std::vector<int>{zorv::ui_view_GameUI, zorv::ui_view_dialog_flycat}));
}

TEST_F(Fish, AFlightWhoseTweenIsKilledStillEnds) {
    flyFish& fish = add();
    fish.m_timing = fish.m_delta;
    frame();
    ASSERT_TRUE(fish.m_isShow);
    engine::Tween::killAll();
    // One frame is all the fish gets to notice that its tween is gone. If m_isShow stayed set,
    // untilFlight below would return at once instead of measuring a new wait.
    frame();
    EXPECT_FALSE(fish.m_isShow);
    EXPECT_FLOAT_EQ(x(fish), fish.startx);
    EXPECT_NEAR(untilFlight(fish, 50), 45, 0.05f);
}

TEST_F(Fish, ADialogThatCannotOpenDoesNotStopTheFish) {
    flyFish& fish = add();
    zorv::UI::UIManager::m_onViewLoadDelegate = nullptr; // no screen resources
    fish.m_timing = fish.m_delta;
    frame();
    tapFish(fish);
    frame();
    // With no dialog to wait for, the tap has to end the flight itself, or the fish would be held
    // for good.
    EXPECT_FALSE(fish.m_isShow);
    EXPECT_FLOAT_EQ(x(fish), fish.startx);
}

TEST_F(Fish, ADialogClosedWithTheScreenDoesNotStopTheFish) {
    flyFish& fish = add();
    fish.m_timing = fish.m_delta;
    frame();
    tapFish(fish);
    frame();
    ASSERT_TRUE(fish.m_dialog);
    engine::GameObject::destroy(&fish.m_dialog->gameObject()); // gone without the screen manager
    seconds(0.2f);
    EXPECT_FALSE(fish.m_isShow);
}

TEST_F(Fish, AGoneFishHearsNothing) {
    GameUI& ui = open();
    // Counts are compared with those of the bare screen, since other objects may listen to the
    // same keys.
    const std::size_t fishBefore = zorv::BroadcastCenter::listenerCount("refresh_fish");
    const std::size_t timeBefore = zorv::BroadcastCenter::listenerCount("flush_flyTime");
    flyFish* fish = flyFish::addFlyFishBtn(&ui.gameObject(), zorv::Common::ITEM_NONE);
    frame();
    EXPECT_EQ(zorv::BroadcastCenter::listenerCount("refresh_fish"), fishBefore + 1);
    EXPECT_EQ(zorv::BroadcastCenter::listenerCount("flush_flyTime"), timeBefore + 1);
    engine::GameObject::destroy(&fish->gameObject());
    frame();
    EXPECT_EQ(zorv::BroadcastCenter::listenerCount("refresh_fish"), fishBefore);
    EXPECT_EQ(zorv::BroadcastCenter::listenerCount("flush_flyTime"), timeBefore);
    // A listener left behind would now be called for a destroyed fish.
    send("refresh_fish", 1);
    send("flush_flyTime", 1);
}

TEST_F(Fish, TheTemplateCarriesButtonImageAndFish) {
    // Instantiated straight from the template, without addFlyFishBtn, so the components must come
    // from the template itself.
    engine::GameObject* o = engine::Resources::instantiate(flyFish::PREFAB);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->getComponent<engine::Button>(), nullptr);
    EXPECT_NE(o->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(o->getComponent<flyFish>(), nullptr);
}

} // namespace
} // namespace flyfishtest
