// The illustrated scene: the skip button and what a skip does, story numbers
// and the furthest-line record, the gates on taps, the first picture's white
// cover, the self-running diary group and broken groups.
#include <gtest/gtest.h>

#include "data/player/PlayerPrefs.h"
#include "dialogs/cinemaView.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/insetView.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

using zorv::Common::GameData;

constexpr const char* kScene = "insetView(Clone)";
constexpr const char* kPicture = "ui/common/CinemaView/inset_diary";

class InsetViewTest : public StoryTest {
protected:
    // Opens group with an end callback (and a skip callback when withSkip)
    // and lets it start and set up.
    void show(int group, bool withSkip) {
        std::function<void()> skip;
        if (withSkip) skip = [this] { ++m_skips; };
        cinemaView::showCinema(group, [this](int id) { m_ends.push_back(id); }, skip);
        frame();
        frame();
        frame();
    }
    insetView* scene() const { return open<insetView>(kScene); }
    engine::GameObject* node(std::string_view path) const {
        return scene() ? scene()->gameObject().find(std::string("Panel/bg/root/") + std::string(path)) : nullptr;
    }
    // Lets the line's entrance finish, then taps.
    void next(float wait = 1.2f) {
        run(wait);
        tap(kScene);
    }
    // A group of a person line with the picture and then plain lines.
    static void plainGroup(int group, int lines, const std::string& animPos, int endStep = -1) {
        std::vector<Line> rows{{0, kPicture, 1, endStep, animPos}};
        for (int i = 1; i < lines; ++i) rows.push_back({i, "", 1, -1, animPos});
        addGroup(group, rows);
    }

    zorv::BroadcastRecorder m_bus{GameData::BROADCAST_EXCUTETEACH};
    std::vector<int> m_ends;
    int m_skips = 0;
};

TEST_F(InsetViewTest, WithoutASkipCallbackTheButtonIsHidden) {
    plainGroup(20, 2, "xyz1");
    show(20, false);
    ASSERT_NE(scene(), nullptr);
    EXPECT_FALSE(node("btn_skip")->activeSelf());
    EXPECT_EQ(insetView::CurCinemaIdx(), 20);
    EXPECT_EQ(cinemaView::CurCinemaIdx(), -1);
}

TEST_F(InsetViewTest, ASkipRunsOnlyTheSkipCallback) {
    plainGroup(20, 3, "xyz1", 5);
    engine::Prefs::setString(PlayerPrefs::kStroyData, "");
    show(20, true);
    ASSERT_TRUE(node("btn_skip")->activeSelf());
    next();
    node("btn_skip")->getComponent<engine::Button>()->onClick().invoke();
    run(2);
    EXPECT_EQ(m_skips, 1);
    EXPECT_TRUE(m_ends.empty());
    EXPECT_EQ(m_bus.count(GameData::BROADCAST_EXCUTETEACH), 0u);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(insetView::CurCinemaIdx(), -1);
    // Only the line left by a tap was recorded, not the one skipped from.
    EXPECT_EQ(engine::Prefs::getString(PlayerPrefs::kStroyData), "3,0");
}

TEST_F(InsetViewTest, TheLastLineEndsWithTheLightThenTheStepAndTheCallback) {
    plainGroup(21, 2, "xyz1", 6);
    show(21, true);
    next();
    next();
    // The light is growing: nothing has ended yet.
    ASSERT_NE(scene(), nullptr);
    EXPECT_TRUE(node("lightEft")->activeSelf());
    EXPECT_TRUE(m_ends.empty());
    run(1.2f);
    EXPECT_EQ(m_ends, std::vector<int>{21});
    ASSERT_EQ(m_bus.count(GameData::BROADCAST_EXCUTETEACH), 1u);
    EXPECT_EQ(m_bus.last(GameData::BROADCAST_EXCUTETEACH)->payload->getValue("teachId", -1), 6);
    EXPECT_EQ(m_skips, 0);
    EXPECT_EQ(insetView::CurCinemaIdx(), -1);
}

