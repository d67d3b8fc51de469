#include <gtest/gtest.h>

#include "Runtime/Core/Math/MathConstants.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace {

Matrix3x3f Rotation(const Vector3f& axis, float radians) {
    Matrix3x3f m;
    return m.SetAxisAngle(Normalize(axis), radians);
}

Matrix3x3f Identity3() {
    Matrix3x3f m;
    return m.SetIdentity();
}

}  // namespace

TEST(Matrix3x3f, AxisAngleIsRightHanded) {
    ExpectVectorNear(Vector3f(0, 1, 0), Rotation(Vector3f(0, 0, 1), kHalfPI).MultiplyVector3(Vector3f(1, 0, 0)));
    ExpectVectorNear(Vector3f(0, 0, 1), Rotation(Vector3f(1, 0, 0), kHalfPI).MultiplyVector3(Vector3f(0, 1, 0)));
    ExpectVectorNear(Vector3f(1, 0, 0), Rotation(Vector3f(0, 1, 0), kHalfPI).MultiplyVector3(Vector3f(0, 0, 1)));
}

TEST(Matrix3x3f, InvertAndNormalMatrix) {
    Matrix3x3f m = Rotation(Vector3f(1, 2, 3), 0.7f);
    Matrix3x3f scale;
    m.MultiplyInPlace(scale.SetScale(Vector3f(2, 3, 4)));
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    ExpectMatrixNear(Identity3(), m * inverse);

    Matrix3x3f normal = m;
    ASSERT_TRUE(normal.InvertTranspose());
    Matrix3x3f expected = inverse;
    ExpectMatrixNear(expected.Transpose(), normal);

    Matrix3x3f singular;
    singular.SetBasisTransposed(Vector3f(1, 2, 3), Vector3f(2, 4, 6), Vector3f(0, 1, 1));
    EXPECT_FALSE(singular.Invert());
    for (int i = 0; i < 9; ++i) EXPECT_EQ(0.0f, singular[i]);
}

TEST(Matrix3x3f, FromToRotation) {
    const Vector3f from = Normalize(Vector3f(1, 2, -1));
    const Vector3f to = Normalize(Vector3f(-2, 0.5f, 3));
    Matrix3x3f m;
    m.SetFromToRotation(from, to);
    ExpectVectorNear(to, m.MultiplyVector3(from));
    EXPECT_NEAR(1.0, Matrix4x4f().FromMatrix3x3(m).GetDeterminant(), 1e-5);

    ExpectMatrixNear(Identity3(), m.SetFromToRotation(from, from));

    // Opposite vectors along x: y^2 + z^2 < 1e-6 picks the axis from
    // (1, 0, 0) x (0, 1, 0), a half turn about y.
    Matrix3x3f halfTurn, expected;
    halfTurn.SetFromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    ExpectMatrixNear(expected.SetScale(Vector3f(-1, 1, -1)), halfTurn);

    const Vector3f f = Normalize(Vector3f(0, 1, 1));
    m.SetFromToRotation(f, -f);
    ExpectVectorNear(-f, m.MultiplyVector3(f));
}

TEST(Matrix3x3f, LookRotationToMatrix) {
    Matrix3x3f m;
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(0, 0, 5), Vector3f(0, 1, 0), m));
    ExpectMatrixNear(Identity3(), m);

    ASSERT_TRUE(LookRotationToMatrix(Vector3f(1, 0, 0), Vector3f(0, 1, 0), m));
    ExpectVectorNear(Vector3f(1, 0, 0), m.MultiplyVector3(Vector3f(0, 0, 1)));
    ExpectVectorNear(Vector3f(0, 1, 0), m.MultiplyVector3(Vector3f(0, 1, 0)));

    for (const Vector3f& forward : {Vector3f(0, 3, 0), Vector3f(0, 0, 0)}) {
        m.SetScale(Vector3f(5, 5, 5));
        EXPECT_FALSE(LookRotationToMatrix(forward, Vector3f(0, 1, 0), m));
        ExpectMatrixNear(Identity3(), m);
    }
}

TEST(Matrix3x3f, MatrixToEulerAtThePoles) {
    struct Case {
        float angleX;
        bool ok;
        float x;
    };
    for (const Case& c : {Case{kHalfPI, false, kHalfPI}, Case{-kHalfPI, false, kThreeHalfPI}, Case{0.5f, true, 0.5f},
                          Case{-0.5f, true, kTwoPI - 0.5f}}) {
        Vector3f euler;
        EXPECT_EQ(c.ok, MatrixToEuler(Rotation(Vector3f(1, 0, 0), c.angleX), euler)) << c.angleX;
        EXPECT_NEAR(c.x, euler.x, 1e-5f) << c.angleX;
        EXPECT_NEAR(0.0f, euler.z, 1e-5f) << c.angleX;
    }
}
