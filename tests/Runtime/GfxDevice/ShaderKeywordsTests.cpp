#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/ShaderKeywords.h"

namespace {

// Each test starts from a fresh table and an empty global set.
class ShaderKeywords : public ::testing::Test {
protected:
    void SetUp() override {
        CleanupShaderKeywords();
        m_Saved = GetGlobalShaderKeywords();
        SetGlobalShaderKeywords(0);
    }
    void TearDown() override {
        CleanupShaderKeywords();
        SetGlobalShaderKeywords(m_Saved);
    }
    uint64_t m_Saved = 0;
};

TEST_F(ShaderKeywords, BuiltinsComeFirstThenRequestOrder) {
    const struct {
        const char* name;
        int index;
    } cases[] = {{"SPOT", 0},           {"POINT_COOKIE", 4},    {"SHADOWS_NATIVE", 11},
                 {"LIGHTMAP_ON", 13},   {"VERTEXLIGHT_ON", 16}, {"HDR_LIGHT_PREPASS_ON", 18},
                 {"MY_FIRST", 19},      {"spot", 20},           {"MY_FIRST", 19}};
    for (const auto& c : cases) EXPECT_EQ(c.index, CreateShaderKeyword(c.name)) << c.name;
    EXPECT_STREQ("SOFTPARTICLES_ON", GetShaderKeywordName(kKeywordSoftParticlesOn));
    EXPECT_EQ(nullptr, GetShaderKeywordName(21));
}

TEST_F(ShaderKeywords, FullTableGivesSixtyFourWithoutInserting) {
    for (int i = kBuiltinShaderKeywordCount; i < kMaxShaderKeywords; ++i)
        ASSERT_EQ(i, CreateShaderKeyword(("KW_" + std::to_string(i)).c_str()));
    EXPECT_EQ(64, GetShaderKeywordCount());
    EXPECT_EQ(64, CreateShaderKeyword("ONE_TOO_MANY"));
    EXPECT_EQ(64, CreateShaderKeyword("ONE_TOO_MANY"));
    EXPECT_EQ(64, GetShaderKeywordCount());
    EXPECT_EQ(63, CreateShaderKeyword("KW_63"));

    // Index 64 stands for no bit: it neither sets, clears nor tests.
    ShaderKeywordSet set(~uint64_t(0));
    set.Disable(64);
    EXPECT_EQ(~uint64_t(0), set.GetMask());
    EXPECT_FALSE(set.IsEnabled(64));
    EnableGlobalShaderKeyword("ONE_TOO_MANY");
    EXPECT_EQ(0u, GetGlobalShaderKeywords());
}

TEST_F(ShaderKeywords, CleanupStartsOverWithBuiltins) {
    EXPECT_EQ(19, CreateShaderKeyword("A_KEYWORD"));
    EXPECT_EQ(20, CreateShaderKeyword("B_KEYWORD"));
    CleanupShaderKeywords();
    EXPECT_EQ(0, GetShaderKeywordCount());
    EXPECT_EQ(0, CreateShaderKeyword("SPOT"));
    EXPECT_EQ(19, CreateShaderKeyword("B_KEYWORD"));
    EXPECT_EQ(20, CreateShaderKeyword("A_KEYWORD"));
}

TEST_F(ShaderKeywords, ScriptEnableThenDisableRestoresGlobalSet) {
    SetGlobalShaderKeywords(uint64_t(1) << kKeywordDirectional);
    EnableGlobalShaderKeyword("FOG_ON");
    EXPECT_TRUE(IsGlobalShaderKeywordEnabled(CreateShaderKeyword("FOG_ON")));
    DisableGlobalShaderKeyword("FOG_ON");
    EXPECT_EQ(uint64_t(1) << kKeywordDirectional, GetGlobalShaderKeywords());
    EXPECT_EQ(g_ShaderKeywords.GetMask(), GetGlobalShaderKeywords());
}

}  // namespace
