#include "Runtime/Animation/Kinetra/ValueArray.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kinetra {

ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator) {
    ValueArrayConstant* constant = Construct<ValueArrayConstant>(allocator);
    if (!constant) return nullptr;
    ResizeArray(allocator, constant->m_Count, constant->m_ValueArray, count, 4);
    ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i) {
        entries[i].m_Type = type;
        entries[i].m_Index = i;
    }
    return constant;
}

ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, memory::Allocator& allocator) {
    ValueArrayConstant* constant = Construct<ValueArrayConstant>(allocator);
    if (!constant) return nullptr;
    ResizeArray(allocator, constant->m_Count, constant->m_ValueArray, source.m_Count, 4);
    if (constant->m_Count != 0)
        std::memcpy(constant->m_ValueArray.Get(), source.m_ValueArray.Get(), sizeof(ValueConstant) * constant->m_Count);
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator) {
    if (!constant) return;
    if (ValueConstant* entries = constant->m_ValueArray.Get()) allocator.Deallocate(entries);
    allocator.Deallocate(constant);
}

int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id) {
    if (!constant) return -1;
    const ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i)
        if (entries[i].m_ID == id) return int32_t(i);
    return -1;
}

}  // namespace kinetra

// ---------------------------------------------------------------------------
// Value arrays, masks and their operations.

#include <algorithm>
#include <bit>

