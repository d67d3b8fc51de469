#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Serialize/TransferFlags.h"

// Float colour, channels nominally in [0, 1].
struct ColorRGBAf {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;

    ColorRGBAf() = default;
    ColorRGBAf(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const ColorRGBAf&) const = default;

    // Serialized as "r", "g", "b", "a"; the node is marked as a vector value.
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

// Byte colour.
struct ColorRGBA32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    ColorRGBA32() = default;
    ColorRGBA32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const ColorRGBA32&) const = default;

    // Each channel clamped to [0, 1], then int(value * 255 + 0.5).
    static ColorRGBA32 FromColorRGBA(float red, float green, float blue, float alpha);
    static ColorRGBA32 FromColorRGBA(const ColorRGBAf& c) { return FromColorRGBA(c.r, c.g, c.b, c.a); }
};
