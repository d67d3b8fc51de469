// One second of 44.1 kHz stereo mixed from 32 playing 3D channels (volume,
// pan, the rolloff callback) by the audio kit, against a bare loop summing
// the same decoded buffers with fixed gains.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Platform/Audio/System.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kChannels = 32;
constexpr unsigned kFrames = 44100;
constexpr unsigned kBlocks = (kFrames + 1023) / 1024;

float Rolloff(FMOD::Channel*, float distance) { return 1.0f / std::max(distance, 1.0f); }

struct MixSetup {
    FMOD::System* system = nullptr;
    std::vector<FMOD::Sound*> sounds;
    std::vector<float> gains;

    MixSetup() {
        FMOD::System_Create(&system);
        system->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
        system->init(100, FMOD_INIT_NORMAL, nullptr);
        system->set3DRolloffCallback(&Rolloff);
        FMOD_VECTOR origin, forward{0, 0, 1}, up{0, 1, 0};
        system->set3DListenerAttributes(0, &origin, &origin, &forward, &up);
        for (int i = 0; i < kChannels; ++i) {
            // Two seconds of raw float stereo, so every channel plays the whole run.
            std::vector<float> pcm(size_t(kFrames) * 4);
            for (size_t f = 0; f < pcm.size() / 2; ++f)
                pcm[f * 2] = pcm[f * 2 + 1] = 0.1f * float(std::sin(0.01 * double(f) * (i + 1)));
            FMOD_CREATESOUNDEXINFO info;
            info.length = unsigned(pcm.size() * sizeof(float));
            info.numchannels = 2;
            info.defaultfrequency = 44100;
            info.format = FMOD_SOUND_FORMAT_PCMFLOAT;
            FMOD::Sound* sound = nullptr;
            system->createSound(reinterpret_cast<const char*>(pcm.data()),
                                FMOD_OPENMEMORY | FMOD_OPENRAW | FMOD_3D | FMOD_3D_CUSTOMROLLOFF | FMOD_LOOP_NORMAL,
                                &info, &sound);
            sounds.push_back(sound);
            FMOD::Channel* channel = nullptr;
            system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
            FMOD_VECTOR position{float(i % 8) - 4, 0, float(i / 8) + 1};
            channel->set3DAttributes(&position, nullptr);
            channel->setVolume(0.5f + 0.01f * float(i));
            channel->setPan(0.25f);
            gains.push_back(0.5f / float(i + 1));
        }
    }
};

MixSetup& Setup() {
    static MixSetup setup;
    return setup;
}

void BM_KitMixOneSecond(benchmark::State& state) {
    MixSetup& s = Setup();
    for (auto _ : state) {
        s.system->testMixBlocks(kBlocks);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks * 1024);
}
BENCHMARK(BM_KitMixOneSecond)->Unit(benchmark::kMillisecond);

void BM_BareSumOneSecond(benchmark::State& state) {
    MixSetup& s = Setup();
    std::vector<float> out(size_t(kBlocks) * 1024 * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int c = 0; c < kChannels; ++c) {
            const float* in = s.sounds[size_t(c)]->samples();
            const float left = s.gains[size_t(c)], right = left * 0.75f;
            for (size_t f = 0; f < out.size() / 2; ++f) {
                out[f * 2] += in[f * 2] * left;
                out[f * 2 + 1] += in[f * 2 + 1] * right;
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks * 1024);
}
BENCHMARK(BM_BareSumOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 3 against the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"kit mix / bare sum", "BM_KitMixOneSecond", "BM_BareSumOneSecond"},
    });
}
