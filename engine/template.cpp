/*
 * Builds game object trees from parsed XML in two passes. TemplateBuilder::fill() first walks the
 * elements, creating children and components, whose configure() reads attributes through
 * TemplateNode and queues links to other nodes. buildRoot() then resolves the links, once the
 * whole tree exists. Both passes share a BuildContext, where errors are collected without stopping
 * the walk, so one attempt can report several. Even one error drops that tree; otherwise it is
 * attached and only then awakened. Component types must be registered before a template that uses
 * them is built.
 */
#include "engine/template.h"

#include <charconv>
#include <map>
#include <set>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

// A reference to another node, kept until the tree is complete. The place is stored as text when
// the link is queued, because the context's file changes on leaving an inlined template.
struct PendingLink {
    GameObject* from;
    std::string path;
    std::function<void(GameObject*)> set;
    std::string where;
};

// The state of one root's build. The file and text are swapped while a nested template is filled
// in, so positions refer to the document being read. The text is borrowed and must outlive its use
// here.
struct BuildContext {
    std::string file;
    const std::string* text = nullptr;
    GameObject* root = nullptr;
    std::vector<std::string> errors;
    std::vector<PendingLink> links;
    std::vector<std::string> templateStack; // cycle guard for nested templates

    int lineOf(std::ptrdiff_t offset) const {
        if (!text || offset < 0) return 0;
        int line = 1;
        for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text->size()); ++i)
            if ((*text)[static_cast<std::size_t>(i)] == '\n') ++line;
        return line;
    }
    std::string where(pugi::xml_node node, const GameObject* object) const {
        std::string w = file;
        int line = lineOf(node.offset_debug());
        if (line > 0) w += ":" + std::to_string(line);
        if (object) w += ": " + object->pathFromRoot();
        return w;
    }
};

namespace {

// A static inside the function exists from its first use, so registration works even during the
// start-up of other globals. The transparent comparison allows lookup by string_view without
// making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}

// Holds views only: a registered array must stay in place for as long as types are looked up.
std::vector<std::span<const ComponentType>>& typeTables() {
    static std::vector<std::span<const ComponentType>> t;
    return t;
}

// Tables are searched in the order they were registered, so the first one with the name wins.
const ComponentType* tableType(std::string_view type) {
    for (std::span<const ComponentType> table : typeTables())
        for (const ComponentType& t : table)
            if (t.name == type) return &t;
    return nullptr;
}

std::string g_lastError;

// Accepts a number only if it fills the whole text apart from outer blanks: " 1.5 " passes,
// "1.5px" and an empty text do not.
bool parseFloat(std::string_view s, float& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.empty()) return false;
    // from_chars does not take a leading plus sign.
    if (s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Empty parts are kept: "a, b,,c" gives "a", "b", "" and "c". An empty text gives no parts at all,
// not one empty part.
std::vector<std::string> splitComma(std::string_view s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = s.find(',', start);
        std::string_view part = s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        out.emplace_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// An empty text succeeds with no numbers, so callers must check the count. A stray comma, as in
// "1,2,", leaves an empty part and fails.
bool parseFloats(std::string_view s, std::vector<float>& out) {
    out.clear();
    for (auto& part : splitComma(s)) {
        float f;
        if (!parseFloat(part, f)) return false;
        out.push_back(f);
    }
    return true;
}

// Leaves out untouched when the text is none of these spellings.
bool parseFlag(std::string_view s, bool& out) {
    if (s == "true" || s == "1" || s == "True") out = true;
    else if (s == "false" || s == "0" || s == "False") out = false;
    else return false;
    return true;
}

// "." is the starting object, "/" the root and "/a/b" a path below the root; other paths are
// looked up from the starting object.
GameObject* resolvePath(GameObject* from, GameObject* root, std::string_view path) {
    if (path == ".") return from;
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        return path.empty() ? root : root->find(path);
    }
    return from->find(path);
}

} // namespace

bool TemplateNode::has(std::string_view attr) const {
    // A string_view need not end in a zero byte, so the name is copied before it goes to pugixml.
    // The copy lives until the call is done.
    return static_cast<bool>(m_node.attribute(std::string(attr).c_str()));
}

// The default stands in for a missing attribute only; one that is present but empty gives an empty
// string.
std::string TemplateNode::str(std::string_view attr, std::string_view def) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    return a ? std::string(a.value()) : std::string(def);
}

float TemplateNode::number(std::string_view attr, float def) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    if (!a) return def;
    float f;
    if (!parseFloat(a.value(), f)) {
        // The default only lets the walk go on and find further errors; the recorded error still
        // makes buildRoot() drop the tree.
        fail("attribute '" + std::string(attr) + "' is not a number: '" + a.value() + "'");
        return def;
    }
    return f;
}

