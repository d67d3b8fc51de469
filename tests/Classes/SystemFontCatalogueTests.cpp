// The system font catalogue: the table a system version chooses, which keys
// each table lists, and how the font subsystem reads listed and unlisted
// files.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Fonts/SystemFontCatalogue.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Runtime/Text/FontFaces.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

SystemFontFaceTable Filled(SystemFontTable table) {
    SystemFontFaceTable catalogue;
    FillSystemFontCatalogue(catalogue, table);
    return catalogue;
}

TEST(SystemFontCatalogue, TheSystemVersionChoosesTheTable) {
    const std::pair<const char*, SystemFontTable> cases[] = {
        {"5.1", kFontTable5},   {"6.0", kFontTable6},   {"7.1", kFontTable7},    {"8.0", kFontTable8_0},
        {"8.1.3", kFontTable8_1}, {"8.2", kFontTable8_2}, {"8.10", kFontTable8_2}, {"9.0", kFontTable9},
        {"10.2", kFontTable9}};
    for (const auto& [version, table] : cases) {
        InitSystemVersionFlags(version);
        EXPECT_EQ(ChooseSystemFontTable(GetSystemVersionFlags()), table) << version;
    }
    InitSystemVersionFlags("9.0");
}

TEST(SystemFontCatalogue, KeysAndTheirTables) {
    struct Case {
        SystemFontTable table;
        size_t files;
        const char* listed;
        const char* unlisted;
    };
    const Case cases[] = {
        {kFontTable5, 95, "_UH_HelveticaNeue", "_H_HelveticaNeue"},
        {kFontTable6, 96, "Symbol", "AlNile"},
        {kFontTable7, 119, "GeezaProLight", "KhmerSangamMN"},
        {kFontTable8_0, 123, "AppleSDGothicNeo-UltraLight", "AppleSDGothicNeoBold"},
        {kFontTable8_1, 121, "_H_HelveticaNeue", "HelveticaNeue"},
        {kFontTable8_2, 165, "SanFranciscoText-Thin", "AppleColorEmoji@2x"},
        {kFontTable9, 238, "HelveticaNeue", "HKGPW3UI"},
    };
    for (const Case& c : cases) {
        const SystemFontFaceTable catalogue = Filled(c.table);
        EXPECT_EQ(catalogue.size(), c.files) << c.table;
        EXPECT_EQ(catalogue.count(c.listed), 1u) << c.listed;
        EXPECT_EQ(catalogue.count(c.unlisted), 0u) << c.unlisted;
    }
    // Keys compare byte for byte.
    const SystemFontFaceTable t9 = Filled(kFontTable9);
    EXPECT_EQ(t9.count("helveticaneue"), 0u);
    EXPECT_FALSE(FindSystemFontFace(t9, "COURIER", 1).catalogued);
}

TEST(SystemFontCatalogue, LookUpsOfListedFaces) {
    const SystemFontFaceTable t9 = Filled(kFontTable9);
    SystemFontLookup courier = FindSystemFontFace(t9, "Courier", 1);
    ASSERT_TRUE(courier.catalogued);
    EXPECT_EQ(courier.faceCount, 4);
    ASSERT_TRUE(courier.found);
    EXPECT_EQ(courier.face.familyName, "Courier");
    EXPECT_EQ(courier.face.styleName, "Bold");
    EXPECT_EQ(courier.face.styleFlags, 2);
    EXPECT_EQ(courier.face.faceFlags, 2073);

    const SystemFontLookup past = FindSystemFontFace(t9, "HelveticaNeue", 13);
    EXPECT_TRUE(past.catalogued);
    EXPECT_EQ(past.faceCount, 13);
    EXPECT_FALSE(past.found);

    // A file whose faces the catalogue does not state is not catalogued.
    EXPECT_FALSE(FindSystemFontFace(t9, "PingFang", 0).catalogued);

    // The same file changes its face order in 8.1.
    EXPECT_EQ(FindSystemFontFace(Filled(kFontTable8_0), "_H_SnellRoundhand", 0).face.styleName, "Bold");
    EXPECT_EQ(FindSystemFontFace(Filled(kFontTable8_1), "_H_SnellRoundhand", 0).face.styleName, "Regular");
}

TEST(SystemFontCatalogue, ASecondFillAddsNothing) {
    SystemFontFaceTable catalogue = Filled(kFontTable5);
    FillSystemFontCatalogue(catalogue, kFontTable9);
    EXPECT_EQ(catalogue.size(), 95u);
    EXPECT_EQ(catalogue.count("Seravek"), 0u);
    // A repeated face overwrites its fields.
    AddSystemFontFace(catalogue, "Zapfino", 0, "Z", "Italic", 1, 57);
    EXPECT_EQ(catalogue["Zapfino"].size(), 1u);
    EXPECT_EQ(catalogue["Zapfino"][0].styleName, "Italic");
}

TEST(SystemFontCatalogue, TheFontSubsystemReadsUnlistedFilesWithFreeType) {
    classestest::TempFolder folder;
    const std::string font = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    ASSERT_TRUE(std::filesystem::exists(font));
    // "Arial" is listed without faces, "Courier" with its four faces.
    std::filesystem::create_symlink(font, folder.path() + "/Arial.ttf");
    std::filesystem::create_symlink(font, folder.path() + "/Courier.ttf");
    std::filesystem::create_symlink(font, folder.path() + "/Other.ttf");
    InitSystemVersionFlags("9.0");
    InstallSystemFontCatalogue();
    const bool ownFreeType = !IsFreeTypeInitialized();
    if (ownFreeType) InitializeFreeType();
    const std::pair<const char*, const char*> cases[] = {
        {"Arial.ttf", "Liberation Sans"}, {"Other.ttf", "Liberation Sans"}, {"Courier.ttf", "Courier"}};
    for (const auto& [file, family] : cases) {
        const FontFaceInfo info = GetFontFaceInfo(folder.path() + "/" + file, 0);
        EXPECT_TRUE(info.found) << file;
        EXPECT_EQ(info.familyName, family) << file;
    }
    EXPECT_EQ(GetFontFaceInfo(folder.path() + "/Courier.ttf", 3).styleName, "Bold Oblique");
    if (ownFreeType) CleanupFreeType();
    SetSystemFontFaceFiller(nullptr);
}

}  // namespace
