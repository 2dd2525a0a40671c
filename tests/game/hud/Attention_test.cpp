// The main screen's attention animations, title lights and guiding hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/text.h"
#include "framework/widgets/GuideHighlightMask.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/bus/DataBundle.h"
#include "game/board/CatCompoundManager.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

using zorv::Common::GameData;

// Opens the way for the animations and hints: the steps are done and the current game is the
// compound mode, which is also the mode the accepted hints carry.
class Attention : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        completeAllSteps();
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
    }
    // Paths are relative to the main screen's root, as the at helper expects, and the same strings
    // are the keys in Watch::moved.
    static const std::vector<std::string>& animated() {
        static const std::vector<std::string> buttons{
            "btn_autoComp", "btn_Diamondshop", "bottom/btn_openset", "bottom/btn_changegame", "btn_ads_diamond",
            "bottom/btn_chou", "bottom/btn_handbook", "bottom/btn_shop", "btn_wheel1"};
        return buttons;
    }
    // Watches every button for half a minute: which ever turned, and whether two
    // ever turned in the same frame.
    struct Watch {
        // Holds paths from animated(), so a test can ask for a single button by its path.
        std::set<std::string> moved;
        int most = 0;
    };

    // Samples the rotations after each frame and gathers them into a Watch. It also checks
    // m_animNum against ANIM_BTN_MAX every frame, so a breach fails even when no rotation shows
    // it.
    static Watch watchButtons(GameUI& ui, int frames) {
        Watch w;
        for (int f = 0; f < frames; ++f) {
            frame();
            int now = 0;
            for (const std::string& b : animated()) {
                engine::GameObject* o = at(ui, b);
                // The angle is folded into one turn without its sign, so -5 counts as 5 and a
                // finished spin of 720 counts as 0. The margins on the next line treat small
                // rounding errors near 0 and 360 as standing still.
                const float r = std::fmod(std::fabs(o->transform().localRotationZ()), 360.f);
                if (r > 0.01f && r < 359.99f) {
                    ++now;
                    w.moved.insert(b);
                }
            }
            w.most = std::max(w.most, now);
            EXPECT_LE(ui.attention().m_animNum, zorv::Global::ANIM_BTN_MAX);
        }
        return w;
    }

    // Sends a hint the way the game does, as a broadcast with a mode and the bare name of the
    // target object.
    static void guide(int mode, const std::string& name) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("mode", mode);
        db->setValue("objName", name);
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_HAND_GUIDE, db);
    }
};

TEST_F(Attention, EveryButtonWantsToStartAtOnceYetOnlyOneTurns) {
    // Unscripted dice give every button the shortest wait.
    GameUI& ui = open();
    // Half a minute at 60 frames a second, enough for more than one button to get a turn.
    const Watch w = watchButtons(ui, 60 * 30);
    EXPECT_EQ(w.most, 1) << "two buttons turned at once";
    EXPECT_GE(w.moved.size(), 2u);
}

TEST_F(Attention, ButtonsTakeTurnsAndHiddenOnesTakePartToo) {
    // First waits from 3.0 to 4.6 s, one button after another.
    for (int ms : {3000, 3200, 3400, 3600, 3800, 4000, 4200, 4400, 4600}) m_dice->pushInt(ms);
    // Opened after the dice are loaded, because the buttons draw their first waits as the screen
    // starts. There are nine values for the nine paths in animated().
    GameUI& ui = open();
    at(ui, "bottom/btn_chou")->setActive(false);
    const Watch w = watchButtons(ui, 60 * 30);
    EXPECT_EQ(w.most, 1) << "two buttons turned at once";
    EXPECT_GE(w.moved.size(), 5u);
    EXPECT_EQ(w.moved.count("bottom/btn_chou"), 1u) << "a hidden button animates too";
}

TEST_F(Attention, TheDiamondButtonRestsWhenTheDaysVideosAreUsedUp) {
    // Set before the screen opens, so the button finds the limit already reached when its first
    // turn comes.
    PlayerData::m_diamondAdsNum = zorv::Global::MAX_DIAMOND_ADSNUM;
    GameUI& ui = open();
    const Watch w = watchButtons(ui, 60 * 40);
    EXPECT_EQ(w.moved.count("btn_ads_diamond"), 0u);
    EXPECT_GE(w.moved.size(), 3u);
}

