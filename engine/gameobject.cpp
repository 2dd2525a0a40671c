/*
 * Keeps the scene tree in order: it creates, moves, finds, messages and destroys nodes, and
 * decides when their components wake up. A node is owned by one unique_ptr, held in its parent's
 * child list or, for a root, by Engine; moves and destruction pass that pointer on, so raw
 * pointers handed out stay good until the queued free. awakenTree and attach run onCreate once per
 * component, and only when the node is active up to its root and no ancestor is being built.
 * Destruction first marks the subtree, then detaches it, then queues it with Engine. Methods that
 * change the tree bump LayoutEpoch.
 */
#include "engine/gameobject.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/layout_epoch.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}
GameObject::~GameObject() {
    // Children first, then own components; lifelines clear in Object's destructor.
    m_children.clear();
    m_components.clear();
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    // Taken before the move below: moving a unique_ptr leaves the object at the same address, so
    // raw is still good on return. A new object has no components, so there is nothing to awaken
    // here.
    GameObject* raw = owned.get();
    LayoutEpoch::bump();
    if (parent) {
        owned->m_parent = parent;
        parent->m_children.push_back(std::move(owned));
    } else {
        Engine::addRoot(std::move(owned));
    }
    return raw;
}

// One inactive ancestor is enough to make the answer false. Only this object's own destroy flag is
// read, which suffices because markTreeDestroyed sets it on the whole subtree.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return !m_destroyQueued;
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    LayoutEpoch::bump();
    // Under an inactive ancestor only the flag changes; the hooks run later, when the ancestor is
    // activated and awakenTree comes down to this object.
    if (active && activeInHierarchy()) awakenTree();
}

// Walks components first, then children, and may be called again on the same tree: m_created stops
// a second onCreate, while a component that has not started is queued again. Both loops go by
// index because onCreate may add components or children, and a growing vector would leave
// iterators dangling.
void GameObject::awakenTree() {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (o->m_building > 0) return;
    if (!activeInHierarchy()) return;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyQueued) continue;
        if (!c->m_created) {
            // Set before the hook, so that an onCreate which toggles or moves this object does not
            // enter itself again.
            c->m_created = true;
            Engine::registerLive(c);
            c->onCreate();
            // The hook may have destroyed this object; its remaining components and children must
            // then not be woken.
            if (m_destroyQueued) return;
        }
        if (!c->m_started && c->isActiveAndEnabled()) Engine::queueStart(c);
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        GameObject* child = m_children[i].get();
        if (child->m_activeSelf) child->awakenTree();
        if (m_destroyQueued) return;
    }
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    // Read once and stored, since forEachCanvasPart goes by the stored role. A role that changed
    // after attaching would not be noticed.
    raw->m_canvasRole = raw->canvasRole();
    LayoutEpoch::bump();
    m_components.push_back(std::move(component));
    bool building = false;
    for (const GameObject* o = this; o; o = o->m_parent)
        if (o->m_building > 0) building = true;
    // When this is skipped, m_created stays false and a later awakenTree does the same steps.
    // Adding a component to an inactive object therefore delays onCreate instead of losing it.
    if (!building && activeInHierarchy()) {
        raw->m_created = true;
        Engine::registerLive(raw);
        raw->onCreate();
        if (!raw->m_started && raw->isActiveAndEnabled()) Engine::queueStart(raw);
    }
    return raw;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
    return m_parent ? m_parent->m_children : Engine::mutableRoots();
}

std::size_t GameObject::siblingCount() const {
    return m_parent ? m_parent->m_children.size() : Engine::roots().size();
}

int GameObject::siblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : Engine::roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Reached after destroy has detached this object: m_parent still names the old parent, but its
    // list no longer holds the object. setSiblingIndex then does nothing.
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = siblings();
    int from = siblingIndex();
    if (from < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    // Out-of-range values go to the nearest end: in a list of four, -1 becomes 0 and 9 becomes 3.
    index = std::clamp(index, 0, last);
    if (index == from) return;
    LayoutEpoch::bump();
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts places in the finished list. Moving A to 2 in A B C D first leaves B C D,
    // and inserting at 2 gives B C A D.
    list.insert(list.begin() + index, std::move(owned));
}

