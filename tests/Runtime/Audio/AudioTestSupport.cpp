#include "tests/Runtime/Audio/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace audiotest {
namespace {

uint64_t s_Now = 1000000000ull;
uint64_t KitClock() { return s_Now; }

class FakeTime final : public GlobalGameManager, public ITimeManager {
public:
    FakeTime() : GlobalGameManager(kMemBaseObject, kCreateObjectDefault) {}
    double GetCurTime() const override { return 0; }
    int GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return delta; }
    float GetInvDeltaTime() const override { return 1.0f / delta; }
    float delta = 0.02f;
};

FakeTime& Time() {
    static FakeTime* time = new FakeTime();
    return *time;
}

class AudioTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterAudioModule);
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(InitializeEngine());
        ASSERT_TRUE(InitializeEngineGraphics());  // resolves the message handlers
        FMOD::Kit_SetClock(&KitClock);
        SetManagerByIndex(kManagerTime, &Time());
    }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new AudioTestEnvironment);

}  // namespace

std::vector<uint8_t> ToneFile(double hz, double seconds, int rate, int channels, float amplitude, int format) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("orvan-audio-test-" + std::to_string(format));
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return {};
    int frames = int(seconds * rate);
    std::vector<float> samples(size_t(frames) * size_t(channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[size_t(f * channels + c)] = amplitude * float(std::sin(2 * M_PI * hz * f / rate));
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    std::vector<uint8_t> bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    for (int c; (c = std::fgetc(in)) != EOF;)
        bytes.push_back(uint8_t(c));
    std::fclose(in);
    std::filesystem::remove(path);
    return bytes;
}

std::vector<uint8_t> ToneWav(double hz, double seconds, int channels, int rate, float amplitude) {
    return ToneFile(hz, seconds, rate, channels, amplitude, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

void AdvanceKitClock(double seconds) { s_Now += uint64_t(seconds * 1e9); }

ManagerScope::ManagerScope(bool start) {
    FMOD::Kit_SetTrace(true);
    manager = static_cast<AudioManager*>(Object::CreateByClassID(kClassAudioManager));
    SetManagerByIndex(kManagerAudio, manager);
    if (start)
        manager->OnAfterLoad(0);
}

ManagerScope::~ManagerScope() {
    SetManagerByIndex(kManagerAudio, nullptr);
    DestroySingleObject(manager);
    FMOD::Kit_SetTrace(false);
    FMOD::Kit_TestSettings() = {};
}

void SetFrameSeconds(float seconds) { Time().delta = seconds; }

AudioClip* NewClip(const std::vector<uint8_t>& bytes, bool threeD, int stream, int type, bool useHardware) {
    auto* clip = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
    clip->Reset();
    clip->InitFromMemory(bytes.data(), bytes.size(), threeD, useHardware, stream, false, type, 0);
    return clip;
}

Orvan::GameObject* NewObject(const char* name) { return CoreTest::NewGameObject(name); }

AudioSource* AddSource(Orvan::GameObject* go, AudioClip* clip) {
    auto* source = static_cast<AudioSource*>(Object::CreateByClassID(kClassAudioSource));
    source->Reset();
    source->SetPlayOnAwake(false);
    source->SetAudioClip(clip);
    go->AddComponentInternal(source);
    return source;
}

void DestroyObject(Orvan::GameObject* go) { CoreTest::DestroyHierarchy(go); }

}  // namespace audiotest
