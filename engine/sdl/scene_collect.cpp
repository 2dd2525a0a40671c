// The scene, read into a DrawList. Only widget, skeleton, particle and camera
// headers here: the painter's headers stay in scene_paint.cpp (see draw_list.h).
#include "engine/sdl/scene_collect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using Clip = std::optional<Rect>; // nullopt: unclipped

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Narrows clip (none yet: everything) to r; false when nothing is left.
bool intersect(Clip& clip, const Rect& r) {
    // With no clip yet, r becomes the clip. Otherwise the overlap is kept, its size held at zero
    // or more even when false is returned. Spans 0 to 10 and 5 to 20 leave 5 to 10; spans that
    // only touch have no area and give false.
    if (!clip) {
        clip = r;
        return r.width > 0 && r.height > 0;
    }
    float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->x + clip->width, r.x + r.width), y1 = std::min(clip->y + clip->height, r.y + r.height);
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

// Where world points show in design space: through a camera, or (null) as
// overlay points, which are screen pixels already.
class ViewMap {
public:
    // The camera is borrowed and may be null. Screen sizes are raised to at least 1 so that the
    // divisions hold for a window with no area. A screen twice the design width gives m_sx = 0.5,
    // so screen x 300 becomes design x 150.
    explicit ViewMap(const Camera* camera) : m_camera(camera) {
        auto w = static_cast<float>(std::max(Application::screenWidth(), 1));
        auto h = static_cast<float>(std::max(Application::screenHeight(), 1));
        m_sx = static_cast<float>(Application::kDesignWidth) / w;
        m_sy = static_cast<float>(Application::kDesignHeight) / h;
    }
    Vec2 operator()(Vec3 world) const {
        Vec3 s = m_camera ? m_camera->worldToScreenPoint(world) : world;
        return {s.x * m_sx, s.y * m_sy};
    }
    Rect screenRect(const Rect& pixels) const {
        return {pixels.x * m_sx, pixels.y * m_sy, pixels.width * m_sx, pixels.height * m_sy};
    }

private:
    const Camera* m_camera;
    float m_sx = 1, m_sy = 1;
};

Rect bounds(const std::array<Vec2, 4>& p) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The slack absorbs rounding from the scaling in ViewMap: a viewport that ends a thousandth of a
// unit short still counts as the whole design area.
bool coversDesign(const Rect& r) {
    constexpr float kSlack = 0.01f;
    return r.x <= kSlack && r.y <= kSlack && r.x + r.width >= Application::kDesignWidth - kSlack &&
           r.y + r.height >= Application::kDesignHeight - kSlack;
}

// A canvas widget, or a skeleton or particle system living under a canvas.
struct CanvasEntry {
    // Either graphic or extra is set: entry() looks at graphic first and dereferences extra when
    // it is null. The overlay, cameraDepth, order and depth fields are the sort key, in that order
    // of weight. For entries that are not overlay, run() compares camera by pointer to find the
    // view they are drawn in.
    bool overlay = true;
    float cameraDepth = 0;
    int order = 0;
    float depth = 0;
    const Camera* camera = nullptr;
    Graphic* graphic = nullptr;
    Component* extra = nullptr;
    float groupAlpha = 1;
};

// Sorted by falling z, so that what lies farther along z is painted first. treeIndex settles equal
// z by the order of the tree walk.
struct WorldEntry {
    Component* component;
    float z;
    int treeIndex;
};

// A widget's part (a component with a role on its canvas) is neither: asked
// first, it spares most components two casts that fail.
bool isExtra(Component* c) {
    if (c->canvasRole() != Component::CanvasRole::None) return false;
    return dynamic_cast<ParticleSystem*>(c) || dynamic_cast<SkeletonAnimation*>(c);
}

// Skeletons and particles under one root canvas, numbered in the tree order
// canvas_order.cpp numbers the widgets in, so that both sort together.
struct ExtraWalk {
    // out is shared with the widgets' entries and appended to. base holds the root canvas's camera
    // and overlay settings, copied into each new entry. depth is a running count that
    // canvasEntries() carries from one root to the next.
    std::vector<CanvasEntry>& out;
    CanvasEntry base;
    Canvas* root;
    int depth;

