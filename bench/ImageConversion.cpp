// Pixel-format conversion: a 2048 x 2048 RGBA32 image into RGB16 and into
// BGRA32 through the blitter, against memcpy over the same source bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image/ImageReference.h"

namespace {

constexpr int kSide = 2048;

struct Fixture {
    std::vector<uint8_t> source = std::vector<uint8_t>(size_t(kSide) * kSide * 4);
    std::vector<uint8_t> destination = std::vector<uint8_t>(size_t(kSide) * kSide * 4);
    Fixture() {
        uint32_t x = 1;
        for (uint8_t& b : source) {
            x = x * 1103515245u + 12345u;
            b = uint8_t(x >> 16);
        }
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void Convert(benchmark::State& state, int format) {
    Fixture& f = GetFixture();
    const ImageReference source(kSide, kSide, kSide * 4, kTexFormatRGBA32, f.source.data());
    ImageReference destination(kSide, kSide, kSide * GetTextureFormatBytesPerPixel(format), format, f.destination.data());
    for (auto _ : state) {
        destination.BlitImage(source);
        benchmark::DoNotOptimize(f.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.source.size()));
}

void BM_MemcpyBaseline(benchmark::State& state) {
    Fixture& f = GetFixture();
    for (auto _ : state) {
        std::memcpy(f.destination.data(), f.source.data(), f.source.size());
        benchmark::DoNotOptimize(f.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.source.size()));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

void BM_ConvertRGBA32ToRGB16(benchmark::State& state) { Convert(state, kTexFormatRGB16); }
BENCHMARK(BM_ConvertRGBA32ToRGB16)->Unit(benchmark::kMillisecond);

void BM_ConvertRGBA32ToBGRA32(benchmark::State& state) { Convert(state, kTexFormatBGRA32); }
BENCHMARK(BM_ConvertRGBA32ToBGRA32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
