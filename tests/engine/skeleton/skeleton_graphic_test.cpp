/*
 * Checks the skeleton as a UI widget, once built step by step in code and once from a template.
 * The fixture's driver moves time on in steps of 0.25 s, which advances tweens and animations
 * alike.
 */
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/rect_transform.h"
#include "skeleton_fixture.h"

using engine::GameObject;
using engine::SkeletonGraphic;

namespace test {
namespace {

TEST_F(SkeletonTest, WidgetTakesNewDataAndFadesIn) {
    // A reward dialog: the cat widget takes a cat, is rebuilt, fades in.
    auto* go = GameObject::create("cat");
    auto* widget = go->addComponent<SkeletonGraphic>();
    // Starts fully transparent, so the alpha seen later can come only from the fade.
    widget->setColor({1, 1, 1, 0});
    widget->setSkeletonData("test_cat");
    widget->setStartingAnimation("standby");
    widget->setStartingLoop(true);
    widget->initialize(true);
    widget->setNativeSize();
    EXPECT_EQ(widget->rectTransform().sizeDelta(), engine::Vec2(180, 200));
    EXPECT_TRUE(widget->mesh().vertices.empty()); // drawn from its parts, not as a box

    engine::WidgetTween::fade(*widget, 1, 1).setEase(engine::Ease::Linear);
    // Two steps make 0.5 s. The linear one-second fade is then at alpha 0.5, and the one-second
    // "standby" with four frames is at frame index 2.
    driver.step(2);
    auto parts = widget->widgetDrawParts();
    ASSERT_FALSE(parts.empty());
    EXPECT_NEAR(parts[0].color.a, 0.5f, 1e-5f);
    EXPECT_EQ(parts[0].sprite, "spine/test_cat/body_standby_2");
    EXPECT_EQ(engine::SkeletonPlayer::of(*go), widget);
}

TEST_F(SkeletonTest, WidgetTemplate) {
    GameObject* go = engine::Resources::instantiate("Prefab/cat_widget");
    ASSERT_TRUE(go);
    auto* widget = go->getComponent<SkeletonGraphic>();
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->freeze());
    EXPECT_EQ(widget->skeleton().skinName(), "ginger");
    EXPECT_FLOAT_EQ(widget->color().a, 0.25f);
    EXPECT_EQ(widget->state().current(0)->animationName(), "become");
    driver.step(4);
    // Four steps would have moved a running animation on by a second, so exactly 0 shows that the
    // template's freeze flag is honoured.
    EXPECT_EQ(widget->state().current(0)->trackTime(), 0); // frozen
}

} // namespace
} // namespace test