    // order and group are passed by value, so what a canvas or group on this object changes
    // reaches its children but not its siblings. depth is a member instead, because the count has
    // to run on through the whole tree. An inactive object ends the walk for its subtree.
    void visit(const GameObject& o, int order, GroupState group) {
        if (!o.activeSelf()) return;
        // By the roles the components keep, as the widgets' walk reads them:
        // no list of each kind made and no cast tried for every object.
        o.forEachCanvasPart([&](Component::CanvasRole role, Component* c) {
            // Only an enabled graphic takes a number; a disabled one adds 0. This must agree with
            // the widgets' own numbering, or skeletons and particles would slip in front of or
            // behind the wrong widgets.
            if (role == Component::CanvasRole::Graphic) depth += c->enabled();
            else enterOrderAndGroup(role, c, root, order, group);
        });
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.componentAt(i);
            if (!c->alive() || !c->enabled() || !isExtra(c)) continue;
            CanvasEntry e = base;
            e.order = order;
            // The half puts the entry after the graphics counted so far and before the next one,
            // and keeps it from tying with a widget's whole number. After three enabled graphics
            // it gets 2.5, between numbers 2 and 3. The object's own graphics are counted by then,
            // so its skeleton or particles draw over them.
            e.depth = static_cast<float>(depth) - 0.5f;
            e.extra = c;
            e.groupAlpha = group.alpha;
            out.push_back(e);
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), order, group);
    }
};

// Stops at an object with a Canvas, since what lives below one is gathered by ExtraWalk and would
// be drawn twice. index goes by reference through all the roots, so tree order also holds between
// them.
void collectWorld(const GameObject& o, std::vector<WorldEntry>& out, int& index) {
    if (!o.activeSelf() || o.getComponent<Canvas>()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c->alive() && c->enabled() && isExtra(c)) out.push_back({c, o.transform().position().z, index++});
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collectWorld(*o.child(i), out, index);
}

// Appends commands to the list in painting order, back to front: for each camera the world's
// skeletons and particles and then the canvases shown through it, and after all cameras the
// overlay canvases. Vertices, indices, spans and clips go into arrays shared by all commands,
// which refer to them by position, so the arrays may grow but nothing in them may be moved or
// removed while collecting.
class Collector {
public:
    explicit Collector(DrawList& out) : m_out(out) {}

    void run() {
        std::vector<CanvasEntry> canvas = canvasEntries();
        std::vector<WorldEntry> world;
        int index = 0;
        for (const auto& root : Engine::roots())
            if (root->alive()) collectWorld(*root, world, index);
        std::stable_sort(world.begin(), world.end(), [](const WorldEntry& a, const WorldEntry& b) {
            return a.z != b.z ? a.z > b.z : a.treeIndex < b.treeIndex;
        });

        std::vector<Camera*> cameras = Camera::allCameras();
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            const Camera* cam = cameras[i];
            ViewMap map(cam);
            Rect viewport = map.screenRect(cam->pixelRect());
            Clip view;
            // A camera whose viewport has no area draws nothing. If it is the first one, no
            // background is set either, as the test below goes by its place in the list.
            if (!intersect(view, viewport)) continue;
            if (i == 0) {
                // Only the first camera paints a background; a later one would cover what is
                // already drawn. When its viewport is smaller than the design area, a filled box
                // keeps the colour inside that viewport.
                if (coversDesign(viewport)) m_out.background = cam->backgroundColor();
                else fill(viewport, cam->backgroundColor());
            }
            // World objects are drawn again for each camera, with no group to fade them. Their
            // skeleton sizes are divided by kSkeletonPixelsPerUnit, while under a canvas entry()
            // passes 1, as one unit there is one pixel of the art.
            for (const WorldEntry& w : world) extra(*w.component, map, view, 1, kSkeletonPixelsPerUnit);
            for (const CanvasEntry& e : canvas)
                if (!e.overlay && e.camera == cam) entry(e, map, view);
        }
        ViewMap overlay(nullptr);
        for (const CanvasEntry& e : canvas)
            if (e.overlay) entry(e, overlay, std::nullopt);
    }

