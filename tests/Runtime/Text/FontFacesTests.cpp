#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Platform/Host/SystemFonts.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Text/FontFaces.h"
#include "tests/Runtime/Text/FontTestSupport.h"

namespace {

std::set<int> CoverageValues(const RenderedGlyph& glyph) {
    std::set<int> values;
    for (unsigned r = 0; r < glyph.rows; ++r)
        for (unsigned c = 0; c < glyph.width; ++c) values.insert(glyph.pixels[r * glyph.pitch + c]);
    return values;
}

FT_Matrix TransformOf(FontFaceHandle face) {
    FT_Matrix matrix{};
    FT_Vector delta{};
    FT_Get_Transform(face, &matrix, &delta);
    return matrix;
}

// A folder of host fonts for one test; the host's folders are empty again
// afterwards.
struct HostFontFolder {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "orvan-font-folder";
    HostFontFolder() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "sub");
        std::filesystem::copy_file(FreeFontPath("LiberationSans-Regular.ttf"), root / "Regular.TTF");
        std::filesystem::copy_file(FreeFontPath("LiberationSans-Bold.ttf"), root / "sub" / "Bold.ttf");
        // Left out: hidden, temporary, backup and other files.
        std::filesystem::copy_file(FreeFontPath("LiberationSans-Bold.ttf"), root / ".Hidden.ttf");
        std::filesystem::copy_file(FreeFontPath("LiberationSans-Bold.ttf"), root / "Copy.ttf.tmp");
        std::filesystem::copy_file(FreeFontPath("LiberationSans-Bold.ttf"), root / "Backup.ttf~");
        std::ofstream(root / "notes.txt") << "no font";
        SetFontFoldersForTesting({root.string()});
        ResetOSFontFaceTableForTesting();
    }
    ~HostFontFolder() {
        SetFontFoldersForTesting({});
        ResetOSFontFaceTableForTesting();
        std::filesystem::remove_all(root);
    }
};

}  // namespace

TEST(FontFaces, FreeTypeIsUpWithTheFontClass) { EXPECT_TRUE(IsFreeTypeInitialized()); }

TEST(FontFaces, TheFreeFontDrawsGreyLevelsAndMonochromeDrawsOnlyTheExtremes) {
    DynamicFontScope scope;
    Font& font = *scope.font;
    struct Case {
        int mode;
        bool grey;
        bool logs;
    };
    const Case cases[] = {{0, true, false}, {1, true, false}, {2, false, false}, {3, true, false}, {5, true, true}};
    std::set<int> mode0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        font.SetFontRenderingMode(c.mode);
        LogCapture log;
        RenderedGlyph glyph;
        ASSERT_TRUE(font.RenderGlyph('A', 16, 0, glyph));
        ASSERT_NE(glyph.pixels, nullptr);
        EXPECT_GT(glyph.width, 6u);
        EXPECT_LT(glyph.width, 14u);
        EXPECT_EQ(glyph.vert.height, -float(glyph.rows));
        EXPECT_GT(glyph.advance, 8.f);
        const std::set<int> values = CoverageValues(glyph);
        EXPECT_TRUE(values.count(0));
        EXPECT_TRUE(values.count(255) || c.grey);
        const bool hasGrey = std::any_of(values.begin(), values.end(), [](int v) { return v != 0 && v != 255; });
        EXPECT_EQ(hasGrey, c.grey);
        EXPECT_EQ(CountMessage(log, "Unknown font rendering mode."), c.logs ? 1 : 0);
        if (c.mode == 0) mode0 = values;
        if (c.mode == 5) {
            EXPECT_EQ(values, mode0) << "an unknown mode draws as mode 0";
        }
    }
}

TEST(FontFaces, SyntheticStylesOnlyWhereTheFaceLacksThem) {
    struct Case {
        const char* file;
        unsigned style;
        long xx, xy;
    };
    const Case cases[] = {
        {"LiberationSans-Regular.ttf", 0, 0x10000, 0},      {"LiberationSans-Regular.ttf", 1, 0x14000, 0},
        {"LiberationSans-Regular.ttf", 2, 0x10000, 0x4000}, {"LiberationSans-Regular.ttf", 3, 0x14000, 0x4000},
        {"LiberationSans-Bold.ttf", 0, 0x10000, 0},         {"LiberationSans-Bold.ttf", 3, 0x10000, 0x4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " style " << c.style);
        DynamicFontScope scope(16, ReadFontFile(c.file));
        FontFaceCache& cache = scope.font->GetFaceCache();
        ASSERT_FALSE(cache.empty());
        RenderedGlyph glyph;
        ASSERT_TRUE(scope.font->RenderGlyph('H', 0, c.style, glyph));
        const FT_Matrix matrix = TransformOf(cache.begin()->second.face);
        EXPECT_EQ(matrix.xx, c.xx);
        EXPECT_EQ(matrix.xy, c.xy);
        EXPECT_EQ(matrix.yx, 0);
        EXPECT_EQ(matrix.yy, 0x10000);
    }
}

