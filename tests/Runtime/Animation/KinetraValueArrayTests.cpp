#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Animation/Kinetra/ValueArray.h"

// The tests keep the kinetra names to themselves: test files are built
// together in one unit.
namespace kinetra_value_array_tests {
using namespace kinetra;
using namespace kinetra::memory;

namespace {

// A constant with one entry per type code, indices counted per group.
ValueArrayConstant* MakeConstant(ChainedAllocator& allocator, const std::vector<uint32_t>& types) {
    ValueArrayConstant* constant = CreateValueArrayConstant(kNoneType, uint32_t(types.size()), allocator);
    uint32_t next[kGroupCount] = {};
    for (size_t i = 0; i < types.size(); ++i) {
        ValueConstant& entry = constant->m_ValueArray.Get()[i];
        entry.m_Type = types[i];
        entry.m_ID = 100 + uint32_t(i);
        ValueGroup group = GetValueGroup(types[i]);
        entry.m_Index = group == kNoGroup ? 0 : next[group]++;
    }
    return constant;
}

void ExpectQuat(const float4& q, float x, float y, float z, float w, float eps = 1e-5f) {
    EXPECT_NEAR(q.x, x, eps);
    EXPECT_NEAR(q.y, y, eps);
    EXPECT_NEAR(q.z, z, eps);
    EXPECT_NEAR(q.w, w, eps);
}

}  // namespace

TEST(KinetraValueArray, GroupsCountOnlyTypedEntries) {
    struct Case {
        std::vector<uint32_t> types;
        uint32_t bools, ints, floats, positions, quaternions, scales;
    };
    const Case cases[] = {
        {{0, 2, 5, 10}, 0, 0, 0, 0, 0, 0},
        {{kBoolType, kBoolType, kTriggerType}, 3, 0, 0, 0, 0, 0},
        {{kFloatType, 2, kIntType, kPositionType, kQuaternionType, kScaleType, 11}, 0, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        ChainedAllocator allocator;
        ValueArrayConstant* constant = MakeConstant(allocator, c.types);
        ValueArray* values = CreateValueArray(constant, allocator);
        ValueArrayMask* mask = CreateValueArrayMask(constant, allocator);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->m_BoolCount, c.bools);
        EXPECT_EQ(values->m_IntCount, c.ints);
        EXPECT_EQ(values->m_FloatCount, c.floats);
        EXPECT_EQ(values->m_PositionCount, c.positions);
        EXPECT_EQ(values->m_QuaternionCount, c.quaternions);
        EXPECT_EQ(values->m_ScaleCount, c.scales);
        EXPECT_EQ(values->m_BoolValues.IsNull(), c.bools == 0);
        // Masks never have a bool group.
        EXPECT_EQ(mask->m_BoolCount, 0u);
        EXPECT_TRUE(mask->m_BoolValues.IsNull());
        EXPECT_EQ(mask->m_QuaternionCount, c.quaternions);
        if (c.quaternions) ExpectQuat(values->m_QuaternionValues.Get()[0], 0, 0, 0, 1, 0);
        if (c.scales) ExpectQuat(values->m_ScaleValues.Get()[0], 1, 1, 1, 1, 0);
    }
}

TEST(KinetraValueArray, FindValueIndexAndNull) {
    ChainedAllocator allocator;
    ValueArrayConstant* constant = MakeConstant(allocator, {kFloatType, kIntType, kFloatType});
    constant->m_ValueArray.Get()[2].m_ID = 101;  // a duplicate: the first wins
    EXPECT_EQ(FindValueIndex(constant, 101), 1);
    EXPECT_EQ(FindValueIndex(constant, 999), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 101), -1);
    ValueArrayConstant* empty = CreateValueArrayConstant(kFloatType, 0, allocator);
    EXPECT_EQ(FindValueIndex(empty, 0), -1);
    DestroyValueArray(nullptr, allocator);
    DestroyValueArrayMask(nullptr, allocator);
}

