/*
 * Looks up a table of paths in an object tree and reports through gtest the paths with no node and
 * the nodes without the wanted component. expectTemplateNodes and expectScreenNodes differ in how
 * they get the root, by instantiating a resource or by opening a dialog, and both hand it to
 * expectNodes. carries decides and nameOf words the failure, so a new Widget value needs a case in
 * both.
 */
#include "tests/support/NodeList.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CustomText.h"

namespace testsupport {
namespace {

const char* nameOf(Widget w) {
    switch (w) {
    case Widget::Node: return "node";
    case Widget::Button: return "button";
    case Widget::Text: return "text";
    case Widget::Image: return "image";
    case Widget::Input: return "input field";
    case Widget::Mask: return "mask";
    case Widget::Localised: return "localised text";
    case Widget::Skeleton: return "skeleton with its data";
    }
    return "?";
}

bool carries(const engine::GameObject& o, Widget w) {
    switch (w) {
    case Widget::Node: return true;
    case Widget::Button: return o.getComponent<engine::Button>() != nullptr;
    case Widget::Text: return o.getComponent<engine::Text>() != nullptr;
    case Widget::Image: return o.getComponent<engine::Image>() != nullptr;
    case Widget::Input: return o.getComponent<engine::InputField>() != nullptr;
    case Widget::Mask: return o.getComponent<engine::RectMask2D>() != nullptr;
    case Widget::Localised: return o.getComponent<zorv::UI::CustomText>() != nullptr;
    case Widget::Skeleton: {
        auto* s = o.getComponent<engine::SkeletonGraphic>();
        return s && s->skeletonData() != nullptr;
    }
    }
    return false;
}

} // namespace

void expectNodes(const engine::GameObject* root, const NodeNeeds& nodes, const std::string& where) {
    // A null root ends the check here, before it is dereferenced; the failures below do not
    // return, so one run names every missing node.
    ASSERT_NE(root, nullptr) << where;
    for (const NodeNeed& n : nodes) {
        const engine::GameObject* o = root->find(n.path);
        if (!o)
            ADD_FAILURE() << where << ": no node " << n.path;
        else if (!carries(*o, n.widget))
            ADD_FAILURE() << where << ": " << n.path << " has no " << nameOf(n.widget);
    }
}

engine::GameObject* expectTemplateNodes(const TemplateNodes& t) {
    engine::GameObject* o = engine::Resources::instantiate(t.resource);
    // gtest's ASSERT macros return without a value, which this return type does not allow, hence
    // EXPECT and a null test of its own.
    EXPECT_NE(o, nullptr) << t.resource;
    if (o) expectNodes(o, t.nodes, t.resource);
    return o;
}

void expectScreenNodes(const ScreenNodes& s) {
    zorv::UI::BaseUI* view = zorv::UI::UIManager::LoadDialg(s.viewId, nullptr);
    ASSERT_NE(view, nullptr) << s.name;
    for (int i = 0; i < 2; ++i) engine::Engine::tick(1.0f / 60);
    // When the screen has no such path, find's null goes on to expectNodes, which fails with the
    // screen's name.
    expectNodes(view->gameObject().find("Canvas/Panel/bg"), s.nodes, s.name);
}

} // namespace testsupport
