#pragma once
#include "Runtime/Core/Math/Vector3f.h"

// An axis-aligned box as its centre and half sizes (extent). The default box
// is the zero box.
struct AABB {
    Vector3f center{0.f, 0.f, 0.f};
    Vector3f extent{0.f, 0.f, 0.f};

    AABB() = default;
    AABB(const Vector3f& c, const Vector3f& e) : center(c), extent(e) {}

    Vector3f GetMin() const { return center - extent; }
    Vector3f GetMax() const { return center + extent; }

    friend bool operator==(const AABB&, const AABB&) = default;

    // Stored as "m_Center" and "m_Extent".
    static const char* GetTypeString() { return "AABB"; }
    static constexpr size_t kMinSerializedByteSize = 24;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(center, "m_Center");
        transfer.Transfer(extent, "m_Extent");
    }
};
