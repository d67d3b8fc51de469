#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptAPI/Mathf.h"
#include "ScriptAPITestSupport.h"

namespace {

using apitest::Bits;
using apitest::F;
using OrvanEngine::Mathf;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

TEST(Mathf, FloatResultsHaveTheirExactBits) {
    struct Row {
        const char* what;
        float result;
        uint32_t bits;
    } rows[] = {
        {"Round(0.5)", Mathf::Round(0.5f), 0x00000000},
        {"Round(1.5)", Mathf::Round(1.5f), 0x40000000},
        {"Round(-1.5)", Mathf::Round(-1.5f), 0xC0000000},
        {"Round(-0.5) is -0", Mathf::Round(-0.5f), 0x80000000},
        {"Round(2.5)", Mathf::Round(2.5f), 0x40000000},
        {"Round(3.5)", Mathf::Round(3.5f), 0x40800000},
        {"Round(-2.5)", Mathf::Round(-2.5f), 0xC0000000},
        {"Round(2.4999998)", Mathf::Round(F(0x401FFFFF)), 0x40000000},
        {"Clamp(20, 10, 0): the minimum is tested first", Mathf::Clamp(20.0f, 10.0f, 0.0f), 0x00000000},
        {"Clamp(5, 10, 0)", Mathf::Clamp(5.0f, 10.0f, 0.0f), 0x41200000},
        {"Clamp(-5, 10, 0)", Mathf::Clamp(-5.0f, 10.0f, 0.0f), 0x41200000},
        {"Clamp01(1.0000001)", Mathf::Clamp01(F(0x3F800001)), 0x3F800000},
        {"Clamp01(-0) keeps -0", Mathf::Clamp01(-0.0f), 0x80000000},
        {"InverseLerp(10, 0, 2.5)", Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0x3F400000},
        {"InverseLerp(5, 5, 7)", Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0x00000000},
        {"InverseLerp(0, 10, 12)", Mathf::InverseLerp(0.0f, 10.0f, 12.0f), 0x3F800000},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.0f, 350.0f), 0xC1A00000},
        {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0.0f, 180.0f), 0x43340000},
        {"DeltaAngle(0, 540)", Mathf::DeltaAngle(0.0f, 540.0f), 0x43340000},
        {"Repeat(-1, 360)", Mathf::Repeat(-1.0f, 360.0f), 0x43B38000},
        {"Min {3, NaN, 1}", Mathf::Min({3.0f, kNaN, 1.0f}), 0x3F800000},
        {"Min {} is 0", Mathf::Min(std::initializer_list<float>{}), 0x00000000},
        {"Max {2, 9, NaN}", Mathf::Max({2.0f, 9.0f, kNaN}), 0x41100000},
        {"Min(NaN, 1) yields b", Mathf::Min(kNaN, 1.0f), 0x3F800000},
        {"Sign(-0)", Mathf::Sign(-0.0f), 0x3F800000},
        {"Sign(NaN)", Mathf::Sign(kNaN), 0xBF800000},
        {"Abs(-0)", Mathf::Abs(-0.0f), 0x00000000},
        {"Log(8, 2)", Mathf::Log(8.0f, 2.0f), 0x40400000},
        {"Log(1, 0.5) is +0, not -0", Mathf::Log(1.0f, 0.5f), 0x00000000},
        {"Lerp(0, 10, 1.5)", Mathf::Lerp(0.0f, 10.0f, 1.5f), 0x41200000},
        {"SmoothStep(0, 1, 0.5)", Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0x3F000000},
        {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 0x40400000},
        {"MoveTowards(0, 2, 3)", Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 0x40000000},
        {"LerpAngle(350, 10, 0.5) is not wrapped", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 0x43B40000},
        {"Deg2Rad", Mathf::Deg2Rad, 0x3C8EFA35},
        {"Rad2Deg", Mathf::Rad2Deg, 0x42652EE1},
    };
    for (const Row& r : rows) EXPECT_EQ(Bits(r.result), r.bits) << r.what;
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Asin(2.0f)));
}

TEST(Mathf, TranscendentalsWidenToDouble) {
    // The double result rounded once, not the float library function.
    for (float f : {0.5f, 1.0f, 3.0f, 100.0f, -7.25f}) {
        EXPECT_EQ(Bits(Mathf::Sin(f)), Bits(static_cast<float>(std::sin(static_cast<double>(f))))) << f;
        EXPECT_EQ(Bits(Mathf::Pow(f, 1.7f)), Bits(static_cast<float>(std::pow(double(f), double(1.7f))))) << f;
    }
}

