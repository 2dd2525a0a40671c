// The idle hint: a guiding hand after 15 s without a touch, withdrawn after 30 s.
#include <functional>
#include <string>
#include <vector>

#include "framework/bus/BroadcastListener.h"
#include "framework/bus/DataBundle.h"
#include "tests/game/MergeFixture.h"

namespace gametest {
namespace {

using namespace zorv::Common;

// Runs the merge manager in half-second steps and checks in which frame a guiding hand is asked
// for, in which it is withdrawn, and which button it points at. SetUp leaves the candidates short
// of qualifying and registers two listeners that write the running frame number into lists. A test
// then changes player data as needed, calls frames() and compares those lists. The static flag
// CatCompoundManager::handExist links the two phases: the show listener sets it, and while it is
// set the hand's timeout runs instead of the idle count.
class IdleHint : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        // The idle count runs only once this step is marked done; one test clears the bit again to
        // show it.
        PlayerData::m_teachStepVal |= 1 << step_achieveReward;
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
        nothingReady();
        build();
        zorv::BroadcastCenter::addListener(
            GameData::BROADCAST_HAND_GUIDE,
            zorv::BroadcastListener::withToken(this, [this](const std::string&, zorv::DataBundle* bundle) {
                m_hints.push_back(m_frame);
                m_names.push_back(bundle->getValue("objName", std::string()));
                m_modes.push_back(bundle->getValue("mode", -1));
                if (m_screenShowsHand) CatCompoundManager::handExist = true; // as the main screen does
            }));
        zorv::BroadcastCenter::addListener(
            GameData::BROADCAST_HIDE_HAND,
            zorv::BroadcastListener::withToken(this, [this](const std::string&, zorv::DataBundle*) {
                m_hides.push_back(m_frame);
            }));
    }

    // No candidate qualifies, each one just short of it.
    void nothingReady() {
        const engine::DateTime now = m_clock->now();
        // One second short of the 180 s the wheel needs, with its turn count still acceptable, so
        // changing the time alone makes it ready.
        PlayerData::setLastRotateTime(now.addSeconds(-179));
        PlayerData::m_curRotateNum = 4;
        PlayerData::m_diamondAdsNum = zorv::Global::MAX_DIAMOND_ADSNUM;
        // 60 diamonds, 9 draws and a 300 s wait already satisfy the capsule. Only the unset
        // step_rewardPool bit holds it back, so each capsule row sets that bit first.
        PlayerData::setDiamond(60);
        PlayerData::m_rewardNums = 9;
        PlayerData::m_lastRewardTime = now.addSeconds(-300);
        PlayerData::m_remainTime = 1;
    }

    // Frames of 0.5 s; before is run at the start of each frame, before the input is read.
    void frames(int n, const std::function<void(int)>& before = nullptr) {
        for (int i = 0; i < n; ++i) {
            // The counter outlives the call, so frames(29) and then frames(1) reach frame 30.
            ++m_frame;
            if (before) before(m_frame);
            engine::Input::beginFrame();
            m_manager->Update(0.5f);
        }
    }

    int m_frame = 0;
    bool m_screenShowsHand = true;
    std::vector<int> m_hints;
    std::vector<int> m_hides;
    std::vector<std::string> m_names;
    std::vector<int> m_modes;
};

TEST_F(IdleHint, HandAfterFifteenSecondsWithoutATouch) {
    PlayerData::m_remainTime = 0; // the double-gold advert is ready
    // 29 frames make 14.5 s; the thirtieth completes the 15 s.
    frames(29);
    EXPECT_TRUE(m_hints.empty());
    frames(1);
    EXPECT_EQ(m_hints, std::vector<int>{30});
    EXPECT_EQ(m_names, std::vector<std::string>{"btn_ads"});
    EXPECT_EQ(m_modes, std::vector<int>{zorv::Game_Mode_Compound});
    EXPECT_FLOAT_EQ(m_manager->m_idleTime, 0);
}

TEST_F(IdleHint, OneOfTheReadyButtonsIsDrawn) {
    PlayerData::m_remainTime = 0;
    PlayerData::m_diamondAdsNum = 0;
    frames(30, [this](int frame) {
        // Pushed just before the frame that draws, so that no draw in frames 1 to 29 can take it.
        if (frame == 30) m_dice->pushInt(1); // the second of {diamond advert, double-gold advert}
    });
    EXPECT_EQ(m_names, std::vector<std::string>{"btn_ads"});
}

TEST_F(IdleHint, NothingReadyShowsNothingAndChecksAgainFifteenSecondsLater) {
    frames(30);
    EXPECT_TRUE(m_hints.empty());
    // The count drops to zero at 15 s even without a candidate, so the next look is 15 s away and
    // not in the following frame.
    EXPECT_FLOAT_EQ(m_manager->m_idleTime, 0);
    frames(1);
    EXPECT_FLOAT_EQ(m_manager->m_idleTime, 0.5f);
}

TEST_F(IdleHint, IdleTimeRunsOnlyAfterTheAchievementTutorial) {
    PlayerData::m_teachStepVal &= ~(1 << step_achieveReward);
    PlayerData::m_remainTime = 0;
    // 20 s with an advert ready, so only the missing tutorial bit can hold the count at zero.
    frames(40);
    EXPECT_FLOAT_EQ(m_manager->m_idleTime, 0);
    EXPECT_TRUE(m_hints.empty());
}

