// The capture of a presented renderbuffer: what the player writes is a PNG
// file any reader decodes to the frame's pixels.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "Classes/FrameCapture.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/GL/HeadlessFramebuffer.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

std::vector<uint8_t> Decode(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    width = int(image.width);
    height = int(image.height);
    return rgba;
}

TEST(FrameCapture, TheWrittenFileDecodesToTheFramesPixels) {
    if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
    gl::Context* context = gl::CreateContext(3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(gl::SetCurrentContext(context));
    // Odd sizes, rows that differ and pixels that differ within a row.
    constexpr int kWidth = 37, kHeight = 23;
    gl::HeadlessFramebuffer fb;
    ASSERT_TRUE(fb.create(kWidth, kHeight));
    classestest::TempFolder folder;
    std::vector<uint8_t> pixels;
    for (int frame = 0; frame < 2; ++frame) {
        std::vector<uint8_t> picture(size_t(kWidth) * kHeight * 4);
        // The second frame leaves alphas below 255 in the buffer: the file
        // shows it opaque, as the screen does.
        std::vector<uint8_t> shown(picture.size());
        for (size_t i = 0; i < picture.size(); ++i) {
            const bool alpha = i % 4 == 3;
            picture[i] = uint8_t(alpha && frame == 0 ? 255 : (i * 13 + size_t(frame) * 101) % 256);
            shown[i] = alpha ? 255 : picture[i];
        }
        ASSERT_TRUE(gl::WriteFramebufferPixels(fb.framebuffer(), kWidth, kHeight, picture));
        const std::string path = folder.file("frame-" + std::to_string(frame) + ".png");
        const uint8_t* buffer = pixels.data();
        std::string error;
        ASSERT_TRUE(CaptureRenderbufferToPNG(fb.colorRenderbuffer(), kWidth, kHeight, path, pixels, &error)) << error;
        // The second frame reuses the first one's buffer.
        if (frame == 1) {
            EXPECT_EQ(pixels.data(), buffer);
        }
        int width = 0, height = 0;
        EXPECT_EQ(Decode(path, width, height), shown) << "frame " << frame;
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
    }
    std::string error;
    EXPECT_FALSE(CaptureRenderbufferToPNG(0, kWidth, kHeight, folder.file("none.png"), pixels, &error));
    EXPECT_EQ(error, "the presented renderbuffer could not be read");
    fb.destroy();
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(context);
}

// The writer encodes on its own thread: after Finish every queued file is
// complete, each with its own frame's pixels, rows in the order given; a file
// that cannot be written is reported and the rest still are.
TEST(FrameCapture, TheWriterCompletesEveryQueuedFileByFinish) {
    constexpr int kWidth = 5, kHeight = 3, kFrames = 7;
    classestest::TempFolder folder;
    CaptureWriter writer(2);
    std::vector<std::vector<uint8_t>> shown(kFrames);
    std::vector<uint8_t> pixels;
    for (int frame = 0; frame < kFrames; ++frame) {
        const bool bottomUp = frame % 2 == 1;
        pixels.assign(size_t(kWidth) * kHeight * 4, 0);
        shown[size_t(frame)].resize(pixels.size());
        for (int y = 0; y < kHeight; ++y)
            for (size_t i = 0; i < size_t(kWidth) * 4; ++i) {
                const size_t at = size_t(y) * kWidth * 4 + i;
                pixels[at] = uint8_t(i % 4 == 3 ? 7 : frame * 31 + y * 11 + int(i));
                // Rows bottom up in memory are the file's rows turned over.
                const size_t shownRow = bottomUp ? size_t(kHeight - 1 - y) : size_t(y);
                shown[size_t(frame)][shownRow * kWidth * 4 + i] = i % 4 == 3 ? 255 : pixels[at];
            }
        writer.Write(folder.file("frame-" + std::to_string(frame) + ".png"), kWidth, kHeight, bottomUp, pixels);
    }
    pixels.assign(size_t(kWidth) * kHeight * 4, 0);
    writer.Write(folder.file("missing/frame.png"), kWidth, kHeight, false, pixels);
    writer.Finish();
    EXPECT_EQ(writer.GetWrittenCount(), uint64_t(kFrames));
    EXPECT_FALSE(writer.GetLastError().empty());
    for (int frame = 0; frame < kFrames; ++frame) {
        int width = 0, height = 0;
        EXPECT_EQ(Decode(folder.file("frame-" + std::to_string(frame) + ".png"), width, height), shown[size_t(frame)])
            << "frame " << frame;
    }
}

}  // namespace