TEST_F(Attention, TheWheelSpinsTwoFullTurns) {
    // Eight buttons draw 4.999 seconds and the ninth draws 3, so the wheel gets its turn while the
    // others still wait.
    for (int i = 0; i < 8; ++i) m_dice->pushInt(4999);
    m_dice->pushInt(3000); // the wheel is started last and waits least
    GameUI& ui = open();
    engine::GameObject* wheel = at(ui, "btn_wheel1");
    float most = 0;
    for (int f = 0; f < 60 * 40; ++f) {
        frame();
        most = std::max(most, wheel->transform().localRotationZ());
    }
    // The raw angle is read here, not folded as in watchButtons, so two turns come to 720. The
    // bound of 700 leaves room for a peak that falls between two frames.
    EXPECT_GT(most, 700.f);
}

TEST_F(Attention, TheTitleLightsComeOnOneAfterAnother) {
    GameUI& ui = open();
    // A light counts as lit when its object is active and track 0 loops "standby". The entry is
    // tested first, since there may be no player or nothing playing yet.
    auto lit = [&](const char* bar) {
        engine::GameObject* eft = at(ui, std::string("Title/") + bar + "/eft");
        engine::SkeletonPlayer* light = engine::SkeletonPlayer::of(*eft);
        auto entry = light ? light->state().current(0) : nullptr;
        return eft->activeSelf() && entry && entry->animationName() == "standby" && entry->loop();
    };
    EXPECT_FALSE(lit("expbg"));
    // 63 frames are 1.05 seconds. The two further steps of 20 frames reach about 1.38 and 1.72, so
    // each bar must light up inside its own window of a third of a second.
    for (int f = 0; f < 63; ++f) frame(); // just past 1.0 s
    EXPECT_TRUE(lit("expbg"));
    EXPECT_FALSE(lit("coinbg"));
    for (int f = 0; f < 20; ++f) frame();
    EXPECT_TRUE(lit("coinbg"));
    EXPECT_FALSE(lit("gembg"));
    for (int f = 0; f < 20; ++f) frame();
    EXPECT_TRUE(lit("gembg"));
}

// ---- the guiding hand ---------------------------------------------------

struct HandButton {
    // path finds the button on the screen; tap is the GameUI handler called in place of a click on
    // it.
    const char* path;
    void (GameUI::*tap)();
};

class GuidingHand : public Attention, public ::testing::WithParamInterface<HandButton> {};