TEST_F(IdleHint, HandIsWithdrawnAfterThirtySecondsAndComesBack) {
    PlayerData::m_remainTime = 0;
    // The hand is up for frames 30 to 89, which is 60 frames or 30 s; frames 90 to 119 are the
    // next 15 idle seconds. A second withdrawal would be due in frame 178, well after the end.
    frames(130);
    // The hand's 30 s start in the frame that shows it; the idle count starts
    // the frame after the hand is gone.
    EXPECT_EQ(m_hints, (std::vector<int>{30, 119}));
    EXPECT_EQ(m_hides, std::vector<int>{89});
}

TEST_F(IdleHint, HandTimeoutGoesOnFromWhereItStoodAfterAnEarlyTap) {
    PlayerData::m_remainTime = 0;
    frames(120, [](int frame) {
        // Frames 30 to 49 used 10 s of the timeout. The idle count then fills frames 50 to 79, and
        // the timeout, kept and not reset, needs only the 40 frames from 79 to 118.
        if (frame == 50) CatCompoundManager::handExist = false; // the player tapped the button
    });
    EXPECT_EQ(m_hints, (std::vector<int>{30, 79}));
    EXPECT_EQ(m_hides, std::vector<int>{118}); // 10 s shown before the tap, 20 s after the second hint
}

// A row changes the state left by nothingReady(). Its name becomes part of the test name, so it
// must be unique and use only letters, digits and underscores.
struct Candidate {
    const char* name;
    std::function<void(engine::DateTime now)> make;
    const char* objName; // null: nothing qualifies
};

class IdleCandidates : public IdleHint, public ::testing::WithParamInterface<Candidate> {};

TEST_P(IdleCandidates, EachButtonQualifiesOnItsOwnTerms) {
    // Uses the clock that nothingReady() computed its ages from, which frames() does not touch, so
    // an age of 180 s or 299.5 s is meant exactly.
    GetParam().make(m_clock->now());
    frames(30);
    if (GetParam().objName)
        EXPECT_EQ(m_names, std::vector<std::string>{GetParam().objName});
    else
        EXPECT_TRUE(m_names.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, IdleCandidates,
    ::testing::Values(
        Candidate{"wheel", [](engine::DateTime now) { PlayerData::setLastRotateTime(now.addSeconds(-180)); },
                  "btn_wheel1"},
        Candidate{"wheelSpentToday",
                  [](engine::DateTime now) {
                      PlayerData::setLastRotateTime(now.addSeconds(-180));
                      PlayerData::m_curRotateNum = 5;
                  },
                  nullptr},
        Candidate{"diamondAdvert", [](engine::DateTime) { PlayerData::m_diamondAdsNum = 4; }, "btn_ads_diamond"},
        Candidate{"capsule", [](engine::DateTime) { PlayerData::m_teachStepVal |= 1 << step_rewardPool; },
                  "btn_chou"},
        Candidate{"capsuleTooPoor",
                  [](engine::DateTime) {
                      PlayerData::m_teachStepVal |= 1 << step_rewardPool;
                      PlayerData::setDiamond(59);
                  },
                  nullptr},
        Candidate{"capsuleTooSoon",
                  [](engine::DateTime now) {
                      PlayerData::m_teachStepVal |= 1 << step_rewardPool;
                      // Half a second below the 300 s with which the capsule row passes.
                      PlayerData::m_lastRewardTime = now.addSeconds(-299.5);
                  },
                  nullptr},
        Candidate{"capsuleDrawsSpent",
                  [](engine::DateTime) {
                      PlayerData::m_teachStepVal |= 1 << step_rewardPool;
                      PlayerData::m_rewardNums = 10;
                  },
                  nullptr},
        Candidate{"doubleGoldAdvert", [](engine::DateTime) { PlayerData::m_remainTime = 0; }, "btn_ads"}),
    [](const auto& row) { return std::string(row.param.name); });

// hintFrame is the last frame that resets the count plus 29, because that frame's own 0.5 s
// already counts. The finger is seen in frames 20 and 21, giving 50; the mouse press only in 20,
// giving 49.
struct Touch {
    const char* name;
    bool mobile;
    int hintFrame;
};

class IdleTouch : public IdleHint, public ::testing::WithParamInterface<Touch> {};

TEST_P(IdleTouch, ATouchStartsTheCountAgain) {
    engine::Input::setMobile(GetParam().mobile);
    PlayerData::m_remainTime = 0;
    // Pressed in frame 20, released in frame 21.
    frames(60, [](int frame) {
        const engine::Vec2 point{100, 100};
        const bool mobile = engine::Input::isMobile();
        if (frame == 20) mobile ? engine::Input::pressFinger(0, point) : engine::Input::pressMouse(0, point);
        if (frame == 21) mobile ? engine::Input::releaseFinger(0, point) : engine::Input::releaseMouse(0, point);
    });
    EXPECT_EQ(m_hints, std::vector<int>{GetParam().hintFrame});
}

// A finger on the screen counts in every frame it is seen; a mouse button only in the frame it goes down.
INSTANTIATE_TEST_SUITE_P(Inputs, IdleTouch,
                         ::testing::Values(Touch{"finger", true, 50}, Touch{"mouse", false, 49}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace gametest
