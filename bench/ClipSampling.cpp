// Forward sampling of a clip with 256 streamed and 256 dense curves, against
// a bare loop over the same cubic segments and dense frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "bench/BenchEngine.h"

namespace {

using namespace kinetra;

constexpr uint32_t kStreamedCurves = 256;
constexpr uint32_t kDenseCurves = 256;
constexpr int kFrames = 300;
constexpr float kRate = 30.0f;
constexpr float kLength = (kFrames - 1) / kRate;
constexpr float kStep = 1.0f / 60.0f;

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

struct ClipData {
    memory::ChainedAllocator allocator{1 << 20};
    Clip* clip = nullptr;
    // The same curves plainly: per frame and curve the coefficients a, b, c, d.
    std::vector<float> segments;
    std::vector<float> dense;
    std::vector<float> output;

    ClipData() {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(-1.f, 1.f);
        std::vector<uint32_t> words;
        segments.resize(size_t(kFrames) * kStreamedCurves * 4);
        for (int f = 0; f < kFrames; ++f) {
            words.push_back(Bits(f / kRate));
            words.push_back(kStreamedCurves);
            for (uint32_t c = 0; c < kStreamedCurves; ++c) {
                words.push_back(c);
                for (int k = 0; k < 4; ++k) {
                    const float v = unit(random);
                    segments[(size_t(f) * kStreamedCurves + c) * 4 + k] = v;
                    words.push_back(Bits(v));
                }
            }
        }
        // A last frame past every sample time.
        words.push_back(Bits(1e9f));
        words.push_back(0);
        dense.resize(size_t(kFrames) * kDenseCurves);
        for (float& v : dense) v = unit(random);

        clip = Construct<Clip>(allocator);
        clip->m_StreamedClip.curveCount = kStreamedCurves;
        ResizeArray(allocator, clip->m_StreamedClip.dataCount, clip->m_StreamedClip.data, uint32_t(words.size()));
        std::copy(words.begin(), words.end(), clip->m_StreamedClip.data.Get());
        DenseClip& d = clip->m_DenseClip;
        d.m_FrameCount = kFrames;
        d.m_CurveCount = kDenseCurves;
        d.m_SampleRate = kRate;
        ResizeArray(allocator, d.m_SampleArraySize, d.m_SampleArray, uint32_t(dense.size()));
        std::copy(dense.begin(), dense.end(), d.m_SampleArray.Get());
        output.resize(kStreamedCurves + kDenseCurves);
    }
};

ClipData& GetData() {
    static ClipData data;
    return data;
}

void BM_SampleClipForward(benchmark::State& state) {
    ClipData& d = GetData();
    memory::ChainedAllocator scratch;
    ClipMemory* memory = CreateClipMemory(*d.clip, kStreamedCurves + kDenseCurves, scratch);
    float t = 0;
    for (auto _ : state) {
        SampleClip(*d.clip, t, *memory, d.output.data());
        benchmark::DoNotOptimize(d.output.data());
        benchmark::ClobberMemory();
        t += kStep;
        if (t > kLength) t = 0;
    }
    state.SetItemsProcessed(state.iterations() * (kStreamedCurves + kDenseCurves));
}
BENCHMARK(BM_SampleClipForward);

// The same values from plain arrays: the segment of the frame at or before t
// for every streamed curve, two frames lerped for every dense curve.
void BM_BareCubicAndFrameLoop(benchmark::State& state) {
    ClipData& d = GetData();
    float t = 0;
    for (auto _ : state) {
        const float f = t * kRate;
        const int frame = std::min(int(f), kFrames - 1);
        const float x = t - frame / kRate;
        const float* seg = d.segments.data() + size_t(frame) * kStreamedCurves * 4;
        float* out = d.output.data();
        for (uint32_t c = 0; c < kStreamedCurves; ++c, seg += 4)
            out[c] = seg[3] + x * (seg[2] + x * (x * seg[0] + seg[1]));
        float whole;
        const float r = std::modf(f, &whole);
        const int i0 = std::clamp(int(whole), 0, kFrames - 1), i1 = std::clamp(int(whole) + 1, 0, kFrames - 1);
        const float* p = d.dense.data() + size_t(i0) * kDenseCurves;
        const float* q = d.dense.data() + size_t(i1) * kDenseCurves;
        for (uint32_t c = 0; c < kDenseCurves; ++c) out[kStreamedCurves + c] = p[c] + r * (q[c] - p[c]);
        benchmark::DoNotOptimize(d.output.data());
        benchmark::ClobberMemory();
        t += kStep;
        if (t > kLength) t = 0;
    }
    state.SetItemsProcessed(state.iterations() * (kStreamedCurves + kDenseCurves));
}
BENCHMARK(BM_BareCubicAndFrameLoop);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 1.5 against the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"clip sampling / bare cubic and frame loop", "BM_SampleClipForward", "BM_BareCubicAndFrameLoop"},
    });
}
