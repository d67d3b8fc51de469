#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPITestSupport.h"

namespace {

using apitest::Bits;
using namespace OrvanEngine;

constexpr float kQuaternionNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(Vector3 v, Vector3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}

TEST(Quaternion, ANegatedQuaternionIsUnequalThoughTheSameRotation) {
    Quaternion q(0, 0.6f, 0, 0.8f);  // its dot with itself rounds to just above 1
    Quaternion minus(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q == minus);
    EXPECT_TRUE(q != minus);
    EXPECT_EQ(Quaternion::Angle(q, minus), 0.0f);
    EXPECT_TRUE(q == q);
    Quaternion shortOfUnit(0, 0, 0, 0.9999f);
    EXPECT_FALSE(shortOfUnit == shortOfUnit);
    Quaternion nan(kQuaternionNaN, 0, 0, 1);
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan != nan);
    EXPECT_EQ(Quaternion::Angle(nan, q), 0.0f);  // a NaN dot takes the minimum 1
}

TEST(Quaternion, EulerAnglesTurnZThenXThenY) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3(0, 1, 0), {0, 0, 1});
    // z first, then x: the z turn takes x to y, the x turn takes y to z.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3(1, 0, 0), {0, 0, 1}, 1e-6f);
    EXPECT_NEAR(Quaternion::Euler(-10, 0, 0).get_eulerAngles().x, 350.0f, 1e-3f);
    Vector3 back = Quaternion::Euler(20, 40, 60).get_eulerAngles();
    ExpectNear(back, {20, 40, 60}, 1e-3f);
    // Near the pole the rule changes: x is 90 and z 0.
    Vector3 pole = Quaternion::Euler(90, 30, 0).get_eulerAngles();
    EXPECT_NEAR(pole.x, 90.0f, 1e-3f);
    EXPECT_EQ(pole.z, 0.0f);
}

TEST(Quaternion, LookRotationOfAZeroVectorLogsAndGivesTheIdentity) {
    apitest::LogLines().clear();
    Quaternion q = Quaternion::LookRotation({0, 0, 0});
    ASSERT_EQ(apitest::LogLines().size(), 1u);
    EXPECT_EQ(apitest::LogLines()[0], "Look rotation viewing vector is zero");
    EXPECT_EQ(Bits(q.x) | Bits(q.y) | Bits(q.z), 0u);
    EXPECT_EQ(Bits(q.w), Bits(1.0f));
    // Forward parallel to up: the shortest rotation from (0, 0, 1) onto it.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    EXPECT_EQ(apitest::LogLines().size(), 1u);
}

TEST(Quaternion, ProductsInterpolationAndInverse) {
    Quaternion a = Quaternion::AngleAxis(90, {0, 0, 1});
    ExpectNear((a * a) * Vector3(1, 0, 0), {-1, 0, 0});
    Quaternion inverse = Quaternion::Inverse(a);
    EXPECT_EQ(Bits(inverse.z), Bits(-a.z));
    EXPECT_EQ(Bits(inverse.w), Bits(a.w));
    ExpectNear(Quaternion::Slerp(Quaternion::get_identity(), a * a, 0.5f) * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(Quaternion::Slerp(Quaternion::get_identity(), a, 2.0f) * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(Quaternion::UnclampedSlerp(Quaternion::get_identity(), a, 2.0f) * Vector3(1, 0, 0), {-1, 0, 0}, 1e-5f);
    ExpectNear(Quaternion::Lerp(Quaternion::get_identity(), a, 1.0f) * Vector3(1, 0, 0), {0, 1, 0});
    Quaternion towards = Quaternion::RotateTowards(Quaternion::get_identity(), a, 1000.0f);
    EXPECT_TRUE(towards == a);
    Quaternion exact(0, 0.6f, 0, 0.8f);
    EXPECT_TRUE(Quaternion::RotateTowards(exact, exact, 5.0f).Equals(sr::Box(exact)));  // an angle of exactly 0
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::get_identity(), a, 30.0f),
                                  Quaternion::get_identity()),
                30.0f, 1e-3f);
    EXPECT_EQ(Quaternion::AngleAxis(45, {0, 0, 0}).w, 1.0f);
}