TEST(KinetraValueArray, GatherCopiesOnlyMatchingTypedEntries) {
    ChainedAllocator allocator;
    ValueArrayConstant* source = MakeConstant(allocator, {kFloatType, kIntType, kTriggerType, 5});
    ValueArrayConstant* destination = MakeConstant(allocator, {kFloatType, kFloatType, kBoolType, 5});
    ValueArray* from = CreateValueArray(source, allocator);
    ValueArray* to = CreateValueArray(destination, allocator);
    from->m_FloatValues.Get()[0] = 2.5f;
    from->m_IntValues.Get()[0] = 7;
    from->m_BoolValues.Get()[0] = true;
    to->m_FloatValues.Get()[1] = -1.0f;
    // dest 0 <- float, dest 1 <- int (types differ: left), dest 2 bool <- trigger (types differ), dest 3 no group.
    const int32_t map[] = {0, 1, 2, 3};
    ValueArrayGather(*source, *from, *destination, *to, map);
    EXPECT_EQ(to->m_FloatValues.Get()[0], 2.5f);
    EXPECT_EQ(to->m_FloatValues.Get()[1], -1.0f);
    EXPECT_FALSE(to->m_BoolValues.Get()[0]);

    // A trigger gathers into a trigger through the bool group; -1 and out-of-range entries are skipped.
    ValueArrayConstant* triggers = MakeConstant(allocator, {kTriggerType, kFloatType});
    ValueArray* out = CreateValueArray(triggers, allocator);
    const int32_t map2[] = {2, 17};
    ValueArrayGather(*source, *from, *triggers, *out, map2);
    EXPECT_TRUE(out->m_BoolValues.Get()[0]);
    EXPECT_EQ(out->m_FloatValues.Get()[0], 0.0f);

    // Scatter runs over the source entries.
    ValueArray* back = CreateValueArray(source, allocator);
    const int32_t scatter[] = {0, -1};
    ValueArrayScatter(*triggers, *out, *source, *back, scatter);
    EXPECT_TRUE(back->m_BoolValues.Get()[0] == false);  // trigger -> float entry: different types
}

