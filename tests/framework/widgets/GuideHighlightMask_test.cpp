// The guide mask's mesh (the dimming around the hole) and its touch filter.
#include <gtest/gtest.h>

#include "framework/widgets/GuideHighlightMask.h"
#include "tests/framework/ui/screen_fixture.h"
#include "tests/support/UiBuilders.h"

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
        mask = testsupport::stretchedWidget(canvas, "mask")->addComponent<GuideHighlightMask>();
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

TEST_F(Mask, ItMeasuresInTheCanvasItIsDrawnInWhateverItsName) {
    canvas->setName("Screen");
    GameObject::create("Canvas"); // another object of that name, no canvas on it
    mask->canvas = nullptr;
    mask->setClip(engine::RectTransform::of(*hole), false);
    EXPECT_EQ(vertices().size(), 4u); // this build looks it up again
    mask->setVerticesDirty();
    ASSERT_EQ(vertices().size(), 12u);
    EXPECT_EQ(mask->canvas.get(), canvas->getComponent<engine::Canvas>());
    EXPECT_EQ(vertices()[4], (Vec2{0, 250}));
}

TEST_F(Mask, UnderAMovedAndScaledParentTheHoleStaysOverItsRectangleOnScreen) {
    // The panel under a dialog's frame that is off centre and half scaled in.
    GameObject* frame = GameObject::create("bg", canvas);
    engine::RectTransform::of(*frame)->setSizeDelta({600, 800});
    engine::RectTransform::of(*frame)->setAnchoredPosition({50, -100});
    frame->transform().setLocalScale({0.5f, 0.5f, 1});
    mask->gameObject().setParent(frame, false);
    engine::RectTransform::of(*hole)->setAnchoredPosition({100, 0});
    mask->setClip(engine::RectTransform::of(*hole), false);
    // On screen the hole spans x 360..560, y 590..690; the frame's space has
    // its origin at screen (410, 540) and two units a pixel.
    const std::vector<Vec2> v = vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0], (Vec2{-300, 400})); // the mask covers the frame it lies in
    EXPECT_EQ(v[4], (Vec2{-100, 300}));
    EXPECT_EQ(v[5], (Vec2{-100, 100}));
    EXPECT_EQ(v[10], (Vec2{300, 300}));
    EXPECT_EQ(v[11], (Vec2{300, 100}));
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
