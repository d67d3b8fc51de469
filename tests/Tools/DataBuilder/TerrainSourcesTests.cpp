// Terrain data heights from rectangles and from a 16-bit greyscale image,
// and the sides the builder refuses.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/FieldWriter.h"
#include "Tools/DataBuilder/TerrainSource.h"
#include "Tools/DataBuilder/TextValue.h"

namespace {

using namespace databuilder_test;

// A level holding one terrain data object whose third line is the heightmap member.
std::string TerrainLevel(const std::string& heightmap) {
    return "{\"file\": \"level0\", \"objects\": [\n"
           "{\"name\": \"Data\", \"class\": \"TerrainData\", \"fields\": {\"m_Name\": \"Hills\"},\n" +
           heightmap + "}\n]}\n";
}

void WriteGrey16(const fs::path& path, uint32_t width, uint32_t height, uint16_t value) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(width) * 2);
    for (uint32_t x = 0; x < width; ++x) row[2 * x] = uint8_t(value >> 8), row[2 * x + 1] = uint8_t(value);
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

TEST(TerrainSources, HeightsFromRectanglesAndFromAGreyImageBuild) {
    TempFolder folder("terrain-good");
    fs::create_directories(folder.Path() / "Terrain");
    WriteGrey16(folder.Path() / "Terrain" / "hills.png", 33, 33, 1200);
    const struct {
        const char* what;
        std::string heightmap;
    } cases[] = {
        {"rectangles", "\"heightmap\": {\"size\": 33, \"scale\": [1, 50, 1], \"fill\": 100, "
                       "\"rects\": [{\"x\": [0, 10], \"z\": [3, 32], \"value\": 2000}]}"},
        {"image", "\"heightmap\": {\"png\": \"Terrain/hills.png\", \"scale\": [2, 10, 2]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSources(folder, {{"level0.json", TerrainLevel(c.heightmap)}});
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
        EXPECT_EQ(result.status, 0) << result.output;
    }
}

TEST(TerrainSources, ASideOtherThanSixteenTimesAPowerOfTwoPlusOneIsRefused) {
    TempFolder folder("terrain-bad");
    fs::create_directories(folder.Path() / "Terrain");
    WriteGrey16(folder.Path() / "Terrain" / "odd.png", 20, 20, 10);
    WriteGrey16(folder.Path() / "Terrain" / "tall.png", 33, 17, 10);
    WriteGrey16(folder.Path() / "Terrain" / "high.png", 17, 17, 40000);
    const struct {
        std::string heightmap;
        std::string expected;
    } cases[] = {
        {"\"heightmap\": {\"size\": 100}", "level0.json:3: \"size\" is 100 samples a side"},
        {"\"heightmap\": {\"size\": 17, \"rects\": [{\"x\": [0, 17], \"z\": [0, 1], \"value\": 1}]}",
         "level0.json:3: a sample index is whole, from 0 to 16"},
        {"\"heightmap\": {\"png\": \"Terrain/odd.png\"}", "level0.json:3: the height image \"Terrain/odd.png\" is 20 samples a side"},
        {"\"heightmap\": {\"png\": \"Terrain/tall.png\"}", "level0.json:3: the height image \"Terrain/tall.png\" is 33 x 17"},
        {"\"heightmap\": {\"png\": \"Terrain/high.png\"}", "level0.json:3: the height image \"Terrain/high.png\" has a sample above 32767"},
        {"\"heightmap\": {\"png\": \"Terrain/none.png\"}", "level0.json:3: the height image \"Terrain/none.png\" cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heightmap);
        WriteSources(folder, {{"level0.json", TerrainLevel(c.heightmap)}});
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }
}

// The engine runs in this binary (AnimatorOnBuiltDataTests.cpp starts it).
struct DataHolder {
    TerrainData* data = static_cast<TerrainData*>(
        Object::CreateByClassID(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    ~DataHolder() { DestroySingleObject(data); }
};

TEST(TerrainSourcesOnTheEngine, NewRecordsStartFromTheirOwnDefaults) {
    DataHolder holder;
    ASSERT_NE(holder.data, nullptr);
    TypeTree tree;
    GenerateTypeTree(*holder.data, tree);
    DynamicArray<uint8_t> defaults;
    WriteObjectToVector(*holder.data, defaults);
    FieldWriter::Hooks hooks;
    hooks.resolveReference = [](const TextValue&, const std::string&, const std::string&) { return 0; };
    hooks.loadBytes = [](const TextValue&, const std::string&) { return std::vector<uint8_t>(); };
    hooks.newElement = [](const TypeTree& element, std::vector<uint8_t>& out) {
        return NewTerrainRecordBytes(std::string(element.m_Type.data(), element.m_Type.size()), out);
    };
    const TextValue fields = ParseTextDocument(
        "{\"m_SplatDatabase\": {\"m_Splats\": [{\"tileOffset\": {\"x\": 1, \"y\": 2}}]},"
        " \"m_DetailDatabase\": {\"m_DetailPrototypes\": [{\"minWidth\": 3}],"
        " \"m_TreePrototypes\": [{}], \"m_TreeInstances\": [{\"index\": 0}]}}",
        "fields.json");
    FieldWriter writer("fields.json", "TerrainData", hooks);
    const std::vector<uint8_t> bytes =
        writer.Apply(tree, std::vector<uint8_t>(defaults.begin(), defaults.end()), &fields);
    DynamicArray<uint8_t> input(kMemSerialization);
    for (uint8_t b : bytes) input.push_back(b);
    ReadObjectFromVector(*holder.data, input);
    TerrainData& data = *holder.data;
    ASSERT_EQ(data.GetSplatDatabase().m_Splats.size(), 1u);
    EXPECT_EQ(data.GetSplatDatabase().m_Splats[0].tileSize, Vector2f(15, 15));
    EXPECT_EQ(data.GetSplatDatabase().m_Splats[0].tileOffset, Vector2f(1, 2));
    ASSERT_EQ(data.GetDetailDatabase().m_DetailPrototypes.size(), 1u);
    const DetailPrototype& detail = data.GetDetailDatabase().m_DetailPrototypes[0];
    EXPECT_EQ(detail.minWidth, 3.0f);
    EXPECT_EQ(detail.maxWidth, 2.0f);
    EXPECT_EQ(detail.renderMode, 2);
    EXPECT_EQ(detail.dryColor, ColorRGBAf(205 / 255.0f, 188 / 255.0f, 26 / 255.0f, 1));
    ASSERT_EQ(data.GetTreeDatabase().m_TreePrototypes.size(), 1u);
    EXPECT_EQ(data.GetTreeDatabase().m_TreePrototypes[0].bendFactor, 1.0f);
    ASSERT_EQ(data.GetTreeDatabase().m_TreeInstances.size(), 1u);
    EXPECT_EQ(data.GetTreeDatabase().m_TreeInstances[0].widthScale, 0.0f);
}

TEST(TerrainSourcesOnTheEngine, HeightsGetTheEnginesPatchData) {
    DataHolder holder;
    const TextValue source = ParseTextDocument(
        "{\"size\": 33, \"scale\": [1, 32766, 1], \"fill\": 10,"
        " \"rects\": [{\"x\": [3, 3], \"z\": [5, 5], \"value\": 90}]}",
        "level.json");
    ApplyTerrainSource(*holder.data, source, "level.json", fs::temp_directory_path());
    Heightmap& heightmap = holder.data->GetHeightmap();
    EXPECT_EQ(heightmap.m_Width, 33);
    EXPECT_EQ(heightmap.m_Levels, 1);
    EXPECT_TRUE(heightmap.IsUsable());
    EXPECT_EQ(heightmap.GetHeight(3, 5), 90.0f);
    EXPECT_EQ(heightmap.GetHeight(3, 6), 10.0f);
    ASSERT_EQ(heightmap.m_PrecomputedError.size(), 5u);
    for (int level = 0; level <= 1; ++level)
        for (int z = 0; z < (2 >> level); ++z)
            for (int x = 0; x < (2 >> level); ++x)
                EXPECT_EQ(heightmap.GetMaximumHeightError(x, z, level), heightmap.ComputeMaximumHeightError(x, z, level));
    EXPECT_GT(heightmap.GetMaximumHeightError(0, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(heightmap.m_MinMaxPatchHeights[1], 90.0f / 32766.0f);
}

}  // namespace
