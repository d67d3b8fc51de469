#pragma once
#include <cstddef>

#include "Runtime/Core/Serialize/TransferFlags.h"

// Four floats: tangents (w carries the bitangent sign) and packed parameters.
struct Vector4f {
    float x, y, z, w;

    Vector4f() = default;  // uninitialised, as a plain float would be
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float& operator[](int i) { return reinterpret_cast<float*>(this)[i]; }
    const float& operator[](int i) const { return reinterpret_cast<const float*>(this)[i]; }

    // Serialized as "x", "y", "z", "w"; the node is marked as a vector value.
    static const char* GetTypeString() { return "Vector4f"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }

    friend bool operator==(const Vector4f&, const Vector4f&) = default;
};
