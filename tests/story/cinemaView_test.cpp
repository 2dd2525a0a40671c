// The dialogue scene and the dispatcher: lines in tap order, the end step and
// the end callback, the static current group, chaining, which screen a kind
// opens, the bubble's two poses and the top band, and broken groups.
#include <gtest/gtest.h>

#include "dialogs/cinemaView.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "story/insetView.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

using zorv::Common::GameData;

// An opened scene is found under the prefab's name with "(Clone)" added.
constexpr const char* kScene = "cinemaView(Clone)";

class CinemaViewTest : public StoryTest {
protected:
    // Opens group and lets the scene start.
    void show(int group) {
        // The index and the number of steps are noted inside the callback, because afterwards the
        // index is already cleared and the order of step and callback can no longer be told.
        cinemaView::showCinema(group, [this](int id) {
            m_ends.push_back(id);
            m_indexInCallback = cinemaView::CurCinemaIdx();
            m_stepsBeforeCallback = m_bus.count(GameData::BROADCAST_EXCUTETEACH);
        });
        frame();
        frame();
    }
    // Looked up anew on each call, so it gives null once the scene has closed.
    cinemaView* scene() const { return open<cinemaView>(kScene); }
    engine::GameObject* node(std::string_view path) const {
        return scene() ? scene()->gameObject().find(std::string("Panel/bg/root/") + std::string(path)) : nullptr;
    }
    // Taps once the line has finished typing.
    void next() {
        // Longer than the half second that the long line of the typing test needs; an earlier tap
        // would be ignored.
        run(0.6f);
        tap(kScene);
    }

    zorv::BroadcastRecorder m_bus{GameData::BROADCAST_EXCUTETEACH};
    std::vector<int> m_ends;
    // Neither -1, which means no group, nor a group's number, so a callback that never ran cannot
    // pass for one that did. The 99 below serves the same purpose.
    int m_indexInCallback = -2;
    std::size_t m_stepsBeforeCallback = 99;
};

TEST_F(CinemaViewTest, LinesPlayInTapOrderAndTheEndRunsOnceAfterTheStep) {
    addGroup(5, {{0, "girl", 0, 4, "", "first"}, {1, "", 0, -1, "", "second"}, {2, "1", 0, -1, "", "third"}});
    show(5);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(cinemaView::CurCinemaIdx(), 5);
    const std::vector<std::string> expected{"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(scene(), nullptr);
        EXPECT_EQ(scene()->curIdx(), i);
        run(0.6f);
        EXPECT_EQ(node("txt_content")->getComponent<engine::Text>()->text(), expected[static_cast<std::size_t>(i)]);
        tap(kScene);
    }
    EXPECT_EQ(m_ends, std::vector<int>{5});
    // The group still counts as current while its callback runs and is cleared only afterwards.
    EXPECT_EQ(m_indexInCallback, 5);
    // One step already counted inside the callback proves that the step goes out first.
    EXPECT_EQ(m_stepsBeforeCallback, 1u);
    const auto* step = m_bus.last(GameData::BROADCAST_EXCUTETEACH);
    ASSERT_NE(step, nullptr);
    // The default of -1 makes a payload without teachId fail the comparison.
    EXPECT_EQ(step->payload->getValue("teachId", -1), 4);
    EXPECT_EQ(cinemaView::CurCinemaIdx(), -1);
    // The last tap ends the group, but the scene object goes away only with the next frame.
    frame();
    EXPECT_EQ(scene(), nullptr);
    // Taps on a closed scene change nothing.
    run(2);
    EXPECT_EQ(m_ends.size(), 1u);
}

TEST_F(CinemaViewTest, ATapWhileTypingDoesNothingAndAOneLineGroupEndsOnTheNext) {
    addGroup(6, {{0, "girl", 0, -1, "", "a long line that takes half a second to type"}});
    show(6);
    // This tap and the one 0.2 seconds later both fall within the half second of typing, so the
    // line must stay at 0.
    tap(kScene);
    run(0.2f);
    tap(kScene);
    EXPECT_TRUE(m_ends.empty());
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->curIdx(), 0);
    next();
    EXPECT_EQ(m_ends, std::vector<int>{6});
    // No end step: nothing on the bus, the callback still ran.
    EXPECT_EQ(m_bus.count(GameData::BROADCAST_EXCUTETEACH), 0u);
}

