// The guide mask's mesh (the dimming around the hole) and its touch filter.
#include <gtest/gtest.h>

#include "framework/widgets/GuideHighlightMask.h"
#include "tests/framework/ui/screen_fixture.h"

using engine::GameObject;
using engine::Vec2;
using zorvUI::GuideHighlightMask;

namespace {

class Mask : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas = GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>(); // 720 x 1280, its centre at screen (360, 640)
        GameObject* m = GameObject::create("mask", canvas);
        auto* rt = engine::RectTransform::of(*m);
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        mask = m->addComponent<GuideHighlightMask>();
        mask->setColor({0, 0, 0, 0.74f});
        hole = GameObject::create("hole", canvas);
        engine::RectTransform* h = engine::RectTransform::of(*hole);
        h->setSizeDelta({100, 100});
        h->setAnchoredPosition({100, 200});
        hole->transform().setLocalScale({2, 1, 1});
        driver.step(); // the mask's start hook finds "Canvas"
    }
    std::vector<Vec2> vertices() const {
        std::vector<Vec2> out;
        for (auto& v : mask->mesh().vertices) out.push_back(v.position);
        return out;
    }

    GameObject* canvas = nullptr;
    GameObject* hole = nullptr;
    GuideHighlightMask* mask = nullptr;
};

TEST_F(Mask, WithoutAHoleItIsOneQuadOverItsRectangle) {
    EXPECT_EQ(vertices(), (std::vector<Vec2>{{-360, 640}, {360, 640}, {360, -640}, {-360, -640}}));
    EXPECT_EQ(mask->mesh().indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

TEST_F(Mask, AHoleLeavesFourBandsAroundIt) {
    mask->setClip(engine::RectTransform::of(*hole), false);
    // The hole is 200 x 100 (its size times its scale) around (100, 200).
    EXPECT_EQ(vertices(), (std::vector<Vec2>{{-360, 640},
                                             {360, 640},
                                             {360, 250},
                                             {-360, 250},
                                             {0, 250},
                                             {0, 150},
                                             {-360, 150},
                                             {360, 150},
                                             {360, -640},
                                             {-360, -640},
                                             {200, 250},
                                             {200, 150}}));
    EXPECT_EQ(mask->mesh().indices,
              (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 4, 5, 5, 6, 3, 6, 7, 8, 8, 9, 6, 10, 2, 7, 7, 11, 10}));
    for (auto& v : mask->mesh().vertices) EXPECT_EQ(v.color, (engine::Color{0, 0, 0, 0.74f}));
}

TEST_F(Mask, TheHoleFollowsItsRectangleWhileUpdating) {
    mask->setClip(engine::RectTransform::of(*hole), true);
    EXPECT_FLOAT_EQ(vertices()[4].x, 0);
    EXPECT_FALSE(mask->mNeedUpdate); // built: until asked again
    mask->setUpdateClip();
    hole->transform().setLocalScale({1, 1, 1});
    driver.step();
    EXPECT_FLOAT_EQ(vertices()[4].x, 50);
}

TEST_F(Mask, WithoutTheReferenceCanvasItDrawsEverywhereAndLooksAgain) {
    canvas->setName("Screen");
    mask->canvas = nullptr;
    mask->setClip(engine::RectTransform::of(*hole), false);
    EXPECT_EQ(vertices().size(), 4u);
    canvas->setName("Canvas");
    mask->setVerticesDirty();
    EXPECT_EQ(vertices().size(), 4u); // this build looked it up again
    mask->setVerticesDirty();
    EXPECT_EQ(vertices().size(), 12u);
}

TEST_F(Mask, TheTouchFilter) {
    const Vec2 inHole{460, 840}, outside{100, 100};
    EXPECT_FALSE(mask->hitTest(outside, nullptr)); // no hole: every touch passes
    mask->setClip(engine::RectTransform::of(*hole), false);
    EXPECT_FALSE(mask->hitTest(inHole, nullptr));
    EXPECT_TRUE(mask->hitTest(outside, nullptr));
    mask->disTouch = true;
    EXPECT_TRUE(mask->hitTest(inHole, nullptr));
    EXPECT_TRUE(mask->hitTest(outside, nullptr));
}

} // namespace
