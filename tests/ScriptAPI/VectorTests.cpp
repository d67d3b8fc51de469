#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"
#include "ScriptAPITestSupport.h"

namespace {

using apitest::Bits;
using apitest::F;
using namespace OrvanEngine;

constexpr float kVectorNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Vectors, EqualityIsApproximateWithAFixedThreshold) {
    EXPECT_EQ(Bits(detail::kVectorEqualityThreshold), 0x2EDBE6FEu);
    // 0.00001 squared rounds to exactly the threshold, which is not below it.
    EXPECT_EQ(Bits(0.00001f * 0.00001f), 0x2EDBE6FEu);
    struct Row {
        Vector3 a, b;
        bool equal, unequal;
    } rows[] = {
        {{1, 2, 3}, {1, 2, 3.000005f}, true, false},
        {{0, 0, 0}, {0, 0, 0.00001f}, false, true},
        {{0, 0, 0}, {0, 0, 0.000009f}, true, false},
        {{kVectorNaN, 0, 0}, {kVectorNaN, 0, 0}, false, false},
        {{1, 0, 0}, {kVectorNaN, 0, 0}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a.z << " vs " << r.b.z);
        EXPECT_EQ(r.a == r.b, r.equal);
        EXPECT_EQ(r.a != r.b, r.unequal);
    }
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000005f));
    EXPECT_FALSE(Vector4(0, 0, 0, kVectorNaN) != Vector4(0, 0, 0, kVectorNaN));
}

TEST(Vectors, EqualsComparesBoxedValuesByBitsAndNaN) {
    Vector3 nan(kVectorNaN, 1, 2);
    EXPECT_TRUE(nan.Equals(sr::Box(nan)));
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan != nan);
    Vector2 zero(0, 0), negativeZero(-0.0f, 0);
    EXPECT_TRUE(zero.Equals(sr::Box(negativeZero)));
    EXPECT_NE(zero.GetHashCode(), negativeZero.GetHashCode());
    EXPECT_FALSE(zero.Equals(nullptr));
    EXPECT_FALSE(Vector3(0, 0, 0).Equals(sr::Box(Vector4(0, 0, 0, 0))));  // another type
    EXPECT_FALSE(Vector3(0, 0, 0).Equals(sr::Box(0.0f)));
    // The runtime's boxed Equals and GetHashCode are the value type's.
    EXPECT_TRUE(sr::Box(nan)->Equals(sr::Box(nan).get()));
    EXPECT_EQ(sr::Box(Vector3(1, 2, 3))->GetHashCode(), Vector3(1, 2, 3).GetHashCode());
}

TEST(Vectors, HashesCombineTheComponentBits) {
    int32_t hx = static_cast<int32_t>(0x3F800000), hy = static_cast<int32_t>(0x40000000),
            hz = static_cast<int32_t>(0xC0400000), hw = static_cast<int32_t>(0x40800000);
    EXPECT_EQ(Vector2(1, 2).GetHashCode(), hx ^ (hy << 2));
    EXPECT_EQ(Vector3(1, 2, -3).GetHashCode(), hx ^ (hy << 2) ^ (hz >> 2));
    EXPECT_EQ(Vector4(1, 2, -3, 4).GetHashCode(), hx ^ (hy << 2) ^ (hz >> 2) ^ (hw >> 1));
}

TEST(Vectors, NormalisingNeedsALengthAboveOneHundredThousandth) {
    struct Row {
        Vector3 in, out;
    } rows[] = {
        {{0.000005f, 0, 0}, {0, 0, 0}},
        {{0.00002f, 0, 0}, {1, 0, 0}},
        {{0.00001f, 0, 0}, {0, 0, 0}},
        {{kVectorNaN, 0, 0}, {0, 0, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
    };
    for (const Row& r : rows) {
        Vector3 n = Vector3::Normalize(r.in);
        EXPECT_EQ(Bits(n.x), Bits(r.out.x)) << r.in.x;
        EXPECT_EQ(Bits(n.y), Bits(r.out.y));
        EXPECT_EQ(Bits(n.z), Bits(r.out.z));
        Vector3 inPlace = r.in;
        inPlace.Normalize();
        EXPECT_TRUE(inPlace.Equals(sr::Box(n)));
    }
    EXPECT_EQ(Bits(Vector2(0.00002f, 0).get_normalized().x), Bits(1.0f));
}

TEST(Vectors, IndexersCheckEveryIndex) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v.get_Item(2), 3.0f);
    for (int32_t bad : {3, -1}) {
        EXPECT_THROW(v.get_Item(bad), sr::Error<System::IndexOutOfRangeException>) << bad;
        EXPECT_THROW(v.set_Item(bad, 9), sr::Error<System::IndexOutOfRangeException>) << bad;
    }
    EXPECT_TRUE(v.Equals(sr::Box(Vector3(1, 2, 3))));
    Vector4 w;
    w[3] = 5;
    EXPECT_EQ(w.w, 5.0f);
    EXPECT_THROW(Vector2()[2], sr::Error<System::IndexOutOfRangeException>);
    try {
        Vector4().get_Item(4);
    } catch (const sr::Error<System::IndexOutOfRangeException>& e) {
        EXPECT_EQ(e.Exception()->MessageUtf8(), Texts::kVector4Index);
    }
}

