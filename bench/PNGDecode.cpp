// PNG decoding: a 1024 x 1024 RGBA file into a texture of its size through
// the engine's decoder, against libpng alone into one buffer with the same
// transformations, over the same bytes.
#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kSide = 1024;

struct Fixture {
    DynamicArray<uint8_t> png;
    Fixture() {
        // Smooth gradients with some noise: compressible, not trivial.
        std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
        uint32_t x = 1;
        for (int y = 0; y < kSide; ++y)
            for (int i = 0; i < kSide; ++i) {
                uint8_t* p = &rgba[(size_t(y) * kSide + i) * 4];
                x = x * 1103515245u + 12345u;
                p[0] = uint8_t(i / 4);
                p[1] = uint8_t(y / 4);
                p[2] = uint8_t((i + y) / 8 + ((x >> 16) & 7));
                p[3] = 255;
            }
        EncodePNG(ImageReference(kSide, kSide, kSide * 4, kTexFormatRGBA32, rgba.data()), png);
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_DecodePNGIntoTexture(benchmark::State& state) {
    Fixture& f = GetFixture();
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) {
        state.SkipWithError("no texture class");
        return;
    }
    for (auto _ : state) {
        if (!DecodePNGIntoTexture(*texture, f.png.data(), f.png.size(), false, nullptr))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(texture->GetRawImageData());
    }
    DestroySingleObject(texture);
}
BENCHMARK(BM_DecodePNGIntoTexture)->Unit(benchmark::kMillisecond);

struct Source {
    const uint8_t* data;
    size_t size, at;
};

void ReadSource(png_structp png, png_bytep out, png_size_t length) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (length > s->size - s->at) png_error(png, "short");
    std::memcpy(out, s->data + s->at, length);
    s->at += length;
}

bool DecodeWithLibpng(Source* source, png_bytep* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, source, &ReadSource);
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_swap_alpha(png);
    png_set_filler(png, 255, PNG_FILLER_BEFORE);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    for (int pass = 0; pass < passes; ++pass) png_read_rows(png, rows, nullptr, kSide);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void BM_LibpngAlone(benchmark::State& state) {
    Fixture& f = GetFixture();
    std::vector<uint8_t> out(size_t(kSide) * kSide * 4);
    std::vector<png_bytep> rows(kSide);
    for (int i = 0; i < kSide; ++i) rows[size_t(i)] = out.data() + size_t(kSide - 1 - i) * kSide * 4;
    for (auto _ : state) {
        Source source{f.png.data(), f.png.size(), 0};
        if (!DecodeWithLibpng(&source, rows.data())) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_LibpngAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterGraphicsModule);
    // Target: at most 1.2 (the texture's checks and row set-up cost little).
    return Bench::RunWithRatios(argc, argv, {
        {"PNG into texture / libpng", "BM_DecodePNGIntoTexture", "BM_LibpngAlone"},
    });
}
