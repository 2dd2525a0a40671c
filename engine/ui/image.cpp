/*
 * Builds the mesh of a sprite widget and reports the sprite's preferred size to layout. Setters
 * store a value and mark the vertices dirty; the next mesh() call reaches populateMesh, which
 * takes the rectangle from drawRect() and picks a plain quad, a nine-part grid or a partial fill.
 * Setters that can alter the preferred size also bump the layout epoch. Templates fill the same
 * fields through configure, and native sizing waits for onCreate.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Maps a point to its fraction of the rectangle, so a partly filled shape reveals part of the
// picture instead of squeezing it all in. A side of zero length gives 0, which avoids the
// division.
Vec2 uvOf(Vec2 p, Rect r) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}

// Where a ray from c (inside or on the rectangle) leaves it.
Vec2 exitPoint(Vec2 c, Vec2 d, Rect r) {
    float best = 1e30f;
    auto consider = [&](float t) {
        // A centre lying on an edge is at distance 0 from it; the lower bound skips that edge so
        // the ray runs on to the far side.
        if (t > 1e-5f && t < best) best = t;
    };
    // The small threshold treats rounding residue, such as the cosine of 90 degrees, as zero, so
    // an upright ray is not tested against the sides.
    if (d.x > 1e-7f) consider((r.x + r.width - c.x) / d.x);
    if (d.x < -1e-7f) consider((r.x - c.x) / d.x);
    if (d.y > 1e-7f) consider((r.y + r.height - c.y) / d.y);
    if (d.y < -1e-7f) consider((r.y - c.y) / d.y);
    // No edge lay ahead, as in a rectangle of no size, so the ray ends where it began.
    if (best > 1e29f) return c;
    return c + d * best;
}

Vec2 direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

} // namespace

void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
    LayoutEpoch::bump(); // its preferred size may have moved
    m_sprite = std::move(sprite);
    setVerticesDirty();
}

bool Image::setSpritePath(std::string_view path) {
    // An empty path clears the sprite and also returns false.
    setSprite(path.empty() ? nullptr : Resources::loadSprite(path));
    return m_sprite != nullptr;
}

void Image::setNativeSize() {
    if (!m_sprite) return;
    RectTransform& rt = rectTransform();
    // With both anchors at one point the size delta is the whole size, not an addition to a
    // stretched span.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta({static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)});
}

void Image::setType(ImageType t) {
    LayoutEpoch::bump(); // its preferred size may have moved
    m_type = t;
    setVerticesDirty();
}

void Image::setFillMethod(FillMethod m) {
    m_fillMethod = m;
    setVerticesDirty();
}

void Image::setFillOrigin(int origin) {
    m_fillOrigin = origin;
    setVerticesDirty();
}

void Image::setFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
    setVerticesDirty();
}

void Image::setFillClockwise(bool on) {
    m_clockwise = on;
    setVerticesDirty();
}

void Image::setFillCenter(bool on) {
    m_fillCenter = on;
    setVerticesDirty();
}

void Image::setPreserveAspect(bool on) {
    LayoutEpoch::bump(); // its preferred size may have moved
    m_preserveAspect = on;
    setVerticesDirty();
}

float Image::preferredWidth() const {
    if (!m_sprite) return 0;
    // Sliced borders are stored left, bottom, right, top. Only the borders count here, since the
    // middle can stretch from nothing.
    if (m_type == ImageType::Sliced) return m_sprite->border[0] + m_sprite->border[2];
    return static_cast<float>(m_sprite->width);
}

float Image::preferredHeight() const {
    if (!m_sprite) return 0;
    if (m_type == ImageType::Sliced) return m_sprite->border[1] + m_sprite->border[3];
    return static_cast<float>(m_sprite->height);
}

// Shrinks the longer side to the sprite's aspect and shares the freed space out by the pivot, so
// the pivot point stays put. A square sprite in a 200 by 100 rectangle gets width 100, and with
// pivot 0.5 its left edge moves in by 50.
Rect Image::drawRect() const {
    Rect r = rectTransform().rect();
    if (!m_preserveAspect || !m_sprite || m_sprite->width <= 0 || m_sprite->height <= 0 || r.height == 0) return r;
    float spriteAspect = static_cast<float>(m_sprite->width) / static_cast<float>(m_sprite->height);
    Vec2 pivot = rectTransform().pivot();
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::populateMesh(UiMesh& mesh) const {
    Rect r = drawRect();
    switch (m_type) {
    case ImageType::Sliced:
        // slicedMesh reads the sprite's size and borders without a check, so an image with no
        // sprite must take the plain quad.
        if (m_sprite) slicedMesh(mesh, r);
        else simpleMesh(mesh, r);
        break;
    case ImageType::Filled: filledMesh(mesh, r); break;
    case ImageType::Simple:
    case ImageType::Tiled: simpleMesh(mesh, r); break;
    }
}

void Image::simpleMesh(UiMesh& mesh, Rect r) const {
    mesh.addQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, vertexColor());
}

void Image::slicedMesh(UiMesh& mesh, Rect r) const {
    auto sw = static_cast<float>(std::max(m_sprite->width, 1));
    auto sh = static_cast<float>(std::max(m_sprite->height, 1));
    float l = m_sprite->border[0], b = m_sprite->border[1], rt = m_sprite->border[2], t = m_sprite->border[3];
    // Borders wider than the rectangle shrink together.
    float kx = (l + rt > r.width && l + rt > 0) ? r.width / (l + rt) : 1.0f;
    // Borders of 30 and 30 in a height of 40 scale by 40/60 to 20 each, leaving no middle.
    float ky = (b + t > r.height && b + t > 0) ? r.height / (b + t) : 1.0f;
    float xs[4] = {r.x, r.x + l * kx, r.x + r.width - rt * kx, r.x + r.width};
    float ys[4] = {r.y, r.y + b * ky, r.y + r.height - t * ky, r.y + r.height};
    // Texture cuts use the unscaled borders, so a shrunken border still shows its whole strip of
    // the sprite.
    float us[4] = {0, l / sw, 1 - rt / sw, 1};
    float vs[4] = {0, b / sh, 1 - t / sh, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_fillCenter) continue;
            // Cells without area, from a zero border or a collapsed middle, add no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.addQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, vertexColor(), {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

void Image::filledMesh(UiMesh& mesh, Rect r) const {
    float amount = m_fillAmount;
    // An empty fill leaves the mesh with no triangles.
    if (amount <= 0) return;
    Color c = vertexColor();
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        Vec2 lo{r.x, r.y}, hi{r.x + r.width, r.y + r.height};
        bool horizontal = m_fillMethod == FillMethod::Horizontal;
        // References into lo and hi let one piece of code cut either axis.
        float& loA = horizontal ? lo.x : lo.y;
        float& hiA = horizontal ? hi.x : hi.y;
        float extent = hiA - loA;
        // Origin 1 keeps the far end: 0.25 of a span from 0 to 200 becomes 150 to 200. Other
        // values keep the near end.
        if (m_fillOrigin == 1) loA = hiA - extent * amount;
        else hiA = loA + extent * amount;
        mesh.addQuad(lo, hi, c, uvOf(lo, r), uvOf(hi, r));
        return;
    }

    // Pie fills: a fan around a centre, from a start angle over a sweep.
    Vec2 centre;
    float start = 0, total = 360;
    // Wraps any origin into 0..3, negative ones included: -1 becomes 3.
    int o = ((m_fillOrigin % 4) + 4) % 4;
    Vec2 mid{r.x + r.width / 2, r.y + r.height / 2};
    if (m_fillMethod == FillMethod::Radial360) {
        centre = mid;
        const float starts[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        start = starts[o];
    } else if (m_fillMethod == FillMethod::Radial180) {
        total = 180;
        // The centre sits in the middle of an edge. For the bottom edge a clockwise sweep goes
        // from 180 (left) over 90 (up) to 0 (right), staying inside the rectangle.
        const Vec2 centres[4] = {{mid.x, r.y}, {r.x, mid.y}, {mid.x, r.y + r.height}, {r.x + r.width, mid.y}};
        const float starts[4] = {180, 90, 0, -90}; // clockwise starts for bottom, left, top, right
        centre = centres[o];
        start = starts[o];
    } else {
        total = 90;
        const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        // Each start points along one side of its corner, and 90 degrees clockwise reaches the
        // other side: from the bottom left, up and then right.
        const float starts[4] = {90, 0, -90, 180};
        centre = corners[o];
        start = starts[o];
    }
    float sweep = total * amount;
    // Clockwise turns toward smaller angles; counter-clockwise starts at the far end.
    float from = m_clockwise ? start : start - total;
    float dir = m_clockwise ? -1.0f : 1.0f;

    std::vector<Vec2> rim;
    // The rim opens where the starting ray leaves the rectangle. Corners passed by the sweep
    // follow, then the point where the closing ray leaves.
    rim.push_back(exitPoint(centre, direction(from), r));
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::vector<std::pair<float, Vec2>> inside;
    for (Vec2 k : corners) {
        Vec2 d = k - centre;
        // In a quarter fill one corner is the centre itself and has no angle.
        if (d.length() < 1e-5f) continue;
        float a = std::atan2(d.y, d.x) / kDegToRad;
        // The corner's distance from the start, measured in the sweep direction. For a square
        // filled half way round, clockwise from the bottom, the left corners give 45 and 135 and
        // fall inside the sweep of 180; the right ones give 225 and 315 and stay out.
        float t = std::fmod((a - from) * dir, 360.0f);
        // fmod keeps the sign of its input, so negative distances are brought up into 0..360.
        if (t < 0) t += 360;
        // Corners at either end are left out because the rays already supply those points; a
        // repeat would add an empty triangle.
        if (t > 1e-4f && t < sweep - 1e-4f) inside.emplace_back(t, k);
    }
    // Corners must follow the sweep, or the fan's triangles would overlap.
    std::sort(inside.begin(), inside.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [t, k] : inside) rim.push_back(k);
    rim.push_back(exitPoint(centre, direction(from + dir * sweep), r));

    int ci = mesh.addVertex(centre, c, uvOf(centre, r));
    int prev = mesh.addVertex(rim[0], c, uvOf(rim[0], r));
    for (std::size_t i = 1; i < rim.size(); ++i) {
        int cur = mesh.addVertex(rim[i], c, uvOf(rim[i], r));
        // Each rim point closes a triangle with the centre and the point before it.
        mesh.addTriangle(ci, prev, cur);
        prev = cur;
    }
}

void Image::onCreate() {
    Graphic::onCreate();
    if (m_nativeSizeOnCreate) setNativeSize();
    // Cleared so that a later creation call does not undo a size set since.
    m_nativeSizeOnCreate = false;
}

void Image::configure(const TemplateNode& node) {
    Graphic::configure(node);
    if (node.has("sprite")) {
        std::string path = node.str("sprite");
        // A missing picture shows as a plain rectangle rather than losing the screen.
        if (!setSpritePath(path)) Log::error(node.where() + ": <Image>: no sprite '" + path + "'");
    }
    readEnum(node, "type", {"simple", "sliced", "tiled", "filled"}, m_type);
    readEnum(node, "fillMethod", {"horizontal", "vertical", "radial90", "radial180", "radial360"}, m_fillMethod);
    m_fillOrigin = node.integer("fillOrigin", m_fillOrigin);
    m_fillAmount = std::clamp(node.number("fillAmount", m_fillAmount), 0.0f, 1.0f);
    m_clockwise = node.flag("fillClockwise", m_clockwise);
    m_fillCenter = node.flag("fillCenter", m_fillCenter);
    m_preserveAspect = node.flag("preserveAspect", m_preserveAspect);
    // Sized when created: the object's own RectTransform may come later in the element list.
    m_nativeSizeOnCreate = node.flag("nativeSize");
}

} // namespace engine