TEST_F(CinemaViewTest, ACallbackThatOpensTheNextGroupChainsThreeScenes) {
    addGroup(9, {{0, "girl", 0}});
    addGroup(11, {{0, "0", 0}});
    // Group 1 is the only one given an end step, and it is 0. The single step counted at the end
    // shows that 0 is sent like any other and only a negative value means none.
    addGroup(1, {{0, "1", 0, 0}});
    std::vector<std::pair<int, int>> seen; // group ended, index while its callback ran
    cinemaView::showCinema(9, [&](int id) {
        seen.emplace_back(id, cinemaView::CurCinemaIdx());
        cinemaView::showCinema(11, [&](int id2) {
            seen.emplace_back(id2, cinemaView::CurCinemaIdx());
            cinemaView::showCinema(1, [&](int id3) { seen.emplace_back(id3, cinemaView::CurCinemaIdx()); });
        });
    });
    frame();
    frame();
    // The current index before and after each tap: 9 to 11, 11 to 1, then 1 to -1 when nothing
    // follows. That makes three rounds for four entries.
    const std::vector<int> order{9, 11, 1, -1};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(cinemaView::CurCinemaIdx(), order[i]);
        // The ended scene clears the index; the next one sets it on the frame after the tap.
        next();
        EXPECT_EQ(cinemaView::CurCinemaIdx(), order[i + 1]);
    }
    // Each pair matches, so a callback still sees its own group as current, although it is about
    // to open the next one.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{9, 9}, {11, 11}, {1, 1}}));
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(m_bus.count(GameData::BROADCAST_EXCUTETEACH), 1u);
}

TEST_F(CinemaViewTest, ASkipCallbackOfADialogueGroupNeverRuns) {
    addGroup(2, {{0, "girl", 0}});
    int skips = 0;
    int ends = 0;
    cinemaView::showCinema(2, [&](int) { ++ends; }, [&] { ++skips; });
    frame();
    frame();
    next();
    // Gives a late skip callback a second to show up before the counts are read.
    run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(skips, 0);
}

