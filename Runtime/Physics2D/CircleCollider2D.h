#pragma once
#include "Runtime/Physics2D/Collider2D.h"

// A circle in the collider's local space (class 58): one circle fixture.
class CircleCollider2D : public Collider2D {
    ORVAN_DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D)
    ORVAN_DECLARE_TRANSFER

public:
    CircleCollider2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void ResetToDefaults() override;
    void Create(Rigidbody2D* ignoreRigidbody) override;

    float m_Radius = 0.5f;
    Vector2f m_Center{0, 0};
};
