// The screens' node helpers: each acts on the node it is given and does
// nothing on a missing node or widget.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/NodeHelpers.h"
#include "tests/framework/ui/screen_fixture.h"

using engine::GameObject;
namespace UI = zorv::UI;

namespace {

// Builds a small tree for the helpers: under root/panel there is a node with a text, one with a
// button, and one with neither, which stands for a node whose widget is missing.
class NodeHelpers : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root = GameObject::create("root");
        GameObject* panel = GameObject::create("panel", root);
        GameObject::create("label", panel)->addComponent<engine::Text>();
        GameObject::create("btn", panel)->addComponent<engine::Button>();
        GameObject::create("bare", panel);
    }
    GameObject* root = nullptr;
};

TEST_F(NodeHelpers, FindNodesAndWidgetsByPath) {
    // Each row gives a path and says whether the node, a text on it and a button on it should be
    // found.
    struct Case {
        const char* path;
        bool node, text, button;
    };
    for (const Case& c : {Case{"panel/label", true, true, false}, Case{"panel/btn", true, false, true},
                          Case{"panel/bare", true, false, false}, Case{"panel/none", false, false, false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(UI::at(root, c.path) != nullptr, c.node);
        EXPECT_EQ(UI::widget<engine::Text>(root, c.path) != nullptr, c.text);
        // For panel/none this passes a null node on, so button must accept null as well.
        EXPECT_EQ(UI::button(UI::at(root, c.path)) != nullptr, c.button);
    }
    EXPECT_EQ(UI::at(nullptr, "panel"), nullptr);
    EXPECT_EQ(UI::firstChild(root), UI::at(root, "panel"));
    // A node without children gives null.
    EXPECT_EQ(UI::firstChild(UI::at(root, "panel/bare")), nullptr);
}

TEST_F(NodeHelpers, ShowAndTextSkipMissingNodes) {
    GameObject* label = UI::at(root, "panel/label");
    UI::show(label, false);
    EXPECT_FALSE(UI::shown(label));
    UI::show(label, true);
    EXPECT_TRUE(UI::shown(label));
    UI::setText(label, "five");
    EXPECT_EQ(label->getComponent<engine::Text>()->text(), "five");
    // The forms that take a root and a path must act on the same node as those that take the node
    // itself.
    UI::show(root, "panel/label", false);
    EXPECT_FALSE(UI::shown(label));
    UI::setText(root, "panel/label", "six");
    EXPECT_EQ(label->getComponent<engine::Text>()->text(), "six");
    // The next five calls have no expectation of their own: they pass by not crashing on a missing
    // path, a null node or a node without a text.
    UI::show(root, "panel/none", true);
    UI::setText(root, "panel/none", "x");
    UI::show(nullptr, true);
    UI::setText(nullptr, "x");
    UI::setText(UI::at(root, "panel/bare"), "x");
    EXPECT_FALSE(UI::shown(nullptr));
    // The result tells a caller that there was no image to put the sprite on.
    EXPECT_FALSE(UI::setSprite(UI::at(root, "panel/bare"), "ui/common/shopView/bg4"));
}

TEST_F(NodeHelpers, OnClickReplacesEveryHandler) {
    GameObject* btn = UI::at(root, "panel/btn");
    std::string seen;
    // Added directly to the event and not through the helper, to show that onClick drops listeners
    // from elsewhere too.
    btn->getComponent<engine::Button>()->onClick().addListener([&] { seen += "old"; });
    UI::onClick(btn, [&] { seen += "a"; });
    UI::onClick(btn, [&] { seen += "b"; });
    EXPECT_EQ(btn->getComponent<engine::Button>()->onClick().listenerCount(), 1u);
    btn->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_EQ(seen, "b");
    // A null handler clears the button and adds nothing, leaving no listener that would call an
    // empty function.
    UI::onClick(btn, nullptr);
    EXPECT_EQ(btn->getComponent<engine::Button>()->onClick().listenerCount(), 0u);
    UI::setInteractable(btn, false);
    EXPECT_FALSE(btn->getComponent<engine::Button>()->interactable());
    UI::onClick(nullptr, [] {});
    UI::setInteractable(nullptr, true);
    EXPECT_EQ(UI::clearedClick(UI::at(root, "panel/bare")), nullptr);
    // Returns the button's own event, emptied, so that a caller can add to it; without a button it
    // returns null.
    EXPECT_EQ(UI::clearedClick(root, "panel/btn"), &btn->getComponent<engine::Button>()->onClick());
}

} // namespace
