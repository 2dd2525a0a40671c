#pragma once
// Object templates: XML files that describe a tree of objects and components.
//
//   <object name="Panel" active="true" tag="Untagged">
//     <transform pos="0,120,0" scale="1,1,1" rot="0"/>
//     <Image sprite="ui/common/bg"/>              any other element is a component,
//     <object name="btn_x">...</object>           by its registered type name
//     <object name="slot" template="Prefab/slot"/> another template, inlined
//   </object>
//
// See docs/templates.md. Errors name the file, the line and the node path.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/math.h"

namespace engine {

class Component;
class GameObject;
struct BuildContext;

// A template file as read and parsed (Resources keeps each from its first use).
struct TemplateSource {
    std::string file;
    std::string text;
    pugi::xml_document doc;
};

// The settings element of one component, handed to Component::configure.
class TemplateNode {
public:
    TemplateNode(BuildContext& ctx, pugi::xml_node node, GameObject& object)
        : m_ctx(ctx), m_node(node), m_object(object) {}

    std::string_view type() const { return m_node.name(); }
    GameObject& object() const { return m_object; }
    bool has(std::string_view attr) const;
    std::string str(std::string_view attr, std::string_view def = {}) const;
    float number(std::string_view attr, float def = 0) const;
    int integer(std::string_view attr, int def = 0) const;
    bool flag(std::string_view attr, bool def = false) const;
    Vec2 vec2(std::string_view attr, Vec2 def = {}) const;
    Vec3 vec3(std::string_view attr, Vec3 def = {}) const;
    // "#rrggbb", "#rrggbbaa" or "r,g,b[,a]" with components 0..1.
    Color color(std::string_view attr, Color def = Color::white()) const;
    std::vector<std::string> list(std::string_view attr) const; // comma separated
    std::string text() const { return m_node.text().get(); }
    // Child elements of this element with the given name.
    std::vector<TemplateNode> children(std::string_view element) const;

    // Resolves a node path (relative to this object; "/" starts at the template
    // root) once the whole tree is built; a missing node is a template error.
    void link(std::string_view attr, std::function<void(GameObject*)> set) const;
    // Reports a bad setting; the instantiation fails with this message.
    void fail(const std::string& message) const;
    std::string where() const;

private:
    BuildContext& m_ctx;
    pugi::xml_node m_node;
    GameObject& m_object;
};

// One row of a family's table of component types: the name templates use
// and the function that makes one.
struct ComponentType {
    std::string_view name;
    std::unique_ptr<Component> (*make)();
};

template <class T>
std::unique_ptr<Component> makeComponent() {
    return std::make_unique<T>();
}

// Makes components from their type names in templates.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void add(std::string type, Factory factory);
    template <class T>
    static void add(std::string type) {
        add(std::move(type), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    // A family's types as a constant table, kept by reference (it must live as
    // long as the program): registering asks for no memory per type. A type
    // added one by one is found before every table, and an earlier table's
    // name before a later one's.
    static void add(std::span<const ComponentType> types);
    static bool has(std::string_view type);
    static std::unique_ptr<Component> create(std::string_view type);
};

class TemplateInstancer {
public:
    // Builds the tree of the root <object> of doc under parent (a scene root
    // when null) and runs the creation hooks. Null, with every error logged,
    // when the template is broken; nothing of it then remains.
    static GameObject* instantiate(const pugi::xml_document& doc, const std::string& file, const std::string& text,
                                   GameObject* parent, bool cloneName);
    // Builds every <object> and <instance> child of a <scene> element as roots.
    static bool instantiateScene(const pugi::xml_document& doc, const std::string& file, const std::string& text);
    static const std::string& lastError();
};

} // namespace engine
