// The particle value types' short forms in the builder's sources.
#include <gtest/gtest.h>

#include <string>

#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/ParticleSources.h"
#include "Tools/DataBuilder/TextValue.h"

namespace {

TextValue Parse(const std::string& text) { return ParseTextDocument(text, "test.json"); }

int64_t State(const TextValue& v) { return v.Find("minMaxState")->integer; }

TEST(ParticleSources, CurveShortFormsBecomeTheirStates) {
    struct Case {
        const char* text;
        int64_t state;
    } cases[] = {
        {"2.5", 0},
        {"{\"curve\": [[0, 0, 1, 1], [1, 1, 1, 1]], \"scalar\": 3}", 1},
        {"{\"min\": [[0, 0, 0, 0], [1, 0, 0, 0]], \"max\": [[0, 1, 0, 0], [1, 1, 0, 0]]}", 2},
        {"[1, 10]", 3},
    };
    for (const Case& c : cases) {
        TextValue out;
        ASSERT_TRUE(ExpandParticleShortForm("MinMaxCurve", Parse(c.text), "test.json", out)) << c.text;
        EXPECT_EQ(State(out), c.state) << c.text;
    }
    TextValue out;
    ASSERT_TRUE(ExpandParticleShortForm("MinMaxCurve", Parse("[1, 10]"), "test.json", out));
    EXPECT_EQ(out.Find("maxCurve")->Find("m_Curve")->elements[0].elements[1].real, 10.0);
    // The full form passes through; other types are not touched.
    EXPECT_FALSE(ExpandParticleShortForm("MinMaxCurve", Parse("{\"scalar\": 2}"), "test.json", out));
    EXPECT_FALSE(ExpandParticleShortForm("float", Parse("2"), "test.json", out));
    EXPECT_THROW(ExpandParticleShortForm("MinMaxCurve", Parse("[1, 2, 3]"), "test.json", out), BuildError);
    EXPECT_THROW(ExpandParticleShortForm("MinMaxCurve", Parse("{\"curve\": [[0, 1]]}"), "test.json", out), BuildError);
}

TEST(ParticleSources, GradientShortFormsPackColoursAndKeyTimes) {
    TextValue out;
    ASSERT_TRUE(ExpandParticleShortForm("MinMaxGradient", Parse("[255, 128, 0, 255]"), "test.json", out));
    EXPECT_EQ(State(out), 0);
    EXPECT_EQ(out.Find("maxColor")->Find("rgba")->unsignedInteger, 0xFF0080FFu);
    ASSERT_TRUE(ExpandParticleShortForm("MinMaxGradient", Parse("[[0, 0, 0, 255], [255, 255, 255, 255]]"),
                                        "test.json", out));
    EXPECT_EQ(State(out), 2);
    ASSERT_TRUE(ExpandParticleShortForm(
        "MinMaxGradient",
        Parse("{\"colorKeys\": [[0, 255, 0, 0], [1, 0, 0, 255]], \"alphaKeys\": [[0, 255], [0.5, 128], [1, 0]]}"),
        "test.json", out));
    EXPECT_EQ(State(out), 1);
    const TextValue& g = *out.Find("maxGradient");
    EXPECT_EQ(g.Find("m_NumColorKeys")->unsignedInteger, 2u);
    EXPECT_EQ(g.Find("m_NumAlphaKeys")->unsignedInteger, 3u);
    EXPECT_EQ(g.Find("atime1")->unsignedInteger, 32768u);
    EXPECT_EQ(g.Find("key1")->Find("rgba")->unsignedInteger, 0x80FF0000u);  // blue of key 1, alpha of alpha key 1
    EXPECT_THROW(ExpandParticleShortForm("MinMaxGradient", Parse("{\"colorKeys\": [[0, 1, 2, 3]], \"alphaKeys\": []}"),
                                         "test.json", out),
                 BuildError);
}

}  // namespace
