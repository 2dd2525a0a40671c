#pragma once
// A flat picture drawn in the world (shelf pillars, stage boards, highlights):
// a one-frame skeleton built from a sprite and a size, so the world renderer
// draws it in depth order with the cats. Built when its template is read;
// lives with its object.
//
// Template: <RackSprite sprite="rack/pillar_1" width="20" height="150"/>  (pixels, 100 per world unit)
#include <string>

#include "engine/skeleton/skeleton_animation.h"

class RackSprite : public engine::SkeletonAnimation {
public:
    static constexpr float kPixelsPerUnit = 100;

    void configure(const engine::TemplateNode& node) override;
    // Shows sprite at width x height pixels; false when it cannot be built.
    bool setSprite(const std::string& sprite, float width, float height);

    // The sprite's bounds in world units, before the object's scale.
    float boundsWidth() const { return m_width / kPixelsPerUnit; }
    float boundsHeight() const { return m_height / kPixelsPerUnit; }
    const std::string& sprite() const { return m_sprite; }

private:
    std::string m_sprite;
    float m_width = 100;
    float m_height = 100;
};
