// The shipped story content: every node the two scenes look up exists in
// their templates with the widget they expect, and every group of the
// shipped story table plays to its end without an error.
#include <gtest/gtest.h>

#include "data/config/GameLoader.h"
#include "dialogs/cinemaView.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "story/CinemaPointItem.h"
#include "story/insetView.h"
#include "tests/story/StoryFixture.h"
#include "tests/support/NodeList.h"

namespace storytest {
namespace {

using testsupport::Widget;

// The scene's nodes, and nothing missing on the way (no error or warning while it builds).
void expectNodes(const char* resource, const testsupport::NodeNeeds& nodes) {
    // The capture exists before the prefab is built, so messages logged during the build are
    // counted; created any later it would miss them and the two checks would pass for nothing.
    engine::LogCapture log;
    testsupport::expectTemplateNodes({resource, nodes});
    // Both levels use EXPECT, so one run reports errors and warnings alike, each tagged with the
    // prefab's path.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << resource;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << resource;
}

using StoryTemplateTest = StoryTest;

// Two nodes share the name bg: Panel/bg must carry the button that receives the taps, while
// Panel/bg/root/bg is the bubble image. The full path tells them apart, so a node moved to another
// parent fails here.
TEST_F(StoryTemplateTest, TheDialogueSceneHoldsEveryNodeItUses) {
    expectNodes("Prefab/uiPrefab/cinemaView",
                {{"Panel/bg", Widget::Button},
                 {"Panel/bg/root/bg", Widget::Image},
                 {"Panel/bg/root/txt_content", Widget::Text},
                 {"Panel/bg/root/img_icon", Widget::Image},
                 {"Panel/bg/root/roleImage", Widget::Skeleton},
                 {"Panel/bg/root/topmaskPanel", Widget::Image},
                 {"Panel/bg/root/lightEft", Widget::Node},
                 {"Panel/bg/root/maskPanel", Widget::Node},
                 {"Panel/bg/root/middlemaskPanel", Widget::Node}});
}

// Panel/bg appears twice because one node must carry two components: the button for taps and the
// image used as the white cover of the first picture.
TEST_F(StoryTemplateTest, TheIllustratedSceneHoldsEveryNodeItUses) {
    expectNodes("Prefab/uiPrefab/insetView",
                {{"Panel/bg", Widget::Button},
                 {"Panel/bg", Widget::Image},
                 {"Panel/bg/root/maskPanel", Widget::Node},
                 {"Panel/bg/root/bg", Widget::Image},
                 {"Panel/bg/root/txt_content", Widget::Text},
                 {"Panel/bg/root/img_icon", Widget::Image},
                 {"Panel/bg/root/insetImage", Widget::Image},
                 {"Panel/bg/root/roleImage", Widget::Skeleton},
                 {"Panel/bg/root/flag", Widget::Node},
                 {"Panel/bg/root/topmaskPanel", Widget::Image},
                 {"Panel/bg/root/lightEft", Widget::Node},
                 {"Panel/bg/root/btn_skip", Widget::Button},
                 {"Panel/bg/root/insetImage/img_diaryclose", Widget::Image},
                 {"Panel/bg/root/insetImage/img_diaryopen", Widget::Image},
                 {"Panel/bg/root/insetImage/img_mask", Widget::Mask},
                 {"Panel/bg/root/insetImage/img_mask/img_room", Widget::Image},
                 {"Panel/bg/root/insetImage/img_mask/img_room/fengcheEft", Widget::Skeleton},
                 {"Panel/bg/root/img_person", Widget::Skeleton},
                 {"Panel/bg/root/img_leaf", Widget::Node},
                 {"Panel/bg/root/img_leaf1", Widget::Skeleton},
                 {"Panel/bg/root/img_leaf2", Widget::Skeleton},
                 {"Panel/bg/root/bottomImg", Widget::Image}});
}

// Checks the table against the prefab: a line's m_animPos names a child of root, and the line's id
// is the index of its anchor below that child.
TEST_F(StoryTemplateTest, EveryShippedIllustratedLineHasAnAnchor) {
    ASSERT_TRUE(zorv::Common::GameLoader::ParserCinemaData(zorv::Common::GameData::m_cinemaData));
    engine::GameObject* view = engine::Resources::instantiate("Prefab/uiPrefab/insetView");
    ASSERT_NE(view, nullptr);
    engine::GameObject* root = view->find("Panel/bg/root");
    for (const auto& [group, lines] : zorv::Common::GameData::m_cinemaData) {
        const auto* first = lines.find(0);
        ASSERT_NE(first, nullptr) << "group " << group;
        if (first->m_type != zorv::Common::CinemaType::type_inset) continue;
        for (const auto& [id, line] : lines) {
            // The anchor parent is looked up for each line, not once per group, since every line
            // carries its own m_animPos.
            engine::GameObject* anchors = root->find(line.m_animPos);
            ASSERT_NE(anchors, nullptr) << "group " << group << " line " << id;
            // With five anchors, ids 0 to 4 pass and 5 fails. A negative id also fails, because
            // the cast turns it into a huge value. The check must stop the test, as the next line
            // indexes with the same id.
            ASSERT_LT(static_cast<std::size_t>(id), anchors->childCount()) << "group " << group;
            EXPECT_NE(anchors->child(static_cast<std::size_t>(id))->getComponent<CinemaPointItem>(), nullptr);
            // A name without a digit as its fourth character, such as "pos", gives -1; "pos3"
            // gives 1.
            EXPECT_GT(insetView::storyIdOf(line.m_animPos), 0);
        }
    }
}

// Taps every so often until the group ends; the illustrated ones also run by themselves.
TEST_F(StoryTemplateTest, EveryShippedGroupPlaysToItsEndWithoutAnError) {
    ASSERT_TRUE(zorv::Common::GameLoader::ParserCinemaData(zorv::Common::GameData::m_cinemaData));
    // The ids are copied out first, so no iterator into the table is held while the scenes run.
    std::vector<int> groups;
    for (const auto& [group, lines] : zorv::Common::GameData::m_cinemaData) groups.push_back(group);
    // An empty table would let the loop below pass without playing anything.
    ASSERT_FALSE(groups.empty());
    for (int group : groups) {
        // A new capture for each group ties a logged error to the group that caused it.
        engine::LogCapture log;
        int ends = 0;
        cinemaView::showCinema(group, [&](int) { ++ends; });
        // At most 3600 frames, so a group that never ends fails the count below instead of hanging
        // the run.
        for (int f = 0; f < 60 * 60 && ends == 0; ++f) {
            frame();
            // Taps fall on frames 19, 39, 59 and so on, which leaves twenty frames between them
            // for a line to move on.
            if (f % 20 != 19) continue;
            // Either scene may be open, depending on the group, so both names are tried and an
            // absent one is skipped.
            for (const char* name : {"cinemaView(Clone)", "insetView(Clone)"})
                if (engine::GameObject* o = engine::GameObject::findGlobal(name))
                    if (auto* b = o->find("Panel/bg")->getComponent<engine::Button>(); b && b->enabled())
                        b->onClick().invoke();
        }
        // A closed scene is only gone after another frame, and the next group must not find it.
        frame();
        // Zero means the frame limit was reached, two that the callback ran twice.
        EXPECT_EQ(ends, 1) << "group " << group;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "group " << group;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << "group " << group;
        EXPECT_EQ(cinemaView::CurCinemaIdx(), -1);
        EXPECT_EQ(insetView::CurCinemaIdx(), -1);
    }
}

} // namespace
} // namespace storytest