int TemplateNode::integer(std::string_view attr, int def) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    if (!a) return def;
    std::string_view v = a.value();
    int i = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), i);
    // The digits must fill the whole value, so "5x" fails, as does a number too large for int.
    // Blanks are not trimmed here, unlike in number().
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        fail("attribute '" + std::string(attr) + "' is not an integer: '" + std::string(v) + "'");
        return def;
    }
    return i;
}

bool TemplateNode::flag(std::string_view attr, bool def) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    if (!a) return def;
    bool b;
    if (!parseFlag(a.value(), b)) {
        fail("attribute '" + std::string(attr) + "' is not true or false: '" + a.value() + "'");
        return def;
    }
    return b;
}

Vec2 TemplateNode::vec2(std::string_view attr, Vec2 def) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    if (!a) return def;
    std::vector<float> f;
    if (!parseFloats(a.value(), f) || f.size() != 2) {
        fail("attribute '" + std::string(attr) + "' is not two numbers: '" + a.value() + "'");
        return def;
    }
    return {f[0], f[1]};
}

Vec3 TemplateNode::vec3(std::string_view attr, Vec3 def) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    if (!a) return def;
    std::vector<float> f;
    if (!parseFloats(a.value(), f) || (f.size() != 2 && f.size() != 3)) {
        fail("attribute '" + std::string(attr) + "' is not two or three numbers: '" + a.value() + "'");
        return def;
    }
    // With two numbers z becomes 0, not the default's z: "3,4" with a default of (0, 0, 5) gives
    // (3, 4, 0).
    return {f[0], f[1], f.size() == 3 ? f[2] : 0.0f};
}

Color TemplateNode::color(std::string_view attr, Color def) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    if (!a) return def;
    std::string_view v = a.value();
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        unsigned value = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), value, 16);
        if ((v.size() == 6 || v.size() == 8) && r.ec == std::errc() && r.ptr == v.data() + v.size()) {
            // Six digits get full alpha appended, so both lengths unpack alike: ff8000 becomes
            // ff8000ff, which is red 1, green 128/255, blue 0 and alpha 1.
            if (v.size() == 6) value = (value << 8) | 0xff;
            return {static_cast<float>((value >> 24) & 0xff) / 255.0f, static_cast<float>((value >> 16) & 0xff) / 255.0f,
                    static_cast<float>((value >> 8) & 0xff) / 255.0f, static_cast<float>(value & 0xff) / 255.0f};
        }
    } else {
        // Comma-separated components are used as written, with no division by 255; alpha is 1 when
        // left out.
        std::vector<float> f;
        if (parseFloats(v, f) && (f.size() == 3 || f.size() == 4)) return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
    }
    fail("attribute '" + std::string(attr) + "' is not a colour: '" + a.value() + "'");
    return def;
}

std::vector<std::string> TemplateNode::list(std::string_view attr) const {
    // A missing attribute reads as an empty text in pugixml, so it gives an empty list.
    return splitComma(m_node.attribute(std::string(attr).c_str()).value());
}

std::vector<TemplateNode> TemplateNode::children(std::string_view element) const {
    std::vector<TemplateNode> out;
    const std::string name(element); // the iteration reads the name as it goes
    // The child nodes keep the same object, so links and errors in nested elements still belong to
    // the component's owner.
    for (auto c : m_node.children(name.c_str())) out.emplace_back(m_ctx, c, m_object);
    return out;
}

// Queues the setter for buildRoot(), which calls it after every configure() in the tree has
// returned. A missing or empty attribute queues nothing; a path that leads nowhere is an error and
// the setter is not called.
void TemplateNode::link(std::string_view attr, std::function<void(GameObject*)> set) const {
    auto a = m_node.attribute(std::string(attr).c_str());
    if (!a || !*a.value()) return;
    m_ctx.links.push_back(PendingLink{&m_object, a.value(), std::move(set), where()});
}

void TemplateNode::fail(const std::string& message) const {
    m_ctx.errors.push_back(where() + ": <" + std::string(type()) + ">: " + message);
}

std::string TemplateNode::where() const { return m_ctx.where(m_node, &m_object); }

// Adding a name again replaces its factory.
void ComponentRegistry::add(std::string type, Factory factory) { factories()[std::move(type)] = std::move(factory); }

void ComponentRegistry::add(std::span<const ComponentType> types) {
    // A family registered again (each test's set-up does) is not kept twice.
    for (std::span<const ComponentType> table : typeTables())
        if (table.data() == types.data() && table.size() == types.size()) return;
    typeTables().push_back(types);
}