namespace kinetra {

ValueGroup GetValueGroup(uint32_t type) {
    switch (type) {
        case kBoolType:
        case kTriggerType: return kBoolGroup;
        case kIntType: return kIntGroup;
        case kFloatType: return kFloatGroup;
        case kPositionType: return kPositionGroup;
        case kQuaternionType: return kQuaternionGroup;
        case kScaleType: return kScaleGroup;
        default: return kNoGroup;
    }
}

namespace {

struct GroupCounts {
    uint32_t count[kGroupCount] = {};
};

GroupCounts CountGroups(const ValueArrayConstant* constant) {
    GroupCounts counts;
    if (!constant) return counts;
    const ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i) {
        ValueGroup group = GetValueGroup(entries[i].m_Type);
        if (group != kNoGroup) ++counts.count[group];
    }
    return counts;
}

template <class T>
void FillArray(memory::Allocator& allocator, uint32_t& count, OffsetPtr<T>& elements, uint32_t n, uint64_t align,
               const T& value) {
    ResizeArray(allocator, count, elements, n, align);
    T* data = elements.Get();
    for (uint32_t i = 0; i < count; ++i) data[i] = value;
}

template <class T>
void FreeArray(memory::Allocator& allocator, OffsetPtr<T>& elements) {
    if (T* data = elements.Get()) allocator.Deallocate(data);
}

// The mask's five masked groups as (count, flags) pairs, bool group left out.
template <class Mask>
inline auto MaskedGroups(Mask& mask) {
    using Pointer = decltype(mask.m_IntValues.Get());
    struct Group {
        uint32_t count;
        Pointer flags;
    };
    return std::array<Group, 5>{Group{mask.m_IntCount, mask.m_IntValues.Get()},
                                Group{mask.m_FloatCount, mask.m_FloatValues.Get()},
                                Group{mask.m_PositionCount, mask.m_PositionValues.Get()},
                                Group{mask.m_QuaternionCount, mask.m_QuaternionValues.Get()},
                                Group{mask.m_ScaleCount, mask.m_ScaleValues.Get()}};
}

inline bool Masked(const uint8_t* flags, uint32_t maskCount, uint32_t i) { return i < maskCount && flags[i] != 0; }

inline float Sign(float dot) { return std::signbit(dot) ? -1.0f : 1.0f; }

inline float4 Add(const float4& a, const float4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline float4 Sub(const float4& a, const float4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline float4 Scale(const float4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

// Copies one element of a grouped value between two arrays.
void CopyGroupElement(ValueGroup group, const ValueArray& source, uint32_t from, ValueArray& destination,
                      uint32_t to) {
    switch (group) {
        case kBoolGroup:
            if (from < source.m_BoolCount && to < destination.m_BoolCount)
                destination.m_BoolValues.Get()[to] = source.m_BoolValues.Get()[from];
            break;
        case kIntGroup:
            if (from < source.m_IntCount && to < destination.m_IntCount)
                destination.m_IntValues.Get()[to] = source.m_IntValues.Get()[from];
            break;
        case kFloatGroup:
            if (from < source.m_FloatCount && to < destination.m_FloatCount)
                destination.m_FloatValues.Get()[to] = source.m_FloatValues.Get()[from];
            break;
        case kPositionGroup:
            if (from < source.m_PositionCount && to < destination.m_PositionCount)
                destination.m_PositionValues.Get()[to] = source.m_PositionValues.Get()[from];
            break;
        case kQuaternionGroup:
            if (from < source.m_QuaternionCount && to < destination.m_QuaternionCount)
                destination.m_QuaternionValues.Get()[to] = source.m_QuaternionValues.Get()[from];
            break;
        case kScaleGroup:
            if (from < source.m_ScaleCount && to < destination.m_ScaleCount)
                destination.m_ScaleValues.Get()[to] = source.m_ScaleValues.Get()[from];
            break;
        default: break;
    }
}

void CopyMatching(const ValueConstant& s, const ValueArray& source, const ValueConstant& d, ValueArray& destination) {
    if (s.m_Type != d.m_Type) return;
    ValueGroup group = GetValueGroup(s.m_Type);
    if (group == kNoGroup) return;
    CopyGroupElement(group, source, s.m_Index, destination, d.m_Index);
}

}  // namespace

float4 QuaternionMultiply(const float4& a, const float4& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float4 QuaternionConjugate(const float4& q) { return {-q.x, -q.y, -q.z, q.w}; }

float4 QuaternionWeighted(const float4& q, float weight) {
    return QuaternionNormalize({weight * q.x, weight * q.y, weight * q.z, q.w});
}

ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator) {
    ValueArray* values = Construct<ValueArray>(allocator, 8);
    if (!values) return nullptr;
    GroupCounts counts = CountGroups(constant);
    FillArray(allocator, values->m_BoolCount, values->m_BoolValues, counts.count[kBoolGroup], 1, false);
    FillArray(allocator, values->m_IntCount, values->m_IntValues, counts.count[kIntGroup], 4, int32_t(0));
    FillArray(allocator, values->m_FloatCount, values->m_FloatValues, counts.count[kFloatGroup], 4, 0.0f);
    FillArray(allocator, values->m_PositionCount, values->m_PositionValues, counts.count[kPositionGroup], 16,
              float4{0, 0, 0, 0});
    FillArray(allocator, values->m_QuaternionCount, values->m_QuaternionValues, counts.count[kQuaternionGroup], 16,
              float4{0, 0, 0, 1});
    FillArray(allocator, values->m_ScaleCount, values->m_ScaleValues, counts.count[kScaleGroup], 16,
              float4{1, 1, 1, 1});
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator) {
    if (!values) return;
    FreeArray(allocator, values->m_BoolValues);
    FreeArray(allocator, values->m_IntValues);
    FreeArray(allocator, values->m_FloatValues);
    FreeArray(allocator, values->m_PositionValues);
    FreeArray(allocator, values->m_QuaternionValues);
    FreeArray(allocator, values->m_ScaleValues);
    allocator.Deallocate(values);
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator) {
    ValueArrayMask* mask = Construct<ValueArrayMask>(allocator, 8);
    if (!mask) return nullptr;
    GroupCounts counts = CountGroups(constant);
    const uint8_t zero = 0;
    FillArray(allocator, mask->m_IntCount, mask->m_IntValues, counts.count[kIntGroup], 1, zero);
    FillArray(allocator, mask->m_FloatCount, mask->m_FloatValues, counts.count[kFloatGroup], 1, zero);
    FillArray(allocator, mask->m_PositionCount, mask->m_PositionValues, counts.count[kPositionGroup], 1, zero);
    FillArray(allocator, mask->m_QuaternionCount, mask->m_QuaternionValues, counts.count[kQuaternionGroup], 1, zero);
    FillArray(allocator, mask->m_ScaleCount, mask->m_ScaleValues, counts.count[kScaleGroup], 1, zero);
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator) {
    if (!mask) return;
    FreeArray(allocator, mask->m_IntValues);
    FreeArray(allocator, mask->m_FloatValues);
    FreeArray(allocator, mask->m_PositionValues);
    FreeArray(allocator, mask->m_QuaternionValues);
    FreeArray(allocator, mask->m_ScaleValues);
    allocator.Deallocate(mask);
}

void ValueArrayMaskSet(ValueArrayMask& mask, bool value) {
    for (auto group : MaskedGroups(mask))
        if (group.count) std::memset(group.flags, value ? 1 : 0, group.count);
}

namespace {
// The groups one by one, each as a plain byte loop over the shorter of the
// two masks, the rest of the destination combined with 0.
template <class Op>
inline void CombineGroup(uint32_t toCount, uint8_t* to, uint32_t fromCount, const uint8_t* from, Op op) {
    const uint32_t n = std::min(toCount, fromCount);
    for (uint32_t i = 0; i < n; ++i) to[i] = op(to[i], from[i]);
    for (uint32_t i = n; i < toCount; ++i) to[i] = op(to[i], uint8_t(0));
}
template <class Op>
inline void CombineMasks(ValueArrayMask& d, const ValueArrayMask& s, Op op) {
    CombineGroup(d.m_IntCount, d.m_IntValues.Get(), s.m_IntCount, s.m_IntValues.Get(), op);
    CombineGroup(d.m_FloatCount, d.m_FloatValues.Get(), s.m_FloatCount, s.m_FloatValues.Get(), op);
    CombineGroup(d.m_PositionCount, d.m_PositionValues.Get(), s.m_PositionCount, s.m_PositionValues.Get(), op);
    CombineGroup(d.m_QuaternionCount, d.m_QuaternionValues.Get(), s.m_QuaternionCount, s.m_QuaternionValues.Get(), op);
    CombineGroup(d.m_ScaleCount, d.m_ScaleValues.Get(), s.m_ScaleCount, s.m_ScaleValues.Get(), op);
}
}  // namespace

void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source) {
    CombineMasks(destination, source, [](uint8_t, uint8_t s) { return s; });
}
void ValueArrayMaskOr(ValueArrayMask& destination, const ValueArrayMask& source) {
    CombineMasks(destination, source, [](uint8_t d, uint8_t s) { return uint8_t(d ? 1 : s); });
}
void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& source) {
    CombineMasks(destination, source, [](uint8_t d, uint8_t s) { return uint8_t(d ? s : 0); });
}
void ValueArrayMaskInvert(ValueArrayMask& mask) {
    for (auto group : MaskedGroups(mask))
        for (uint32_t i = 0; i < group.count; ++i) group.flags[i] ^= 1;
}

namespace {
template <class T>
void CopyPrefix(uint32_t sourceCount, const OffsetPtr<T>& source, uint32_t destinationCount, OffsetPtr<T>& destination) {
    uint32_t n = std::min(sourceCount, destinationCount);
    if (n) std::memcpy(destination.Get(), source.Get(), sizeof(T) * n);
}
template <class T>
void CopyMasked(uint32_t sourceCount, const OffsetPtr<T>& source, uint32_t destinationCount, OffsetPtr<T>& destination,
                uint32_t maskCount, const OffsetPtr<uint8_t>& mask) {
    uint32_t n = std::min({sourceCount, destinationCount, maskCount});
    const T* from = source.Get();
    T* to = destination.Get();
    const uint8_t* flags = mask.Get();
    for (uint32_t i = 0; i < n; ++i)
        if (flags[i]) to[i] = from[i];
}
}  // namespace

void ValueArrayCopy(const ValueArray& s, ValueArray& d) {
    CopyPrefix(s.m_BoolCount, s.m_BoolValues, d.m_BoolCount, d.m_BoolValues);
    CopyPrefix(s.m_IntCount, s.m_IntValues, d.m_IntCount, d.m_IntValues);
    CopyPrefix(s.m_FloatCount, s.m_FloatValues, d.m_FloatCount, d.m_FloatValues);
    CopyPrefix(s.m_PositionCount, s.m_PositionValues, d.m_PositionCount, d.m_PositionValues);
    CopyPrefix(s.m_QuaternionCount, s.m_QuaternionValues, d.m_QuaternionCount, d.m_QuaternionValues);
    CopyPrefix(s.m_ScaleCount, s.m_ScaleValues, d.m_ScaleCount, d.m_ScaleValues);
}

void ValueArrayCopy(const ValueArray& s, ValueArray& d, const ValueArrayMask& m) {
    CopyMasked(s.m_BoolCount, s.m_BoolValues, d.m_BoolCount, d.m_BoolValues, m.m_BoolCount, m.m_BoolValues);
    CopyMasked(s.m_IntCount, s.m_IntValues, d.m_IntCount, d.m_IntValues, m.m_IntCount, m.m_IntValues);
    CopyMasked(s.m_FloatCount, s.m_FloatValues, d.m_FloatCount, d.m_FloatValues, m.m_FloatCount, m.m_FloatValues);
    CopyMasked(s.m_PositionCount, s.m_PositionValues, d.m_PositionCount, d.m_PositionValues, m.m_PositionCount,
               m.m_PositionValues);
    CopyMasked(s.m_QuaternionCount, s.m_QuaternionValues, d.m_QuaternionCount, d.m_QuaternionValues,
               m.m_QuaternionCount, m.m_QuaternionValues);
    CopyMasked(s.m_ScaleCount, s.m_ScaleValues, d.m_ScaleCount, d.m_ScaleValues, m.m_ScaleCount, m.m_ScaleValues);
}

void ValueArrayGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map) {
    const ValueConstant* from = sourceConstant.m_ValueArray.Get();
    const ValueConstant* to = destinationConstant.m_ValueArray.Get();
    for (uint32_t i = 0; i < destinationConstant.m_Count; ++i) {
        int32_t s = map[i];
        if (s < 0 || uint32_t(s) >= sourceConstant.m_Count) continue;
        CopyMatching(from[s], source, to[i], destination);
    }
}

void ValueArrayScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map) {
    const ValueConstant* from = sourceConstant.m_ValueArray.Get();
    const ValueConstant* to = destinationConstant.m_ValueArray.Get();
    for (uint32_t i = 0; i < sourceConstant.m_Count; ++i) {
        int32_t d = map[i];
        if (d < 0 || uint32_t(d) >= destinationConstant.m_Count) continue;
        CopyMatching(from[i], source, to[d], destination);
    }
}

namespace {
template <class T, class Get>
void BlendLinear(T* out, uint32_t count, const uint8_t* flags, uint32_t maskCount, const ValueArray* defaults,
                 const ValueArray* const* inputs, const float* weights, uint32_t n, float total, Get get) {
    if (count == 0) return;
    // The inputs' arrays are looked up once, not once per value.
    constexpr uint32_t kKept = 16;
    if (n <= kKept) {
        const T* from[kKept];
        for (uint32_t j = 0; j < n; ++j) from[j] = get(*inputs[j]);
        const T* fill = defaults && total < 1.0f ? get(*defaults) : nullptr;
        const float rest = 1.0f - total;
        const uint32_t masked = std::min(count, maskCount);
        if (n == 2) {
            // The usual two-clip blend, summed in the same order.
            const T* a = from[0];
            const T* b = from[1];
            const float wa = weights[0], wb = weights[1];
            for (uint32_t i = 0; i < masked; ++i) {
                if (flags && !flags[i]) continue;
                T sum = T{} + a[i] * wa;
                sum = sum + b[i] * wb;
                if (fill) sum = sum + fill[i] * rest;
                out[i] = sum;
            }
            return;
        }
        for (uint32_t i = 0; i < masked; ++i) {
            if (flags && !flags[i]) continue;
            T sum{};
            for (uint32_t j = 0; j < n; ++j) sum = sum + from[j][i] * weights[j];
            if (fill) sum = sum + fill[i] * rest;
            out[i] = sum;
        }
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (i >= maskCount || (flags && !flags[i])) continue;
        T sum{};
        for (uint32_t j = 0; j < n; ++j) sum = sum + get(*inputs[j])[i] * weights[j];
        if (defaults && total < 1.0f) sum = sum + get(*defaults)[i] * (1.0f - total);
        out[i] = sum;
    }
}
// Four lanes in one register: each lane takes the same single-precision
// operations, in the same order, as the scalar sums, so the results match
// them bit for bit.
typedef float Lanes __attribute__((vector_size(16)));
static_assert(sizeof(Lanes) == sizeof(float4));
inline Lanes LoadLanes(const float4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}
inline void StoreLanes(float4& v, Lanes l) { std::memcpy(static_cast<void*>(&v), &l, sizeof l); }
inline Lanes SplatLanes(float f) { return Lanes{f, f, f, f}; }

// The positions' or scales' weighted sum, as BlendLinear sums them.
template <class Get>
void BlendVectors(float4* out, uint32_t count, const uint8_t* flags, uint32_t maskCount, const ValueArray* defaults,
                  const ValueArray* const* inputs, const float* weights, uint32_t n, float total, Get get) {
    const uint32_t masked = std::min(count, maskCount);
    if (masked == 0) return;
    const float4* fill = defaults && total < 1.0f ? get(*defaults) : nullptr;
    const Lanes rest = SplatLanes(1.0f - total);
    if (n == 2) {
        // The usual two-clip blend.
        const float4* a = get(*inputs[0]);
        const float4* b = get(*inputs[1]);
        const Lanes wa = SplatLanes(weights[0]), wb = SplatLanes(weights[1]);
        for (uint32_t i = 0; i < masked; ++i) {
            if (flags && !flags[i]) continue;
            Lanes sum = Lanes{} + LoadLanes(a[i]) * wa;
            sum = sum + LoadLanes(b[i]) * wb;
            if (fill) sum = sum + LoadLanes(fill[i]) * rest;
            StoreLanes(out[i], sum);
        }
        return;
    }
    constexpr uint32_t kKept = 16;
    const float4* from[kKept];
    const uint32_t kept = std::min(n, kKept);
    for (uint32_t j = 0; j < kept; ++j) from[j] = get(*inputs[j]);
    for (uint32_t i = 0; i < masked; ++i) {
        if (flags && !flags[i]) continue;
        Lanes sum{};
        for (uint32_t j = 0; j < n; ++j)
            sum = sum + LoadLanes(j < kept ? from[j][i] : get(*inputs[j])[i]) * SplatLanes(weights[j]);
        if (fill) sum = sum + LoadLanes(fill[i]) * rest;
        StoreLanes(out[i], sum);
    }
}
}  // namespace

void ValueArrayBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask& mask) {
    ValueArrayBlend(defaults, output, inputs, weights, count, &mask);
}

void ValueArrayBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                     const float* weights, uint32_t count, const ValueArrayMask* mask) {
    if (count == 0) return;
    float total = 0;
    uint32_t heaviest = 0;
    for (uint32_t j = 0; j < count; ++j) {
        total += weights[j];
        if (weights[j] > weights[heaviest]) heaviest = j;
    }

    // Floats.
    // Without a mask every entry is blended: no flags and no count limit.
    auto flagsOf = [&](const OffsetPtr<uint8_t> ValueArrayMask::*group) {
        return mask ? (mask->*group).Get() : nullptr;
    };
    auto countOf = [&](uint32_t ValueArrayMask::*group) { return mask ? mask->*group : UINT32_MAX; };
    BlendLinear(output.m_FloatValues.Get(), output.m_FloatCount, flagsOf(&ValueArrayMask::m_FloatValues),
                countOf(&ValueArrayMask::m_FloatCount), defaults,
                inputs, weights, count, total, [](const ValueArray& v) { return v.m_FloatValues.Get(); });
    // Positions and scales as plain four-vectors.
    BlendVectors(output.m_PositionValues.Get(), output.m_PositionCount, flagsOf(&ValueArrayMask::m_PositionValues),
                 countOf(&ValueArrayMask::m_PositionCount), defaults, inputs, weights, count, total,
                 [](const ValueArray& v) { return v.m_PositionValues.Get(); });
    BlendVectors(output.m_ScaleValues.Get(), output.m_ScaleCount, flagsOf(&ValueArrayMask::m_ScaleValues),
                 countOf(&ValueArrayMask::m_ScaleCount), defaults, inputs, weights, count, total,
                 [](const ValueArray& v) { return v.m_ScaleValues.Get(); });

    // Quaternions: each input joins on the side of the running sum.
    float4* q = output.m_QuaternionValues.Get();
    const uint8_t* qFlags = flagsOf(&ValueArrayMask::m_QuaternionValues);
    const uint32_t qCount = countOf(&ValueArrayMask::m_QuaternionCount);
    for (uint32_t i = 0; i < output.m_QuaternionCount; ++i) {
        if (mask && !Masked(qFlags, qCount, i)) continue;
        float4 a{0, 0, 0, 0};
        for (uint32_t j = 0; j < count; ++j) {
            const float4& v = inputs[j]->m_QuaternionValues.Get()[i];
            a = Add(a, Scale(v, Sign(Dot4(a, v)) * weights[j]));
        }
        if (defaults && total < 1.0f) {
            const float4& v = defaults->m_QuaternionValues.Get()[i];
            a = Add(a, Scale(v, Sign(Dot4(a, v)) * (1.0f - total)));
        }
        q[i] = QuaternionNormalize(a);
    }

    // Ints from the heaviest input.
    int32_t* ints = output.m_IntValues.Get();
    const uint8_t* iFlags = flagsOf(&ValueArrayMask::m_IntValues);
    const uint32_t iCount = countOf(&ValueArrayMask::m_IntCount);
    for (uint32_t i = 0; i < output.m_IntCount; ++i)
        if (!mask || Masked(iFlags, iCount, i)) ints[i] = inputs[heaviest]->m_IntValues.Get()[i];
}