TEST(InsetStoryId, FromTheAnchorNamesFourthCharacter) {
    const std::vector<std::pair<std::string, int>> cases{{"pos3", 1}, {"pos0", 2}, {"pos1", 3}, {"pos2", 4},
                                                         {"pos7", 9}, {"pos", -1},  {"posx", -1}, {"", -1}};
    for (const auto& [name, id] : cases) EXPECT_EQ(insetView::storyIdOf(name), id) << name;
}

// The furthest line read: what leaving each line of a group records.
struct ProgressCase {
    const char* animPos;
    const char* stored;
    int lines;             // lines of the group, all left by taps
    const char* finalRecord;
    std::vector<std::string> events;
};

class InsetProgressTest : public InsetViewTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(InsetProgressTest, RecordsOnlyNewLines) {
    const ProgressCase& c = GetParam();
    engine::Prefs::setString(PlayerPrefs::kStroyData, c.stored);
    plainGroup(22, c.lines, c.animPos);
    show(22, false);
    for (int i = 0; i < c.lines; ++i) next();
    EXPECT_EQ(engine::Prefs::getString(PlayerPrefs::kStroyData), c.finalRecord);
    EXPECT_EQ(analytics(), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Records, InsetProgressTest,
    ::testing::Values(
        // Story 3 read to line 5: lines up to 5 are old, line 6 is new.
        ProgressCase{"xyz1", "3,5", 7, "3,6", {"story_3|step,6"}},
        ProgressCase{"xyz1", "3,5", 6, "3,5", {}},
        // An earlier story records nothing; a later one starts at line 0.
        ProgressCase{"xyz0", "3,5", 3, "3,5", {}},
        ProgressCase{"xyz2", "3,5", 2, "4,1", {"story_4|step,0", "story_4|step,1"}},
        // Nothing stored yet; an unreadable record counts as nothing.
        ProgressCase{"xyz3", "", 2, "1,1", {"story_1|step,0", "story_1|step,1"}},
        ProgressCase{"xyz3", "junk", 1, "1,0", {"story_1|step,0"}},
        // No digit in the anchor name: no story number, nothing recorded.
        ProgressCase{"xy", "", 2, "", {}}));

TEST_F(InsetViewTest, TheFirstPictureFadesInOverWhiteThenTheWhiteClears) {
    plainGroup(23, 2, "xyz1");
    show(23, false);
    auto* cover = scene()->gameObject().find("Panel/bg")->getComponent<engine::Image>();
    auto* picture = node("insetImage")->getComponent<engine::Image>();
    EXPECT_EQ(cover->color(), engine::Color::white());
    EXPECT_LT(picture->alpha(), 1.f);
    EXPECT_NE(picture->sprite(), nullptr);
    run(1.1f);
    EXPECT_FLOAT_EQ(picture->alpha(), 1.f);
    EXPECT_FLOAT_EQ(cover->alpha(), 0.f);
}

TEST_F(InsetViewTest, TapsDuringTheEntranceOrADelayDoNothing) {
    // pos3 holds the shipped anchors: line 0 waits 1 s before its bubble and pans for 2 s.
    addGroup(24, {{0, kPicture, 1, -1, "pos3"}, {1, "", 1, -1, "pos3"}});
    show(24, false);
    for (int i = 0; i < 4; ++i) {
        tap(kScene);
        run(0.4f);
    }
    EXPECT_EQ(scene()->curIdx(), 0);
    next(1.5f);
    EXPECT_EQ(scene()->curIdx(), 1);
    // An undelayed line ignores taps while its bubble fades in.
    tap(kScene);
    EXPECT_EQ(scene()->curIdx(), 1);
}

TEST_F(InsetViewTest, ALineOfAnotherKindChangesNothingAndTheNextTapMovesOn) {
    addGroup(25, {{0, kPicture, 1, -1, "xyz1", "first"}, {1, "girl", 0, -1, "xyz1", "other"},
                  {2, "", 1, -1, "xyz1", "third"}});
    show(25, false);
    run(1.2f);
    const std::string shown = node("txt_content")->getComponent<engine::Text>()->text();
    tap(kScene);
    EXPECT_EQ(scene()->curIdx(), 1);
    EXPECT_EQ(node("txt_content")->getComponent<engine::Text>()->text(), shown);
    tap(kScene);
    EXPECT_EQ(scene()->curIdx(), 2);
}

TEST_F(InsetViewTest, ACatLineSlidesTheCatInAndHalfDarkensTheBand) {
    addGroup(26, {{0, kPicture, 1, -1, "xyz1"}, {1, "1", 1, -1, "xyz1"}});
    show(26, false);
    engine::GameObject* cat = node("roleImage");
    const float offstage = cat->transform().position().x;
    EXPECT_FLOAT_EQ(offstage, node("flag")->transform().position().x - 240);
    next();
    EXPECT_TRUE(cat->activeSelf());
    EXPECT_EQ(node("topmaskPanel")->getComponent<engine::Image>()->color(), (engine::Color{0, 0, 0, 0.5f}));
    run(0.7f);
    EXPECT_NEAR(cat->transform().position().x, node("flag")->transform().position().x, 0.01);
}

TEST_F(InsetViewTest, TheDiaryGroupRunsByItselfAndEndsWithTheLight) {
    addGroup(9, {{0, kPicture, 1, -1, "pos3"}, {1, "girl", 1, -1, "pos3"}, {2, "girl", 1, -1, "pos3"},
                 {3, "0", 1, -1, "pos3"}, {4, "", 1, -1, "pos3"}});
    show(9, true);
    int lineTwoFrames = -1;
    int busyFrames = 0;
    for (int f = 0; f < 60 * 40 && m_ends.empty(); ++f) {
        if (scene() && scene()->curIdx() == 2) {
            if (lineTwoFrames < 0) lineTwoFrames = 0;
        }
        if (lineTwoFrames >= 0 && scene() && scene()->isDiaryPlaying()) ++busyFrames;
        if (lineTwoFrames >= 0) ++lineTwoFrames;
        frame();
    }
    EXPECT_EQ(m_ends, std::vector<int>{9});
    EXPECT_EQ(m_skips, 0);
    // After line 2 is staged the busy flag holds 3 + 2 + 2 seconds.
    EXPECT_NEAR(busyFrames / 60.0, 7.0, 0.2);
}

TEST_F(InsetViewTest, TheDiaryFillsTheScreenWithTheRoom) {
    addGroup(9, {{0, kPicture, 1, -1, "pos3"}, {1, "girl", 1, -1, "pos3"}, {2, "girl", 1, -1, "pos3"},
                 {3, "0", 1, -1, "pos3"}});
    show(9, false);
    // Taps are shut for the diary: it moves on by itself.
    EXPECT_FALSE(scene()->gameObject().find("Panel/bg")->getComponent<engine::Button>()->interactable());
    for (int f = 0; f < 60 * 20 && scene() && scene()->curIdx() < 2; ++f) frame();
    ASSERT_EQ(scene()->curIdx(), 2);
    run(7.5f);
    ASSERT_NE(scene(), nullptr);
    engine::GameObject* mask = node("insetImage/img_mask");
    // The room is 240 wide: k = 720 / 480.
    EXPECT_NEAR(mask->transform().localScale().x, 1.5, 1e-3);
    EXPECT_TRUE(node("bottomImg")->activeSelf());
    EXPECT_FALSE(node("insetImage/img_mask/img_room")->activeSelf());
    EXPECT_EQ(node("bottomImg")->siblingIndex(), node("insetImage")->siblingIndex() + 1);
}

// The street group moves the person and the leaf with the picture, only on
// lines whose anchor pans; the diary group stages nothing on other lines.
// The street's leaf is part of group 10 only; the opening diary and every
// other illustrated group play without it.
TEST_F(InsetViewTest, OnlyTheStreetGroupShowsItsLeaf) {
    for (int group : {9, 10, 11}) {
        addGroup(group, {{0, kPicture, 1, -1, "pos3"}, {1, "", 1, -1, "pos3"}});
        show(group, false);
        run(0.5f);
        engine::GameObject* leaf = node("img_leaf");
        ASSERT_NE(leaf, nullptr) << group;
        EXPECT_EQ(leaf->activeSelf(), group == 10) << "group " << group;
        zorv::UI::UIManager::DestoryView(scene());
        frame();
    }
}

TEST_F(InsetViewTest, TheStreetGroupMovesThePersonAndLeafOnlyWithAPanningAnchor) {
    // pos3: line 0 pans (scale 1.3 over 2 s), line 1 does not.
    addGroup(10, {{0, kPicture, 1, -1, "pos3"}, {1, "girl", 1, -1, "pos3"}, {2, "", 1, -1, "pos3"}});
    show(10, false);
    engine::GameObject* leaf = node("img_leaf");
    engine::GameObject* person = node("img_person");
    // Where the template puts the leaf, read from a fresh copy (the scene's own has started moving).
    engine::GameObject* copy = engine::Resources::instantiate("Prefab/uiPrefab/insetView");
    const float leafStart = copy->find("Panel/bg/root/img_leaf")->transform().localPosition().y;
    engine::GameObject::destroy(copy);
    run(2.2f);
    EXPECT_NEAR(leaf->transform().localPosition().y, leafStart - 150, 0.01);
    EXPECT_NEAR(person->transform().localScale().x, 0.9 * 1.3, 1e-4);
    next(0.1f);
    ASSERT_EQ(scene()->curIdx(), 1);
    run(3);
    EXPECT_NEAR(leaf->transform().localPosition().y, leafStart - 150, 0.01);
    EXPECT_NEAR(person->transform().localScale().x, 0.9 * 1.3, 1e-4);
}

TEST_F(InsetViewTest, PlainAndCatLinesOfTheDiaryGroupStageNoDiary) {
    addGroup(9, {{0, kPicture, 1, -1, "pos3"}, {1, "", 1, -1, "pos3"}, {2, "0", 1, -1, "pos3"},
                 {3, "", 1, -1, "pos3"}});
    show(9, false);
    auto* open = node("insetImage/img_diaryopen")->getComponent<engine::Image>();
    bool everBusy = false;
    for (int f = 0; f < 60 * 30 && m_ends.empty(); ++f) {
        if (scene() && scene()->isDiaryPlaying()) everBusy = true;
        if (scene() && scene()->curIdx() >= 1) {
            EXPECT_FLOAT_EQ(open->alpha(), 0.f);
        }
        frame();
    }
    EXPECT_FALSE(everBusy);
    EXPECT_EQ(m_ends, std::vector<int>{9});
}

// Broken illustrated groups end cleanly with one callback.
TEST_F(InsetViewTest, AGapEndsTheSceneCleanlyAfterTheLinesBeforeIt) {
    const std::vector<std::vector<Line>> groups{
        {{0, kPicture, 1, -1, "xyz1"}, {2, "", 1, -1, "xyz1"}},
        {{0, kPicture, 1, -1, "xyz1"}, {1, "", 1, -1, "xyz1"}, {5, "", 1, -1, "xyz1"}},
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const int id = 30 + static_cast<int>(g);
        addGroup(id, groups[g]);
        m_ends.clear();
        engine::LogCapture log;
        show(id, false);
        for (int i = 0; i <= static_cast<int>(g); ++i) next();
        run(2);
        EXPECT_TRUE(log.contains("has no line")) << "group " << id;
        EXPECT_EQ(m_ends, std::vector<int>{id}) << "group " << id;
        EXPECT_EQ(scene(), nullptr);
    }
}

} // namespace
} // namespace storytest
