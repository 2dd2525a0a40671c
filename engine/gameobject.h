#pragma once
// A node of the scene tree: a name, an active flag, a tag, a transform,
// ordered children and components. Roots belong to the current scene;
// children belong to their parent. Destroying detaches at once and frees at
// the end of the frame.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject : public Object {
public:
    // A new active object under parent, or a scene root when parent is null.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    // Active flags.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return m_parent; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return m_children.size(); }
    GameObject* child(std::size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    bool isChildOf(const GameObject* ancestor) const;
    GameObject* root();

    // A direct child by name, or a descendant by a path such as "Panel/bg/btn_x".
    // Inactive objects are found too. Null when nothing matches.
    GameObject* find(std::string_view path) const;
    // Like find, but a miss is logged as an error naming the template file and path.
    GameObject* require(std::string_view path) const;
    // Depth-first search of the subtree (not this object) by name, inactive included.
    GameObject* findDeep(std::string_view name) const;
    // The first active object of the scene with this name, depth-first over the roots.
    static GameObject* findGlobal(std::string_view name);
    // Where this object's tree came from ("" when made in code): for error messages.
    const std::string& sourceFile() const;
    void setSourceFile(std::string file) { m_sourceFile = std::move(file); }
    std::string pathFromRoot() const;

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }
    template <class T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyQueued) return t;
        return nullptr;
    }
    // Calls f(role, component) for each live component with a canvas role, in order.
    template <class F>
    void forEachCanvasPart(F&& f) const {
        for (auto& c : m_components)
            if (Component::CanvasRole role = c->m_canvasRole; role != Component::CanvasRole::None && !c->m_destroyQueued)
                f(role, c.get());
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyQueued) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return m_components.size(); }
    Component* componentAt(std::size_t i) const { return m_components[i].get(); }

    // Named messages: runs the method of that name on every component of this
    // object (sendMessage) or of its active subtree (broadcastMessage). With
    // RequireReceiver, no receiver at all is logged as an error. Returns
    // whether any component received it.
    bool sendMessage(std::string_view method, const std::any& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    bool broadcastMessage(std::string_view method, const std::any& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Destroys the object with its subtree, or one component.
    static void destroy(GameObject* object);
    static void destroy(Component* component);
    bool destroyQueued() const { return m_destroyQueued; }

    // Walks this object and its descendants depth-first while fn returns true.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(*this)) return false;
        for (auto& c : m_children)
            if (!c->visit(includeInactive, fn)) return false;
        return true;
    }

private:
    friend class Engine;
    friend class TemplateBuilder;
    explicit GameObject(std::string name);
    Component* attach(std::unique_ptr<Component> component);
    std::size_t siblingCount() const;
    void awakenTree(); // runs onCreate of components that became live
    void markTreeDestroyed();
    std::vector<std::unique_ptr<GameObject>>& siblings();
    std::unique_ptr<GameObject> detach();

    std::string m_name;
    std::string m_tag = "Untagged";
    std::string m_sourceFile;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyQueued = false;
    int m_building = 0; // > 0 while a template is being built: no hooks yet
    GameObject* m_parent = nullptr;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine
