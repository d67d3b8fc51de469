// The edge cases of the value types' engine math.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPITestSupport.h"

namespace {

using apitest::Bits;
using namespace OrvanEngine;

// Below a dot of 0.95 the slerp is the true arc; from 0.95 up it is the
// normalised straight line. A quarter of the way the two differ by ~4e-4.
TEST(NativeMath, QuaternionSlerpSwitchesToTheLineAtADotOf0_95) {
    struct Case {
        float w;          // the dot with the identity
        float expectedY;  // y at t = 0.25
    };
    for (const Case& c : {Case{0.96f, 0.0705310f}, Case{0.94f, 0.0869316f}}) {
        const Quaternion b(0.0f, std::sqrt(1.0f - c.w * c.w), 0.0f, c.w);
        EXPECT_NEAR(Quaternion::Slerp(Quaternion::get_identity(), b, 0.25f).y, c.expectedY, 2e-6f) << c.w;
        EXPECT_NEAR(Quaternion::UnclampedSlerp(Quaternion::get_identity(), b, 0.25f).y, c.expectedY, 2e-6f) << c.w;
    }
}

TEST(NativeMath, EdgeResults) {
    // Opposite vectors turn about an orthogonal axis; the length is lerped.
    const Vector3 half = Vector3::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
    EXPECT_NEAR(half.get_magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);

    // The inverse is the conjugate, whatever the length.
    const Quaternion inverse = Quaternion::Inverse(Quaternion(1, 2, 3, 4));
    EXPECT_EQ(inverse.x, -1.0f);
    EXPECT_EQ(inverse.y, -2.0f);
    EXPECT_EQ(inverse.z, -3.0f);
    EXPECT_EQ(inverse.w, 4.0f);

    for (float angle : {0.0f, 90.0f, -720.0f}) {
        const Quaternion q = Quaternion::AngleAxis(angle, {0, 0, 0});
        EXPECT_EQ(Bits(q.x) | Bits(q.y) | Bits(q.z), 0u) << angle;
        EXPECT_EQ(q.w, 1.0f) << angle;
    }

    EXPECT_EQ(Mathf::NextPowerOfTwo(-1), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
}

}  // namespace
