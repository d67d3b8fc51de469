// The player's frame capture: a busy 750 × 1334 frame (the default screen)
// read back from its renderbuffer and written as a PNG file, by the
// player's capture path against the path it replaced, which is kept here
// only as the baseline: a new read-back buffer and a second one for the
// rows turned over on every frame, and libpng's default filters and
// compression. Both files must decode to the same pixels.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/FrameCapture.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/GL/HeadlessFramebuffer.h"
#include "Platform/Host/PngWriter.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

gl::HeadlessFramebuffer* s_Frame = nullptr;
std::string s_Folder;

// A small deterministic generator, so every run draws the same frame.
struct Lcg {
    uint32_t state = 12345;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    int below(int n) { return int((next() >> 8) % uint32_t(n)); }
};

struct Picture {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(size_t(kWidth) * kHeight * 4, 255);
    void set(int x, int y, int r, int g, int b) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        p[0] = uint8_t(std::clamp(r, 0, 255));
        p[1] = uint8_t(std::clamp(g, 0, 255));
        p[2] = uint8_t(std::clamp(b, 0, 255));
    }
};

// What a game frame holds: a gradient sky, textured ground, many shaded
// shapes of every size with outlines, and lines of small text.
std::vector<uint8_t> BusyFrame() {
    Picture picture;
    Lcg random;
    const int horizon = kHeight * 3 / 5;
    // The ground's texture, magnified four times with bilinear filtering as
    // a GPU draws it: a grid of random texels, every pixel between four.
    constexpr int kTexel = 4;
    const int gridWidth = kWidth / kTexel + 2, gridHeight = (kHeight - horizon) / kTexel + 2;
    std::vector<int> texels(size_t(gridWidth) * size_t(gridHeight));
    for (int& t : texels) t = random.below(48);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (y < horizon) {
                picture.set(x, y, 60 + y * 120 / horizon + x / 50, 110 + y * 80 / horizon, 230 - y * 60 / horizon);
                continue;
            }
            const int gx = x / kTexel, gy = (y - horizon) / kTexel, fx = x % kTexel, fy = (y - horizon) % kTexel;
            auto at = [&](int i, int j) { return texels[size_t(j) * size_t(gridWidth) + size_t(i)]; };
            const int t = ((at(gx, gy) * (kTexel - fx) + at(gx + 1, gy) * fx) * (kTexel - fy) +
                           (at(gx, gy + 1) * (kTexel - fx) + at(gx + 1, gy + 1) * fx) * fy) /
                          (kTexel * kTexel);
            picture.set(x, y, 80 + t, 130 + t, 50 + t / 2);
        }
    for (int i = 0; i < 300; ++i) {
        const int x0 = random.below(kWidth), y0 = random.below(kHeight);
        const int w = 6 + random.below(160), h = 6 + random.below(160), round = random.below(2);
        const int r = random.below(256), g = random.below(256), b = random.below(256);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int dx = 2 * x - w, dy = 2 * y - h;
                if (round && dx * dx * h * h + dy * dy * w * w > w * w * h * h) continue;
                const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const int shade = edge ? -120 : (y * 60) / h - 30;
                picture.set(x0 + x, y0 + y, r + shade, g + shade, b + shade);
            }
    }
    for (int line = 0; line < 40; ++line) {
        const int y0 = 20 + line * 32;
        for (int glyph = 0; glyph < 90; ++glyph) {
            const uint32_t bits = random.next();
            for (int bit = 0; bit < 20; ++bit)
                if (bits & (1u << bit)) picture.set(20 + glyph * 8 + bit % 4, y0 + bit / 4, 250, 250, 250);
        }
    }
    return picture.rgba;
}

// The capture as it was: the read-back into a fresh buffer, the rows turned
// over into a second fresh one, and the encoder's defaults.
bool BaselineCapture(unsigned renderbuffer, int width, int height, const std::string& path) {
    std::vector<uint8_t> bottomUp;
    if (!gl::ReadRenderbufferPixelsBottomUp(renderbuffer, width, height, bottomUp)) return false;
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> rgba(bottomUp.size());
    for (int r = 0; r < height; ++r)
        std::memcpy(rgba.data() + size_t(r) * row, bottomUp.data() + size_t(height - 1 - r) * row, row);
    return host::WritePNG(path, width, height, rgba.data());
}

void BM_CaptureBaseline(benchmark::State& state) {
    const std::string path = s_Folder + "/baseline.png";
    for (auto _ : state)
        if (!BaselineCapture(s_Frame->colorRenderbuffer(), kWidth, kHeight, path)) {
            state.SkipWithError("the baseline capture failed");
            return;
        }
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_CaptureBaseline)->Unit(benchmark::kMillisecond);

void BM_Capture(benchmark::State& state) {
    const std::string path = s_Folder + "/capture.png";
    std::vector<uint8_t> pixels;
    std::string error;
    for (auto _ : state)
        if (!CaptureRenderbufferToPNG(s_Frame->colorRenderbuffer(), kWidth, kHeight, path, pixels, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

bool Decode(const std::string& path, std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) && image.width == kWidth &&
           image.height == kHeight;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!gl::Initialize()) {
        std::fprintf(stderr, "bench_frame_capture: no headless EGL display: %s\n", gl::UnavailableReason().c_str());
        return 1;
    }
    gl::Context* context = gl::CreateContext(3);
    if (!context || !gl::SetCurrentContext(context)) {
        std::fprintf(stderr, "bench_frame_capture: no OpenGL ES 3 context\n");
        return 1;
    }
    s_Frame = new gl::HeadlessFramebuffer();
    if (!s_Frame->create(kWidth, kHeight) || !gl::WriteFramebufferPixels(s_Frame->framebuffer(), kWidth, kHeight, BusyFrame())) {
        std::fprintf(stderr, "bench_frame_capture: no busy %d x %d framebuffer\n", kWidth, kHeight);
        return 1;
    }
    s_Folder = (std::filesystem::temp_directory_path() / ("orvan-bench-capture-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(s_Folder);

    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("capture time, baseline / player (goal at least 4)", "BM_CaptureBaseline", "BM_Capture");

    std::vector<uint8_t> baseline, capture;
    int status = 0;
    if (Decode(s_Folder + "/baseline.png", baseline) && Decode(s_Folder + "/capture.png", capture)) {
        const bool same = baseline == capture;
        std::printf("same pixels in both files: %s\n", same ? "yes" : "NO");
        if (!same) status = 1;
    }
    delete s_Frame;
    gl::SetCurrentContext(nullptr);
    gl::DestroyContext(context);
    std::error_code ignored;
    std::filesystem::remove_all(s_Folder, ignored);
    benchmark::Shutdown();
    return status;
}
