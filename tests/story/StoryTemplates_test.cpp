// The shipped story content: every node the two scenes look up exists in
// their templates with the widget they expect, and every group of the
// shipped story table plays to its end without an error.
#include <gtest/gtest.h>

#include "data/config/GameLoader.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "story/CinemaPointItem.h"
#include "story/cinemaView.h"
#include "story/insetView.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

enum class Kind { Node, Image, Text, Button, Skeleton, Mask };

struct NodeCase {
    const char* path;
    Kind kind;
};

bool has(engine::GameObject& o, Kind kind) {
    switch (kind) {
    case Kind::Node: return true;
    case Kind::Image: return o.getComponent<engine::Image>() != nullptr;
    case Kind::Text: return o.getComponent<engine::Text>() != nullptr;
    case Kind::Button: return o.getComponent<engine::Button>() != nullptr;
    case Kind::Skeleton: return o.getComponent<engine::SkeletonGraphic>() != nullptr &&
                                o.getComponent<engine::SkeletonGraphic>()->skeletonData() != nullptr;
    case Kind::Mask: return o.getComponent<engine::RectMask2D>() != nullptr;
    }
    return false;
}

void expectNodes(const char* resource, const std::vector<NodeCase>& nodes) {
    engine::LogCapture log;
    engine::GameObject* view = engine::Resources::instantiate(resource);
    ASSERT_NE(view, nullptr) << resource;
    for (const NodeCase& n : nodes) {
        engine::GameObject* o = view->find(n.path);
        ASSERT_NE(o, nullptr) << resource << ": " << n.path;
        EXPECT_TRUE(has(*o, n.kind)) << resource << ": " << n.path;
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << resource;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << resource;
}

using StoryTemplateTest = StoryTest;

TEST_F(StoryTemplateTest, TheDialogueSceneHoldsEveryNodeItUses) {
    expectNodes("Prefab/uiPrefab/cinemaView",
                {{"Panel/bg", Kind::Button},
                 {"Panel/bg/root/bg", Kind::Image},
                 {"Panel/bg/root/txt_content", Kind::Text},
                 {"Panel/bg/root/img_icon", Kind::Image},
                 {"Panel/bg/root/roleImage", Kind::Skeleton},
                 {"Panel/bg/root/topmaskPanel", Kind::Image},
                 {"Panel/bg/root/lightEft", Kind::Node},
                 {"Panel/bg/root/maskPanel", Kind::Node},
                 {"Panel/bg/root/middlemaskPanel", Kind::Node}});
}

TEST_F(StoryTemplateTest, TheIllustratedSceneHoldsEveryNodeItUses) {
    expectNodes("Prefab/uiPrefab/insetView",
                {{"Panel/bg", Kind::Button},
                 {"Panel/bg", Kind::Image},
                 {"Panel/bg/root/maskPanel", Kind::Node},
                 {"Panel/bg/root/bg", Kind::Image},
                 {"Panel/bg/root/txt_content", Kind::Text},
                 {"Panel/bg/root/img_icon", Kind::Image},
                 {"Panel/bg/root/insetImage", Kind::Image},
                 {"Panel/bg/root/roleImage", Kind::Skeleton},
                 {"Panel/bg/root/flag", Kind::Node},
                 {"Panel/bg/root/topmaskPanel", Kind::Image},
                 {"Panel/bg/root/lightEft", Kind::Node},
                 {"Panel/bg/root/btn_skip", Kind::Button},
                 {"Panel/bg/root/insetImage/img_diaryclose", Kind::Image},
                 {"Panel/bg/root/insetImage/img_diaryopen", Kind::Image},
                 {"Panel/bg/root/insetImage/img_mask", Kind::Mask},
                 {"Panel/bg/root/insetImage/img_mask/img_room", Kind::Image},
                 {"Panel/bg/root/insetImage/img_mask/img_room/fengcheEft", Kind::Skeleton},
                 {"Panel/bg/root/img_person", Kind::Skeleton},
                 {"Panel/bg/root/img_leaf", Kind::Node},
                 {"Panel/bg/root/img_leaf1", Kind::Skeleton},
                 {"Panel/bg/root/img_leaf2", Kind::Skeleton},
                 {"Panel/bg/root/bottomImg", Kind::Image}});
}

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
            engine::GameObject* anchors = root->find(line.m_animPos);
            ASSERT_NE(anchors, nullptr) << "group " << group << " line " << id;
            ASSERT_LT(static_cast<std::size_t>(id), anchors->childCount()) << "group " << group;
            EXPECT_NE(anchors->child(static_cast<std::size_t>(id))->getComponent<CinemaPointItem>(), nullptr);
            EXPECT_GT(insetView::storyIdOf(line.m_animPos), 0);
        }
    }
}

// Taps every so often until the group ends; the illustrated ones also run by themselves.
TEST_F(StoryTemplateTest, EveryShippedGroupPlaysToItsEndWithoutAnError) {
    ASSERT_TRUE(zorv::Common::GameLoader::ParserCinemaData(zorv::Common::GameData::m_cinemaData));
    std::vector<int> groups;
    for (const auto& [group, lines] : zorv::Common::GameData::m_cinemaData) groups.push_back(group);
    ASSERT_FALSE(groups.empty());
    for (int group : groups) {
        engine::LogCapture log;
        int ends = 0;
        cinemaView::showCinema(group, [&](int) { ++ends; });
        for (int f = 0; f < 60 * 60 && ends == 0; ++f) {
            frame();
            if (f % 20 != 19) continue;
            for (const char* name : {"cinemaView(Clone)", "insetView(Clone)"})
                if (engine::GameObject* o = engine::GameObject::findGlobal(name))
                    if (auto* b = o->find("Panel/bg")->getComponent<engine::Button>(); b && b->enabled())
                        b->onClick().invoke();
        }
        frame();
        EXPECT_EQ(ends, 1) << "group " << group;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "group " << group;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << "group " << group;
        EXPECT_EQ(cinemaView::CurCinemaIdx(), -1);
        EXPECT_EQ(insetView::CurCinemaIdx(), -1);
    }
}

} // namespace
} // namespace storytest
