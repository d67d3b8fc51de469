#pragma once
#include "Runtime/Physics2D/Collider2D.h"

// A box in the collider's local space (class 61): one polygon fixture.
class BoxCollider2D : public Collider2D {
    ORVAN_DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D)
    ORVAN_DECLARE_TRANSFER

public:
    BoxCollider2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void ResetToDefaults() override;
    void Create(Rigidbody2D* ignoreRigidbody) override;

    Vector2f m_Size{1, 1};
    Vector2f m_Center{0, 0};
};