bool ComponentRegistry::has(std::string_view type) {
    return factories().find(type) != factories().end() || tableType(type) != nullptr;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view type) {
    // Single factories are asked before the tables, so one can take the place of a table's type of
    // the same name.
    if (auto it = factories().find(type); it != factories().end()) return it->second();
    const ComponentType* t = tableType(type);
    return t ? t->make() : nullptr;
}

// Keeps building apart from attaching, so a tree with errors never reaches its parent or the
// engine.
class TemplateBuilder {
public:
    explicit TemplateBuilder(BuildContext& ctx) : m_ctx(ctx) {}

    // Fills `object` from an <object> element.
    void fill(GameObject& object, pugi::xml_node node) {
        if (auto tag = node.attribute("tag")) object.setTag(tag.value());
        if (auto layer = node.attribute("layer")) object.setLayer(layer.as_int());
        if (auto active = node.attribute("active")) {
            bool b = true;
            if (!parseFlag(active.value(), b))
                m_ctx.errors.push_back(m_ctx.where(node, &object) + ": attribute 'active' is not true or false");
            object.m_activeSelf = b;
        }
        // The included template goes in before this element's own children are read. They are
        // therefore added after its content, and a <transform> here overrides the included one.
        if (auto tmpl = node.attribute("template")) inlineTemplate(object, node, tmpl.value());
        for (auto child : node.children()) {
            // Skips comments and text between the elements.
            if (child.type() != pugi::node_element) continue;
            std::string_view el = child.name();
            if (el == "object") {
                GameObject* c = GameObject::create(child.attribute("name").value(), &object);
                fill(*c, child);
            } else if (el == "transform") {
                TemplateNode t(m_ctx, child, object);
                Transform& tr = object.transform();
                // The current values are the defaults, so an element that gives only pos keeps the
                // scale and rotation an included template has set.
                tr.setLocalPosition(t.vec3("pos", tr.localPosition()));
                tr.setLocalScale(t.vec3("scale", tr.localScale()));
                tr.setLocalRotationZ(t.number("rot", tr.localRotationZ()));
            } else {
                auto component = ComponentRegistry::create(el);
                if (!component) {
                    m_ctx.errors.push_back(m_ctx.where(child, &object) + ": unknown component type '" + std::string(el) +
                                           "'");
                    continue;
                }
                // Attached before configure(), so the component already belongs to its object
                // while it reads its attributes.
                Component* c = object.addComponent(std::move(component));
                c->configure(TemplateNode(m_ctx, child, object));
            }
        }
    }

    // Builds one root element; returns the detached tree, or null on error.
    static std::unique_ptr<GameObject> buildRoot(BuildContext& ctx, pugi::xml_node node, const std::string& name) {
        std::unique_ptr<GameObject> owned(new GameObject(name));
        GameObject* raw = owned.get();
        raw->m_building = 1;
        ctx.root = raw;
        TemplateBuilder(ctx).fill(*raw, node);
        // Resolved only now, so a link may point to a node that comes later in the document. A
        // missing one does not stop the others from being checked.
        for (auto& link : ctx.links) {
            GameObject* target = resolvePath(link.from, raw, link.path);
            if (!target) ctx.errors.push_back(link.where + ": missing node path '" + link.path + "'");
            else link.set(target);
        }
        ctx.links.clear();
        raw->m_building = 0;
        raw->setSourceFile(ctx.file);
        // Returning null lets owned go out of scope, which destroys the whole half-built tree.
        if (!ctx.errors.empty()) return nullptr;
        return owned;
    }

