#pragma once
#include "Runtime/Physics/Collider.h"

// A capsule along `m_Direction` (0 x, 1 y, 2 z), `m_Height` long including
// both caps (class 136).
class CapsuleCollider : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode);
    ~CapsuleCollider() override;

    void Reset() override;
    void ResetToDefaults() override;
    void OnAfterLoad(int mode) override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    AABB GetBounds() override;
    bool ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) override;
    void TransformChanged(uint32_t mask) override;
    void UpdateShapeGlobalPose() override;
    NxCCDSkeleton* CreateCCDSkeleton(float scale) override;

    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    int GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);
    void SetCenter(const Vector3f& centre);
    // Kit radius and kit height (between the cap centres).
    void GetGlobalExtents(float& radius, float& height) const;
    // The world pose of the capsule, its own axis along local y.
    ColliderPose CalculateTransform() const;

private:
    float m_Radius = 0.5f;
    float m_Height = 1;
    int m_Direction = 1;
    Vector3f m_Center{0, 0, 0};
};
