#pragma once
#include "Runtime/Physics/Collider.h"

// A short downward ray (class 140): a thin swept kit capsule of `m_Length`
// hanging below `m_Center`. It never adds to its body's mass and stays on
// its actor when re-parented.
class RaycastCollider : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(RaycastCollider, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    RaycastCollider(MemoryLabel label, ObjectCreationMode mode);
    ~RaycastCollider() override;

    void Reset() override;
    void ResetToDefaults() override;
    void OnAfterLoad(int mode) override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) override;
    void TransformChanged(uint32_t mask) override;
    void UpdateShapeGlobalPose() override;

    float GetLength() const { return m_Length; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetLength(float length);
    void SetCenter(const Vector3f& centre);
    float GetGlobalLength() const;
    // World pose of the kit capsule: its +Y along the transform's -Y.
    ColliderPose CalculateTransform() const;

private:
    Vector3f m_Center{0, 0, 0};
    float m_Length = 1;
};