TEST(FontFaces, AnEmbeddedBoldFaceServesBoldAndRegular) {
    DynamicFontScope scope(16, ReadFontFile("LiberationSans-Bold.ttf"));
    FontFaceCache& cache = scope.font->GetFaceCache();
    ASSERT_EQ(cache.size(), 2u);
    const auto bold = cache.find(FontFaceKey{"Liberation Sans", 1});
    const auto regular = cache.find(FontFaceKey{"Liberation Sans", 0});
    ASSERT_NE(bold, cache.end());
    ASSERT_NE(regular, cache.end());
    EXPECT_NE(bold->second.face, nullptr);
    EXPECT_NE(regular->second.face, nullptr);
    EXPECT_NE(bold->second.face, regular->second.face);
    // The font's own names already start with the family: nothing added.
    ASSERT_EQ(scope.font->GetFontNames().size(), 1u);
}

TEST(FontFaces, TheFamilyNameGoesInFrontOfTheNames) {
    ObjectScope<Font> font(kClassFont);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames({EngineString("Arial")});
    font->SetFontData(ReadFontFile());
    font->OnAfterLoad(0);
    ASSERT_EQ(font->GetFontNames().size(), 2u);
    EXPECT_EQ(font->GetFontNames()[0], "Liberation Sans");
    EXPECT_EQ(font->GetFontNames()[1], "Arial");
}

TEST(FontFaces, BytesThatAreNoFontLogAndDrawNothing) {
    LogCapture log;
    DynamicFontScope scope(16, Font::FontData(4096, '\x7f'));
    EXPECT_EQ(CountMessage(log, "Failed to load font from memory"), 1);
    EXPECT_TRUE(scope.font->GetFaceCache().empty());
    RenderedGlyph glyph;
    EXPECT_FALSE(scope.font->RenderGlyph('A', 16, 0, glyph));
}

