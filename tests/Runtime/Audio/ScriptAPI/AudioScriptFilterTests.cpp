// Script components whose class has "OnAudioFilterRead": the filter made
// through the audio module, the blocks reaching the script's method with the
// script runtime running, exceptions, and the components that get no filter.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/Scripting/AudioCustomFilter.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/Components/ScriptAudioFilter.h"
#include "Runtime/Scripting/ScriptingThreadTable.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace audiofiltertest {

struct Seen {
    std::atomic<int> calls{0};
    std::atomic<int> offMainAttached{0};  // calls off the main thread, attached once
    int length = 0;
    int channels = 0;
    std::vector<const void*> arrays;
    bool throws = false;
};
Seen s_Seen;

// Doubles every sample.
class DoublingFilter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("AudioFilterTest", DoublingFilter, OrvanEngine::ScriptBehaviour);

public:
    void OnAudioFilterRead(sr::Ref<sr::Array<float>> data, int32_t channels) {
        // Attached once: the previous block detached again.
        if (!Thread::IsMainThread() && GetScriptingThreadAttachCount() == 1) ++s_Seen.offMainAttached;
        ++s_Seen.calls;
        s_Seen.length = data ? data->Length() : -1;
        s_Seen.channels = channels;
        s_Seen.arrays.push_back(data.get());
        if (s_Seen.throws) throw sr::Error<System::ArgumentException>("filter failed");
        for (float& sample : *data) sample *= 2.0f;
    }
    SR_METHOD(OnAudioFilterRead);
};

class NoFilter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("AudioFilterTest", NoFilter, OrvanEngine::ScriptBehaviour);

public:
    void Update() {}
    SR_METHOD(Update);
};

sr::Image* RegisterImage_AudioFilterTest() {
    sr::Image* image = sr::CreateImage("AudioFilterTest");
    image->Add<DoublingFilter>();
    image->Add<NoFilter>();
    return image;
}

struct ImageRegistration {
    ImageRegistration() { AddScriptImageRegistration(&RegisterImage_AudioFilterTest); }
};
const ImageRegistration s_Registration;

class AudioScriptFilter : public ::testing::Test {
protected:
    void SetUp() override {
        s_Seen.calls = 0;
        s_Seen.offMainAttached = 0;
        s_Seen.length = s_Seen.channels = 0;
        s_Seen.arrays.clear();
        s_Seen.throws = false;
        FMOD::Kit_TestSettings().mixerThread = mixerThread;
        if (mixerThread) FMOD::Kit_SetClock(&KitClock);
        manager = static_cast<AudioManager*>(Object::CreateByClassID(kClassAudioManager));
        SetManagerByIndex(kManagerAudio, manager);
        manager->OnAfterLoad(0);
    }
    void TearDown() override {
        for (Orvan::GameObject* go : made) CoreTest::DestroyHierarchy(go);
        SetManagerByIndex(kManagerAudio, nullptr);
        DestroySingleObject(manager);
        FMOD::Kit_TestSettings() = {};
        FMOD::Kit_SetClock(nullptr);
    }
    static uint64_t KitClock() { return s_KitNow.load(); }
    static inline std::atomic<uint64_t> s_KitNow{1000000000ull};
    ScriptBehaviour* Add(const sr::Class* klass, bool active = true) {
        Orvan::GameObject* go = CoreTest::NewGameObject("Filtered", {}, active);
        made.push_back(go);
        EngineString error;
        return static_cast<ScriptBehaviour*>(
            AddComponent(*go, kClassScriptBehaviour, const_cast<sr::Class*>(klass), &error));
    }
    static bool Bypassed(FMOD::DSP* dsp) {
        bool bypass = false;
        dsp->getBypass(&bypass);
        return bypass;
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "AudioFilterTest.dll"}};
    bool mixerThread = false;
    AudioManager* manager = nullptr;
    std::vector<Orvan::GameObject*> made;
};

TEST_F(AudioScriptFilter, StereoBlocksReachTheScriptIn2048FloatsOfOneReusedArray) {
    ScriptBehaviour* behaviour = Add(DoublingFilter::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    auto* dsp = static_cast<FMOD::DSP*>(GetScriptFilterDSP(*behaviour, false));
    ASSERT_NE(dsp, nullptr) << "made when the component joined its managers";
    EXPECT_FALSE(Bypassed(dsp));
    manager->GetChannelGroupFXIgnoreVolume()->addDSP(dsp);
    manager->GetSystem()->testMixBlocks(2);
    EXPECT_EQ(s_Seen.calls, 2);
    EXPECT_EQ(s_Seen.length, 2048);
    EXPECT_EQ(s_Seen.channels, 2);
    ASSERT_EQ(s_Seen.arrays.size(), 2u);
    EXPECT_EQ(s_Seen.arrays[0], s_Seen.arrays[1]);

    // What the script leaves in the array is the block; another size gets
    // an array of its own.
    FMOD_DSP_STATE state{dsp, nullptr};
    std::vector<float> in(200, 0.5f), out(200, 7.0f);
    AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), 100, 2, 2);
    EXPECT_EQ(s_Seen.length, 200);
    EXPECT_NE(s_Seen.arrays.back(), s_Seen.arrays[0]);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[199], 1.0f);

    behaviour->SetEnabled(false);
    EXPECT_TRUE(Bypassed(dsp));
    behaviour->SetEnabled(true);
    EXPECT_FALSE(Bypassed(dsp));
}

