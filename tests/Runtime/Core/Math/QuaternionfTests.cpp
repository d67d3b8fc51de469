#include <gtest/gtest.h>

#include "Runtime/Core/Math/MathConstants.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace {

Quaternionf AxisAngle(const Vector3f& axis, float radians) {
    const Vector3f a = Normalize(axis) * std::sin(radians * 0.5f);
    return Quaternionf(a.x, a.y, a.z, std::cos(radians * 0.5f));
}

Matrix3x3f AxisAngleMatrix(const Vector3f& axis, float radians) {
    Matrix3x3f m;
    return m.SetAxisAngle(Normalize(axis), radians);
}

}  // namespace

TEST(Quaternionf, RotationMatrixAndVectorRotationAgree) {
    const Quaternionf q = AxisAngle(Vector3f(1, -2, 0.5f), 1.1f);
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    ExpectMatrixNear(AxisAngleMatrix(Vector3f(1, -2, 0.5f), 1.1f), m);
    const Vector3f v(0.3f, 4, -2);
    ExpectVectorNear(m.MultiplyVector3(v), RotateVectorByQuat(q, v));

    // q1 * q2 applies q2 first.
    const Quaternionf q2 = AxisAngle(Vector3f(0, 1, 0), kHalfPI);
    ExpectVectorNear(RotateVectorByQuat(q, RotateVectorByQuat(q2, v)), RotateVectorByQuat(q * q2, v));
    ExpectVectorNear(v, RotateVectorByQuat(Conjugate(q), RotateVectorByQuat(q, v)));

    Matrix4x4f m4;
    QuaternionToMatrix4x4(q, m4);
    EXPECT_EQ(m4.Get(1, 2), m.Get(1, 2));
    EXPECT_EQ(m4.Get(3, 3), 1.0f);
    EXPECT_EQ(m4.Get(0, 3), 0.0f);
}

TEST(Quaternionf, MatrixToQuaternionOnEveryBranch) {
    // Traces above 0, and half turns (trace -1) that start from each of the
    // three diagonal elements.
    const Quaternionf cases[] = {
        AxisAngle(Vector3f(1, 2, 3), 0.4f), AxisAngle(Vector3f(1, 0, 0), kPI), AxisAngle(Vector3f(0, 1, 0), kPI),
        AxisAngle(Vector3f(0, 0, 1), kPI),  AxisAngle(Vector3f(1, 1, 0.2f), 3.0f),
    };
    for (const Quaternionf& q : cases) {
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        const Quaternionf back = MatrixToQuaternion(m);
        ExpectSameRotation(q, back);
        EXPECT_NEAR(1.0f, Magnitude(back), 1e-6f);
    }
}

TEST(Quaternionf, EulerConventionIsYThenXThenZ) {
    const Vector3f euler(0.3f, -1.2f, 2.0f);
    const Quaternionf q = EulerToQuaternion(euler);
    // About z first, then x, then y, all axes fixed: Ry * Rx * Rz.
    Matrix3x3f expected =
        AxisAngleMatrix(Vector3f(0, 1, 0), euler.y) * AxisAngleMatrix(Vector3f(1, 0, 0), euler.x) *
        AxisAngleMatrix(Vector3f(0, 0, 1), euler.z);
    Matrix3x3f actual;
    QuaternionToMatrix3x3(q, actual);
    ExpectMatrixNear(expected, actual);
}

TEST(Quaternionf, EulerRoundTripWrapsInto0To2Pi) {
    struct Case {
        Vector3f in, out;
    };
    const Case cases[] = {
        {Vector3f(0, -0.5f, 0), Vector3f(0, kTwoPI - 0.5f, 0)},
        {Vector3f(0, -kHalfPI, 0), Vector3f(0, 3 * kHalfPI, 0)},  // -90 degrees reads back as 270
        {Vector3f(0.4f, 1.0f, -2.0f), Vector3f(0.4f, 1.0f, kTwoPI - 2.0f)},
        {Vector3f(-1.2f, 3.0f, 0.1f), Vector3f(kTwoPI - 1.2f, 3.0f, 0.1f)},
        {Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const Vector3f back = QuaternionToEuler(EulerToQuaternion(c.in));
        ExpectVectorNear(c.out, back, 1e-4f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], -1e-4f);
            EXPECT_LE(back[i], kTwoPI - 1e-4f);
        }
    }
}

TEST(Quaternionf, Slerp) {
    const Quaternionf q = AxisAngle(Vector3f(0, 1, 0), 1.0f);
    for (float t : {0.0f, 0.3f, 1.0f}) ExpectSameRotation(q, QuaternionSlerp(q, -q, t));
    EXPECT_GT(QuaternionSlerp(q, -q, 0.5f).w, 0.0f);  // the shortest arc: no sign flip

    const Quaternionf a = Quaternionf::Identity();
    const Quaternionf b = AxisAngle(Vector3f(0, 0, 1), kHalfPI);
    ExpectSameRotation(AxisAngle(Vector3f(0, 0, 1), kHalfPI * 0.25f), QuaternionSlerp(a, b, 0.25f));

    // Nearly equal rotations: the normalised linear blend.
    const Quaternionf c = AxisAngle(Vector3f(0, 0, 1), 0.2f);
    const Quaternionf blend = QuaternionSlerp(a, c, 0.5f);
    const Quaternionf expected = Normalize(a + (c - a) * 0.5f);
    EXPECT_FLOAT_EQ(expected.z, blend.z);
    EXPECT_FLOAT_EQ(expected.w, blend.w);
}

TEST(Quaternionf, AngleAndLookRotation) {
    EXPECT_NEAR(1.0f, QuaternionAngle(Quaternionf::Identity(), AxisAngle(Vector3f(1, 1, 0), 1.0f)), 1e-5f);
    EXPECT_NEAR(0.0f, QuaternionAngle(Quaternionf::Identity(), -Quaternionf::Identity()), 1e-3f);

    Quaternionf q;
    ASSERT_TRUE(LookRotation(Vector3f(0, 0, -3), Vector3f(0, 1, 0), q));
    ExpectVectorNear(Vector3f(0, 0, -1), RotateVectorByQuat(q, Vector3f(0, 0, 1)));
    ExpectVectorNear(Vector3f(0, 1, 0), RotateVectorByQuat(q, Vector3f(0, 1, 0)));

    const Quaternionf untouched(1, 2, 3, 4);
    q = untouched;
    EXPECT_FALSE(LookRotation(Vector3f(0, 2, 0), Vector3f(0, 1, 0), q));
    EXPECT_EQ(untouched, q);
}
