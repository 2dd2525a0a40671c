#pragma once
// Position, scale and rotation about z of a scene object, local to its parent.
// World values are derived on demand through the parent chain.
#include "engine/math.h"

namespace engine {

class GameObject;

// 2D affine map with a separate depth: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float tz = 0, sz = 1;
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    Vec3 applyVector(Vec3 v) const;
    Affine inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) { m_localPosition = p; }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) { m_localScale = s; }
    // Degrees about z; kept as given, also past 360.
    float localRotationZ() const { return m_localRotationZ; }
    void setLocalRotationZ(float degrees) { m_localRotationZ = degrees; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotationZ() const;
    void setRotationZ(float degrees);
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldMatrix().inverse().apply(world); }

    Affine localMatrix() const;
    Affine worldMatrix() const;

private:
    GameObject& m_owner;
    Vec3 m_localPosition;
    Vec3 m_localScale = Vec3::one();
    float m_localRotationZ = 0;
};

} // namespace engine