TEST(Vectors, AnglesInDegrees) {
    EXPECT_EQ(Vector3::Angle({1, 0, 0}, {0, 0, 0}), 90.0f);
    EXPECT_EQ(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f);
    EXPECT_EQ(Vector3::Angle({2, 0, 0}, {5, 0, 0}), 0.0f);
    EXPECT_EQ(Vector2::Angle({0, 1}, {0, 0}), 90.0f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-5f);
}

TEST(Vectors, MotionAndInterpolation) {
    Vector3 a(1, 2, 3), b(5, 6, 7);
    EXPECT_TRUE(Vector3::Lerp(a, b, 1.5f).Equals(sr::Box(b)));
    EXPECT_TRUE(Vector3::Lerp(a, b, -0.2f).Equals(sr::Box(a)));
    EXPECT_TRUE(std::isnan(Vector3::Lerp(a, b, kVectorNaN).x));
    // Reaching the target even with a negative step; moving away otherwise.
    EXPECT_TRUE(Vector3::MoveTowards(a, a, -1.0f).Equals(sr::Box(a)));
    Vector3 away = Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2.0f);
    EXPECT_EQ(away.x, -2.0f);
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5.0f).Equals(sr::Box(Vector3(1, 0, 0))));
    // A negative maximum length is squared like a positive one.
    Vector3 clamped = Vector3::ClampMagnitude({0, 0, 10}, -2.0f);
    EXPECT_EQ(clamped.z, -2.0f);
    EXPECT_TRUE(Vector3::ClampMagnitude({0, 3, 0}, 5.0f).Equals(sr::Box(Vector3(0, 3, 0))));
    Vector3 s = Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 0.5f);
    EXPECT_NEAR(s.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(s.y, 0.70710677f, 1e-6f);
    EXPECT_EQ(s.z, 0.0f);
    Vector3 clampedT = Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 3.0f);
    EXPECT_NEAR(clampedT.y, 2.0f, 1e-6f);
}

TEST(Vectors, SmoothDampSnapsOntoATargetItWouldPass) {
    Vector3 velocity(1000, 0, 0);
    Vector3 out = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, velocity, 0.1f, std::numeric_limits<float>::infinity(), 1.0f);
    EXPECT_TRUE(out.Equals(sr::Box(Vector3(10, 0, 0))));
    EXPECT_TRUE(velocity.Equals(sr::Box(Vector3(0, 0, 0))));
    Vector3 slow;
    Vector3 step = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, slow, 1.0f, 2.0f, 0.1f);
    EXPECT_GT(step.x, 0.0f);
    EXPECT_LT(step.x, 10.0f);
    EXPECT_GT(slow.x, 0.0f);
}

TEST(Vectors, ArithmeticKeepsTheWrittenOrder) {
    Vector3 a(F(0x3F8CCCCD), F(0x400CCCCD), F(0x40533333)), b(F(0x40866666), F(0x40A66666), F(0x40C66666));
    float dot = (a.x * b.x + a.y * b.y) + a.z * b.z;
    EXPECT_EQ(Bits(Vector3::Dot(a, b)), Bits(dot));
    EXPECT_EQ(Bits((a / 3.0f).x), Bits(a.x / 3.0f));  // a true division
    Vector3 n = -Vector3(0, 1, 0);
    EXPECT_EQ(Bits(n.x), 0x80000000u);
    Vector3 c = Vector3::Cross({1, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(c.Equals(sr::Box(Vector3(0, 0, 1))));
    Vector3 min = Vector3::Min({kVectorNaN, 1, 5}, {2, 3, 4});
    EXPECT_EQ(min.x, 2.0f);  // a NaN in a yields b
    Vector4 v4 = Vector3(1, 2, 3);
    EXPECT_EQ(v4.w, 0.0f);
    Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_EQ(v2.y, 2.0f);
    Vector3 v3 = Vector2(4, 5);
    EXPECT_EQ(v3.z, 0.0f);
}

TEST(Vectors, TextUsesTheFixedFormats) {
    EXPECT_EQ(Vector3(1, -2.5f, 0.125f).ToString(), "[1.000, -2.500, 0.125]");
    EXPECT_EQ(Vector3(1, -2.5f, 0.125f).ToString(sr::Str("F1")), "[1.0, -2.5, 0.1]");
    EXPECT_EQ(Vector2(0.5f, 2).ToString(), "[0.500, 2.000]");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "[1.000, 2.000, 3.000, 4.000]");
    EXPECT_EQ(sr::Box(Vector2(1, 1))->ToString(), "[1.000, 1.000]");
}

}  // namespace