TEST(FontFaces, AFaceWithoutAFamilyNameGoesByTheSubstitute) {
    // The free font with every family name record renumbered: FreeType
    // then finds no family name.
    Font::FontData data = ReadFontFile();
    auto u16 = [&](size_t at) { return unsigned(uint8_t(data[at])) << 8 | uint8_t(data[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    size_t name = 0;
    for (unsigned i = 0, tables = u16(4); i < tables; ++i)
        if (std::string(&data[12 + 16 * i], 4) == "name") name = u32(12 + 16 * i + 8);
    ASSERT_NE(name, 0u);
    for (unsigned i = 0, count = u16(name + 2); i < count; ++i) {
        const size_t record = name + 6 + 12 * i;
        const unsigned id = u16(record + 6);
        if (id == 1 || id == 4 || id == 16 || id == 21) data[record + 7] = char(200);
    }
    DynamicFontScope scope(16, data);
    const FontFaceCache& cache = scope.font->GetFaceCache();
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.begin()->first.familyName, "Unreadeable font name.");
    EXPECT_EQ(cache.begin()->second.familyName, "Unreadeable font name.");
    EXPECT_EQ(GetFaceFamilyName(cache.begin()->second.face), "") << "FreeType's own record is left alone";
    EXPECT_EQ(scope.font->GetFontNames()[0], "Unreadeable font name.");
    RenderedGlyph glyph;
    EXPECT_TRUE(scope.font->RenderGlyph('A', 16, 0, glyph));
}

TEST(FontFaces, SizesFreeTypeRefusesGiveNoGlyph) {
    DynamicFontScope scope;
    for (int size : {0x7fffffff, 1 << 26, 70000}) {
        SCOPED_TRACE(size);
        RenderedGlyph glyph;
        glyph.width = 77;
        EXPECT_FALSE(scope.font->RenderGlyph('A', size, 0, glyph));
        EXPECT_EQ(glyph.width, 77u) << "the outputs are written only for a glyph";
    }
    RenderedGlyph glyph;
    EXPECT_TRUE(scope.font->RenderGlyph('A', 16, 0, glyph)) << "the face still draws afterwards";
}

TEST(FontFaces, AnEmptyGlyphHasMetricsAndNoPixels) {
    DynamicFontScope scope;
    RenderedGlyph glyph;
    ASSERT_TRUE(scope.font->RenderGlyph(' ', 16, 0, glyph));
    EXPECT_EQ(glyph.pixels, nullptr);
    EXPECT_GT(glyph.advance, 0.f);
    EXPECT_FALSE(scope.font->RenderGlyph(0x4e00, 16, 0, glyph)) << "no face has it";
}

TEST(FontFaces, FallbackFontsLendTheirFacesWithoutOpeningNewOnes) {
    DynamicFontScope lender;
    ObjectScope<Font> font(kClassFont);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames({EngineString("Liberation Sans")});
    font->SetFallbackFonts({PPtr<Font>(lender.font.object)});
    font->OnAfterLoad(0);
    RenderedGlyph glyph;
    EXPECT_TRUE(font->RenderGlyph('A', 16, 1, glyph)) << "bold falls back to the lender's regular face";
    EXPECT_TRUE(font->GetFaceCache().empty());
    EXPECT_EQ(lender.font->GetFaceCache().size(), 1u);
}

TEST(FontFaces, TheFallbackNamesEndWithThePlatformsAndLastResort) {
    const std::vector<std::string>& names = GetFallbackFontNames();
    ASSERT_EQ(names.size(), 7u + 11u + 1u);
    EXPECT_EQ(names[0], "Arial");
    EXPECT_EQ(names[6], "MS Gothic");
    EXPECT_EQ(names[7], "Hiragino Kaku Gothic ProN");
    EXPECT_EQ(names[17], ".LastResort");
    EXPECT_EQ(names[18], "LastResort");
}

TEST(FontFaces, HostFontsAreListedFoundAndOpenedForANameWithStyle) {
    EXPECT_TRUE(GetFontFileList().empty()) << "no host folders by default";
    HostFontFolder folder;
    const std::vector<std::string> files = GetFontFileList();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], (folder.root / "Regular.TTF").string());
    EXPECT_EQ(files[1], (folder.root / "sub" / "Bold.ttf").string());

    const FontFaceInfo info = GetFontFaceInfo(files[1], 0);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.familyName, "Liberation Sans");
    EXPECT_EQ(info.styleName, "Bold");
    EXPECT_EQ(info.faceCount, 1);
    EXPECT_FALSE(GetFontFaceInfo((folder.root / "notes.txt").string(), 0).found);

    const OSFontFaceTable& table = GetOSFontFaceTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(FontFaceKey{"Liberation Sans", 1}).path, files[1]);

    // No data of its own: "Liberation Sans Bold" fails as a family and is
    // found as the bold face of "Liberation Sans".
    ObjectScope<Font> font(kClassFont);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames({EngineString("Liberation Sans Bold")});
    font->OnAfterLoad(0);
    RenderedGlyph glyph;
    ASSERT_TRUE(font->RenderGlyph('A', 16, 0, glyph));
    const FontFaceCache& cache = font->GetFaceCache();
    const auto bold = cache.find(FontFaceKey{"Liberation Sans", 1});
    ASSERT_NE(bold, cache.end());
    ASSERT_NE(bold->second.face, nullptr);
    EXPECT_EQ(GetFaceStyle(bold->second.face), 1);
    EXPECT_EQ(TransformOf(bold->second.face).xx, 0x10000) << "the bold face needs no widening";
}

TEST(FontFaces, OfTwoHostFacesWithOneKeyTheCanonicalStyleNameWins) {
    auto face = [](const char* styleName) {
        FontFaceInfo info;
        info.found = true;
        info.familyName = "Family";
        info.styleName = styleName;
        info.faceFlags = 1;
        return info;
    };
    struct Case {
        const char *first, *second;
        const char* kept;
    };
    const Case cases[] = {{"Medium", "Regular", "b"}, {"Regular", "Medium", "a"}, {"Regular", "Regular", "b"},
                          {"Book", "Medium", "a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        OSFontFaceTable table;
        AddOSFontFace(table, face(c.first), "a", 0);
        AddOSFontFace(table, face(c.second), "b", 0);
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table.begin()->second.path, c.kept);
    }
}
