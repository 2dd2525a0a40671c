/*
 * Exercises the lucky wheel from the random draw to the paid prize. The plain functions that map a
 * draw to a sector and format the waiting time are tested first without a dialog; the rest opens
 * the real dialog, taps its buttons and plays a simulated video to its end. A finished video leads
 * to the draw, which counts and stamps the spin as the pointer starts; the prize follows when the
 * pointer stops. The tests steer this through scripted random values, a clock they move by hand
 * and the static player data, so values must be queued before the video finishes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/Global.h"
#include "engine/gameobject.h"
#include "engine/ui/image.h"
#include "shop/turntableView.h"
#include "tests/story/AchieveFixture.h"

namespace achievetest {
namespace {

using zorv::SimulatedAdService;

// Starts each test with an unused day and no earlier spin, so neither the daily limit nor the wait
// hides the start button unless a test brings it about.
class Wheel : public AchieveTest {
protected:
    void SetUp() override {
        AchieveTest::SetUp();
        PlayerData::m_curRotateNum = 0;
        PlayerData::setLastRotateTime(engine::DateTime::minValue());
    }
    turntableView* open() {
        auto* view = dynamic_cast<turntableView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_ChouJiang, nullptr));
        EXPECT_NE(view, nullptr);
        frame();
        return view;
    }
    static engine::GameObject* root(turntableView* view) { return view->m_root.get(); }
    // A tap on the start button with a video that plays to its end.
    void spin(turntableView* view, float draw, float angle) {
        // The order matters: the first value picks the band and so the sector, the second the
        // angle inside that sector's slice. Both are queued before the tap because the draw
        // happens once the video has ended.
        rnd->pushFloat(draw);
        rnd->pushFloat(angle);
        click(root(view), "startBtn");
        ads->finishVideo();
        frame();
    }
    // Counts the analytics events that match name and parameter exactly; each comparison adds 1 or
    // 0.
    std::size_t spinEvents() const {
        std::size_t n = 0;
        for (const std::string& call : hostCalls("tdEvent")) n += call == "ads_spin|param,1";
        return n;
    }
};

// A band includes its upper end, and the first match wins where two bands touch: 2 still belongs
// to sector 0 while 2.0001 falls to sector 1, and 88 gives 6 while 88.01 gives 7. The ends 0 and
// 100 are covered as well.
TEST(WheelDraw, TheFirstBandHoldingTheDrawWins) {
    const std::vector<choujiang> sectors = turntableView::defaultSectors();
    struct Case {
        float r;
        int sector;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{2.0001f, 1}, Case{20, 1}, Case{47, 2}, Case{47.5f, 3},
                   Case{53, 3}, Case{61, 4}, Case{65, 5}, Case{88, 6}, Case{88.01f, 7}, Case{100, 7}})
        EXPECT_EQ(turntableView::sectorFor(sectors, c.r), c.sector) << "r = " << c.r;
}

TEST(WheelDraw, BandsOfNoWidthStillGiveASectorAndNoSectorsGiveNone) {
    engine::ScriptedRandom* rnd = nullptr;
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // The raw pointer is kept because setSource takes over ownership, and values still have to be
    // queued afterwards.
    rnd = scripted.get();
    engine::Random::setSource(std::move(scripted));
    std::vector<choujiang> zero;
    // Eight slices of 45 degrees whose bands all run from 0 to 0. A draw of 50 lies in none of
    // them, so the queued integer 5 decides; a draw of 0 matches the first band directly and needs
    // no fallback.
    for (int i = 0; i < 8; ++i) zero.emplace_back(45.0f * i, 45.0f * (i + 1), 0, 0, 35);
    rnd->pushInt(5);
    EXPECT_EQ(turntableView::sectorFor(zero, 50), 5);
    EXPECT_EQ(turntableView::sectorFor(zero, 0), 0);
    EXPECT_EQ(turntableView::sectorFor({}, 50), -1);
    // Takes the scripted source out again so that later tests do not draw from it.
    engine::Random::setSource(nullptr);
}

// Fractions of a second are cut off, not rounded: 179.6 seconds reads 00:02:59. 3725 seconds split
// into 1 hour, 2 minutes and 5 seconds, and a target already past reads as zero.
TEST(WheelTime, TwoDigitsEachAndNeverNegative) {
    const engine::DateTime t0 = engine::DateTime::fromCivil(2026, 3, 5, 10, 0, 0);
    struct Case {
        double seconds;
        const char* text;
    };
    for (Case c : {Case{180, "00:03:00"}, Case{179.6, "00:02:59"}, Case{5, "00:00:05"}, Case{3725, "01:02:05"},
                   Case{0, "00:00:00"}, Case{-30, "00:00:00"}})
        EXPECT_EQ(turntableView::getTimeStr(t0.addSeconds(c.seconds), t0), c.text) << c.seconds;
}

TEST_F(Wheel, AWatchedVideoSpinsIntoTheDrawnSliceAndGrantsItsBundle) {
    turntableView* view = open();
    const int diamonds = PlayerData::Diamond();
    spin(view, 50, 150); // (47, 53]: sector 3, bundle 35
    EXPECT_EQ(view->m_curReward, 3);
    EXPECT_EQ(PlayerData::m_curRotateNum, 1) << "counted at the start of the turn";
    EXPECT_EQ(PlayerData::getLastRotateTime(), engine::Clock::now());
    EXPECT_EQ(PlayerData::Diamond(), diamonds) << "nothing before the pointer stops";
    EXPECT_FALSE(shownAt(root(view), "startBtn"));
    // Long enough for the whole turn, which is two full rounds plus the drawn angle: 720 + 150 =
    // 870 degrees.
    wait(2.2f);
    EXPECT_NEAR(view->m_rotateGm->transform().localRotationZ(), 720 + 150, 0.01);
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 10);
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(spinEvents(), 1u);
    wait(3);
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 10) << "one prize per spin";
}

TEST_F(Wheel, ThePointerEndsInsideEverySectorsSlice) {
    const std::vector<choujiang> sectors = turntableView::defaultSectors();
    for (int s = 0; s < 8; ++s) {
        // Every round spends one of the day's spins and starts a wait, so both are cleared before
        // the next wheel opens; otherwise the second round would already be refused.
        PlayerData::m_curRotateNum = 0;
        PlayerData::setLastRotateTime(engine::DateTime::minValue());
        turntableView* view = open();
        // The top of a band still belongs to it, so drawing the maximum of sector s must select s,
        // even where the next band begins at the same value.
        const float draw = sectors[static_cast<std::size_t>(s)].m_maxVal;
        spin(view, draw, 1000); // the angle draw is clamped to the slice's top
        wait(2.2f);
        EXPECT_EQ(view->m_curReward, s);
        EXPECT_NEAR(view->m_rotateGm->transform().localRotationZ(), 720 + sectors[static_cast<std::size_t>(s)].maxAngle, 0.01);
        zorv::UI::UIManager::DestoryView(view);
        // The prize popup is removed with the wheel, so the next round does not find the old one,
        // and the wait gives the closed view time to go.
        if (engine::GameObject* p = popup()) engine::GameObject::destroy(p);
        wait(1);
    }
}

// The pointer turns about the disc's centre, and its picture is centred on the
// point it turns about, so its tip sweeps the rim evenly and points at one slice.
TEST_F(Wheel, ThePointerTurnsAboutTheDiscsCentre) {
    turntableView* view = open();
    engine::GameObject* pointer = view->m_rotateGm.get();
    ASSERT_NE(pointer, nullptr);
    engine::GameObject* disc = root(view)->find("wheel");
    ASSERT_NE(disc, nullptr);
    const engine::Vec3 turn = pointer->transform().position();
    const engine::Vec3 centre = disc->transform().position();
    EXPECT_NEAR(turn.x, centre.x, 0.01);
    EXPECT_NEAR(turn.y, centre.y, 0.01);
    engine::GameObject* hub = pointer->find("hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_NEAR(hub->transform().position().x, turn.x, 0.01);
    EXPECT_NEAR(hub->transform().position().y, turn.y, 0.01);
    // The picture is square around that point; its tip reaches past the hub towards the rim.
    const auto sprite = hub->getComponent<engine::Image>()->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, sprite->height);
}

TEST_F(Wheel, AWheelWhoseBandsAreAllEmptyStillPaysOneSector) {
    turntableView* view = open();
    // With every band shrunk to 0, the draw of 50 pushed by spin() matches none, and the sector
    // comes from the random integer queued next.
    for (choujiang& c : view->random) c.m_minVal = c.m_maxVal = 0;
    rnd->pushInt(6); // the fallback's pick
    const int diamonds = PlayerData::Diamond();
    spin(view, 50, 280);
    wait(2.2f);
    EXPECT_EQ(view->m_curReward, 6);
    EXPECT_EQ(PlayerData::m_curRotateNum, 1);
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 10);
}

// Without sectors there is nothing to pay, so the reward index stays at -1 and the day's count is
// left alone.
TEST_F(Wheel, AWheelWithoutSectorsNeitherSpinsNorCounts) {
    turntableView* view = open();
    view->random.clear();
    spin(view, 50, 0);
    wait(2.2f);
    EXPECT_EQ(view->m_curReward, -1);
    EXPECT_EQ(PlayerData::m_curRotateNum, 0);
    EXPECT_EQ(popup(), nullptr);
}

// Each case supplies the video's outcome, whether one is available at all, and whether the player
// should be told about it.
class WheelVideoFails : public Wheel, public ::testing::WithParamInterface<dialogtest::VideoFailCase> {};

TEST_P(WheelVideoFails, NothingSpinsOrCounts) {
    const dialogtest::VideoFailCase& c = GetParam();
    ads->m_outcome = c.outcome;
    ads->setAvailable(c.available);
    turntableView* view = open();
    click(root(view), "startBtn");
    ads->finishVideo();
    wait(2.5f);
    EXPECT_EQ(PlayerData::m_curRotateNum, 0);
    EXPECT_EQ(view->m_curReward, -1);
    EXPECT_EQ(popup(), nullptr);
    // Compared in both directions: a missing message fails the test, and so does one shown in a
    // case that should stay silent.
    EXPECT_EQ(engine::GameObject::findGlobal("WaringView(Clone)") != nullptr, c.message);
    EXPECT_EQ(spinEvents(), 1u) << "the spin event goes out in every case";
    // A failed video starts no wait, so the player can try again at once.
    EXPECT_TRUE(shownAt(root(view), "startBtn"));
}

INSTANTIATE_TEST_SUITE_P(Wheel, WheelVideoFails, ::testing::ValuesIn(dialogtest::videoFailures()),
                         dialogtest::videoFailName);

TEST_F(Wheel, ASecondTapWhileTheVideoShowsRequestsNothing) {
    turntableView* view = open();
    click(root(view), "startBtn");
    click(root(view), "startBtn");
    // The second tap must not queue another video; otherwise one ending could be followed by a
    // second counted spin.
    EXPECT_EQ(ads->showCount(), 1);
    rnd->pushFloat(10);
    ads->finishVideo();
    wait(2.5f);
    EXPECT_EQ(PlayerData::m_curRotateNum, 1);
}

TEST_F(Wheel, TheWaitAndTheDailyLimitHideTheStartButton) {
    turntableView* view = open();
    EXPECT_TRUE(shownAt(root(view), "startBtn"));
    EXPECT_FALSE(shownAt(root(view), "endRotate"));
    spin(view, 10, 60);
    wait(2.2f);
    if (engine::GameObject* p = popup()) engine::GameObject::destroy(p);
    frame();
    EXPECT_FALSE(shownAt(root(view), "startBtn"));
    EXPECT_TRUE(shownAt(root(view), "endRotate/timeTxt"));
    EXPECT_FALSE(shownAt(root(view), "endRotate/max"));
    // The full three minutes are still left after the pointer's turn because waiting frames do not
    // move this clock; only advance() does.
    EXPECT_EQ(textOf(root(view), "endRotate/timeTxt"), "00:03:00");
    m_clock->advance(61);
    frame();
    // 180 - 61 leaves 119 seconds. The next 119 bring the total to exactly 180, which already ends
    // the wait.
    EXPECT_EQ(textOf(root(view), "endRotate/timeTxt"), "00:01:59");
    m_clock->advance(119);
    frame();
    EXPECT_TRUE(shownAt(root(view), "startBtn"));
    EXPECT_FALSE(shownAt(root(view), "endRotate"));

    // The fifth spin of the day uses the day up; the next day's reset opens it again.
    PlayerData::m_curRotateNum = zorv::Global::m_turntableNum;
    // An hour puts the last spin far behind the wait, so the daily limit alone can be hiding the
    // button.
    m_clock->advance(3600);
    frame();
    EXPECT_FALSE(shownAt(root(view), "startBtn"));
    EXPECT_TRUE(shownAt(root(view), "endRotate/max"));
    EXPECT_FALSE(shownAt(root(view), "endRotate/timeTxt"));
    view->keyRotate(); // a call that still comes is refused
    // The step after the video refuses as well, not just the tap. The one video shown is still
    // that of the first spin, and the count does not pass the limit.
    view->startRotate();
    EXPECT_EQ(ads->showCount(), 1);
    EXPECT_EQ(PlayerData::m_curRotateNum, zorv::Global::m_turntableNum);
    PlayerData::m_curRotateNum = 0;
    frame();
    EXPECT_TRUE(shownAt(root(view), "startBtn"));
}

// The device clock set back a day after a spin: the wait starts again but
// lasts its three minutes, not until the clock catches up with the spin.
TEST_F(Wheel, AClockSetBackNeverHoldsTheWheelLongerThanOneWait) {
    turntableView* view = open();
    spin(view, 10, 60);
    wait(2.2f);
    if (engine::GameObject* p = popup()) engine::GameObject::destroy(p);
    // The stamp now lies a day in the future. Measured plainly the wait would be 24 hours and
    // three minutes, yet the label must read three minutes. The frame lets the view see the
    // earlier time before the clock moves on.
    m_clock->advance(-24 * 3600.0);
    frame();
    EXPECT_EQ(textOf(root(view), "endRotate/timeTxt"), "00:03:00");
    m_clock->advance(181);
    frame();
    EXPECT_TRUE(shownAt(root(view), "startBtn"));
}

// The limit is checked again when the video ends, not only at the tap, so a day used up in between
// gives neither a sixth spin nor a popup.
TEST_F(Wheel, ASuccessAfterTheLimitWasReachedElsewherePaysNothing) {
    turntableView* view = open();
    click(root(view), "startBtn");
    PlayerData::m_curRotateNum = zorv::Global::m_turntableNum; // another wheel used the day up meanwhile
    ads->finishVideo();
    wait(2.5f);
    EXPECT_EQ(PlayerData::m_curRotateNum, zorv::Global::m_turntableNum);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(Wheel, AVideoEndingAfterTheWheelClosedStillPaysOnce) {
    turntableView* view = open();
    click(root(view), "startBtn");
    zorv::UI::UIManager::DestoryView(view);
    wait(1);
    // Makes sure the dialog is really gone, so the reward that follows cannot depend on its
    // objects.
    ASSERT_EQ(engine::GameObject::findGlobal("turntableView(Clone)"), nullptr);
    const int diamonds = PlayerData::Diamond();
    rnd->pushFloat(50); // sector 3: 10 diamonds
    ads->finishVideo();
    // One frame is enough here: with no pointer left to turn, the prize is paid directly. Only the
    // band's value is queued for the same reason, and the longer wait below shows that nothing is
    // paid twice.
    frame();
    EXPECT_EQ(PlayerData::m_curRotateNum, 1);
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 10);
    wait(3);
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 10);
}

TEST_F(Wheel, ClosingWhileThePointerTurnsStillGrantsTheCountedSpinOnce) {
    turntableView* view = open();
    const int diamonds = PlayerData::Diamond();
    spin(view, 50, 100);
    // Half a second falls in the middle of the turn, when the spin is counted but its prize is
    // still owed. The three seconds after closing outlast the rest of the turn, so a second
    // payment would show up too.
    wait(0.5f);
    click(root(view), "closeBtn");
    wait(3);
    EXPECT_EQ(PlayerData::m_curRotateNum, 1);
    EXPECT_EQ(PlayerData::Diamond(), diamonds + 10);
}

TEST_F(Wheel, HourSectorsShowAnHourOfTheCurrentProduction) {
    turntableView* view = open();
    engine::GameObject* rotate = root(view)->find("rotate");
    ASSERT_NE(rotate, nullptr);
    ASSERT_EQ(rotate->childCount(), 8u);
    // The labels follow the order of the sectors. Sectors 1 and 2 depend on the player's
    // production and show 3600 seconds of it in shortened form; the others are fixed amounts.
    const std::vector<std::string> expected{"10",
                                            GameBaseConfig::getNumberWithUnit(PlayerData::loveOfSeconds(3600)),
                                            GameBaseConfig::getNumberWithUnit(PlayerData::getAllCatProduct() * 3600),
                                            "10", "1", "50", "10", "1"};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(rotate->child(i)->child(0)->getComponent<engine::Text>()->text(), expected[i])
            << "sector " << i;
}

// The hour of love a player sees on the wheel is what its spin pays: an hour
// at the rate shown, or before any cat sits on a seat, an hour of the best cat
// reached seated alone, so the sector never reads (or pays) "0".
struct LoveHour {
    const char* what;
    bool seated;     // cat 1 (0.5 love a second) on a one-seat piece
    double expected; // love of the hour
};

class WheelLoveHour : public Wheel, public ::testing::WithParamInterface<LoveHour> {};

TEST_P(WheelLoveHour, TheLoveSectorShowsWhatItsSpinPaysAndNeverNothing) {
    const LoveHour& c = GetParam();
    // The two speeds differ so that the result tells which cat was used: cat 3, the best one
    // reached, gives 2.5 x 3600 = 9000, while cat 1 gives 0.5 x 3600 = 1800.
    BaseData::m_catDatas.find(1)->m_loveProductSpd = 0.5f;
    BaseData::m_catDatas.find(3)->m_loveProductSpd = 2.5f;
    PlayerDataBase::setCurOpenedCatId(3);
    // Placed pieces and ornaments are cleared so that nothing else adds to the rate.
    PlayerData::m_playerDecorationsDic.clear();
    PlayerData::m_ornamentData.clear();
    if (c.seated) {
        DecorationData piece;
        piece.m_id = 900;
        piece.m_isFurniture = true;
        piece.m_slot = 1;
        GameData::m_decorationDatas.insert(900, piece);
        PlayerDecoration seat;
        seat.m_id = 900;
        // With cat 1 on the only seat, the rate shown counts, although the better cat 3 has been
        // reached.
        seat.m_catIds = {1};
        PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom] = {seat};
    }
    turntableView* view = open();
    const std::string label = root(view)->find("rotate")->child(1)->child(0)->getComponent<engine::Text>()->text();
    EXPECT_EQ(label, GameBaseConfig::getNumberWithUnit(c.expected));
    EXPECT_NE(label, "0");
    // Read after the dialog has opened and just before the spin, so the difference is the prize
    // alone.
    const double love = PlayerData::Love();
    spin(view, 10, 60); // (2, 20]: sector 1, bundle 36
    wait(2.2f);
    EXPECT_NEAR(PlayerData::Love() - love, c.expected, 1e-6);
    // Empties the static table so that piece 900 does not reach other tests.
    GameData::m_decorationDatas = {};
}

INSTANTIATE_TEST_SUITE_P(Wheel, WheelLoveHour,
                         ::testing::Values(LoveHour{"nobody_seated", false, 2.5 * 3600},
                                           LoveHour{"cat_seated", true, 0.5 * 3600}),
                         [](const ::testing::TestParamInfo<LoveHour>& p) { return std::string(p.param.what); });

// These paths are looked up by name, so renaming or moving a node in the dialog shows up here
// first. The close button must also remove the dialog within a second.
TEST_F(Wheel, TheDialogsNodesResolve) {
    turntableView* view = open();
    ASSERT_TRUE(view->m_root && view->m_rotateGm);
    for (const char* path : {"closeBtn", "startBtn", "zhizhen", "rotate", "endRotate/timeTxt", "endRotate/max"})
        EXPECT_NE(root(view)->find(path), nullptr) << path;
    click(root(view), "closeBtn");
    wait(1);
    EXPECT_EQ(engine::GameObject::findGlobal("turntableView(Clone)"), nullptr);
}

} // namespace
} // namespace achievetest