private:
    static std::vector<CanvasEntry> canvasEntries() {
        std::vector<CanvasEntry> out;
        for (const CanvasItem& item : collectCanvasItems()) {
            CanvasEntry e;
            e.overlay = item.overlay;
            e.cameraDepth = item.cameraDepth;
            e.order = item.sortingOrder;
            e.depth = static_cast<float>(item.depth);
            e.camera = item.eventCamera;
            e.graphic = item.graphic;
            e.groupAlpha = item.group.alpha;
            out.push_back(e);
        }
        std::size_t graphics = out.size();
        int depth = 0;
        for (Canvas* root : Canvas::rootCanvases()) {
            const Camera* cam = root->eventCamera();
            CanvasEntry base;
            base.camera = cam;
            // A camera canvas without a camera falls back to overlay. In another mode, a missing
            // camera leaves overlay false and camera null, which matches no camera in run(), so
            // those entries are not drawn.
            base.overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                           (root->renderMode() == RenderMode::ScreenSpaceCamera && !cam);
            base.cameraDepth = cam ? cam->depth() : 0.0f;
            GameObject* parent = root->gameObject().parent();
            ExtraWalk walk{out, base, root, depth};
            // The walk starts at the canvas itself, so the fading of groups above it has to be
            // brought in from its parent.
            walk.visit(root->gameObject(), root->sortingOrder(), parent ? groupStateOf(*parent) : GroupState{});
            depth = walk.depth;
        }
        // Without skeletons or particles the list keeps the order collectCanvasItems() gave it and
        // the sort is spared. Otherwise camera entries come before overlay ones, then lower camera
        // depth, lower sorting order and lower depth come first. The sort is stable, so equal
        // entries stay as they were gathered.
        if (out.size() > graphics) {
            std::stable_sort(out.begin(), out.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
                if (a.overlay != b.overlay) return !a.overlay;
                if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
                if (a.order != b.order) return a.order < b.order;
                return a.depth < b.depth;
            });
        }
        return out;
    }

    void entry(const CanvasEntry& e, const ViewMap& map, Clip view) {
        if (e.groupAlpha <= 0) return;
        if (e.graphic) graphic(*e.graphic, e.groupAlpha, map, view);
        else extra(*e.extra, map, view, e.groupAlpha, 1);
    }

    // The clip of the rect masks on an object and above it, in the view; false
    // when they leave nothing visible.
    template <class Masks>
    static bool maskClip(const Masks& masks, const ViewMap& map, Clip& clip) {
        for (const RectMask2D* m : masks) {
            // The mapped corners are reduced to an upright box, so a turned mask clips to the box
            // around it: a square of side 100 turned by 45 degrees clips to one about 141 wide.
            auto c = m->worldCorners();
            if (!intersect(clip, bounds({map(c[0]), map(c[1]), map(c[2]), map(c[3])}))) return false;
        }
        return true;
    }

    // Starts with the object itself and climbs to the root. The order of the result does not
    // matter, since maskClip() intersects them all. Skeletons and particles need this walk, while
    // a Graphic supplies its own clippers().
    static std::vector<const RectMask2D*> masksAbove(const GameObject& object) {
        std::vector<const RectMask2D*> out;
        for (const GameObject* o = &object; o; o = o->parent())
            for (RectMask2D* m : o->getComponents<RectMask2D>())
                if (m->enabled()) out.push_back(m);
        return out;
    }

    // Turns one widget into commands by its kind: text into lines, a skeleton widget into one quad
    // for each part, the rest into a copy of its mesh. The tint, with the group's alpha multiplied
    // in, is applied to the colours here. Nothing is appended before the hidden, faded and clipped
    // cases have returned.
    void graphic(const Graphic& g, float groupAlpha, const ViewMap& map, Clip clip) {
        const GameObject& o = g.gameObject();
        if (const Mask* mask = o.getComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic()) return;
        Color mul = g.tint();
        mul.a *= groupAlpha;
        if (mul.a <= 0) return;
        if (!maskClip(g.clippers(), map, clip)) return;
        int clipIndex = clipId(clip);
        Affine world = o.transform().worldMatrix();

        if (const auto* text = dynamic_cast<const Text*>(&g)) {
            textLines(*text, world, map, mul, clipIndex);
            return;
        }
        if (const auto* skeleton = dynamic_cast<const SkeletonGraphic*>(&g)) {
            Rect r = g.rectTransform().rect();
            for (const SkeletonDrawPart& part : skeleton->widgetDrawParts()) {
                auto s = sprite(part.sprite);
                if (!s) continue;
                // Each part is fitted by its own picture's proportions, so parts line up only when
                // their pictures share the same shape.
                Rect fit = fitted(r, *s);
                std::array<Vec2, 4> corners{};
                Vec2 local[4] = {{fit.x, fit.y}, {fit.x, fit.y + fit.height}, {fit.x + fit.width, fit.y + fit.height},
                                 {fit.x + fit.width, fit.y}};
                for (int i = 0; i < 4; ++i) corners[i] = map(world.apply(Vec3(local[i])));
                quad(s->file, corners, times(part.color, mul), clipIndex);
            }
            return;
        }
        const UiMesh& mesh = g.mesh();
        if (mesh.indices.empty()) return;
        std::string texture;
        if (const auto* image = dynamic_cast<const Image*>(&g); image && image->sprite()) texture = image->sprite()->file;
        DrawCommand cmd;
        cmd.kind = DrawKind::Mesh;
        cmd.clip = clipIndex;
        cmd.texture = std::move(texture);
        // The offsets are taken before anything is appended. The mesh's indices are then copied
        // unchanged, so they count from this command's first vertex and not from the start of the
        // shared array.
        cmd.firstVertex = m_out.vertices.size();
        cmd.vertexCount = mesh.vertices.size();
        cmd.firstIndex = m_out.indices.size();
        cmd.indexCount = mesh.indices.size();
        for (const UiVertex& v : mesh.vertices)
            m_out.vertices.push_back({map(world.apply(Vec3(v.position))), times(v.color, mul), v.uv});
        m_out.indices.insert(m_out.indices.end(), mesh.indices.begin(), mesh.indices.end());
        m_out.commands.push_back(std::move(cmd));
    }

    // A skeleton's art keeps its shape inside the widget's rectangle, centred.
    static Rect fitted(Rect r, const Sprite& s) {
        // Empty sizes return the rectangle as it is, which also keeps zero out of the divisions
        // below. A 50 by 50 picture in a 200 by 100 rectangle has aspect 1 against 2, so it
        // becomes 100 wide and starts 50 in from the left.
        if (s.width <= 0 || s.height <= 0 || r.width <= 0 || r.height <= 0) return r;
        float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            return {r.x + (r.width - w) / 2, r.y, w, r.height};
        }
        float h = r.width / aspect;
        return {r.x, r.y + (r.height - h) / 2, r.width, h};
    }

    void textLines(const Text& t, const Affine& world, const ViewMap& map, Color mul, int clip) {
        std::vector<TextLine> lines = t.layoutLines();
        if (lines.empty()) return;
        Rect r = t.rectTransform().rect();
        std::size_t shown = 0;
        float height = 0;
        bool truncate = t.verticalOverflow() == VerticalWrapMode::Truncate;
        for (const TextLine& l : lines) {
            // The first line is kept even when it is too tall, and half a unit is allowed for
            // rounding. In a rectangle 50 high with lines of 20, two lines fit (40) and the third
            // (60) is dropped.
            if (truncate && shown > 0 && height + l.height > r.height + 0.5f) break;
            height += l.height;
            ++shown;
        }
        int anchor = static_cast<int>(t.alignment());
        // The alignment's value counts across rows of three: column 0 to 2 is left, centre, right
        // and row 0 to 2 is top, middle, bottom. Value 5 gives column 2 and row 1, right and
        // middle. With y upwards, text 40 high in the middle of a rectangle from 0 to 100 has its
        // top at 70.
        int column = anchor % 3, row = anchor / 3;
        float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + height) / 2 : r.y + height;
        // Design units per local unit, upwards: font sizes follow scale tweens and camera zoom.
        Vec2 o = map(world.apply({0, 0, 0}));
        Vec2 up = map(world.apply({0, 1, 0})) - o;
        float scale = up.length();
        // The turn of the text's up direction (0 upright), in degrees anticlockwise.
        const float turn = std::abs(up.x) < 1e-4f * scale ? 0.0f : -std::atan2(up.x, up.y) / kDegToRad;
        std::string font = fontFile(t.font());
        for (std::size_t i = 0; i < shown; ++i) {
            const TextLine& line = lines[i];
            float left = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) / 2 : r.x + r.width - line.width;
            // Each line turns about its middle, which the turn takes where it
            // belongs on its plate: a label turns with the button it is on.
            const Vec2 mid = map(world.apply({left + line.width / 2, top - line.height / 2, 0}));
            // The upper left corner of the line as it lies before turning. For a middle of (100,
            // 50), a 40 by 20 line and scale 1 it is (80, 60), and the box below becomes x 80, y
            // 40, 44 wide and 20 high.
            const Vec2 corner{mid.x - line.width * scale / 2, mid.y + line.height * scale / 2};
            // Moved down before the skip below, so a line with nothing visible still takes up its
            // height.
            top -= line.height;
            DrawCommand cmd;
            cmd.kind = DrawKind::TextLine;
            cmd.clip = clip;
            cmd.firstSpan = m_out.spans.size();
            for (const TextRun& run : line.runs) {
                // Sizes are whole numbers after scaling: 25 at scale 0.5 is 12.5 and becomes 13. A
                // run that shrinks below 1 is left out.
                int size = static_cast<int>(std::lround(static_cast<float>(run.fontSize) * scale));
                Color c = times(run.color, mul);
                if (run.text.empty() || size < 1 || c.a <= 0) continue;
                bool bold = run.style == FontStyle::Bold || run.style == FontStyle::BoldAndItalic;
                bool italic = run.style == FontStyle::Italic || run.style == FontStyle::BoldAndItalic;
                m_out.spans.push_back({run.text, c, bold, italic, size});
            }
            cmd.spanCount = m_out.spans.size() - cmd.firstSpan;
            if (cmd.spanCount == 0) continue;
            float h = line.height * scale;
            // A little room on the right: the painter measures the same line itself.
            cmd.box = Rect{corner.x, corner.y - h, line.width * scale + 4, h};
            cmd.font = font;
            cmd.turn = turn;
            cmd.pivot = mid;
            // The outline's commands go in before the line's own, so the line is painted over
            // them. The line's spans must already be in the shared array, because outline() copies
            // them from there.
            if (const Outline* edge = t.gameObject().getComponent<Outline>(); edge && edge->enabled() && edge->width() > 0)
                outline(*edge, cmd, scale * edge->width(), mul);
            m_out.commands.push_back(std::move(cmd));
        }
    }

    // The outline: the line drawn in the outline's colour at eight offsets
    // round its place, under the line itself. Each copy fades with its run.
    void outline(const Outline& o, const DrawCommand& line, float width, Color mul) {
        static constexpr std::array<Vec2, 8> kAround{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
        // The alpha of mul is left out, since the spans' alpha already contains it: with a group
        // at 0.5, taking it again would fade the outline to 0.25.
        const Color edge = times(o.color(), {mul.r, mul.g, mul.b, 1});
        for (Vec2 d : kAround) {
            DrawCommand copy = line;
            copy.firstSpan = m_out.spans.size();
            for (std::size_t i = 0; i < line.spanCount; ++i) {
                // Copied by value: the push_back below may reallocate the array this span comes
                // from.
                DrawSpan s = m_out.spans[line.firstSpan + i];
                s.color = {edge.r, edge.g, edge.b, edge.a * s.color.a};
                m_out.spans.push_back(std::move(s));
            }
            copy.box.x += d.x * width;
            copy.box.y += d.y * width;
            m_out.commands.push_back(std::move(copy));
        }
    }

    void extra(Component& c, const ViewMap& map, Clip clip, float alpha, float pixelsPerUnit) {
        if (!maskClip(masksAbove(c.gameObject()), map, clip)) return;
        int clipIndex = clipId(clip);
        Affine world = c.transform().worldMatrix();
        if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
            particles(*ps, world, map, alpha, clipIndex);
            return;
        }
        auto* sa = dynamic_cast<SkeletonAnimation*>(&c);
        if (!sa || !sa->valid()) return;
        // Half the skeleton's size in local units, so the art is centred on the object: 200 wide
        // at 100 pixels per unit gives w = 1. All parts are drawn over the same four corners, that
        // is, over the whole skeleton's box.
        float w = sa->skeleton().data()->width() / pixelsPerUnit / 2;
        float h = sa->skeleton().data()->height() / pixelsPerUnit / 2;
        std::array<Vec2, 4> corners{map(world.apply({-w, -h, 0})), map(world.apply({-w, h, 0})),
                                    map(world.apply({w, h, 0})), map(world.apply({w, -h, 0}))};
        for (const SkeletonDrawPart& part : sa->drawParts()) {
            auto s = sprite(part.sprite);
            Color color = part.color;
            color.a *= alpha;
            if (s) quad(s->file, corners, color, clipIndex);
        }
    }

    void particles(const ParticleSystem& ps, const Affine& world, const ViewMap& map, float alpha, int clip) {
        const std::string& path = ps.settings().sprite;
        auto s = sprite(path);
        // sprite() returns null both for an empty path and for a missing picture, so the path
        // tells them apart: no path draws quads without a texture, a missing picture draws
        // nothing.
        if (!path.empty() && !s) return;
        for (const Particle& p : ps.particles()) {
            Color color = p.color;
            color.a *= alpha;
            if (color.a <= 0 || p.size <= 0) continue;
            float half = p.size / 2;
            float rad = p.rotation * kDegToRad;
            Vec2 ax{std::cos(rad) * half, std::sin(rad) * half}; // the particle's own x, half its size
            // ax turned a quarter anticlockwise. At rotation 90 and size 2, ax is (0, 1) and ay is
            // (-1, 0), so the corners turn with the particle while its texture coordinates stay
            // put.
            Vec2 ay{-ax.y, ax.x};
            Vec2 c = p.position.xy();
            std::array<Vec2, 4> corners{};
            Vec2 local[4] = {c - ax - ay, c - ax + ay, c + ax + ay, c + ax - ay};
            for (int i = 0; i < 4; ++i) corners[i] = map(world.apply({local[i].x, local[i].y, p.position.z}));
            quad(s ? s->file : std::string(), corners, color, clip);
        }
    }

    // Corners lower-left, upper-left, upper-right, lower-right.
    void quad(const std::string& texture, const std::array<Vec2, 4>& corners, Color color, int clip) {
        if (color.a <= 0) return;
        DrawCommand cmd;
        cmd.kind = DrawKind::Mesh;
        cmd.clip = clip;
        cmd.texture = texture;
        cmd.firstVertex = m_out.vertices.size();
        cmd.vertexCount = 4;
        cmd.firstIndex = m_out.indices.size();
        cmd.indexCount = 6;
        static constexpr Vec2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) m_out.vertices.push_back({corners[i], color, kUv[i]});
        // Two triangles that share the diagonal from lower left to upper right, numbered from this
        // command's first vertex.
        m_out.indices.insert(m_out.indices.end(), {0, 1, 2, 2, 3, 0});
        m_out.commands.push_back(std::move(cmd));
    }

    void fill(const Rect& r, Color color) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Fill;
        cmd.box = r;
        cmd.color = color;
        m_out.commands.push_back(std::move(cmd));
    }

    // Gives the clip's place in the shared list, or -1 for unclipped. Only the latest clip is
    // compared, which is enough for neighbours under one mask; a clip that returns later is simply
    // stored again.
    int clipId(const Clip& clip) {
        if (!clip) return -1;
        if (!m_out.clips.empty() && m_out.clips.back() == *clip) return static_cast<int>(m_out.clips.size()) - 1;
        m_out.clips.push_back(*clip);
        return static_cast<int>(m_out.clips.size()) - 1;
    }

    // Art named by skeletons and particles; a missing picture is reported once.
    static std::shared_ptr<const Sprite> sprite(const std::string& path) {
        // Kept for the whole run, so a picture that failed is not looked for again on later
        // frames. With the asset folder in the key, the same path gets a new try under another
        // root.
        static std::set<std::string> missing; // by asset folder and path
        if (path.empty()) return nullptr;
        std::string key = Resources::root() + "|" + path;
        if (missing.count(key)) return nullptr;
        auto s = Resources::loadSprite(path);
        if (!s) {
            missing.insert(std::move(key));
            Log::warning("renderer: no picture '" + path + "' to draw");
        }
        return s;
    }

    // Empty means the default font, for no path as well as for one that is not found. Unlike
    // sprite(), it repeats the lookup on each call; only the warning is held to once for each
    // path.
    static std::string fontFile(const std::string& path) {
        if (path.empty()) return {};
        std::string file = Resources::resolve(path, {".ttf", ".otf", ".ttc"});
        if (file.empty()) {
            static std::set<std::string> reported;
            if (reported.insert(path).second) Log::warning("renderer: no font '" + path + "', using the default");
        }
        return file;
    }

    DrawList& m_out;
};

} // namespace

// The list is emptied first because the collector only appends, so one DrawList can be filled
// again frame after frame.
void collectScene(DrawList& out) {
    out.clear();
    Collector(out).run();
}

} // namespace engine
