#pragma once
// Position, scale and rotation about z of a scene object, local to its parent.
// World values are derived on demand through the parent chain.
#include <cstdint>

#include "engine/layout_epoch.h"
#include "engine/math.h"

namespace engine {

class GameObject;
class Transform;

// Something that places a transform by other rules (a widget's rect transform):
// asked to bring the local position up to date before it is read.
class TransformDriver {
public:
    virtual void syncTransform() = 0;

protected:
    ~TransformDriver() = default;
    // Writes the local x and y without counting as a move by someone else.
    static void writeLocalXY(Transform& t, Vec2 xy);
    static Vec2 rawLocalXY(const Transform& t);
    // Counts writes of the local position by anyone but a driver.
    static std::uint32_t localWrites(const Transform& t);
};

// 2D affine map with a separate depth: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float tz = 0, sz = 1;
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    Vec3 applyVector(Vec3 v) const;
    Affine inverse() const;
    float determinant() const { return a * d - b * c; }
};

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    Vec3 localPosition() const {
        sync();
        return m_localPosition;
    }
    void setLocalPosition(Vec3 p) {
        sync();
        m_localPosition = p;
        ++m_localWrites;
        LayoutEpoch::bump(); // a group puts its children back where they belong
    }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) {
        if (s.x == m_localScale.x && s.y == m_localScale.y && s.z == m_localScale.z) return;
        m_localScale = s;
        placed();
    }
    // Degrees about z; kept as given, also past 360.
    float localRotationZ() const { return m_localRotationZ; }
    void setLocalRotationZ(float degrees) {
        if (degrees == m_localRotationZ) return;
        m_localRotationZ = degrees;
        placed();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotationZ() const;
    void setRotationZ(float degrees);
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldMatrix().inverse().apply(world); }

    Affine localMatrix() const;
    Affine worldMatrix() const;

    // At most one driver; null removes it.
    void setDriver(TransformDriver* driver) { m_driver = driver; }
    TransformDriver* driver() const { return m_driver; }

    // Place counts (layout_epoch.h) of the last turn, scaling or world move of
    // this object, and of it or anything under it: what is remembered of a
    // subtree's place is out of date past either, or past an ancestor's own.
    std::uint64_t placedAt() const { return m_placedAt; }
    std::uint64_t placedUnderAt() const { return m_placedUnderAt; }

private:
    friend class TransformDriver;
    void sync() const {
        if (m_driver) m_driver->syncTransform();
    }

    void placed();

    TransformDriver* m_driver = nullptr;
    std::uint64_t m_placedAt = 0;
    std::uint64_t m_placedUnderAt = 0;
    std::uint32_t m_localWrites = 0;
    GameObject& m_owner;
    Vec3 m_localPosition;
    Vec3 m_localScale = Vec3::one();
    float m_localRotationZ = 0;
};

} // namespace engine