TEST(KinetraValueArray, MaskedCopyNeverCopiesBools) {
    ChainedAllocator allocator;
    ValueArrayConstant* constant = MakeConstant(allocator, {kBoolType, kFloatType, kIntType});
    ValueArray* from = CreateValueArray(constant, allocator);
    ValueArray* to = CreateValueArray(constant, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(constant, allocator);
    from->m_BoolValues.Get()[0] = true;
    from->m_FloatValues.Get()[0] = 3;
    from->m_IntValues.Get()[0] = 4;
    ValueArrayMaskSet(*mask, true);
    mask->m_IntValues.Get()[0] = 0;
    ValueArrayCopy(*from, *to, *mask);
    EXPECT_FALSE(to->m_BoolValues.Get()[0]);
    EXPECT_EQ(to->m_FloatValues.Get()[0], 3);
    EXPECT_EQ(to->m_IntValues.Get()[0], 0);
    ValueArrayCopy(*from, *to);
    EXPECT_TRUE(to->m_BoolValues.Get()[0]);
    EXPECT_EQ(to->m_IntValues.Get()[0], 4);

    // Or / And / Invert / Copy on flags.
    ValueArrayMask* other = CreateValueArrayMask(constant, allocator);
    other->m_IntValues.Get()[0] = 1;
    ValueArrayMaskOr(*mask, *other);
    EXPECT_EQ(mask->m_IntValues.Get()[0], 1);
    ValueArrayMaskInvert(*other);
    EXPECT_EQ(other->m_IntValues.Get()[0], 0);
    EXPECT_EQ(other->m_FloatValues.Get()[0], 1);
    ValueArrayMaskAnd(*mask, *other);
    EXPECT_EQ(mask->m_IntValues.Get()[0], 0);
    EXPECT_EQ(mask->m_FloatValues.Get()[0], 1);
    ValueArrayMaskCopy(*mask, *other);
    EXPECT_EQ(mask->m_FloatValues.Get()[0], 1);
}

TEST(KinetraValueArray, BlendWeightsDefaultsIntsAndQuaternionSigns) {
    ChainedAllocator allocator;
    ValueArrayConstant* constant = MakeConstant(allocator, {kFloatType, kPositionType, kQuaternionType, kIntType, kBoolType});
    ValueArray* a = CreateValueArray(constant, allocator);
    ValueArray* b = CreateValueArray(constant, allocator);
    ValueArray* c = CreateValueArray(constant, allocator);
    ValueArray* defaults = CreateValueArray(constant, allocator);
    ValueArray* out = CreateValueArray(constant, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(constant, allocator);
    ValueArrayMaskSet(*mask, true);
    a->m_FloatValues.Get()[0] = 1;
    b->m_FloatValues.Get()[0] = 1;
    defaults->m_FloatValues.Get()[0] = 10;
    a->m_PositionValues.Get()[0] = {1, 0, 0, 0};
    b->m_PositionValues.Get()[0] = {0, 1, 0, 0};
    const float s = std::sqrt(0.5f);
    a->m_QuaternionValues.Get()[0] = {s, 0, 0, s};
    b->m_QuaternionValues.Get()[0] = {s, 0, 0, s};
    a->m_IntValues.Get()[0] = 1;
    b->m_IntValues.Get()[0] = 2;
    c->m_IntValues.Get()[0] = 3;
    a->m_BoolValues.Get()[0] = true;

    const ValueArray* two[] = {a, b};
    const float weights[] = {0.3f, 0.3f};
    ValueArrayBlend(defaults, *out, two, weights, 2, *mask);
    EXPECT_NEAR(out->m_FloatValues.Get()[0], 0.6f + 0.4f * 10, 1e-5f);
    EXPECT_NEAR(out->m_PositionValues.Get()[0].x, 0.3f, 1e-6f);
    // With the identity default added by 0.4 the rotation moves towards it, still unit length.
    const float4 q = out->m_QuaternionValues.Get()[0];
    EXPECT_NEAR(Dot4(q, q), 1.0f, 1e-5f);
    EXPECT_GT(q.w, q.x);
    EXPECT_FALSE(out->m_BoolValues.Get()[0]);

    ValueArrayBlend(nullptr, *out, two, weights, 2, *mask);
    EXPECT_NEAR(out->m_FloatValues.Get()[0], 0.6f, 1e-6f);
    ExpectQuat(out->m_QuaternionValues.Get()[0], s, 0, 0, s);

    // q and -q at 0.5 each give q.
    b->m_QuaternionValues.Get()[0] = {-s, 0, 0, -s};
    const float halves[] = {0.5f, 0.5f};
    ValueArrayBlend(nullptr, *out, two, halves, 2, *mask);
    ExpectQuat(out->m_QuaternionValues.Get()[0], s, 0, 0, s);
    EXPECT_EQ(out->m_IntValues.Get()[0], 1);  // equal weights: the first

    const ValueArray* three[] = {a, b, c};
    const float w3[] = {0.2f, 0.7f, 0.7f};
    ValueArrayBlend(nullptr, *out, three, w3, 3, *mask);
    EXPECT_EQ(out->m_IntValues.Get()[0], 2);

    // Unmasked entries stay.
    out->m_FloatValues.Get()[0] = -5;
    ValueArrayMaskSet(*mask, false);
    ValueArrayBlend(defaults, *out, two, weights, 2, *mask);
    EXPECT_EQ(out->m_FloatValues.Get()[0], -5);
}

TEST(KinetraValueArray, LayerBlendAgainstDefaultsThenLowerLayers) {
    ChainedAllocator allocator;
    ValueArrayConstant* constant = MakeConstant(allocator, {kFloatType, kIntType, kQuaternionType});
    ValueArray* defaults = CreateValueArray(constant, allocator);
    ValueArray* layer = CreateValueArray(constant, allocator);
    ValueArray* out = CreateValueArray(constant, allocator);
    ValueArrayMask* layerMask = CreateValueArrayMask(constant, allocator);
    ValueArrayMask* untouched = CreateValueArrayMask(constant, allocator);
    ValueArrayMaskSet(*layerMask, true);
    ValueArrayMaskSet(*untouched, true);
    defaults->m_FloatValues.Get()[0] = 2;
    defaults->m_IntValues.Get()[0] = 5;
    out->m_FloatValues.Get()[0] = 100;  // ignored while untouched
    layer->m_FloatValues.Get()[0] = 4;
    layer->m_IntValues.Get()[0] = 9;

    ValueArrayLayerBlend(*defaults, *layer, *layerMask, false, *out, *untouched, 0.5f);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 3);
    EXPECT_EQ(out->m_IntValues.Get()[0], 5);  // exactly 0.5 keeps the base
    EXPECT_EQ(untouched->m_FloatValues.Get()[0], 0);
    ExpectQuat(out->m_QuaternionValues.Get()[0], 0, 0, 0, 1);

    // The next layer blends against what is there now; additive adds w * v.
    ValueArrayLayerBlend(*defaults, *layer, *layerMask, true, *out, *untouched, 0.51f);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 3 + 0.51f * 4);
    EXPECT_EQ(out->m_IntValues.Get()[0], 9);

    // Weight 1 takes the layer unchanged.
    ValueArrayLayerBlend(*defaults, *layer, *layerMask, false, *out, *untouched, 1.0f);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 4);
}

