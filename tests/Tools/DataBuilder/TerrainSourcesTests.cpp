// Terrain data heights from rectangles and from a 16-bit greyscale image,
// and the sides the builder refuses.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"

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

}  // namespace
