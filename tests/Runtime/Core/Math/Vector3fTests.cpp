#include <gtest/gtest.h>

#include "Runtime/Core/Math/Vector3f.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

TEST(MathVector3f, NormalizeWithRescale) {
    struct Case {
        Vector3f in, out;
        float inverseLength;
    };
    const Case cases[] = {
        {Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.0f},
        {Vector3f(3, 4, 0), Vector3f(0.6f, 0.8f, 0), 0.2f},
        {Vector3f(-3, -4, 0), Vector3f(-0.6f, -0.8f, 0), 0.2f},
        {Vector3f(0, 0, -2), Vector3f(0, 0, -1), 0.5f},
        {Vector3f(5e-6f, 3, 4), Vector3f(0, 0.6f, 0.8f), 0.2f},  // below 1e-5 counts as 0
        {Vector3f(5e-6f, -5e-6f, 0), Vector3f(0, 1, 0), 0.0f},
        // Squares of these would overflow or underflow in float.
        {Vector3f(3e30f, 4e30f, 0), Vector3f(0.6f, 0.8f, 0), 0.2e-30f},
        {Vector3f(0, 3e-4f, -4e-4f), Vector3f(0, 0.6f, -0.8f), 2000.0f},
    };
    for (const Case& c : cases) {
        float inverseLength = -1.0f;
        const Vector3f v = NormalizeWithRescale(c.in, inverseLength);
        ExpectVectorNear(c.out, v, 1e-6f);
        EXPECT_NEAR(c.inverseLength, inverseLength, c.inverseLength * 1e-6f);
    }
}

TEST(MathVector3f, OrthoNormalVectorAndOrthoNormalize) {
    for (const Vector3f& n : {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Normalize(Vector3f(1, 2, 3)),
                              Normalize(Vector3f(-0.2f, 0.1f, -0.9f))}) {
        const Vector3f p = OrthoNormalVector(n);
        EXPECT_NEAR(0.0f, Dot(p, n), 1e-6f);
        EXPECT_NEAR(1.0f, Magnitude(p), 1e-6f);
    }

    Vector3f a(0, 3, 0), b(1, 1, 0);
    OrthoNormalize(a, b);
    ExpectVectorNear(Vector3f(0, 1, 0), a);
    ExpectVectorNear(Vector3f(1, 0, 0), b);

    // Degenerate inputs fall back to x and a perpendicular of it.
    Vector3f zero(0, 0, 0), parallel(2, 0, 0);
    OrthoNormalize(zero, parallel);
    ExpectVectorNear(Vector3f(1, 0, 0), zero);
    EXPECT_NEAR(0.0f, Dot(zero, parallel), 1e-6f);
    EXPECT_NEAR(1.0f, Magnitude(parallel), 1e-6f);
}

TEST(MathVector3f, SlerpInterpolatesAngleAndLength) {
    const Vector3f half = Vector3Slerp(Vector3f(2, 0, 0), Vector3f(0, 4, 0), 0.5f);
    EXPECT_NEAR(3.0f, Magnitude(half), 1e-5f);
    ExpectVectorNear(Normalize(Vector3f(1, 1, 0)), Normalize(half));

    // Opposite directions turn about a perpendicular axis.
    const Vector3f turned = Vector3Slerp(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f);
    EXPECT_NEAR(1.0f, Magnitude(turned), 1e-5f);
    EXPECT_NEAR(0.0f, turned.x, 1e-5f);

    // Parallel or (nearly) zero vectors blend linearly.
    ExpectVectorNear(Vector3f(2, 0, 0), Vector3Slerp(Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.5f));
    ExpectVectorNear(Vector3f(0, 1, 0), Vector3Slerp(Vector3f(0, 0, 0), Vector3f(0, 2, 0), 0.5f));
}
