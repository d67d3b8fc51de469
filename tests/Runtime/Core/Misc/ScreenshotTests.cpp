#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Misc/OverlayServices.h"
#include "Runtime/Core/Misc/RenderingServices.h"
#include "Runtime/Core/Misc/ScreenCaptureDevice.h"
#include "Runtime/Core/Misc/Screenshot.h"
#include "Runtime/Core/Misc/TextureServices.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Core/Web/WebTestSupport.h"

using webtest::ScratchFolder;

namespace {

// Pixel (x, y) of every read-back is (x, y, number of the read-back).
class CountingDevice : public IScreenCaptureDevice {
public:
    bool CaptureScreenshot(int, int, int width, int height, uint8_t* rgba) override {
        const int index = m_Captures++;
        if (m_Fail) return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = rgba + (size_t(y) * width + x) * 4;
                p[0] = uint8_t(x);
                p[1] = uint8_t(y);
                p[2] = uint8_t(index);
                p[3] = 255;
            }
        return true;
    }
    int m_Captures = 0;
    bool m_Fail = false;
};

struct Png {
    int width = 0, height = 0, colorType = -1, bitDepth = 0;
    std::vector<std::vector<uint8_t>> rows;  // top first
};

// libpng reports errors by longjmp: nothing here needs a destructor.
bool DecodePng(FILE* f, Png* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out->width = int(png_get_image_width(png, info));
    out->height = int(png_get_image_height(png, info));
    out->colorType = png_get_color_type(png, info);
    out->bitDepth = png_get_bit_depth(png, info);
    out->rows.assign(size_t(out->height), std::vector<uint8_t>(png_get_rowbytes(png, info)));
    for (auto& row : out->rows) png_read_row(png, row.data(), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

Png ReadPng(const std::string& path) {
    Png out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    if (!DecodePng(f, &out)) out = Png();
    std::fclose(f);
    return out;
}

// What the texture layer installs: its own PNG writer.
bool WritePNGFile(int width, int height, int format, size_t rowBytes, const uint8_t* pixels, const char* path) {
    return EncodePNGToFile(ImageReference(width, height, int(rowBytes), format, const_cast<uint8_t*>(pixels)), path);
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() : m_Dir("shot") {}
    void SetUp() override {
        SetScreenCaptureDevice(&m_Device);
        RecordingRenderingServices& rendering = GetRecordingRenderingServices();
        rendering.Reset();
        rendering.SetWindowRect({0, 0, 8, 4});
        RecordingRenderingServices::CameraState& ortho = rendering.AddCamera(-100);
        ortho.orthographic = true;
        ortho.normalizedViewport = {0, 0, 0.5f, 1};
        RecordingRenderingServices::CameraState& perspective = rendering.AddCamera(-102);
        perspective.normalizedViewport = {0.5f, 0, 0.5f, 1};
        GetRecordingTextureServices().Reset();
        GetRecordingTextureServices().SetPNGFileWriter(&WritePNGFile);
        GetRecordingTextureServices().AddTexture(-200, 0.5f, true);
        GetRecordingTextureServices().AddTexture(-202, 0.25f, false);
        GetAnisotropicFilterLimits(m_MinAniso, m_MaxAniso);
        SetAnisotropicFilterLimits(2, 8);
        ResetOverlayCounts();
    }
    void TearDown() override {
        SetAnisotropicFilterLimits(m_MinAniso, m_MaxAniso);
        SetScreenCaptureDevice(nullptr);
        GetRecordingRenderingServices().Reset();
        GetRecordingTextureServices().Reset();
        GetRecordingTextureServices().SetPNGFileWriter(nullptr);
    }
    // What the platform layer does before presenting a frame.
    void Present() {
        if (IsScreenshotPending()) TakePendingScreenshot();
    }

    ScratchFolder m_Dir;
    CountingDevice m_Device;
    int m_MinAniso = 1, m_MaxAniso = 16;
};

}  // namespace

TEST_F(ScreenshotTest, SuperSizeRendersTilesAndRestoresTheScene) {
    const std::string path = m_Dir / "big.png";
    RequestScreenshot(path.c_str(), 2);
    EXPECT_TRUE(IsScreenshotPending());
    Present();
    EXPECT_FALSE(IsScreenshotPending());
    WaitForScreenshotWriter();

    RecordingRenderingServices& rendering = GetRecordingRenderingServices();
    EXPECT_EQ(rendering.GetRenderCount(), 4);
    EXPECT_EQ(m_Device.m_Captures, 4);
    EXPECT_EQ(GetGUIRepaintCount(), 4);
    EXPECT_EQ(GetOverlayCanvasRenderCount(), 4);

    const Png png = ReadPng(path);
    ASSERT_EQ(png.width, 16);
    ASSERT_EQ(png.height, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.bitDepth, 8);
    // Image pixel (x·2 + i, y·2 + j) is pixel (x, y) of tile j·2 + i; PNG rows run top down.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 16; ++X) {
            const uint8_t* p = png.rows[size_t(7 - Y)].data() + X * 3;
            EXPECT_EQ(p[0], X / 2);
            EXPECT_EQ(p[1], Y / 2);
            EXPECT_EQ(p[2], (Y % 2) * 2 + X % 2) << X << "," << Y;
        }

    // Each tile shifted the projection; afterwards everything is back.
    const RecordingRenderingServices::CameraState& ortho = rendering.GetCamera(-100);
    const RecordingRenderingServices::CameraState& perspective = rendering.GetCamera(-102);
    ASSERT_EQ(perspective.rendered.size(), 4u);
    const float width = 4;  // half of the 8-pixel window
    EXPECT_FLOAT_EQ(perspective.rendered[1].Get(0, 2), (0.5f - 0.5f) / (width * 0.5f));
    EXPECT_FLOAT_EQ(perspective.rendered[0].Get(0, 2), (0.0f - 0.5f) / (width * 0.5f));
    EXPECT_FLOAT_EQ(ortho.rendered[0].Get(1, 3), -(0.0f - 0.5f) / (4 * 0.5f));
    EXPECT_FLOAT_EQ(ortho.rendered[2].Get(1, 3), 0.0f);  // row 1: no vertical shift
    EXPECT_TRUE(ortho.normalizedViewport == (ScreenRect{0, 0, 0.5f, 1}));
    EXPECT_FALSE(ortho.explicitProjection);
    EXPECT_FALSE(perspective.explicitProjection);

    RecordingTextureServices& textures = GetRecordingTextureServices();
    EXPECT_FLOAT_EQ(textures.GetTexture(-200).appliedBiases.front(), 0.5f - 2.0f);
    EXPECT_FLOAT_EQ(textures.GetTexture(-200).bias, 0.5f);
    EXPECT_FLOAT_EQ(textures.GetTexture(-202).appliedBiases.front(), 0.25f);  // no mip maps: kept
    int minAniso = 0, maxAniso = 0;
    GetAnisotropicFilterLimits(minAniso, maxAniso);
    EXPECT_EQ(minAniso, 2);
    EXPECT_EQ(maxAniso, 8);
}

TEST_F(ScreenshotTest, PlainCaptureAndFailures) {
    for (int factor : {0, 1}) {
        const std::string path = m_Dir / ("plain" + std::to_string(factor) + ".png");
        RequestScreenshot(path.c_str(), factor);
        Present();
        WaitForScreenshotWriter();
        const Png png = ReadPng(path);
        EXPECT_EQ(png.width, 8);
        EXPECT_EQ(png.height, 4);
    }
    EXPECT_EQ(GetRecordingRenderingServices().GetRenderCount(), 0);

    LogCapture log;
    m_Device.m_Fail = true;
    RequestScreenshot((m_Dir / "never.png").c_str(), 1);
    Present();
    EXPECT_FALSE(IsScreenshotPending());  // consumed anyway
    m_Device.m_Fail = false;
    RequestScreenshot((m_Dir / "no/such/folder/x.png").c_str(), 1);
    Present();
    WaitForScreenshotWriter();
    std::vector<std::string> errors;
    for (const std::string& m : log.Messages())
        if (m == "Failed to capture screen shot" || m == "Failed to store screen shot") errors.push_back(m);
    EXPECT_EQ(errors, (std::vector<std::string>{"Failed to capture screen shot", "Failed to store screen shot"}));
}