TEST_F(AudioScriptFilter, AThrowingMethodIsLoggedOncePerBlockAndLeavesTheOutput) {
    ScriptBehaviour* behaviour = Add(DoublingFilter::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    auto* dsp = static_cast<FMOD::DSP*>(GetScriptFilterDSP(*behaviour, true));
    ASSERT_NE(dsp, nullptr);
    s_Seen.throws = true;
    scriptingtest::LogRecorder log;
    FMOD_DSP_STATE state{dsp, nullptr};
    std::vector<float> in(2048, 0.5f), out(2048, 7.0f);
    for (int block = 0; block < 2; ++block) AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), 1024, 2, 2);
    int exceptions = 0;
    for (const scriptingtest::LogEntry& entry : log.entries)
        if (entry.mode == kLogScriptingException && entry.instanceID == behaviour->GetInstanceID()) ++exceptions;
    EXPECT_EQ(exceptions, 2);
    EXPECT_EQ(out[0], 7.0f);
    EXPECT_EQ(out[2047], 7.0f);
}

TEST_F(AudioScriptFilter, ADestroyedComponentTakesItsFilterOutOfTheMix) {
    ScriptBehaviour* behaviour = Add(DoublingFilter::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    auto* dsp = static_cast<FMOD::DSP*>(GetScriptFilterDSP(*behaviour, true));
    ASSERT_NE(dsp, nullptr);
    FMOD::ChannelGroup* group = manager->GetChannelGroupFXIgnoreVolume();
    int before = 0;
    group->getNumDSPs(&before);
    group->addDSP(dsp);
    manager->GetSystem()->testMixBlocks(1);
    ASSERT_EQ(s_Seen.calls, 1);

    DestroyObjectWithChecks(behaviour, false);
    int after = -1;
    group->getNumDSPs(&after);
    EXPECT_EQ(after, before);
    manager->GetSystem()->testMixBlocks(1);
    EXPECT_EQ(s_Seen.calls, 1);
}

// A source without a clip plays its script filter. Either may be deleted
// first without being disabled, as the objects left at shutdown are.
TEST_F(AudioScriptFilter, ASourcePlayingAFilterAndTheFilterMayBeDeletedInEitherOrder) {
    for (bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst ? "source first" : "filter first");
        ScriptBehaviour* behaviour = Add(DoublingFilter::StaticClass());
        ASSERT_NE(behaviour, nullptr);
        Orvan::GameObject& go = behaviour->GetGameObject();
        EngineString error;
        auto* source = static_cast<AudioSource*>(AddComponent(go, kClassAudioSource, nullptr, &error));
        ASSERT_NE(source, nullptr);
        source->Play();
        auto* filter = static_cast<AudioCustomFilter*>(GetScriptAudioFilter(*behaviour));
        ASSERT_NE(filter, nullptr);
        ASSERT_EQ(filter->GetPlayingSource(), source);
        manager->GetSystem()->testMixBlocks(1);
        auto drop = [&go](Orvan::Component* component) {
            go.RemoveComponentAtIndex(go.GetComponentIndex(component));
            DestroySingleObject(component);
        };
        if (sourceFirst) {
            drop(source);
            EXPECT_EQ(filter->GetPlayingSource(), nullptr);
            drop(behaviour);
        } else {
            drop(behaviour);
            EXPECT_FALSE(source->IsPlaying());
            drop(source);
        }
        manager->GetSystem()->testMixBlocks(1);
    }
}

TEST_F(AudioScriptFilter, ComponentsWithoutTheMethodOrOnAnInactiveObjectGetNoFilter) {
    ScriptBehaviour* plain = Add(NoFilter::StaticClass());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetScriptFilterDSP(*plain, true), nullptr);
    EXPECT_EQ(GetScriptAudioFilter(*plain), nullptr);

    ScriptBehaviour* inactive = Add(DoublingFilter::StaticClass(), false);
    ASSERT_NE(inactive, nullptr);
    EXPECT_EQ(GetScriptFilterDSP(*inactive, true), nullptr);
    EXPECT_EQ(GetScriptAudioFilter(*inactive), nullptr);
    EXPECT_EQ(s_Seen.calls, 0);
}

class AudioScriptFilterOnWorker : public AudioScriptFilter {
protected:
    AudioScriptFilterOnWorker() { mixerThread = true; }
};

TEST_F(AudioScriptFilterOnWorker, TheMixerThreadRunsTheScriptAttachedAndIsDetachedAfterEachBlock) {
    ScriptBehaviour* behaviour = Add(DoublingFilter::StaticClass());
    ASSERT_NE(behaviour, nullptr);
    auto* dsp = static_cast<FMOD::DSP*>(GetScriptFilterDSP(*behaviour, true));
    ASSERT_NE(dsp, nullptr);
    manager->GetChannelGroupFXIgnoreVolume()->addDSP(dsp);
    s_KitNow += 100000000ull;  // a tenth of a second to mix
    for (int i = 0; i < 2000 && s_Seen.calls < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(s_Seen.calls.load(), 2);
    EXPECT_EQ(s_Seen.offMainAttached.load(), s_Seen.calls.load());
    EXPECT_EQ(GetScriptingThreadAttachCount(), 0) << "the main thread never attached";
}

}  // namespace audiofiltertest
