#pragma once
#include "Runtime/Physics/Collider.h"

// A box of `m_Size` around `m_Center` in the transform's local space (class 65).
class BoxCollider : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(BoxCollider, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    BoxCollider(MemoryLabel label, ObjectCreationMode mode);
    ~BoxCollider() override;

    void Reset() override;
    void ResetToDefaults() override;
    void OnAfterLoad(int mode) override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) override;
    void TransformChanged(uint32_t mask) override;
    void UpdateShapeGlobalPose() override;
    NxCCDSkeleton* CreateCCDSkeleton(float scale) override;

    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetSize(const Vector3f& size);
    void SetCenter(const Vector3f& centre);
    // The kit's half extents.
    Vector3f GetGlobalExtents() const;

private:
    Vector3f m_Size{1, 1, 1};
    Vector3f m_Center{0, 0, 0};
};