void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask,
                          bool additive, ValueArray& output, ValueArrayMask& untouched, float w) {
    auto base = [&](const auto& out, const auto& def, const uint8_t* fresh, uint32_t freshCount, uint32_t i) {
        return Masked(fresh, freshCount, i) ? def[i] : out[i];
    };
    auto finish = [](uint8_t* fresh, uint32_t freshCount, uint32_t i) {
        if (i < freshCount) fresh[i] = 0;
    };

    {  // floats
        float* out = output.m_FloatValues.Get();
        const float* def = defaults.m_FloatValues.Get();
        const float* in = layer.m_FloatValues.Get();
        uint8_t* fresh = untouched.m_FloatValues.Get();
        for (uint32_t i = 0; i < output.m_FloatCount; ++i) {
            if (!Masked(layerMask.m_FloatValues.Get(), layerMask.m_FloatCount, i)) continue;
            float b = base(out, def, fresh, untouched.m_FloatCount, i), v = in[i];
            if (additive) v = b + w * v;
            else if (w < 1.0f) v = w * v + (1.0f - w) * b;
            out[i] = v;
            finish(fresh, untouched.m_FloatCount, i);
        }
    }
    auto vectors = [&](float4* out, const float4* def, const float4* in, uint32_t count, const uint8_t* flags,
                       uint32_t flagCount, uint8_t* fresh, uint32_t freshCount) {
        for (uint32_t i = 0; i < count; ++i) {
            if (!Masked(flags, flagCount, i)) continue;
            float4 b = base(out, def, fresh, freshCount, i), v = in[i];
            if (additive) v = Add(b, Scale(v, w));
            else if (w < 1.0f) v = Add(b, Scale(Sub(v, b), w));
            out[i] = v;
            finish(fresh, freshCount, i);
        }
    };
    vectors(output.m_PositionValues.Get(), defaults.m_PositionValues.Get(), layer.m_PositionValues.Get(),
            output.m_PositionCount, layerMask.m_PositionValues.Get(), layerMask.m_PositionCount,
            untouched.m_PositionValues.Get(), untouched.m_PositionCount);
    vectors(output.m_ScaleValues.Get(), defaults.m_ScaleValues.Get(), layer.m_ScaleValues.Get(), output.m_ScaleCount,
            layerMask.m_ScaleValues.Get(), layerMask.m_ScaleCount, untouched.m_ScaleValues.Get(),
            untouched.m_ScaleCount);
    {  // quaternions
        float4* out = output.m_QuaternionValues.Get();
        const float4* def = defaults.m_QuaternionValues.Get();
        const float4* in = layer.m_QuaternionValues.Get();
        uint8_t* fresh = untouched.m_QuaternionValues.Get();
        for (uint32_t i = 0; i < output.m_QuaternionCount; ++i) {
            if (!Masked(layerMask.m_QuaternionValues.Get(), layerMask.m_QuaternionCount, i)) continue;
            float4 b = base(out, def, fresh, untouched.m_QuaternionCount, i), v = in[i];
            if (additive) v = QuaternionMultiply(b, QuaternionWeighted(v, w));
            else if (w < 1.0f) v = QuaternionNormalize(Add(b, Scale(Sub(Scale(v, Sign(Dot4(b, v))), b), w)));
            out[i] = v;
            finish(fresh, untouched.m_QuaternionCount, i);
        }
    }
    {  // ints
        int32_t* out = output.m_IntValues.Get();
        const int32_t* def = defaults.m_IntValues.Get();
        const int32_t* in = layer.m_IntValues.Get();
        uint8_t* fresh = untouched.m_IntValues.Get();
        for (uint32_t i = 0; i < output.m_IntCount; ++i) {
            if (!Masked(layerMask.m_IntValues.Get(), layerMask.m_IntCount, i)) continue;
            int32_t b = base(out, def, fresh, untouched.m_IntCount, i);
            out[i] = w > 0.5f ? in[i] : b;
            finish(fresh, untouched.m_IntCount, i);
        }
    }
}

void SubtractStartValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask) {
    auto linear = [](auto* out, const auto* ref, uint32_t count, const uint8_t* flags, uint32_t flagCount, auto sub) {
        for (uint32_t i = 0; i < count; ++i)
            if (Masked(flags, flagCount, i)) out[i] = sub(out[i], ref[i]);
    };
    linear(values.m_FloatValues.Get(), reference.m_FloatValues.Get(), values.m_FloatCount, mask.m_FloatValues.Get(),
           mask.m_FloatCount, [](float a, float b) { return a - b; });
    linear(values.m_PositionValues.Get(), reference.m_PositionValues.Get(), values.m_PositionCount,
           mask.m_PositionValues.Get(), mask.m_PositionCount, Sub);
    linear(values.m_ScaleValues.Get(), reference.m_ScaleValues.Get(), values.m_ScaleCount, mask.m_ScaleValues.Get(),
           mask.m_ScaleCount, Sub);
    linear(values.m_QuaternionValues.Get(), reference.m_QuaternionValues.Get(), values.m_QuaternionCount,
           mask.m_QuaternionValues.Get(), mask.m_QuaternionCount, [](const float4& v, const float4& r) {
               return QuaternionNormalize(QuaternionMultiply(QuaternionConjugate(r), v));
           });
}

