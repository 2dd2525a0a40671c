#pragma once
// The check that a template holds every node its code looks up, each with the
// widget the code takes from it: a table of paths per template, one failure
// per missing node or widget, named by the template and the path.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace testsupport {

// What the code takes from a node.
enum class Widget { Node, Button, Text, Image, Input, Mask, Localised, Skeleton };

struct NodeNeed {
    NodeNeed(const char* p, Widget w = Widget::Node) : path(p), widget(w) {}
    NodeNeed(std::string p, Widget w = Widget::Node) : path(std::move(p)), widget(w) {}
    std::string path;
    Widget widget;
};

using NodeNeeds = std::vector<NodeNeed>;

// A template resource and the nodes under its root.
struct TemplateNodes {
    std::string resource;
    NodeNeeds nodes;
};
inline std::ostream& operator<<(std::ostream& os, const TemplateNodes& t) { return os << t.resource; }

// A screen by its view id and the nodes under its "Canvas/Panel/bg".
struct ScreenNodes {
    const char* name;
    int viewId;
    NodeNeeds nodes;
};

// Each node under root with its widget; where names the root in a failure.
// A skeleton must have its data (built when the node is first shown).
void expectNodes(const engine::GameObject* root, const NodeNeeds& nodes, const std::string& where);
// The template instantiated, then its nodes; the instance is returned (null when it failed).
engine::GameObject* expectTemplateNodes(const TemplateNodes& t);
// The screen opened as the game opens a dialog and built (two frames), then its nodes.
void expectScreenNodes(const ScreenNodes& s);

} // namespace testsupport
