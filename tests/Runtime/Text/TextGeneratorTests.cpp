#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Text/TextGenerator.h"
#include "tests/Runtime/Text/TextLayoutTestSupport.h"

using namespace texttest;

namespace {

TextGenerator::Settings Box(float width, float height) {
    TextGenerator::Settings settings;
    settings.fontSize = 10;
    settings.extentsWidth = width;
    settings.extentsHeight = height;
    return settings;
}

}  // namespace

TEST(TextGenerator, BestFitFindsTheLargestSizeThatFits) {
    FixedFontScope font;
    logtest::LogCapture log;  // sizes other than the fixed font's own are reported
    TextGenerator generator;
    TextGenerator::Settings settings = Box(1000.f, 33.f);  // line height 1.2 x size, rounded
    settings.bestFit = true;
    settings.minSize = 10;
    settings.maxSize = 40;
    settings.fontSize = 20;
    EXPECT_TRUE(generator.Populate(u"a", font.get(), settings));
    EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 27);
    settings.fontSize = 40;
    generator.Populate(u"a", font.get(), settings);
    EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 27);
    // When no size fits, the smallest.
    settings.extentsHeight = 5.f;
    settings.fontSize = 20;
    generator.Populate(u"a", font.get(), settings);
    EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 10);
    // Without best fit the size is the one asked for.
    settings.bestFit = false;
    generator.Populate(u"a", font.get(), settings);
    EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), 20);
}

TEST(TextGenerator, PlacesTheTextByAnchorAndPivotWithYUp) {
    FixedFontScope font;
    TextGenerator generator;
    TextGenerator::Settings settings = Box(100.f, 50.f);
    settings.anchor = 4;
    settings.pivotX = settings.pivotY = 0.5f;
    ASSERT_TRUE(generator.Populate(u"ab\ncd", font.get(), settings));
    EXPECT_EQ(generator.GetCharacterCount(), 6);
    ASSERT_EQ(generator.GetLineCount(), 2);
    EXPECT_EQ(generator.GetLines()[1].startCharIdx, 3);
    EXPECT_EQ(generator.GetLines()[1].height, 12);
    EXPECT_EQ(generator.GetVertexCount(), 4 * 6);
    // Centred lines about x = 0; the block's top 13 pixels below the box's
    // top, which is 25 above the pivot.
    const TextVertex& first = generator.GetVertices()[0];
    EXPECT_NEAR(first.position.x, -10.f, 0.001f);
    EXPECT_NEAR(first.position.y, 12.f, 0.001f);
    EXPECT_NEAR(generator.GetVertices()[2].position.y, 2.f, 0.001f);
    EXPECT_NEAR(generator.GetCharacters()[3].cursorPos.y, 0.f, 0.001f);
    EXPECT_NEAR(generator.GetRectExtents().height, 50.f, 0.001f);
}

TEST(TextGenerator, OverflowWithUpdatedBoundsReportsTheTextsOwnSize) {
    FixedFontScope font;
    TextGenerator generator;
    TextGenerator::Settings settings = Box(30.f, 5.f);
    settings.verticalOverflow = settings.horizontalOverflow = 1;
    settings.updateBounds = true;
    ASSERT_TRUE(generator.Populate(u"abcdef\nab", font.get(), settings));
    EXPECT_EQ(generator.GetRectExtents(), Rectf(0.f, 0.f, 60.f, 24.f));
    EXPECT_EQ(generator.GetLineCount(), 2);  // neither wrapped nor cut
    settings.updateBounds = false;
    generator.Populate(u"abcdef\nab", font.get(), settings);
    EXPECT_NEAR(generator.GetRectExtents().height, 5.f, 0.001f);
}

TEST(TextGenerator, WithoutAFontNothingIsPopulatedAndTheListsStay) {
    FixedFontScope font;
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate(u"ab", font.get(), Box(100.f, 50.f)));
    EXPECT_FALSE(generator.Populate(u"abc", nullptr, Box(100.f, 50.f)));
    EXPECT_FALSE(generator.IsPopulated());
    EXPECT_EQ(generator.GetVertexCount(), 0);
    EXPECT_EQ(generator.GetCharacterCount(), 0);
    EXPECT_EQ(generator.GetLineCount(), 0);
    EXPECT_EQ(generator.GetCharacters().size(), 3u);
}
