#pragma once
// An orthographic camera: what part of the world shows where on the screen.
// A component on a scene object; it looks along +z from its position, turned
// by the object's rotation about z. Screen points are pixels with the origin
// at the lower-left corner of the screen (Application::screenWidth/Height);
// viewport points run from 0 to 1 over the camera's viewport rectangle.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/transform.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;

    // The first active, enabled camera whose object has the tag "MainCamera",
    // in creation order; null when there is none.
    static Camera* main();
    // Every active, enabled camera, lowest depth first (drawing order).
    static std::vector<Camera*> allCameras();

    // Half the height of the view in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void setOrthographicSize(float size) { m_orthographicSize = size; }
    float depth() const { return m_depth; }
    void setDepth(float d) { m_depth = d; }
    // Viewport rectangle in screen fractions; (0, 0, 1, 1) is the whole screen.
    Rect rect() const { return m_rect; }
    void setRect(Rect r) { m_rect = r; }
    // The viewport rectangle in pixels.
    Rect pixelRect() const;
    float aspect() const;
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color c) { m_background = c; }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // z of a screen or viewport point is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // The world point under a screen point at the camera's own depth; false
    // when the camera covers no pixel.
    bool screenToWorld(Vec2 screen, Vec3& world) const;
    // The camera's pose: position and rotation, scale ignored.
    Affine viewMatrix() const;

    void onCreate() override;
    void configure(const TemplateNode& node) override;

private:
    float m_orthographicSize = 5;
    float m_depth = 0;
    Rect m_rect{0, 0, 1, 1};
    Color m_background = Color::black();
    bool m_registered = false;
};

} // namespace engine
