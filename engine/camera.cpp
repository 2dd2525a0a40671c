/*
 * Keeps a process-wide list of created cameras and converts points between world, viewport and
 * screen space. Viewport space is the middle step: world to screen and back are each chained from
 * two conversions through it. The viewport rectangle and the screen size give the pixel area,
 * whose aspect sets the width of the view from its half height.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/template.h"

namespace engine {

namespace {

// Cameras in creation order.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}

} // namespace

Camera::~Camera() {
    // The list holds plain pointers, so a camera must leave it before its memory goes.
    if (m_registered) std::erase(cameras(), this);
}

void Camera::onCreate() {
    // The flag keeps a camera from being listed twice if this runs again.
    if (!m_registered) cameras().push_back(this);
    m_registered = true;
}

Camera* Camera::main() {
    // A camera stays listed until its destructor runs, so one no longer alive has to be passed
    // over here.
    for (Camera* c : cameras())
        if (c->alive() && c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : cameras())
        if (c->alive() && c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort leaves cameras of equal depth in creation order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->m_depth < b->m_depth; });
    return out;
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Application::screenWidth());
    auto h = static_cast<float>(Application::screenHeight());
    return Rect{m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    // A viewport without height gives 1, which avoids a division by zero.
    return p.height > 0 ? p.width / p.height : 1.0f;
}

// Maps camera space to world space, so worldToViewportPoint() applies the inverse and
// viewportToWorldPoint() applies it directly.
Affine Camera::viewMatrix() const {
    Vec3 p = transform().position();
    float rad = transform().rotationZ() * kDegToRad;
    Affine m;
    m.a = std::cos(rad);
    m.b = std::sin(rad);
    m.c = -m.b;
    m.d = m.a;
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    return m;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 local = viewMatrix().inverse().apply(world);
    float halfH = m_orthographicSize;
    float halfW = halfH * aspect();
    // With half height 5 and aspect 2, half width is 10, so a local x of 5 gives 5 / 20 + 0.5 =
    // 0.75. A view without extent on an axis gives the centre, 0.5.
    return {halfW > 0 ? local.x / (2 * halfW) + 0.5f : 0.5f, halfH > 0 ? local.y / (2 * halfH) + 0.5f : 0.5f, local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    float halfH = m_orthographicSize;
    float halfW = halfH * aspect();
    return viewMatrix().apply({(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z});
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

bool Camera::screenToWorld(Vec2 screen, Vec3& world) const {
    Rect p = pixelRect();
    // The conversions below replace a division by zero with a fixed value, so without this test an
    // empty viewport would still yield a point.
    if (p.width <= 0 || p.height <= 0) return false;
    world = screenToWorldPoint({screen.x, screen.y, 0});
    return true;
}

void Camera::configure(const TemplateNode& node) {
    m_orthographicSize = node.number("size", m_orthographicSize);
    m_depth = node.number("depth", m_depth);
    if (node.has("viewport")) {
        auto v = node.list("viewport");
        if (v.size() != 4) {
            node.fail("attribute 'viewport' is not four numbers x,y,w,h");
        } else {
            try {
                // All four numbers are parsed before the assignment, so a bad one leaves the old
                // rectangle whole.
                m_rect = Rect{std::stof(v[0]), std::stof(v[1]), std::stof(v[2]), std::stof(v[3])};
            } catch (const std::exception&) {
                node.fail("attribute 'viewport' is not four numbers x,y,w,h");
            }
        }
    }
    m_background = node.color("background", m_background);
}

} // namespace engine
