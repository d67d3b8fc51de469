// Every fuzz target's seeds, and the inputs of findings kept under
// Regressions/<target>/, go through the entry point the fuzzer calls: a
// fixed finding stays fixed, and a seed the writers make stays small.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Fuzz/FontWriter.h"
#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Text/FontFaces.h"

namespace {

constexpr size_t kLargestSeed = 16384;

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, SeedsAreSmallAndRead) {
    const FuzzTarget& target = GetParam();
    const std::vector<FuzzBytes> seeds = target.seeds();
    ASSERT_FALSE(seeds.empty());
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(i + 1));
        EXPECT_FALSE(seeds[i].empty());
        EXPECT_LE(seeds[i].size(), kLargestSeed);
        EXPECT_EQ(target.entry(seeds[i].data(), seeds[i].size()), 0);
    }
    // The seeds' own writers are deterministic: a second run gives the same bytes.
    EXPECT_EQ(target.seeds(), seeds);
}

TEST_P(FuzzReplay, RegressionInputs) {
    const std::filesystem::path folder = std::filesystem::path(ORVAN_FUZZ_REGRESSIONS_DIR) / GetParam().name;
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no findings kept for " << GetParam().name;
    std::set<std::filesystem::path> inputs;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.is_regular_file()) inputs.insert(item.path());
    for (const std::filesystem::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const FuzzBytes bytes = ReadFuzzFile(input.string());
        EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
    }
}

std::string TargetName(const ::testing::TestParamInfo<FuzzTarget>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(GetFuzzTargets().begin(), GetFuzzTargets().end()),
                         TargetName);

// The font written for the seeds is one the font system reads, with the one
// glyph it was written with.
TEST(FuzzSeeds, SeedFontOpensWithItsGlyph) {
    EnsureFuzzEngine();
    const FuzzBytes bytes = WriteSeedTrueTypeFont();
    FontFaceHandle face = OpenMemoryFace(bytes.data(), bytes.size(), 0);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(FaceHasCharacter(face, 'A'));
    EXPECT_FALSE(FaceHasCharacter(face, 'B'));
    RenderedGlyph glyph;
    const bool drawn = RasterizeGlyph(face, 'A', 16, 0, 0, 0.f, 0, glyph);
    CloseFontFace(face);
    ASSERT_TRUE(drawn);
    // The triangle is half an em wide and 0.7 em high at 16 pixels.
    EXPECT_NEAR(glyph.width, 8, 1);
    EXPECT_NEAR(glyph.rows, 11, 1);
}

}  // namespace
