#pragma once
#include "Runtime/Physics/Collider.h"

// A sphere of `m_Radius` around `m_Center` (class 135).
class SphereCollider : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(SphereCollider, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    SphereCollider(MemoryLabel label, ObjectCreationMode mode);
    ~SphereCollider() override;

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
    const Vector3f& GetCenter() const { return m_Center; }
    void SetRadius(float radius);
    void SetCenter(const Vector3f& centre);
    float GetGlobalRadius() const;

private:
    float m_Radius = 0.5f;
    Vector3f m_Center{0, 0, 0};
};
