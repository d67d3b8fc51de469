#pragma once
#include <vector>

#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Physics2D/Collider2D.h"

class b2PolygonShape;

// Outlines cut into convex pieces, one fixture each (class 69, abstract).
class PolygonColliderBase2D : public Collider2D {
    ORVAN_DECLARE_OBJECT_CLASS(PolygonColliderBase2D, Collider2D)
    ORVAN_DECLARE_TRANSFER

public:
    PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode);
    void Create(Rigidbody2D* ignoreRigidbody) override;
    virtual const Polygon2D& GetPolygon() const = 0;
    // The convex pieces in the body frame of the shape matrix.
    void DecomposePolygon(std::vector<b2PolygonShape>& shapes, const Matrix4x4f& shapeMatrix) const;
};

// The stored outline (class 60): closed paths, concave or with holes.
class PolygonCollider2D : public PolygonColliderBase2D {
    ORVAN_DECLARE_OBJECT_CLASS(PolygonCollider2D, PolygonColliderBase2D)
    ORVAN_DECLARE_TRANSFER

public:
    PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode);
    void Reset() override;
    void ResetToDefaults() override;
    const Polygon2D& GetPolygon() const override { return m_Poly; }

    Polygon2D m_Poly;
};

// One path of `count` points, the first straight above the centre, then
// clockwise.
void MakeRegularPolygon(int count, Polygon2D& polygon, float radiusX, float radiusY, float centreX, float centreY);
