// A label whose text grows (the experience figures of late levels) stays on
// one line inside its box, and grows back when the text gets short again.
#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/widgets/TextFit.h"
#include "tests/framework/ui/screen_fixture.h"

namespace {

class TextFit : public test::ScreenTest {
protected:
    engine::Text& label(float width) {
        engine::GameObject* o = engine::GameObject::create("txt_pecent");
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->setSizeDelta({width, 30});
        auto* t = o->addComponent<engine::Text>();
        t->setFontSize(20);
        return *t;
    }
};

TEST_F(TextFit, ALongTextIsScaledDownToItsBoxOnOneLine) {
    engine::Text& t = label(176);
    t.setText("218000000000/327000000000");
    zorv::UI::fitTextToWidth(t);
    const float s = t.transform().localScale().x;
    EXPECT_LT(s, 1.f);
    EXPECT_FLOAT_EQ(t.transform().localScale().y, s);
    EXPECT_LE(t.preferredWidth() * s, 176.f + 0.01f);
    EXPECT_EQ(t.fontSize(), 20);
    EXPECT_EQ(t.horizontalOverflow(), engine::HorizontalWrapMode::Overflow);
}

TEST_F(TextFit, AShortTextKeepsOrRegainsItsFullSize) {
    engine::Text& t = label(176);
    t.setText("218000000000/327000000000");
    zorv::UI::fitTextToWidth(t);
    t.setText("300/513");
    zorv::UI::fitTextToWidth(t);
    EXPECT_FLOAT_EQ(t.transform().localScale().x, 1.f);
}

} // namespace
