#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

// A gradient merged into one table of at most 16 keys with precomputed
// spans, so that evaluation needs only integer arithmetic.
struct BakedGradient {
    ColorRGBA32 colors[16];
    uint32_t times[16];         // ascending, 0 to 65535
    uint32_t inverseSpans[16];  // entry i >= 1: 0x1000000 / span + 1 (a span of 0 counts as 1)
    int32_t keyCount;

    // The colour at a normalised time, blended with an 8-bit fraction.
    ColorRGBA32 Evaluate(float time) const;
};

// The engine's compact colour ramp: up to 8 colour keys and, independently,
// up to 8 alpha keys, each at a time from 0 to 1 kept as a 16-bit fraction.
// Keys are meant to be sorted by time; nothing sorts them.
class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    // Two opaque white keys at 0 and 1.
    Gradient();

    // Key i's red, green and blue are colour key i; its alpha is alpha key i.
    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    void Bake(BakedGradient& baked) const;

    // An owner opens the field with the type "GradientNEW"; 68 bytes stored.
    // Reading repairs the key counts: below 2 becomes a flat two-key ramp of
    // key 0, above 8 is kept to the 8 keys there are.
    static const char* GetTypeString() { return "GradientNEW"; }
    static constexpr size_t kMinSerializedByteSize = 68;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void RepairKeyCounts();
};

namespace GradientDetail {

// A key's colour as the stream holds it: one "rgba" word, red in the low byte.
struct PackedColor {
    uint32_t rgba;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(rgba, "rgba");
    }
};

inline uint32_t Pack(const ColorRGBA32& c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}
inline ColorRGBA32 Unpack(uint32_t v) {
    return ColorRGBA32(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24));
}

}  // namespace GradientDetail

template <class TransferFunction>
void Gradient::Transfer(TransferFunction& transfer) {
    static constexpr const char* kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                        "key4", "key5", "key6", "key7"};
    static constexpr const char* kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                              "ctime4", "ctime5", "ctime6", "ctime7"};
    static constexpr const char* kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                              "atime4", "atime5", "atime6", "atime7"};
    for (int i = 0; i < kMaxKeys; ++i) {
        GradientDetail::PackedColor packed{GradientDetail::Pack(m_Keys[i])};
        transfer.Transfer(packed, kKeyNames[i], kMetaFlagInternal);
        if constexpr (TransferFunction::IsReading()) m_Keys[i] = GradientDetail::Unpack(packed.rgba);
    }
    for (int i = 0; i < kMaxKeys; ++i) transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i], kMetaFlagInternal);
    for (int i = 0; i < kMaxKeys; ++i) transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i], kMetaFlagInternal);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kMetaFlagInternal);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kMetaFlagInternal);
    transfer.Align();
    if constexpr (TransferFunction::IsReading()) RepairKeyCounts();
}
