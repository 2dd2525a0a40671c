/*
 * Answers hit tests and gives clip corners from the RectTransform on the same object, so a mask
 * keeps no rectangle of its own that could fall out of step.
 */
#include "engine/ui/rect_mask.h"

#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectMask2D::contains(Vec2 screenPoint, const Camera* eventCamera) const {
    return RectTransform::of(gameObject())->containsScreenPoint(screenPoint, eventCamera);
}

std::array<Vec3, 4> RectMask2D::worldCorners() const { return RectTransform::of(gameObject())->worldCorners(); }

void Mask::configure(const TemplateNode& node) { m_showGraphic = node.flag("showMaskGraphic", m_showGraphic); }

} // namespace engine