TEST(Mathf, IntegerResults) {
    struct Row {
        const char* what;
        int32_t result, expected;
    } rows[] = {
        {"Abs(-2147483648) wraps to itself", Mathf::Abs(kIntMin), kIntMin},
        {"Abs(-5)", Mathf::Abs(-5), 5},
        {"NextPowerOfTwo(0)", Mathf::NextPowerOfTwo(0), 0},
        {"NextPowerOfTwo(1)", Mathf::NextPowerOfTwo(1), 1},
        {"NextPowerOfTwo(5)", Mathf::NextPowerOfTwo(5), 8},
        {"NextPowerOfTwo(1024)", Mathf::NextPowerOfTwo(1024), 1024},
        {"NextPowerOfTwo(2^30 + 1)", Mathf::NextPowerOfTwo((1 << 30) + 1), kIntMin},
        {"NextPowerOfTwo(-5)", Mathf::NextPowerOfTwo(-5), 0},
        {"NextPowerOfTwo(-2147483648)", Mathf::NextPowerOfTwo(kIntMin), kIntMin},
        {"Clamp(int) min first", Mathf::Clamp(20, 10, 0), 0},
        {"Min(int[]) {4, -2, 9}", Mathf::Min({4, -2, 9}), -2},
        {"RoundToInt(2.5)", Mathf::RoundToInt(2.5f), 2},
        {"RoundToInt(-3.5)", Mathf::RoundToInt(-3.5f), -4},
        {"CeilToInt(1.1)", Mathf::CeilToInt(1.1f), 2},
        {"FloorToInt(-1.1)", Mathf::FloorToInt(-1.1f), -2},
    };
    for (const Row& r : rows) EXPECT_EQ(r.result, r.expected) << r.what;
}

TEST(Mathf, IntConversionsSaturateTheSameOnEveryMachine) {
    struct Row {
        float value;
        int32_t expected;
    } rows[] = {{kNaN, 0}, {1e10f, kIntMax}, {-1e10f, kIntMin}, {2147483648.0f, kIntMax}, {-2147483648.0f, kIntMin},
                {std::numeric_limits<float>::infinity(), kIntMax}};
    for (const Row& r : rows) {
        EXPECT_EQ(Mathf::CeilToInt(r.value), r.expected) << r.value;
        EXPECT_EQ(Mathf::FloorToInt(r.value), r.expected) << r.value;
        EXPECT_EQ(Mathf::RoundToInt(r.value), r.expected) << r.value;
    }
}

TEST(Mathf, ApproximatelyHasARelativeToleranceAndAFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, F(0x3F800001)));   // 1.0000001
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-37f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, F(0x02000000)));  // a difference equal to the floor is not enough
    EXPECT_FALSE(Mathf::Approximately(kNaN, kNaN));
}

TEST(Mathf, ArrayMinimumOfNullThrows) {
    EXPECT_THROW(Mathf::Min(sr::Ref<sr::Array<float>>()), sr::Error<System::NullReferenceException>);
    sr::Ref<sr::Array<float>> values = sr::NewArray<float>(3);
    (*values)[0] = kNaN;
    (*values)[1] = -4.0f;
    (*values)[2] = 2.0f;
    EXPECT_TRUE(std::isnan(Mathf::Min(values)));  // nothing compares below a NaN in element 0
    EXPECT_EQ(Mathf::Min(sr::NewArray<float>(0)), 0.0f);
}

TEST(Mathf, SmoothDampSnapsOntoATargetItWouldPass) {
    float velocity = 1000.0f;
    float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.1f, Mathf::Infinity, 1.0f);
    EXPECT_EQ(Bits(out), Bits(10.0f));
    EXPECT_EQ(Bits(velocity), Bits(0.0f));

    velocity = 0.0f;
    out = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_EQ(out, 5.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = 1.0f;  // passes the target upwards while target - current is not positive: no snap
    out = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_GT(out, 5.0f);
    EXPECT_GT(velocity, 0.0f);
    EXPECT_LT(velocity, 1.0f);
}

TEST(Mathf, ShortSmoothDampTakesTheFrameTime) {
    apitest::SetDeltaTime(0.5f);
    float a = 0.0f, b = 0.0f;
    EXPECT_EQ(Bits(Mathf::SmoothDamp(0.0f, 4.0f, a, 1.0f)),
              Bits(Mathf::SmoothDamp(0.0f, 4.0f, b, 1.0f, Mathf::Infinity, 0.5f)));
    EXPECT_EQ(Bits(a), Bits(b));
    apitest::SetDeltaTime(0.02f);
    // The angle form goes the short way round: from 350 towards 10 it rises.
    float v = 0.0f;
    EXPECT_GT(Mathf::SmoothDampAngle(350.0f, 10.0f, v, 0.3f, Mathf::Infinity, 0.02f), 350.0f);
}

// The build forbids fused multiply-add: a·a + c is rounded twice. With
// a = 1 + 2^-12 the product 1 + 2^-11 + 2^-24 rounds to 1 + 2^-11, so the sum
// is exactly 0; a fused operation would give 2^-24.
TEST(BuildRules, MultiplyAddIsNotFused) {
    volatile float va = 1.0f + 1.0f / 4096.0f;
    volatile float vc = -(1.0f + 1.0f / 2048.0f);
    float a = va, c = vc;
    float r = a * a + c;
    EXPECT_EQ(Bits(r), 0u);
}

}  // namespace