TEST_F(CinemaViewTest, ANarratorLineMirrorsTheBubbleAndHidesTheRoleAndARoleLineRestoresThem) {
    // An empty role name makes a narrator line; otherwise the name is that of the animation the
    // role plays, as "girl" and "2" show.
    addGroup(3, {{0, "girl", 0}, {1, "", 0}, {2, "2", 0}});
    show(3);
    engine::GameObject* bubble = node("bg");
    engine::GameObject* role = node("roleImage");
    auto* marker = node("img_icon")->getComponent<engine::Image>();
    // Both positions are taken on a role line, before the bubble first turns, so the checks below
    // are offsets and do not depend on the prefab's layout.
    const engine::Vec2 start = engine::RectTransform::of(*bubble)->anchoredPosition();
    const engine::Vec2 textStart = engine::RectTransform::of(*node("txt_content"))->anchoredPosition();
    EXPECT_TRUE(role->activeSelf());
    EXPECT_EQ(role->getComponent<engine::SkeletonGraphic>()->state().current(0)->animationName(), "girl");
    next();
    // The bubble flips on both axes and drops by 200, while the text, which is its sibling and not
    // its child, drops by 180 and keeps its scale. Text below the flipped node would be flipped
    // with it.
    EXPECT_EQ(bubble->transform().localScale(), (engine::Vec3{-1, -1, 1}));
    EXPECT_EQ(engine::RectTransform::of(*bubble)->anchoredPosition(), (start + engine::Vec2{0, -200}));
    EXPECT_EQ(engine::RectTransform::of(*node("txt_content"))->anchoredPosition(), (textStart + engine::Vec2{0, -180}));
    EXPECT_EQ(node("txt_content")->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(role->activeSelf());
    EXPECT_NE(marker->sprite(), nullptr);
    next();
    EXPECT_EQ(bubble->transform().localScale(), (engine::Vec3{1, 1, 1}));
    // An exact match with the start shows that the offset is undone and does not add up over
    // lines.
    EXPECT_EQ(engine::RectTransform::of(*bubble)->anchoredPosition(), start);
    EXPECT_TRUE(role->activeSelf());
    EXPECT_EQ(role->getComponent<engine::SkeletonGraphic>()->state().current(0)->animationName(), "2");
}

TEST_F(CinemaViewTest, ABlackLineBlacksTheTopBandOnlyWhileItShows) {
    // The third value is the kind: 2 makes a black line, with the band's alpha at 1, and 0 an
    // ordinary one, with the alpha at 0.
    addGroup(11, {{0, "girl", 0}, {1, "", 2}, {2, "girl", 0}});
    show(11);
    auto* band = node("topmaskPanel")->getComponent<engine::Image>();
    EXPECT_EQ(band->color(), (engine::Color{0, 0, 0, 0}));
    next();
    EXPECT_EQ(band->color(), (engine::Color{0, 0, 0, 1}));
    next();
    EXPECT_EQ(band->color(), (engine::Color{0, 0, 0, 0}));
}

// Which screen line 0's kind opens.
struct KindCase {
    int kind;
    const char* opens; // "" for nothing
};

class CinemaKindTest : public StoryTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CinemaKindTest, LineZeroPicksTheScreen) {
    const KindCase& c = GetParam();
    // The anchor name is given for every kind, but it is the illustrated scene that looks its
    // anchors up by it.
    addGroup(4, {{0, "girl", c.kind, -1, "pos3"}});
    int ends = 0;
    cinemaView::showCinema(4, [&](int) { ++ends; });
    frame();
    for (const char* name : {"cinemaView(Clone)", "insetView(Clone)"}) {
        const bool here = engine::GameObject::findGlobal(name) != nullptr;
        // Compared for both names, so the test also fails when the wrong screen opens beside the
        // right one.
        EXPECT_EQ(here, std::string(c.opens) == name) << name;
    }
    if (*c.opens == 0) {
        // Nothing opened, so nothing ever calls back.
        run(3);
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(cinemaView::CurCinemaIdx(), -1);
    }
}

// Kinds 0 and 2 share the dialogue scene and 1 opens the illustrated one; 3, 7 and -1 stand for
// values without a screen.
INSTANTIATE_TEST_SUITE_P(Kinds, CinemaKindTest,
                         ::testing::Values(KindCase{0, "cinemaView(Clone)"}, KindCase{2, "cinemaView(Clone)"},
                                           KindCase{1, "insetView(Clone)"}, KindCase{3, ""}, KindCase{-1, ""},
                                           KindCase{7, ""}));

// Broken groups: reported, and the scene still ends with one callback.
struct BrokenCase {
    const char* name;
    std::vector<Line> lines; // empty: the group is missing
    int playable;            // lines shown before the end
    // Part of the message expected in the log, not the whole of it.
    const char* logged;
};

// Builds on the dialogue fixture, so show, next and the recorded ends work the same for broken
// groups.
class CinemaBrokenTest : public CinemaViewTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(CinemaBrokenTest, EndsCleanlyWithOneCallback) {
    const BrokenCase& c = GetParam();
    // Without lines the group is not added at all, which is the missing-group case.
    if (!c.lines.empty()) addGroup(8, c.lines);
    engine::LogCapture log;
    show(8);
    for (int i = 0; i < c.playable; ++i) next();
    run(1);
    // Compares the whole list, so a missing callback, a second one or a wrong group number each
    // fail.
    EXPECT_EQ(m_ends, std::vector<int>{8});
    EXPECT_EQ(cinemaView::CurCinemaIdx(), -1);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CinemaBrokenTest,
    ::testing::Values(BrokenCase{"missing group", {}, 0, "has no line 0"},
                      BrokenCase{"no line 0", {{1, "girl", 0}, {2, "girl", 0}}, 0, "has no line 0"},
                      BrokenCase{"gap", {{0, "girl", 0}, {1, "girl", 0}, {3, "girl", 0}}, 2, "has no line 2"},
                      BrokenCase{"unknown animation", {{0, "girl", 0}, {1, "nobody", 0}}, 1, "\"nobody\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) {
        std::string n = p.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

} // namespace
} // namespace storytest
