/*
 * Tests the tweens made for UI widgets: typed text, fades, colours and sizes. The typing rules are
 * checked first through static functions that need no scene, then through a tween that runs frame
 * by frame. These tweens have the component itself as their target, so queries and kills take the
 * label and not the box's transform, and destroying the label alone ends them. The frame length is
 * the fixture's 0.25 s.
 */
#include <string>

#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tween_fixture.h"

using engine::Color;
using engine::Ease;
using engine::Text;
using engine::Tween;
using engine::Vec2;
using engine::WidgetTween;

namespace test {
namespace {

struct TypedCase {
    const char* name;
    std::string from, to;
    std::size_t count;
    bool rich;
    std::string expected;
};

class TypedText : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedText, ShowsTheTypedPart) {
    const TypedCase& c = GetParam();
    EXPECT_EQ(WidgetTween::typed(c.from, c.to, c.count, c.rich), c.expected);
}

// Four visible characters, a to d, with a tag pair around the middle two, so that counts 1 to 3
// fall before, inside and at the end of the tagged part.
const std::string kTagged = "a<color=#ff0000>bc</color>d";

// A tag costs no characters from the count. An open tag appears with the first character it
// encloses and is closed at once, so a partly typed string stays well formed. When the old text is
// longer, its tail remains: one character of "Hi" over "Goodbye" gives "H" + "oodbye".
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedText,
    ::testing::Values(TypedCase{"Plain", "", "Hello", 2, true, "He"},
                      TypedCase{"Nothing", "", "Hello", 0, true, ""},
                      TypedCase{"TagWaitsForItsFirstCharacter", "", kTagged, 1, true, "a"},
                      TypedCase{"OpenTagIsClosed", "", kTagged, 2, true, "a<color=#ff0000>b</color>"},
                      TypedCase{"ClosingTagComesWithTheLastCharacter", "", kTagged, 3, true,
                                "a<color=#ff0000>bc</color>"},
                      TypedCase{"Whole", "", kTagged, 4, true, kTagged},
                      TypedCase{"NestedTags", "", "<b><size=30>xy</size></b>", 1, true, "<b><size=30>x</size></b>"},
                      TypedCase{"CodePointsNotBytes", "", "你好吗", 2, true, "你好"},
                      TypedCase{"OverALongerText", "Goodbye", "Hi", 1, true, "Hoodbye"},
                      TypedCase{"UnknownTagIsText", "", "<u>x", 2, true, "<u"},
                      TypedCase{"RichOffTypesTags", "", "<b>x</b>", 2, false, "<b"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TypedTextLength, CountsCharactersNotTags) {
    EXPECT_EQ(WidgetTween::visibleLength(kTagged, true), 4u);
    // With rich text off the tags count as characters. The string is plain ASCII, so its size in
    // bytes is also its character count.
    EXPECT_EQ(WidgetTween::visibleLength(kTagged, false), kTagged.size());
    EXPECT_EQ(WidgetTween::visibleLength("你好", true), 2u);
}

TEST_F(TweenTest, TextTweenTypesOverItsDuration) {
    Text* label = box->addComponent<Text>();
    label->setText("");
    bool done = false;
    WidgetTween::text(*label, "Hello", 0.5f).setEase(Ease::Linear).onComplete([&] { done = true; });
    driver.step();
    EXPECT_EQ(label->text(), "Hel"); // 2.5 characters round to 3
    EXPECT_TRUE(Tween::isTweening(*label));
    driver.step();
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, FadeChangesAlphaOnlyAndTargetsTheWidget) {
    Text* label = box->addComponent<Text>();
    label->setColor(Color(1, 0.5f, 0, 1));
    WidgetTween::fade(*label, 0, 1).setEase(Ease::Linear);
    driver.step(2);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(label->color().g, 0.5f);
    EXPECT_TRUE(Tween::isTweening(*label));
    EXPECT_FALSE(Tween::isTweening(tf())); // the widget is the target, not its transform
    // Exactly one tween belongs to the label. The frame after the kill shows that alpha stays at
    // 0.5, where a live fade would have reached 0.25.
    EXPECT_EQ(Tween::killTweensOf(*label), 1);
    driver.step();
    EXPECT_NEAR(label->color().a, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ColorTweenEndsWithItsWidget) {
    Text* label = box->addComponent<Text>();
    int completed = 0;
    WidgetTween::color(*label, Color(0, 0, 0, 1), 1).onComplete([&] { ++completed; });
    driver.step();
    // Destroys the component only; the box lives on, so the tween has to watch the widget and not
    // its game object.
    engine::GameObject::destroy(label);
    driver.step(4);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, ToastFadesOnUnscaledTime) {
    Text* label = box->addComponent<Text>();
    engine::Time::setTimeScale(0);
    engine::Sequence s;
    // setUnscaled on the sequence governs the nested fade too, which was not set itself. After
    // 0.75 s the pause is over and the fade is halfway, despite the time scale of 0.
    s.appendInterval(0.5f).append(WidgetTween::fade(*label, 0, 0.5f).setEase(Ease::Linear)).setUnscaled();
    driver.step(3);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-5f);
}

TEST_F(TweenTest, SizeDeltaTween) {
    auto* rect = engine::RectTransform::of(*box);
    rect->setSizeDelta({100, 100});
    WidgetTween::sizeDelta(*rect, Vec2(380, 200), 0.5f).setEase(Ease::Linear);
    driver.step();
    // Both axes are halfway: 100 + 280 / 2 = 240 and 100 + 100 / 2 = 150.
    EXPECT_NEAR(rect->sizeDelta().x, 240, 1e-3f);
    EXPECT_NEAR(rect->sizeDelta().y, 150, 1e-3f);
    driver.step();
    EXPECT_EQ(rect->sizeDelta(), Vec2(380, 200));
}

TEST_F(TweenTest, MinSizeAndGroupFade) {
    // A section that opens: its cell's minimum size grows, the group fades in.
    auto* cell = box->addComponent<engine::LayoutElement>();
    cell->setMinWidth(380);
    auto* group = box->addComponent<engine::CanvasGroup>();
    group->setAlpha(0);
    // The width starts at its target of 380 and must hold there while the height grows.
    WidgetTween::minSize(*cell, Vec2(380, 300), 0.5f).setEase(Ease::Linear);
    WidgetTween::fade(*group, 1, 0.5f).setEase(Ease::Linear);
    driver.step();
    EXPECT_NEAR(cell->minWidth(), 380, 1e-3f);
    EXPECT_NEAR(cell->minHeight(), 150, 1e-3f); // unset started from 0
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
}

} // namespace
} // namespace test
