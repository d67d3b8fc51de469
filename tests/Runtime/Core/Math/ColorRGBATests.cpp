#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/ColorRGBA.h"

namespace {

TEST(ColorRGBA, FromColorRGBAClampsAndRounds) {
    EXPECT_EQ(ColorRGBA32::FromColorRGBA(1.5f, 0.5f, -1.f, 1.f), ColorRGBA32(255, 128, 0, 255));
    EXPECT_EQ(ColorRGBA32::FromColorRGBA(0.f, 1.f / 255.f, 0.998f, 0.0019f), ColorRGBA32(0, 1, 254, 0));
    EXPECT_EQ(ColorRGBA32::FromColorRGBA(ColorRGBAf(NAN, INFINITY, -INFINITY, 0.25f)), ColorRGBA32(0, 255, 0, 64));
}

}  // namespace
