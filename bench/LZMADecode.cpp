// LZMA web-stream decoding: the engine's compressed body reader (fed in the
// loader's 131,072-byte chunks, storing into its memory blocks) against
// liblzma's raw decoder alone into one buffer, over the same bytes.
#include <benchmark/benchmark.h>
#include <lzma.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/Core/Web/FileStream.h"
#include "bench/BenchEngine.h"

namespace {

constexpr size_t kBodySize = 4 << 20;
constexpr uint32_t kDictionarySize = 8 << 20;
constexpr size_t kChunkSize = 131072;

struct Fixture {
    std::vector<uint8_t> body;     // the uncompressed body
    std::vector<uint8_t> encoded;  // 13-byte header, then the coded data

    Fixture() {
        // A directory of one file, then text-like bytes: compressible, not trivial.
        body.resize(kBodySize);
        const char name[] = "CAB-bench";
        size_t p = 0;
        auto put32 = [&](uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) body[p++] = uint8_t(v >> s);
        };
        put32(1);
        for (char c : name) body[p++] = uint8_t(c);
        const uint32_t offset = uint32_t(p + 8);
        put32(offset);
        put32(uint32_t(kBodySize - offset));
        uint32_t x = 1;
        for (; p < body.size(); ++p) {
            x = x * 1103515245u + 12345u;
            body[p] = uint8_t("etaoin shrdlu"[(x >> 16) % 13]);
        }

        lzma_options_lzma options;
        lzma_lzma_preset(&options, 6);
        options.dict_size = kDictionarySize;
        options.ext_flags = 0;
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_stream strm = LZMA_STREAM_INIT;
        if (lzma_raw_encoder(&strm, filters) != LZMA_OK) return;
        std::vector<uint8_t> coded(body.size() + 65536);
        strm.next_in = body.data();
        strm.avail_in = body.size();
        strm.next_out = coded.data();
        strm.avail_out = coded.size();
        while (lzma_code(&strm, LZMA_FINISH) == LZMA_OK) {
        }
        coded.resize(coded.size() - strm.avail_out);
        lzma_end(&strm);

        encoded.push_back(uint8_t((options.pb * 5 + options.lp) * 9 + options.lc));
        for (int i = 0; i < 4; ++i) encoded.push_back(uint8_t(kDictionarySize >> (8 * i)));
        for (int i = 0; i < 8; ++i) encoded.push_back(uint8_t(uint64_t(kBodySize) >> (8 * i)));
        encoded.insert(encoded.end(), coded.begin(), coded.end());
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_WebStreamReader(benchmark::State& state) {
    Fixture& f = GetFixture();
    for (auto _ : state) {
        CompressedFileStreamMemory reader;
        for (size_t at = 0; at < f.encoded.size(); at += kChunkSize)
            reader.Feed(f.encoded.data() + at, std::min(kChunkSize, f.encoded.size() - at));
        reader.Finish();
        if (reader.HasError() || reader.GetProcessedSize() != kBodySize) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(reader.GetProcessedSize());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kBodySize));
}
BENCHMARK(BM_WebStreamReader)->Unit(benchmark::kMillisecond);

void BM_LiblzmaAlone(benchmark::State& state) {
    Fixture& f = GetFixture();
    std::vector<uint8_t> out(kBodySize);
    for (auto _ : state) {
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        if (f.encoded.empty() || lzma_properties_decode(&filters[0], nullptr, f.encoded.data(), 5) != LZMA_OK) {
            state.SkipWithError("no stream");
            break;
        }
        auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
        options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        options->ext_size_low = uint32_t(kBodySize);
        options->ext_size_high = 0;
        lzma_stream strm = LZMA_STREAM_INIT;
        const lzma_ret created = lzma_raw_decoder(&strm, filters);
        free(filters[0].options);
        if (created != LZMA_OK) {
            state.SkipWithError("no decoder");
            break;
        }
        strm.next_in = f.encoded.data() + 13;
        strm.avail_in = f.encoded.size() - 13;
        strm.next_out = out.data();
        strm.avail_out = out.size();
        const lzma_ret ret = lzma_code(&strm, LZMA_RUN);
        if ((ret != LZMA_OK && ret != LZMA_STREAM_END) || strm.avail_out != 0) state.SkipWithError("decoding failed");
        lzma_end(&strm);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kBodySize));
}
BENCHMARK(BM_LiblzmaAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 1.1 (the reader's chunking and block copies cost under 10 %).
    return Bench::RunWithRatios(argc, argv, {
        {"web-stream reader / liblzma", "BM_WebStreamReader", "BM_LiblzmaAlone"},
    });
}
