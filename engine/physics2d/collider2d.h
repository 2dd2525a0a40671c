#pragma once
// 2D colliders: shapes in an object's local plane that follow its transform
// (position, rotation and scale of the object and its parents). Point and
// ray queries (Physics2D) find them; the object's tag and layer tell callers
// what they hit. Inactive objects and disabled colliders are never found.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 o) { m_offset = o; }
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool on) { m_trigger = on; }

    // Whether a world point lies inside (edges included).
    virtual bool overlapPoint(Vec2 worldPoint) const = 0;
    // Where a world ray first meets the shape, as a distance along the unit
    // direction; false when it misses within maxDistance.
    virtual bool raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const = 0;
    // Creation order: the tie-break of query results.
    std::uint64_t order() const { return m_order; }

    void onCreate() override;
    void configure(const TemplateNode& node) override;

private:
    Vec2 m_offset;
    bool m_trigger = false;
    bool m_registered = false;
    std::uint64_t m_order = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return m_size; }
    void setSize(Vec2 s) { m_size = s; }

    bool overlapPoint(Vec2 worldPoint) const override;
    bool raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    void configure(const TemplateNode& node) override;

private:
    Vec2 m_size{1, 1};
};

// A circle; its radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void setRadius(float r) { m_radius = r; }

    bool overlapPoint(Vec2 worldPoint) const override;
    bool raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    void configure(const TemplateNode& node) override;

private:
    Vec2 worldCentre(float& worldRadius) const;
    float m_radius = 0.5f;
};

} // namespace engine
