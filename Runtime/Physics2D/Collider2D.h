#pragma once
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"

class PhysicsMaterial2D;
class Rigidbody2D;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

// The base of the 2D colliders (class 53, abstract): the material, the
// trigger switch and the live fixtures, all on one body (the nearest
// Rigidbody2D's at or above the game object, else the ground body). Main
// thread only.
class Collider2D : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Collider2D, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Collider2D(MemoryLabel label, ObjectCreationMode mode);
    ~Collider2D() override;

    void OnAfterLoad(int mode) override;
    void Reset() override;
    void Deactivate(int kind) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // Builds the shapes and makes the fixtures through CreateFixtures.
    virtual void Create(Rigidbody2D* ignoreRigidbody) = 0;

    b2Body* ComputeBodyAndShapeMatrix(Rigidbody2D* ignoreRigidbody, Matrix4x4f& shapeMatrix) const;
    // One fixture from the definition's shape, or one per listed shape.
    void CreateFixtures(b2FixtureDef& definition, b2Body* body, const b2Shape* const* shapes = nullptr,
                        int shapeCount = 0);
    void DestroyFixtures(bool reportExit);
    void RecreateCollider(bool reportExit, Rigidbody2D* ignoreRigidbody);
    void TransformChanged(int mask);
    void LayersChanged();

    Rigidbody2D* GetAttachedRigidbody() const;
    bool OverlapPoint(const Vector2f& point) const;
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }

    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetMaterial(PhysicsMaterial2D* material);

    // Whether Box2D accepts the points as one convex polygon.
    static bool IsValidPolygonShape(const Vector2f* points, int count);

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;

protected:
    std::vector<b2Fixture*> m_Fixtures;
};

// A local shape point through the shape matrix into the body frame.
inline Vector2f MapShapePoint(const Matrix4x4f& s, float x, float y) {
    return Vector2f(s.Get(0, 0) * x + s.Get(0, 1) * y + s.Get(0, 3), s.Get(1, 0) * x + s.Get(1, 1) * y + s.Get(1, 3));
}
