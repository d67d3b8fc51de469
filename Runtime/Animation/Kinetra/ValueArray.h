#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "Runtime/Animation/Kinetra/Float4.h"
#include "Runtime/Animation/Kinetra/Memory.h"

namespace kinetra {

// Value type codes of a ValueConstant.
enum ValueType : uint32_t {
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
    kNoneType = 10,
};

// The storage group of a value type; kNoGroup for codes without one.
enum ValueGroup : int32_t {
    kNoGroup = -1,
    kBoolGroup = 0,
    kIntGroup,
    kFloatGroup,
    kPositionGroup,
    kQuaternionGroup,
    kScaleGroup,
    kGroupCount,
};
ValueGroup GetValueGroup(uint32_t type);

// Which value exists: its identifier, a secondary identifier, its type and
// its index inside the group of its type.
struct ValueConstant {
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = kNoneType;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant {
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_Count, m_ValueArray, "m_ValueArray");
    }
};

// The values of a constant, grouped by type. Bools and triggers share the
// bool group; each group is a count and its elements (null when empty).
struct ValueArray {
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferArray(transfer, m_BoolCount, m_BoolValues, "m_BoolValues");
        transfer.Align();
        TransferArray(transfer, m_IntCount, m_IntValues, "m_IntValues");
        TransferArray(transfer, m_FloatCount, m_FloatValues, "m_FloatValues");
        TransferArray(transfer, m_PositionCount, m_PositionValues, "m_PositionValues");
        TransferArray(transfer, m_QuaternionCount, m_QuaternionValues, "m_QuaternionValues");
        TransferArray(transfer, m_ScaleCount, m_ScaleValues, "m_ScaleValues");
    }
};

// One flag (0 or 1) per value, grouped like a ValueArray. A mask built from a
// constant has no bool group: bools and triggers are never masked.
struct ValueArrayMask {
    uint32_t m_BoolCount = 0;
    OffsetPtr<uint8_t> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<uint8_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<uint8_t> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<uint8_t> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<uint8_t> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<uint8_t> m_ScaleValues;
};

// count entries of the type, indexed 0..count-1; null when allocation fails.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
// A new constant with a byte copy of the entries.
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& constant, memory::Allocator& allocator);
// Frees the entries, then the header; null does nothing.
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// The position of the first entry with that ID; -1 when none (or null, or empty).
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

// Values for every grouped entry of the constant: bools false, ints and
// floats 0, positions (0,0,0,0), quaternions identity, scales (1,1,1,1).
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);
// Flags (all 0) for the int, float, position, quaternion and scale entries.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);

// Mask operations over the five masked groups; the bool group is left alone.
// Counts are the destination's.
void ValueArrayMaskSet(ValueArrayMask& mask, bool value);
void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskOr(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskInvert(ValueArrayMask& mask);

// Copies the common prefix of every group.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);
// Copies the masked entries; the source has at least the destination's
// counts. A bool past the mask's bool count counts as unmasked.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);
// For each destination entry i with map[i] != -1, copies source entry map[i]
// when both have the same grouped type. Indices outside an array are skipped.
void ValueArrayGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
// As the gather, looping over the source entries with map naming destinations.
void ValueArrayScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);

// Weighted sum of count inputs into output for the masked entries (bools
// untouched); with defaults and a total weight below 1 the rest goes to them.
void ValueArrayBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask& mask);
// The same over every entry when mask is null.
void ValueArrayBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask* mask);
// Lays one layer's values over output (override or additive).
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask,
                          bool additive, ValueArray& output, ValueArrayMask& untouched, float layerWeight);
// values becomes relative to reference for the masked entries.
void SubtractStartValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// output += (a - b) * weight for the masked entries (rotations composed).
void LoopBlendValues(const ValueArray& a, const ValueArray& b, ValueArray& output, const ValueArrayMask& mask,
                     float weight);

// Quaternion helpers shared by the blends and the sampling.
inline float ReciprocalSqrt(float value) {
    // Integer seed and two Newton-Raphson steps: the same bits on every machine.
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    float y = std::bit_cast<float>(0x5F3759DFu - (bits >> 1));
    const float half = 0.5f * value;
    y = y * (1.5f - half * y * y);
    y = y * (1.5f - half * y * y);
    return std::min(y, std::numeric_limits<float>::max());
}
inline float Dot4(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float4 QuaternionNormalize(const float4& q) {
    const float r = ReciprocalSqrt(Dot4(q, q));
    return {q.x * r, q.y * r, q.z * r, q.w * r};
}
float4 QuaternionMultiply(const float4& a, const float4& b);
float4 QuaternionConjugate(const float4& q);
float4 QuaternionWeighted(const float4& q, float weight);

}  // namespace kinetra
