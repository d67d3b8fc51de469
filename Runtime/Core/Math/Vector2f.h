#pragma once
#include <cstddef>

#include "Runtime/Core/Serialize/TransferFlags.h"

// Two floats: texture coordinates and screen positions.
struct Vector2f {
    float x, y;

    Vector2f() = default;  // uninitialised, as a plain float would be
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    float& operator[](int i) { return reinterpret_cast<float*>(this)[i]; }
    const float& operator[](int i) const { return reinterpret_cast<const float*>(this)[i]; }

    // Serialized as "x", "y"; the node is marked as a vector value.
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr size_t kMinSerializedByteSize = 8;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }

    friend bool operator==(const Vector2f&, const Vector2f&) = default;
};
