#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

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

    // The smallest box holding this one and the point.
    void Encapsulate(const Vector3f& point) {
        Vector3f lo = GetMin(), hi = GetMax();
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], point[i]);
            hi[i] = std::max(hi[i], point[i]);
        }
        center = (lo + hi) * 0.5f;
        extent = (hi - lo) * 0.5f;
    }
    // Bounds included.
    bool Contains(const Vector3f& point) const {
        for (int i = 0; i < 3; ++i)
            if (point[i] < center[i] - extent[i] || point[i] > center[i] + extent[i]) return false;
        return true;
    }
    // Corner i has the maximum x for bit 0 of i, y for bit 1, z for bit 2.
    void GetCorners(Vector3f out[8]) const {
        for (int i = 0; i < 8; ++i)
            out[i] = Vector3f(center.x + ((i & 1) ? extent.x : -extent.x), center.y + ((i & 2) ? extent.y : -extent.y),
                              center.z + ((i & 4) ? extent.z : -extent.z));
    }

    // The process's shared zero box.
    static const AABB zero;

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

inline const AABB AABB::zero{};

// An axis-aligned box as its minimum and maximum corners. The default box is
// empty: minimum +inf and maximum -inf on every axis.
struct MinMaxBounds {
    Vector3f min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                 std::numeric_limits<float>::infinity()};
    Vector3f max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                 -std::numeric_limits<float>::infinity()};

    MinMaxBounds() = default;
    MinMaxBounds(const Vector3f& lo, const Vector3f& hi) : min(lo), max(hi) {}

    // Empty when every minimum coordinate is +inf or every maximum one -inf.
    bool IsEmpty() const {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        return (min.x == kInf && min.y == kInf && min.z == kInf) || (max.x == -kInf && max.y == -kInf && max.z == -kInf);
    }
    void Encapsulate(const Vector3f& p) {
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], p[i]);
            max[i] = std::max(max[i], p[i]);
        }
    }
    Vector3f GetCenter() const { return (min + max) * 0.5f; }
    Vector3f GetExtent() const { return (max - min) * 0.5f; }
    AABB ToAABB() const { return AABB(GetCenter(), GetExtent()); }

    // a when b is empty, b when a is, else the box holding both.
    static MinMaxBounds Union(const MinMaxBounds& a, const MinMaxBounds& b) {
        if (b.IsEmpty()) return a;
        if (a.IsEmpty()) return b;
        MinMaxBounds out;
        for (int i = 0; i < 3; ++i) {
            out.min[i] = std::min(a.min[i], b.min[i]);
            out.max[i] = std::max(a.max[i], b.max[i]);
        }
        return out;
    }

    friend bool operator==(const MinMaxBounds&, const MinMaxBounds&) = default;
};