// Hands ownership to the caller and leaves m_parent as it was. The caller must store the pointer,
// since letting it go deletes the object with its subtree.
std::unique_ptr<GameObject> GameObject::detach() {
    auto& list = siblings();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this) return;
    // Hanging an object under its own descendant would make a ring that owns itself and is cut off
    // from the scene.
    if (parent && parent->isChildOf(this)) {
        Log::error("setParent: '" + parent->m_name + "' is a descendant of '" + m_name + "'");
        return;
    }
    // World values must be read while the old parent is still in place, because they are worked
    // out again under the new one.
    Vec3 worldPos = m_transform.position();
    float worldRot = m_transform.rotationZ();
    Vec3 worldScale = m_transform.lossyScale();
    bool wasActive = activeInHierarchy();
    auto owned = detach();
    if (!owned) return;
    LayoutEpoch::bump();
    m_parent = parent;
    if (parent) parent->m_children.push_back(std::move(owned));
    else Engine::addRoot(std::move(owned));
    if (worldPositionStays) {
        m_transform.setPosition(worldPos);
        m_transform.setRotationZ(worldRot);
        // Local scale is world scale over the new parent's: world 2 under a parent of 4 becomes
        // 0.5. On an axis where the parent's scale is 0 no quotient exists, so the world value is
        // kept as the local one.
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        m_transform.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Only a move that turns the object active needs waking; one that was active before has been
    // through awakenTree or attach already.
    if (!wasActive && activeInHierarchy()) awakenTree();
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

// Takes one name per round: "Panel/bg" looks for Panel here, then for bg under it. Empty parts are
// skipped, so "Panel//bg" means the same. The first live match at each level is final: with two
// children called Panel, a bg under the second is not found.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->m_children)
            if (c->m_name == part && !c->m_destroyQueued) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    // No step was taken, as with "" or "/", so there is no match; this object itself is not an
    // answer.
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

GameObject* GameObject::require(std::string_view path) const {
    GameObject* found = find(path);
    if (!found) {
        const std::string& file = sourceFile();
        Log::error("missing node '" + std::string(path) + "' under '" + pathFromRoot() + "'" +
                   (file.empty() ? std::string() : " in template '" + file + "'"));
    }
    return found;
}

GameObject* GameObject::findDeep(std::string_view name) const {
    for (auto& c : m_children) {
        if (c->m_destroyQueued) continue;
        // The name is checked before the child's own subtree, so a nearer match on the same branch
        // wins, but a deep match in an earlier child beats a later direct child.
        if (c->m_name == name) return c.get();
        if (GameObject* g = c->findDeep(name)) return g;
    }
    return nullptr;
}

GameObject* GameObject::findGlobal(std::string_view name) {
    for (auto& r : Engine::roots()) {
        GameObject* found = nullptr;
        r->visit(false, [&](const GameObject& o) {
            if (o.m_name == name) {
                found = const_cast<GameObject*>(&o);
                // Returning false ends the walk of this root; found then tells a hit from a walk
                // that ran out.
                return false;
            }
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

const std::string& GameObject::sourceFile() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_sourceFile.empty()) return o->m_sourceFile;
    // No ancestor has a file, so this is the empty string. A member is returned because the result
    // is a reference and must outlive the call.
    return m_sourceFile;
}

std::string GameObject::pathFromRoot() const {
    std::string path = m_name;
    for (const GameObject* o = m_parent; o; o = o->m_parent) path = o->m_name + "/" + path;
    return path;
}

bool GameObject::sendMessage(std::string_view method, const std::any& arg, SendMessageOptions options) {
    bool received = false;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        // A component whose onCreate has not run yet, for example on an object never active, gets
        // no messages.
        if (c->m_destroyQueued || !c->m_created) continue;
        if (c->callMethod(method, arg)) received = true;
        if (m_destroyQueued) break;
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::error("message '" + std::string(method) + "' has no receiver on '" + pathFromRoot() + "'");
    return received;
}

bool GameObject::broadcastMessage(std::string_view method, const std::any& arg, SendMessageOptions options) {
    // Collect first: receivers may change the tree.
    std::vector<Handle<GameObject>> targets;
    visit(false, [&](const GameObject& o) {
        targets.emplace_back(const_cast<GameObject*>(&o));
        return true;
    });
    bool received = false;
    // A handle that no longer resolves is passed over. Each target is told not to complain, so a
    // missing receiver is logged at most once, for the whole subtree. With |= the call is made
    // even after an earlier one was received.
    for (auto& t : targets)
        if (GameObject* o = t.get()) received |= o->sendMessage(method, arg, SendMessageOptions::DontRequireReceiver);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::error("message '" + std::string(method) + "' has no receiver under '" + pathFromRoot() + "'");
    return received;
}

// Flags the subtree while it is still whole, so that lookups and hooks running before the actual
// free already treat its objects and components as gone.
void GameObject::markTreeDestroyed() {
    m_destroyQueued = true;
    for (auto& c : m_components) {
        c->m_destroyQueued = true;
        c->markDestroyed();
    }
    markDestroyed();
    for (auto& c : m_children) c->markTreeDestroyed();
}

void GameObject::destroy(GameObject* object) {
    if (!object || object->m_destroyQueued) return;
    LayoutEpoch::bump();
    object->markTreeDestroyed();
    // Must follow the marking: from here the object is in no list, and Engine keeps it until the
    // queue is freed, so code still running inside it does not lose its memory.
    auto owned = object->detach();
    if (owned) Engine::queueDestroy(std::move(owned));
}

void GameObject::destroy(Component* component) {
    if (!component || component->m_destroyQueued) return;
    LayoutEpoch::bump();
    GameObject* o = component->m_gameObject;
    // The flag also makes a second destroy of the same component return early, before it searches
    // a list the component has left.
    component->m_destroyQueued = true;
    component->markDestroyed();
    for (auto it = o->m_components.begin(); it != o->m_components.end(); ++it) {
        if (it->get() == component) {
            auto owned = std::move(*it);
            o->m_components.erase(it);
            Engine::queueDestroy(std::move(owned));
            return;
        }
    }
}

} // namespace engine
