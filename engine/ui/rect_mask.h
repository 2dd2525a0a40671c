#pragma once
// Clips the widgets below it to its own rectangle, for drawing and for hits.
// Mask is the same clip taken from a picture's rectangle, which it may keep
// hidden (showMaskGraphic false).
#include <array>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera;

class RectMask2D : public Component {
public:
    // Whether a screen point lies inside the clip rectangle.
    bool contains(Vec2 screenPoint, const Camera* eventCamera) const;
    // The clip rectangle's world corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> worldCorners() const;
    CanvasRole canvasRole() const override { return CanvasRole::Mask; }
};

class Mask : public RectMask2D {
public:
    bool showMaskGraphic() const { return m_showGraphic; }
    void setShowMaskGraphic(bool on) { m_showGraphic = on; }
    void configure(const TemplateNode& node) override;

private:
    bool m_showGraphic = true;
};

} // namespace engine