void LoopBlendValues(const ValueArray& a, const ValueArray& b, ValueArray& output, const ValueArrayMask& mask,
                     float weight) {
    auto run = [](auto* out, const auto* x, const auto* y, uint32_t count, const uint8_t* flags, uint32_t flagCount,
                  auto op) {
        for (uint32_t i = 0; i < count; ++i)
            if (Masked(flags, flagCount, i)) out[i] = op(out[i], x[i], y[i]);
    };
    run(output.m_FloatValues.Get(), a.m_FloatValues.Get(), b.m_FloatValues.Get(), output.m_FloatCount,
        mask.m_FloatValues.Get(), mask.m_FloatCount, [&](float o, float x, float y) { return o + (x - y) * weight; });
    auto vec = [&](const float4& o, const float4& x, const float4& y) { return Add(o, Scale(Sub(x, y), weight)); };
    run(output.m_PositionValues.Get(), a.m_PositionValues.Get(), b.m_PositionValues.Get(), output.m_PositionCount,
        mask.m_PositionValues.Get(), mask.m_PositionCount, vec);
    run(output.m_ScaleValues.Get(), a.m_ScaleValues.Get(), b.m_ScaleValues.Get(), output.m_ScaleCount,
        mask.m_ScaleValues.Get(), mask.m_ScaleCount, vec);
    run(output.m_QuaternionValues.Get(), a.m_QuaternionValues.Get(), b.m_QuaternionValues.Get(),
        output.m_QuaternionCount, mask.m_QuaternionValues.Get(), mask.m_QuaternionCount,
        [&](const float4& o, const float4& x, const float4& y) {
            return QuaternionNormalize(
                QuaternionMultiply(o, QuaternionWeighted(QuaternionMultiply(QuaternionConjugate(y), x), weight)));
        });
}

}  // namespace kinetra
