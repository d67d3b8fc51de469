// The first level's screen-space GUI in the built player: the camera's GUI
// layer draws the white GUI image centred in a portrait view and the white
// label where its anchor puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

TEST(GUIOnBuiltData, TheCameraDrawsItsGUIImageAndLabel) {
    for (const char* api : {"2", "3"}) {
        SCOPED_TRACE(std::string("ES ") + api);
        TempFolder folder(std::string("gui-es") + api);
        const fs::path capture = folder.Path() / "capture";
        fs::create_directories(capture);
        const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) +
                                            " --home " + Quote((folder.Path() / "home").string()) +
                                            " --frames 30 --screen 320x480@1 --graphics-api " + api + " --capture " +
                                            Quote(capture.string()));
        ASSERT_EQ(result.status, 0) << result.output;
        for (const char* complaint : {"Couldn't load default font", "DrawGUITexture: texture is null",
                                      "different serialization layout", "Could not produce class"})
            EXPECT_EQ(result.output.find(complaint), std::string::npos) << complaint << "\n" << result.output;

        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((capture / "frame-000030.png").string(), frame, &error)) << error;
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 480);
        // Rows from the top; the view is symmetric about its middle row.
        auto pixel = [&](int x, int y) { return &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4]; };
        auto isClear = [&](int x, int y) {
            const uint8_t* p = pixel(x, y);
            return std::abs(p[0] - 51) <= 1 && std::abs(p[1] - 102) <= 1 && std::abs(p[2] - 204) <= 1;
        };
        // Data/mainData.json: inset (-32, -32, 64, 64) at (0.5, 0.5), scale 0.
        for (auto [x, y] : {std::pair{128, 208}, std::pair{191, 271}, std::pair{160, 240}}) {
            const uint8_t* p = pixel(x, y);
            EXPECT_EQ(int(p[0]) + int(p[1]) + int(p[2]), 3 * 255) << x << "," << y;
        }
        EXPECT_TRUE(isClear(127, 240));
        EXPECT_TRUE(isClear(192, 240));

        // The label ("Orvan" in the built-in font, anchored by its middle
        // centre at (0.2, 0.45), pixel-correct): its ink is centred on
        // (64, 264) from the top, one line high, and nothing else of it lies
        // in the blue band left of the image (above the cube's top corner;
        // the static row's end shows at the left edge; the navigation Walker
        // passes right of x = 85 at this frame).
        int count = 0, minX = 320, maxX = -1, minY = 480, maxY = -1;
        for (int y = 225; y < 280; ++y)
            for (int x = 20; x < 85; ++x) {
                if (isClear(x, y)) continue;
                ++count;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        ASSERT_GT(count, 40);
        EXPECT_NEAR((minX + maxX + 1) / 2.0, 64.0, 2.0) << minX << ".." << maxX;
        EXPECT_NEAR((minY + maxY + 1) / 2.0, 264.0, 4.0) << minY << ".." << maxY;
        EXPECT_LT(maxY - minY, 24) << minY << ".." << maxY;
        EXPECT_GT(maxX - minX, 20) << minX << ".." << maxX;
    }
}

// The built-in font's glyph texture is stored without a size: it is first
// uploaded when the font gives it its size, so loading the level reports no
// texture without memory.
TEST(GUIOnBuiltData, TheFontTextureIsNotUploadedWhileStillEmpty) {
    TempFolder folder("gui-font-texture");
    const RunResult result = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                        Quote((folder.Path() / "home").string()) + " --frames 10");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("No Texture memory available to upload"), std::string::npos) << result.output;
}

}  // namespace