TEST(KinetraValueArray, StartValuesAndLoopBlend) {
    ChainedAllocator allocator;
    ValueArrayConstant* constant = MakeConstant(allocator, {kFloatType, kQuaternionType});
    ValueArray* reference = CreateValueArray(constant, allocator);
    ValueArray* values = CreateValueArray(constant, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(constant, allocator);
    ValueArrayMaskSet(*mask, true);
    const float s = std::sqrt(0.5f);
    reference->m_FloatValues.Get()[0] = 1;
    values->m_FloatValues.Get()[0] = 3;
    reference->m_QuaternionValues.Get()[0] = {s, 0, 0, s};
    values->m_QuaternionValues.Get()[0] = {s, 0, 0, s};
    SubtractStartValues(*reference, *values, *mask);
    EXPECT_FLOAT_EQ(values->m_FloatValues.Get()[0], 2);
    ExpectQuat(values->m_QuaternionValues.Get()[0], 0, 0, 0, 1);

    ValueArray* out = CreateValueArray(constant, allocator);
    LoopBlendValues(*values, *reference, *out, *mask, 0.5f);
    EXPECT_FLOAT_EQ(out->m_FloatValues.Get()[0], 0.5f);
    const float4 q = out->m_QuaternionValues.Get()[0];
    EXPECT_NEAR(Dot4(q, q), 1.0f, 1e-5f);
    EXPECT_LT(q.x, 0);  // half way back from the reference rotation
}

TEST(KinetraValueArray, ReciprocalSqrtIsAccurateAndPortable) {
    for (float v : {0.25f, 1.0f, 2.0f, 1e-6f, 12345.0f})
        EXPECT_NEAR(ReciprocalSqrt(v) * std::sqrt(v), 1.0f, 1e-5f) << v;
    EXPECT_EQ(ReciprocalSqrt(4.0f), ReciprocalSqrt(4.0f));
    ExpectQuat(QuaternionNormalize({0, 0, 0, 0}), 0, 0, 0, 0, 0);
}

}  // namespace kinetra_value_array_tests
