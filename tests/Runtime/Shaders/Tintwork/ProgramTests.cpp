#include <gtest/gtest.h>

#include <random>

#include "RuntimeTestSupport.h"

using namespace Tintwork;

namespace {

class ProgramTest : public TintworkRuntimeTest {};

TEST_F(ProgramTest, BestVariantScoresEnabledKeywordsAndPenalisesMissingOnes) {
    const uint64_t spot = KeywordBit("SPOT");
    const uint64_t a = KeywordBit("TEST_KEYWORD_A");
    const uint64_t b = KeywordBit("TEST_KEYWORD_B");
    struct Case {
        std::vector<uint64_t> variants;
        uint64_t enabled;
        int expected;  // index of the winning variant
    } cases[] = {
        {{0, spot}, spot, 1},          // {SPOT} scores 1, {} 0
        {{0, spot}, 0, 0},             // {} scores 0, {SPOT} -16
        {{a, b}, a | b, 0},            // a tie: the first listed wins
        {{a | b, b | spot}, spot, 1},  // nothing fits: the least bad (-15 beats -32)
        {{spot, 0}, a, 1},
    };
    for (const Case& c : cases) {
        Program* program = MakeProgram(kShaderVertex, c.variants);
        EXPECT_EQ(program->FindBestVariant(c.enabled), program->GetVariant(c.expected));
        EXPECT_EQ(program->GetMatchingSubProgram(c.enabled), program->GetVariant(c.expected));
        program->Release();
    }
}

TEST_F(ProgramTest, SupportNeedsVariantsOrAProgramIDAndNoDroppedVariant) {
    auto* empty = ORVAN_NEW(Program, kMemShader, 0, kShaderVertex);
    EXPECT_FALSE(empty->IsSupported());
    EXPECT_EQ(empty->GetMatchingSubProgram(0), nullptr);
    empty->SetGpuProgramID(3);
    EXPECT_TRUE(empty->IsSupported());
    EXPECT_EQ(empty->GetMatchingSubProgram(0), nullptr);  // an ID, but nothing to pick
    empty->Release();

    auto* mixed = ORVAN_NEW(Program, kMemShader, 3, kShaderFragment);
    mixed->AddSubProgram(MakeVariant(true), 0);
    mixed->AddSubProgram(MakeVariant(false), 1);  // compiled, but not supported
    mixed->AddSubProgram(ORVAN_NEW(SubProgram, kMemShader, nullptr), 2);  // creation failed
    EXPECT_EQ(mixed->GetVariantCount(), 1);
    EXPECT_FALSE(mixed->IsSupported());

    // A pass state refuses it and is marked invalid.
    ShaderState state;
    EXPECT_EQ(state.SetProgram(kShaderFragment, mixed), 0u);
    EXPECT_TRUE(state.HasInvalidProgram());
    EXPECT_FALSE(state.IsSupported());
    EXPECT_EQ(state.GetProgram(kShaderFragment), nullptr);
    mixed->Release();
}

// The cache answers what the scoring answers for every mask, the all-ones
// mask included, through many insertions (growth) and repeated lookups.
TEST_F(ProgramTest, CacheAgreesWithScoringForEveryMask) {
    std::vector<uint64_t> masks;
    for (int i = 0; i < 32; ++i) masks.push_back((uint64_t(1) << (i % 20)) | (i >= 20 ? uint64_t(1) << 40 : 0));
    Program* program = MakeProgram(kShaderVertex, masks);
    std::mt19937_64 random(7);
    std::vector<uint64_t> queries = {~uint64_t(0), 0, uint64_t(1) << 40};
    for (int i = 0; i < 300; ++i) queries.push_back(random() & random());
    for (int pass = 0; pass < 2; ++pass)
        for (uint64_t q : queries) ASSERT_EQ(program->GetMatchingSubProgram(q), program->FindBestVariant(q)) << q;
    program->Release();
}

// The all-ones mask is an ordinary key: caching it neither hides other
// entries nor reads as empty.
TEST_F(ProgramTest, AllOnesMaskIsCachedLikeAnyOther) {
    const uint64_t spot = KeywordBit("SPOT");
    Program* program = MakeProgram(kShaderVertex, {0, spot});
    EXPECT_EQ(program->GetMatchingSubProgram(~uint64_t(0)), program->GetVariant(1));
    EXPECT_EQ(program->GetMatchingSubProgram(0), program->GetVariant(0));
    EXPECT_EQ(program->GetMatchingSubProgram(~uint64_t(0)), program->GetVariant(1));
    program->Release();
}

TEST_F(ProgramTest, AttachingTakesAReferenceAndReportsChannelsAndShadowKeywords) {
    Program* program = MakeProgram(kShaderVertex, {0, KeywordBit("SHADOWS_SCREEN")});
    program->GetVariant(0)->GetChannels().Bind(kShaderChannelVertex, kVertexCompVertex);
    program->GetVariant(1)->GetChannels().Bind(kShaderChannelNormal, kVertexCompNormal);
    {
        ShaderState state;
        EXPECT_EQ(state.SetProgram(kShaderVertex, program), (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal));
        EXPECT_EQ(program->GetRefCount(), 2);
        EXPECT_TRUE(state.UsesShadowKeywords());
    }
    EXPECT_EQ(program->GetRefCount(), 1);
    program->Release();

    Program* plain = MakeProgram(kShaderVertex, {KeywordBit("SPOT")});
    ShaderState state;
    state.SetProgram(kShaderVertex, plain);
    EXPECT_FALSE(state.UsesShadowKeywords());
    plain->Release();
}

TEST_F(ProgramTest, TextureChannelsFollowEachParametersCoordinateGeneration) {
    const int mainTex = FastPropertyName("_ProgramTestMain").index;
    const int cube = FastPropertyName("_ProgramTestCube").index;
    const int objectLinear = FastPropertyName("_ProgramTestObject").index;
    Program* program = MakeProgram(kShaderFragment, {0});
    GpuProgramParameters* params = program->GetVariant(0)->GetParams(0);
    params->AddTextureParam(0, 0, "_ProgramTestMain", kTexDim2D, nullptr);
    params->AddTextureParam(1, 1, "_ProgramTestCube", kTexDimCUBE, nullptr);
    params->AddTextureParam(2, 2, "_ProgramTestObject", kTexDim2D, nullptr);
    FakeSheet sheet;
    sheet.textures[mainTex].texGen = 0;
    sheet.textures[cube].texGen = 4;
    sheet.textures[objectLinear].texGen = 2;
    ChannelAssigns channels;
    program->AddTextureChannels(channels, sheet);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelTexCoord0);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord1), kShaderChannelNone);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord2), kShaderChannelNone);
    program->Release();
}

}  // namespace