TEST_P(GuidingHand, PointsAtTheButtonAndLeavesWhenItIsTapped) {
    GameUI& ui = open();
    engine::GameObject* button = at(ui, GetParam().path);
    // The hint carries the object's own name and not its path, so "bottom/btn_ads" is sent as
    // "btn_ads".
    guide(zorv::Game_Mode_Compound, button->name());
    ASSERT_TRUE(ui.attention().mGuideHand);
    EXPECT_EQ(ui.attention().curHandObjName, button->name());
    // handExist is static and outlives the screen, so it has to change together with the hand; it
    // is checked again after the tap.
    EXPECT_TRUE(CatCompoundManager::handExist);
    // As a direct child of the screen, the hand has a local position in the same space as
    // canvasPointOf, which the next checks rely on.
    EXPECT_EQ(ui.attention().mGuideHand->parent(), &ui.gameObject());
    // Over the button, in the screen's canvas.
    const engine::Vec2 p = GameUI::canvasPointOf(*ui.gameObject().getComponent<engine::RectTransform>(), *button);
    EXPECT_NEAR(ui.attention().mGuideHand->transform().localPosition().x, p.x, 0.5f);
    EXPECT_NEAR(ui.attention().mGuideHand->transform().localPosition().y, p.y, 0.5f);
    const engine::Vec3 w = ui.attention().mGuideHand->transform().position(), b = button->transform().position();
    EXPECT_NEAR(w.x, b.x, 1.f);
    EXPECT_NEAR(w.y, b.y, 1.f);
    // The finger lies on none of the words around the button (the labels
    // beside and above it, the title bar's), through its whole bob.
    for (int f = 0; f < 60; ++f) {
        frame();
        const auto* finger = engine::RectTransform::of(*ui.attention().mGuideHand->find("hand"));
        const auto c = finger->worldCorners();
        // Starts as an inverted box, so the first corner replaces all four limits and the rest
        // widen it to the finger's bounds in world space.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vec3& q : c) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        for (const engine::Text* t : ui.gameObject().getComponentsInChildren<engine::Text>()) {
            engine::Rect ink;
            // Only drawn words count: a label with no text, or with no ink to measure, cannot be
            // covered.
            if (t->plainText().empty() || !zorvUI::textInk(*t, ink)) continue;
            const engine::Affine m = t->transform().worldMatrix();
            const engine::Vec3 a = m.apply({ink.x, ink.y, 0}), d = m.apply({ink.x + ink.width, ink.y + ink.height, 0});
            // The boxes must overlap by more than one unit on both axes. A finger spanning 10 to
            // 30 does not touch a word starting at 29.5, since 29.5 + 1 is not below 30.
            const bool on = x0 < std::max(a.x, d.x) - 1 && std::min(a.x, d.x) + 1 < x1 && y0 < std::max(a.y, d.y) - 1 &&
                            std::min(a.y, d.y) + 1 < y1;
            EXPECT_FALSE(on) << "the hand on " << button->name() << " lies on \"" << t->plainText() << "\" ("
                             << t->gameObject().pathFromRoot() << ")";
        }
    }

    (ui.*GetParam().tap)();
    EXPECT_FALSE(ui.attention().mGuideHand);
    EXPECT_FALSE(CatCompoundManager::handExist);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GuidingHand,
                         ::testing::Values(HandButton{"bottom/btn_ads", &GameUI::keyAdsDouble},
                                           HandButton{"btn_autoComp", &GameUI::keyAdAutoComp},
                                           HandButton{"btn_ads_diamond", &GameUI::keyAdsDiamond},
                                           HandButton{"bottom/btn_chou", &GameUI::keyRewardPool},
                                           HandButton{"btn_wheel1", &GameUI::keyTurntable}));

TEST_F(Attention, AnotherButtonLeavesTheHandInPlace) {
    GameUI& ui = open();
    guide(zorv::Game_Mode_Compound, "btn_ads");
    // This is the wheel's handler while the hand points at btn_ads, so the names differ and the
    // hand stays. The hide broadcast further down removes it whatever it points at.
    ui.keyTurntable();
    EXPECT_TRUE(ui.attention().mGuideHand);
    EXPECT_TRUE(CatCompoundManager::handExist);
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_HIDE_HAND);
    EXPECT_FALSE(ui.attention().mGuideHand);
}

// Describes a hint that must be refused without creating a hand or setting handExist.
struct BadHint {
    const char* name;
    int mode;
    const char* objName;
};

class IgnoredHints : public Attention, public ::testing::WithParamInterface<BadHint> {};

TEST_P(IgnoredHints, ShowNoHand) {
    GameUI& ui = open();
    guide(GetParam().mode, GetParam().objName);
    EXPECT_FALSE(ui.attention().mGuideHand);
    EXPECT_FALSE(CatCompoundManager::handExist);
}

// The first case names a real button, so the mode alone is the reason to refuse it. The last uses
// the right mode with a name that no button has.
INSTANTIATE_TEST_SUITE_P(Hints, IgnoredHints,
                         ::testing::Values(BadHint{"DecorationMode", zorv::Game_Mode_Decoration, "btn_ads"},
                                           BadHint{"NoName", zorv::Game_Mode_Compound, ""},
                                           BadHint{"NoSuchButton", zorv::Game_Mode_Compound, "btn_nothing"}),
                         [](const ::testing::TestParamInfo<BadHint>& i) { return std::string(i.param.name); });

} // namespace
} // namespace hudtest
