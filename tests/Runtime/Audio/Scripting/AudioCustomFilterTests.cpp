#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/Scripting/AudioCustomFilter.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"

namespace {

// Advanced by the test, read by the mixer thread.
std::atomic<uint64_t> s_KitNow{1000000000ull};
uint64_t KitClock() { return s_KitNow.load(); }

class FilterEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterAudioModule);
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(InitializeEngine());
        FMOD::Kit_SetClock(&KitClock);
    }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new FilterEnvironment);

struct Seen {
    std::atomic<int> calls{0};
    std::atomic<int> count{0}, channels{0};
    std::atomic<const float*> data{nullptr};
    std::atomic<bool> inside{false};
    bool throws = false;
    int sleepMs = 0;
};
Seen* s_Seen = nullptr;

bool Runner(ScriptBehaviour&, float* samples, int count, int channels, bool) {
    Seen& seen = *s_Seen;
    seen.inside = true;
    ++seen.calls;
    seen.count = count;
    seen.channels = channels;
    seen.data = samples;
    for (int i = 0; i < count; ++i)
        samples[i] = 0.25f;
    if (seen.sleepMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(seen.sleepMs));
    seen.inside = false;
    return !seen.throws;
}

class AudioCustomFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Seen = &seen;
        AudioCustomFilter::SetReadRunner(&Runner);
        FMOD::Kit_TestSettings().mixerThread = mixerThread;
        manager = static_cast<AudioManager*>(Object::CreateByClassID(kClassAudioManager));
        SetManagerByIndex(kManagerAudio, manager);
        manager->OnAfterLoad(0);
        owner = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
        filter = new AudioCustomFilter(owner);
        filter->SetOwnerEnabled(true);
        filter->GetDSP()->setBypass(false);
        manager->GetChannelGroupFXIgnoreVolume()->addDSP(filter->GetDSP());
    }
    void TearDown() override {
        delete filter;
        SetManagerByIndex(kManagerAudio, nullptr);
        DestroySingleObject(manager);
        DestroySingleObject(owner);
        FMOD::Kit_TestSettings() = {};
        AudioCustomFilter::SetReadRunner(nullptr);
    }

    bool mixerThread = false;
    Seen seen;
    AudioManager* manager = nullptr;
    ScriptBehaviour* owner = nullptr;
    AudioCustomFilter* filter = nullptr;
};

TEST_F(AudioCustomFilterTest, AStereoBlockArrivesAs2048FloatsInTheReusedSharedArray) {
    manager->GetSystem()->testMixBlocks(1);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.count, 2048);
    EXPECT_EQ(seen.channels, 2);
    const float* first = seen.data;
    EXPECT_EQ(first, manager->GetScriptBuffers().GetSharedFilter().data());
    manager->GetSystem()->testMixBlocks(1);
    EXPECT_EQ(seen.data.load(), first);
}

TEST_F(AudioCustomFilterTest, OutputIsWrittenOnlyWhenTheScriptRanAndOnlyWithTheSharedChannels) {
    FMOD_DSP_STATE state{filter->GetDSP(), nullptr};
    std::vector<float> in(2048, 1.0f), out(2048 + 8, 7.0f);
    seen.throws = true;
    AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), 1024, 2, 2);
    EXPECT_EQ(out[0], 7.0f);  // a throwing method leaves the block alone
    seen.throws = false;
    AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), 1024, 2, 1);
    EXPECT_EQ(out[1023], 0.25f);
    EXPECT_EQ(out[1024], 7.0f);  // a mono output takes 1,024 floats, no more
    filter->SetOwnerEnabled(false);
    std::fill(out.begin(), out.end(), 7.0f);
    AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), 1024, 2, 2);
    EXPECT_EQ(out[0], 7.0f);
}

class AudioCustomFilterOnWorker : public AudioCustomFilterTest {
protected:
    AudioCustomFilterOnWorker() { mixerThread = true; }
};

TEST_F(AudioCustomFilterOnWorker, ReleaseWaitsForTheBlockBeingMixed) {
    seen.sleepMs = 20;
    s_KitNow += 1000000000ull;  // the worker has blocks to mix
    while (!seen.inside)
        std::this_thread::yield();
    filter->ReleaseDSP();
    EXPECT_FALSE(seen.inside);
    EXPECT_EQ(filter->GetDSP(), nullptr);
}

}  // namespace
