#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ModuleCurves.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using particletest::CurveOf;

uint32_t Pack(int r, int g, int b, int a) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }

// n particles at age fraction `age` of a 1 s life, at rest.
void Age(ParticleStorage& p, size_t n, float age) {
    p.resize(n);
    for (size_t i = 0; i < n; ++i) {
        p.initialLifetime[i] = 1.0f;
        p.lifetime[i] = 1.0f - age;
        p.seed[i] = uint32_t(1000 + i);
        p.velocity[i] = p.moduleVelocity[i] = Vector3f(0, 0, 0);
    }
}

TEST(ColorModule, ColoursMultiplyChannelByChannelAndGradientsGoThroughTheirTables) {
    EXPECT_EQ(ParticleModuleDetail::MultiplyPacked(Pack(200, 100, 50, 255), Pack(128, 128, 128, 128)),
              Pack(100, 50, 25, 128));
    EXPECT_EQ(ParticleModuleDetail::MultiplyPacked(Pack(200, 100, 50, 255), 0xFFFFFFFFu), Pack(200, 100, 50, 255));

    ColorModule module;
    module.gradient.minMaxState = kMinMaxCurve;
    module.gradient.maxGradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    module.gradient.maxGradient.m_Keys[1] = ColorRGBA32(255, 0, 0, 0);
    ParticleStorage p;
    Age(p, 1, 0.5f);
    uint32_t color = Pack(255, 255, 255, 200);
    module.Update(p, &color, 0, 1);
    EXPECT_EQ(color >> 24, (200u * 128u) >> 8);  // gradient alpha 127
    EXPECT_EQ(color & 0xFF, 255u);
    EXPECT_EQ((color >> 8) & 0xFF, 0u);

    // Two colours: one grey factor per particle, kept for its life.
    module.gradient.minMaxState = kMinMaxTwoCurves;
    module.gradient.minColor = Pack(0, 0, 0, 255);
    module.gradient.maxColor = 0xFFFFFFFFu;
    uint32_t twice[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    ParticleStorage young, old;
    Age(young, 1, 0.1f);
    Age(old, 1, 0.9f);
    module.Update(young, &twice[0], 0, 1);
    module.Update(old, &twice[1], 0, 1);
    EXPECT_EQ(twice[0], twice[1]);
}

// The module's blocked table lookup against the table evaluated one particle at
// a time: keys bunched inside one 256-wide run of times, a first key after 0
// and a last before 65535, and the full sixteen merged keys; ages before
// birth, past death, at the ends and a zero start lifetime.
TEST(ColorModule, BlockedTableLookupGivesTheTablesColours) {
    struct Case {
        std::vector<uint16_t> colourTimes, alphaTimes;
    };
    const Case cases[] = {
        {{0, 65535}, {0, 65535}},
        {{300, 310, 311, 64000}, {305, 512, 60000}},
        {{0, 9000, 18000, 27000, 36000, 45000, 54000, 65535}, {1, 8000, 17000, 26000, 35000, 44000, 53000, 65534}},
    };
    for (const Case& c : cases) {
        ColorModule module;
        module.gradient.minMaxState = kMinMaxCurve;
        Gradient& g = module.gradient.maxGradient;
        g.m_NumColorKeys = uint8_t(c.colourTimes.size());
        g.m_NumAlphaKeys = uint8_t(c.alphaTimes.size());
        for (int k = 0; k < Gradient::kMaxKeys; ++k)
            g.m_Keys[k] = ColorRGBA32(uint8_t(37 * k), uint8_t(255 - 29 * k), uint8_t(90 + 20 * k), uint8_t(255 - 31 * k));
        for (size_t k = 0; k < c.colourTimes.size(); ++k) g.m_ColorTimes[k] = c.colourTimes[k];
        for (size_t k = 0; k < c.alphaTimes.size(); ++k) g.m_AlphaTimes[k] = c.alphaTimes[k];
        BakedGradient table;
        g.Bake(table);

        // Every 16-bit time once, then the edge ages; more than one block.
        const size_t sweep = 65536;
        const float edges[] = {-0.5f, 0.0f, 1.0f, 1.5f, 1e-7f, 0.99999994f};
        ParticleStorage p;
        p.resize(sweep + std::size(edges) + 1);
        for (size_t i = 0; i < p.size(); ++i) {
            const float age = i < sweep ? float(i) / 65535.0f : i < sweep + std::size(edges) ? edges[i - sweep] : 0.3f;
            p.initialLifetime[i] = i < sweep + std::size(edges) ? 1.0f : 0.0f;  // the last: no start lifetime
            p.lifetime[i] = 1.0f - age;
            p.seed[i] = uint32_t(i);
        }
        std::vector<uint32_t> colours(p.size(), Pack(250, 128, 7, 200));
        module.Update(p, colours.data(), 0, p.size());
        size_t wrong = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const float t = ParticleModuleDetail::NormalizedAge(p, i);
            const uint32_t want = ParticleModuleDetail::MultiplyPacked(
                Pack(250, 128, 7, 200), EvaluateGradientTable(table, GradientTime(t)));
            if (colours[i] != want && wrong++ < 5) ADD_FAILURE() << "particle " << i << " at t " << t;
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(ColorBySpeedModule, AParticleAtRestTakesTimeZero) {
    ColorBySpeedModule module;
    module.gradient.minMaxState = kMinMaxCurve;
    module.gradient.maxGradient.m_Keys[0] = ColorRGBA32(0, 255, 0, 255);
    module.gradient.maxGradient.m_Keys[1] = ColorRGBA32(0, 0, 255, 255);
    ParticleStorage p;
    Age(p, 2, 0.5f);
    p.velocity[1] = Vector3f(3, 0, 0);  // beyond the range's end
    uint32_t colors[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    module.Update(p, colors, 0, 2);
    EXPECT_EQ(colors[0], Pack(0, 255, 0, 255));
    EXPECT_EQ(colors[1], Pack(0, 0, 255, 255));
}

TEST(SizeAndRotationModules, CurvesScaleSizesNeverBelowZeroAndAddAngularSpeed) {
    SizeModule size;
    size.curve.minMaxState = kMinMaxCurve;
    size.curve.maxCurve = CurveOf({Keyframe(0, 1, -2, -2), Keyframe(1, -1, -2, -2)});
    size.curve.Rebuild();
    ParticleStorage p;
    Age(p, 2, 0.25f);
    p.lifetime[1] = 0.1f;  // age 0.9: the curve is below 0
    float sizes[2] = {2.0f, 2.0f};
    size.Update(p, sizes, 0, 2);
    EXPECT_NEAR(sizes[0], 1.0f, 1e-5f);
    EXPECT_EQ(sizes[1], 0.0f);

    RotationModule rotation;
    rotation.curve.SetScalar(3.0f);
    rotation.Update(p, 0, 2);  // no angular speed channel: nothing
    p.EnableAngularSpeed();
    rotation.Update(p, 0, 2);
    EXPECT_EQ(p.angularSpeed[1], 3.0f);
}

TEST(UVModule, SheetPositionsWrapPerCycleAndRowsStayOnTheSheet) {
    UVModule uv;
    uv.frameOverTime.minMaxState = kMinMaxCurve;
    uv.frameOverTime.maxCurve = CurveOf({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
    uv.frameOverTime.Rebuild();
    ParticleStorage p;
    Age(p, 1, 0.75f);
    float frame = -1.0f;
    uv.cycles = 2.0f;
    uv.Update(p, &frame, 0, 1);
    EXPECT_NEAR(frame, 0.5f, 1e-5f);  // 2 x 0.75, fractional part
    // A frame value of exactly 1 with one cycle is position 0.
    ParticleStorage end;
    Age(end, 1, 1.0f);
    uv.cycles = 1.0f;
    uv.Update(end, &frame, 0, 1);
    EXPECT_EQ(frame, 0.0f);
    // One row of a 2 x 4 sheet: within [rowIndex / 4, (rowIndex + 1) / 4].
    uv.animationType = 1;
    uv.tilesX = 2;
    uv.tilesY = 4;
    uv.randomRow = false;
    uv.rowIndex = 3;
    uv.Update(p, &frame, 0, 1);
    EXPECT_NEAR(frame, 0.75f + 0.25f * 0.75f, 1e-5f);
    uv.randomRow = true;
    ParticleStorage many;
    Age(many, 64, 0.5f);
    std::vector<float> frames(64);
    uv.Update(many, frames.data(), 0, 64);
    for (float f : frames) {
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

}  // namespace