TEST(Matrix4x4, IndicesAreCheckedOnlyAsCombinedElementNumbers) {
    Matrix4x4 m;
    for (int32_t i = 0; i < 16; ++i) m.set_Item(i, static_cast<float>(i));
    EXPECT_EQ(m.e01, 4.0f);
    EXPECT_EQ(m.get_Item(4, 0), 4.0f);  // row 4 of column 0 is element 4
    EXPECT_EQ(m.get_Item(1, 2), 9.0f);
    EXPECT_THROW(m.get_Item(16), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(m.get_Item(-1), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(m.GetRow(4), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(m.GetColumn(4), sr::Error<System::IndexOutOfRangeException>);

    Matrix4x4 z = Matrix4x4::get_zero();
    EXPECT_THROW(z.SetRow(4, Vector4(1, 2, 3, 4)), sr::Error<System::IndexOutOfRangeException>);
    for (int32_t i = 0; i < 16; ++i) {
        float expected = i == 4 ? 1.0f : i == 8 ? 2.0f : i == 12 ? 3.0f : 0.0f;
        EXPECT_EQ(z.get_Item(i), expected) << i;
    }
    m.SetColumn(1, Vector4(7, 7, 7, 7));
    EXPECT_EQ(m.e31, 7.0f);
    EXPECT_EQ(m.GetRow(3).y, 7.0f);
}

TEST(Matrix4x4, EqualityComparesColumnsApproximately) {
    Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    Matrix4x4 b = a;
    for (int32_t i = 0; i < 16; ++i) b.set_Item(i, a.get_Item(i) + 1e-6f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a.Equals(sr::Box(b)));
    EXPECT_TRUE(a.Equals(sr::Box(a)));
    b.e23 = kQuaternionNaN;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);  // the negation of ==
    EXPECT_EQ(a.GetHashCode(), detail::HashCombine(a.GetColumn(0).GetHashCode(), a.GetColumn(1).GetHashCode(),
                                                   a.GetColumn(2).GetHashCode(), a.GetColumn(3).GetHashCode()));
}

TEST(Matrix4x4, TransformsAndEngineCalls) {
    Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    ExpectNear(trs.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3}, 1e-6f);
    ExpectNear(trs.MultiplyVector({0, 0, 1}), {2, 0, 0}, 1e-6f);
    Matrix4x4 inverse = trs.get_inverse();
    EXPECT_TRUE((trs * inverse).get_isIdentity());
    Matrix4x4 out;
    EXPECT_TRUE(Matrix4x4::Invert(trs, out));
    EXPECT_TRUE(out == inverse);
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::get_zero(), out));
    EXPECT_TRUE(out.Equals(sr::Box(Matrix4x4::get_zero())));
    EXPECT_TRUE(Matrix4x4::Scale({1, 2, 3}).get_inverse() == Matrix4x4::Scale({1, 0.5f, 1.0f / 3.0f}));
    EXPECT_EQ(trs.get_transpose().e30, trs.e03);
    EXPECT_TRUE(Matrix4x4::get_identity().get_isIdentity());
    Matrix4x4 nearly = Matrix4x4::get_identity();
    nearly.e12 = 1e-5f;
    EXPECT_FALSE(nearly.get_isIdentity());

    Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
    EXPECT_EQ(ortho.e00, 0.5f);
    EXPECT_EQ(ortho.e22, -0.2f);
    EXPECT_EQ(ortho.e23, -1.0f);
    Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 3);
    EXPECT_NEAR(perspective.e11, 1.0f, 1e-6f);
    EXPECT_NEAR(perspective.e00, 0.5f, 1e-6f);
    EXPECT_EQ(perspective.e32, -1.0f);
    EXPECT_EQ(perspective.e33, 0.0f);
    EXPECT_EQ(perspective.e23, -3.0f);

    // A w row of 0: MultiplyPoint divides by it, MultiplyPoint3x4 does not.
    Matrix4x4 flat = Matrix4x4::get_identity();
    flat.e33 = 0.0f;
    Vector3 p = flat.MultiplyPoint({1, 0, 2});
    EXPECT_TRUE(std::isinf(p.x));
    EXPECT_TRUE(std::isnan(p.y));
    EXPECT_TRUE(std::isfinite(flat.MultiplyPoint3x4({1, 0, 2}).x));
}

TEST(Matrix4x4, TextListsRowsInOrder) {
    Matrix4x4 m = Matrix4x4::get_identity();
    m.e03 = 5;
    EXPECT_EQ(m.ToString(sr::Str("F0")), "1 0 0 5\n0 1 0 0\n0 0 1 0\n0 0 0 1\n");
    EXPECT_EQ(m.ToString().get()->ToUtf8().substr(0, 32), "1.00000 0.00000 0.00000 5.00000\n");
}

}  // namespace
