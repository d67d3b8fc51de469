#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/TextModule.h"
#include "tests/Runtime/Text/TextLayoutTestSupport.h"

using namespace texttest;

namespace {

const ColorRGBA32 kWhite(255, 255, 255, 255);
const char* const kOverrideWarning = "Font size and style overrides are only supported for dynamic fonts.";

class TextMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override { TextMeshCache::Flush(); }
    void TearDown() override { TextMeshCache::Flush(); }

    TextMeshCacheEntry* Get(std::u16string_view text, ColorRGBA32 color = kWhite, int anchor = 0, int alignment = 0,
                            int size = 0, int style = 0) {
        return TextMeshCache::Get(text, font.get(), anchor, alignment, true, true, color, size, 0.f, 4.f, 1.f,
                                  style);
    }

    FixedFontScope font;
};

}  // namespace

TEST_F(TextMeshCacheTest, ARequestIsLaidOutOnceAndFoundAgain) {
    const int generations = TextMeshCache::GetGenerationCount();
    TextMeshCacheEntry* first = Get(u"Score");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Get(u"Score"), first);
    EXPECT_EQ(TextMeshCache::GetGenerationCount(), generations + 1);
    EXPECT_EQ(first->GetTextWidth(), 5 * kAdvance);
    EXPECT_EQ(first->GetTextHeight(), kLine);

    // Any other field makes another entry; anchor 9 matches any anchor.
    TextMeshCacheEntry* red = Get(u"Score", ColorRGBA32(255, 0, 0, 255));
    EXPECT_NE(red, first);
    EXPECT_NE(Get(u"Scor"), first);
    EXPECT_NE(Get(u"Score", kWhite, 4, 1), first);
    EXPECT_EQ(Get(u"Score", kWhite, 9, 2), first);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 4);
    // Alignment 3 follows the anchor's column.
    EXPECT_EQ(Get(u"Score", kWhite, 5, 3)->alignment, 2);
}

TEST_F(TextMeshCacheTest, AnEntryUnusedForFiveFramesSurvivesAndGoesInTheSixth) {
    Get(u"a");
    Get(u"b")->lastUsedFrame = 3;
    TextMeshCache::Collect(5, 5);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 2);
    TextMeshCache::Collect(5, 6);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 1);
    // The player's services reach the cache.
    GetGUIServices().CollectUnusedTextMeshes(5, 9);
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 0);
    Get(u"c");
    GetGUIServices().DestroyAllTextMeshes();
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 0);
}

TEST_F(TextMeshCacheTest, SizeOverridesOnAFontThatIsNotDynamicWarnOnlyWhenMakingTheEntry) {
    logtest::LogCapture log;
    TextMeshCacheEntry* sized = Get(u"x", kWhite, 0, 0, 20);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->fontSize, 0);
    EXPECT_EQ(CountMessage(log, kOverrideWarning), 1);
    EXPECT_EQ(Get(u"x", kWhite, 0, 0, 20, 1), sized);
    EXPECT_EQ(Get(u"x"), sized);
    EXPECT_EQ(CountMessage(log, kOverrideWarning), 1);
}

TEST_F(TextMeshCacheTest, TheMeshHasASlotPerCharacterAndASubmeshPerMaterial) {
    TextMeshCacheEntry* entry = Get(u"a<material=2>b</material>");
    Mesh* mesh = entry->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetHideFlags(), 13);
    EXPECT_EQ(mesh->GetVertexCount(), 4 * 26);
    ASSERT_EQ(mesh->GetSubMeshCount(), 3);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 0u);
    EXPECT_EQ(mesh->GetSubMesh(2).indexCount, 6u);
    EXPECT_EQ(mesh->GetBounds().center, Vector3f(10.f, 6.f, 0.f));
    EXPECT_EQ(mesh->GetBounds().extent, Vector3f(10.f, 6.f, 0.f));
    EXPECT_EQ(entry->cursorPositions.size(), 26u);
}

TEST_F(TextMeshCacheTest, OffsetsFollowTheAnchorAndCursorsAreClamped) {
    const Rectf rect(100.f, 50.f, 41.f, 20.f);
    struct Case {
        int anchor;
        Vector2f offset;
    } const cases[] = {
        {0, {100.f, 50.f}}, {1, {121.f, 50.f}}, {2, {141.f, 50.f}},  {4, {121.f, 54.f}},
        {6, {100.f, 58.f}}, {8, {141.f, 58.f}}, {9, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        TextMeshCacheEntry* entry = Get(u"ab", kWhite, c.anchor == 9 ? 0 : c.anchor);
        entry->anchor = c.anchor;
        EXPECT_EQ(entry->GetTextOffset(rect), c.offset) << c.anchor;
        entry->anchor = c.anchor == 9 ? 0 : c.anchor;
    }
    TextMeshCacheEntry* entry = Get(u"ab");
    EXPECT_EQ(entry->GetCursorPosition(rect, -3), Vector2f(100.f, 50.f));
    EXPECT_EQ(entry->GetCursorPosition(rect, 1), Vector2f(110.f, 50.f));
    EXPECT_EQ(entry->GetCursorPosition(rect, 99), Vector2f(120.f, 50.f));
}

TEST_F(TextMeshCacheTest, ARebuiltGlyphTextureFlushesTheCache) {
    InstallTextRebuildHooks();
    Get(u"a");
    ASSERT_NE(Font::GetRebuildHooks().discardTextLayouts, nullptr);
    Font::GetRebuildHooks().discardTextLayouts();
    EXPECT_EQ(TextMeshCache::GetEntryCount(), 0);
}

TEST_F(TextMeshCacheTest, ANullFontIsTheBuiltinOneAndWithoutItThereIsNoEntry) {
    // The test binary has no built-in resources.
    EXPECT_EQ(TextMeshCache::Get(u"a", nullptr, 0, 0, true, true, kWhite, 0, 0.f, 4.f, 1.f, 0), nullptr);
}