    static GameObject* attachRoot(std::unique_ptr<GameObject> owned, GameObject* parent) {
        GameObject* raw = owned.get();
        if (parent) {
            raw->m_parent = parent;
            parent->m_children.push_back(std::move(owned));
        } else {
            Engine::addRoot(std::move(owned));
        }
        // Comes last, when the tree is complete, its links are set and it has its place under the
        // parent or among the roots.
        raw->awakenTree();
        return raw;
    }

private:
    // <object name="x" template="Prefab/y"/>: the other template's root becomes this
    // object (its name replaced by x when given), its children and components added.
    void inlineTemplate(GameObject& object, pugi::xml_node node, const std::string& path) {
        // The stack holds the templates being inlined at this moment. If A includes B and B
        // includes A, the second A is refused, while two siblings may both include A because each
        // is popped when done.
        for (auto& t : m_ctx.templateStack)
            if (t == path) {
                m_ctx.errors.push_back(m_ctx.where(node, &object) + ": template '" + path + "' includes itself");
                return;
            }
        // Parsed once and kept, as a template instantiated by its path is.
        Resources::TemplateRead read;
        std::string error;
        // Holding the pointer here keeps the document and its text alive while fill() reads them
        // and the context points at them.
        const std::shared_ptr<const TemplateSource> source = Resources::templateSource(path, read, error);
        if (!source) {
            // A broken template's message is passed on unchanged; any other failure gets the place
            // of the including element.
            m_ctx.errors.push_back(read == Resources::TemplateRead::Broken ? error
                                                                           : m_ctx.where(node, &object) + ": " + error);
            return;
        }
        pugi::xml_node root = source->doc.child("object");
        if (!root) {
            m_ctx.errors.push_back(source->file + ": no <object> root element");
            return;
        }
        // The included root's name is used only if the including element gives none.
        if (!node.attribute("name")) object.setName(root.attribute("name").value());
        std::string savedFile = m_ctx.file;
        const std::string* savedText = m_ctx.text;
        m_ctx.file = source->file;
        m_ctx.text = &source->text;
        m_ctx.templateStack.push_back(path);
        // Fills the same object again, so the included root's components and children land
        // directly on it with no extra level between.
        fill(object, root);
        m_ctx.templateStack.pop_back();
        m_ctx.file = savedFile;
        m_ctx.text = savedText;
        // The including element's own flags win over the included root's.
        if (auto active = node.attribute("active")) {
            bool b = true;
            // A bad value is passed over silently because fill() has already recorded it for this
            // element.
            if (parseFlag(active.value(), b)) object.m_activeSelf = b;
        }
        if (auto tag = node.attribute("tag")) object.setTag(tag.value());
    }

    BuildContext& m_ctx;
};

namespace {
// Logs each error by itself and keeps them all, joined by line breaks, for lastError().
void report(BuildContext& ctx) {
    g_lastError.clear();
    for (auto& e : ctx.errors) {
        Log::error("template error: " + e);
        if (!g_lastError.empty()) g_lastError += "\n";
        g_lastError += e;
    }
}

} // namespace

GameObject* TemplateInstancer::instantiate(const pugi::xml_document& doc, const std::string& file,
                                           const std::string& text, GameObject* parent, bool cloneName) {
    BuildContext ctx;
    ctx.file = file;
    ctx.text = &text;
    pugi::xml_node node = doc.child("object");
    if (!node) {
        ctx.errors.push_back(file + ": no <object> root element");
        report(ctx);
        return nullptr;
    }
    std::string name = node.attribute("name").value();
    if (cloneName) name += "(Clone)";
    auto owned = TemplateBuilder::buildRoot(ctx, node, name);
    if (!owned) {
        report(ctx);
        return nullptr;
    }
    // Cleared before the tree awakens, so an error recorded by a build started during awakening is
    // not wiped.
    g_lastError.clear();
    return TemplateBuilder::attachRoot(std::move(owned), parent);
}

// Each root element is built by itself: a failed one is left out and the rest still load. False
// therefore means that something failed, not that the scene is empty.
bool TemplateInstancer::instantiateScene(const pugi::xml_document& doc, const std::string& file,
                                         const std::string& text) {
    pugi::xml_node scene = doc.child("scene");
    if (!scene) {
        Log::error("scene error: " + file + ": no <scene> root element");
        g_lastError = file + ": no <scene> root element";
        return false;
    }
    bool ok = true;
    for (auto node : scene.children()) {
        if (node.type() != pugi::node_element) continue;
        std::string_view el = node.name();
        if (el == "object") {
            // A fresh context for each root keeps one root's errors from dropping the next.
            BuildContext ctx;
            ctx.file = file;
            ctx.text = &text;
            auto owned = TemplateBuilder::buildRoot(ctx, node, node.attribute("name").value());
            if (!owned) {
                report(ctx);
                ok = false;
                continue;
            }
            // Attached and awakened at once, so earlier roots are already awake while later ones
            // are being built.
            TemplateBuilder::attachRoot(std::move(owned), nullptr);
        } else if (el == "instance") {
            GameObject* o = Resources::instantiate(node.attribute("template").value(), nullptr);
            if (!o) {
                ok = false;
                continue;
            }
            // The new name is given after instantiate() has returned, so it is not the one the
            // tree was built with.
            if (auto name = node.attribute("name")) o->setName(name.value());
        } else {
            // Nothing is built here; the context only lets where() work out the file and line for
            // the message.
            BuildContext ctx;
            ctx.file = file;
            ctx.text = &text;
            Log::error("scene error: " + ctx.where(node, nullptr) + ": unknown element <" + std::string(el) + ">");
            ok = false;
        }
    }
    return ok;
}

const std::string& TemplateInstancer::lastError() { return g_lastError; }

} // namespace engine
