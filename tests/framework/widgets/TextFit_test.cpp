// A label whose text grows (the experience figures of late levels) stays on
// one line inside its box, and grows back when the text gets short again.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// A line set as a right-aligned label and a left-aligned value stands
// centred on its parent as one line, whichever of the two is the longer and
// wherever their boxes were laid for another language's words.
TEST_F(TextFit, ASplitLineStandsCentredOnItsParent) {
    struct Case {
        const char* label;
        const char* value;
        float anchorX; // the boxes' horizontal anchor on a 580 wide parent
        float labelX, valueX; // where the boxes were laid, from their anchor
    };
    const std::vector<Case> cases = {
        {"You were away for", "2.52h", 0.5f, -60, 160},  // the welcome-back dialog's boxes
        {"Away", "2.52h", 0.5f, -60, 160},               // a label shorter than its box
        {"Held", "12345", 0.5f, -45, 35},                // a value longer than the label
        {"You were away for", "1h", 0.f, 230, 450},      // anchored at the parent's left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::GameObject* parent = engine::GameObject::create("bg");
        parent->addComponent<engine::RectTransform>()->setSizeDelta({580, 640});
        auto text = [&](const char* name, const char* words, float x, float width, engine::TextAnchor align) {
            engine::GameObject* o = engine::GameObject::create(name, parent);
            auto* rt = o->addComponent<engine::RectTransform>();
            rt->setAnchorMin({c.anchorX, 0.5f});
            rt->setAnchorMax({c.anchorX, 0.5f});
            rt->setSizeDelta({width, 50});
            rt->setAnchoredPosition({x, 0});
            auto* t = o->addComponent<engine::Text>();
            t->setFontSize(26);
            t->setAlignment(align);
            t->setText(words);
            return t;
        };
        engine::Text* label = text("txt_away", c.label, c.labelX, 300, engine::TextAnchor::MiddleRight);
        engine::Text* value = text("txt_time", c.value, c.valueX, 120, engine::TextAnchor::MiddleLeft);
        auto edges = [&](engine::Text* t) { // the box's left and right, from the parent's middle
            const engine::RectTransform& rt = t->rectTransform();
            const float left = rt.anchoredPosition().x - rt.pivot().x * rt.rect().width + (c.anchorX - 0.5f) * 580;
            return std::pair{left, left + rt.rect().width};
        };
        const float gap = edges(value).first - edges(label).second;
        zorv::UI::centreSplitLine(*label, *value);
        const float wordsLeft = edges(label).second - std::min(label->preferredWidth(), 300.f);
        const float wordsRight = edges(value).first + std::min(value->preferredWidth(), 120.f);
        EXPECT_NEAR((wordsLeft + wordsRight) / 2, 0, 0.01f);
        EXPECT_NEAR(edges(value).first - edges(label).second, gap, 0.01f); // the gap between them stays
        EXPECT_FLOAT_EQ(label->rectTransform().anchoredPosition().y, 0);
        engine::GameObject::destroy(parent);
    }
}

} // namespace
