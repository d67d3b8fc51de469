#pragma once
#include <vector>

#include "Runtime/Physics2D/Collider2D.h"

// An open polyline in the collider's local space (class 68). The library's
// chains are one-sided, so the line is one two-sided edge fixture per
// segment; the contact listener still keeps one record per collider pair.
class EdgeCollider2D : public Collider2D {
    ORVAN_DECLARE_OBJECT_CLASS(EdgeCollider2D, Collider2D)
    ORVAN_DECLARE_TRANSFER

public:
    EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode);
    void Reset() override;
    void ResetToDefaults() override;
    void Create(Rigidbody2D* ignoreRigidbody) override;

    // False with fewer than 2 points (nothing changes); else replaces the
    // points and rebuilds.
    bool SetPoints(const Vector2f* points, int count);
    // The body-frame points the last Create kept.
    const std::vector<Vector2f>& GetBuiltPoints() const { return m_Built; }

    std::vector<Vector2f> m_Points;

private:
    std::vector<Vector2f> m_Built;
};
