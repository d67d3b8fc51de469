// The audio script API's bodies on live script wrappers, with the script
// runtime and the engine started as the player starts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/Scripting/AudioScriptingModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/AudioInternalCalls.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/InternalCalls.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.module = &RegisterAudioScriptingModule});

template <class F>
F* Body(const char* name) {
    return reinterpret_cast<F*>(sr::ResolveInternalCall(name));
}

class AudioScriptAPI : public ::testing::Test {
protected:
    void SetUp() override {
        manager = static_cast<AudioManager*>(Object::CreateByClassID(kClassAudioManager));
        SetManagerByIndex(kManagerAudio, manager);
        manager->OnAfterLoad(0);
        go = CoreTest::NewGameObject("Scripted");
        source = static_cast<AudioSource*>(Object::CreateByClassID(kClassAudioSource));
        source->Reset();
        source->SetPlayOnAwake(false);
        go->AddComponentInternal(source);
        wrapper = GetOrCreateScriptingWrapper(source);
    }
    void TearDown() override {
        CoreTest::DestroyHierarchy(go);
        SetManagerByIndex(kManagerAudio, nullptr);
        DestroySingleObject(manager);
    }

    // Half a second of silence as a 16-bit mono WAV file; null when it does
    // not load.
    static AudioClip* SilentClip() {
        const uint32_t frames = 22050, data = frames * 2;
        std::vector<uint8_t> wav(44 + data, 0);
        auto put = [&](size_t at, uint32_t value, int size) {
            for (int i = 0; i < size; ++i) wav[at + size_t(i)] = uint8_t(value >> (8 * i));
        };
        std::memcpy(&wav[0], "RIFF", 4);
        put(4, 36 + data, 4);
        std::memcpy(&wav[8], "WAVEfmt ", 8);
        put(16, 16, 4);
        put(20, 1, 2);
        put(22, 1, 2);
        put(24, 44100, 4);
        put(28, 88200, 4);
        put(32, 2, 2);
        put(34, 16, 2);
        std::memcpy(&wav[36], "data", 4);
        put(40, data, 4);
        auto* made = static_cast<AudioClip*>(Object::CreateByClassID(kClassAudioClip));
        if (!made->InitFromMemory(wav.data(), wav.size(), false, false, 0, false, 20, 0)) return nullptr;
        return made;
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    AudioManager* manager = nullptr;
    Orvan::GameObject* go = nullptr;
    AudioSource* source = nullptr;
    ScriptingObjectPtr wrapper = nullptr;
};

TEST_F(AudioScriptAPI, VolumesLoopAndPlayOnAwakeAsStored) {
    ASSERT_NE(wrapper, nullptr);
    Body<void(ScriptingObjectPtr, float)>("OrvanEngine.AudioSource::set_volume")(wrapper, 2.0f);
    EXPECT_EQ(Body<float(ScriptingObjectPtr)>("OrvanEngine.AudioSource::get_volume")(wrapper), 1.0f);
    Body<void(float)>("OrvanEngine.AudioListener::set_volume")(2.0f);
    EXPECT_EQ(Body<float()>("OrvanEngine.AudioListener::get_volume")(), 2.0f);
    // (Any non-zero argument cell reaches the body as true: the invoker's
    // conversion, tested with the runtime.)
    Body<void(ScriptingObjectPtr, bool)>("OrvanEngine.AudioSource::set_loop")(wrapper, true);
    EXPECT_TRUE(source->GetLoop());
    EXPECT_EQ(Body<ScriptingObjectPtr(ScriptingObjectPtr)>("OrvanEngine.AudioSource::get_clip")(wrapper), nullptr);
}

TEST_F(AudioScriptAPI, PitchRefusesInfinityWithTheSourcesID) {
    scriptingtest::LogRecorder log;
    source->SetPitch(1.5f);
    Body<void(ScriptingObjectPtr, float)>("OrvanEngine.AudioSource::set_pitch")(wrapper, INFINITY);
    Body<void(ScriptingObjectPtr, float)>("OrvanEngine.AudioSource::set_pitch")(wrapper, NAN);
    EXPECT_EQ(source->GetPitch(), 1.5f);
    auto infinite = log.With("Attempt to set pitch to infinite value from script ignored!");
    ASSERT_EQ(infinite.size(), 1u);
    EXPECT_EQ(infinite[0].instanceID, source->GetInstanceID());
    EXPECT_EQ(log.With("Attempt to set pitch to NaN value from script ignored!").size(), 1u);
}

TEST_F(AudioScriptAPI, DelayedPlayWarnsAndStartsASecondAfterTheNextUpdate) {
    AudioClip* made = SilentClip();
    ASSERT_NE(made, nullptr);
    source->SetAudioClip(made);
    scriptingtest::LogRecorder log;
    Body<void(ScriptingObjectPtr, uint64_t)>("OrvanEngine.AudioSource::Play")(wrapper, 0);
    EXPECT_TRUE(log.With("Delayed playback").empty());
    Body<void(ScriptingObjectPtr, uint64_t)>("OrvanEngine.AudioSource::Play")(wrapper, 44100);
    EXPECT_EQ(log.With("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!")
                  .size(),
              1u);
    EXPECT_EQ(source->GetScheduledStartTime(), -1.0);
    unsigned clockHigh = 0, clockLow = 0, high = 0, low = 0;
    manager->GetSystem()->getDSPClock(&clockHigh, &clockLow);
    manager->Update();
    source->GetChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    EXPECT_EQ(low, clockLow + 44100);
    AudioClip* clip = source->GetAudioClip();
    source->SetAudioClip(nullptr);
    DestroySingleObject(clip);
}

TEST_F(AudioScriptAPI, ANullSourceRaises) {
    EXPECT_ANY_THROW(Body<float(ScriptingObjectPtr)>("OrvanEngine.AudioSource::get_volume")(nullptr));
    // A null clip is no error for PlayOneShot.
    EXPECT_NO_THROW(Body<void(ScriptingObjectPtr, ScriptingObjectPtr, float)>("OrvanEngine.AudioSource::PlayOneShot")(
        wrapper, nullptr, 1.0f));
}

// The script classes over the bodies above.
class AudioScriptClasses : public AudioScriptAPI {
protected:
    void SetUp() override {
        AudioScriptAPI::SetUp();
        scripted = sr::Ref<OrvanEngine::AudioSource>(static_cast<OrvanEngine::AudioSource*>(wrapper));
        clip = SilentClip();
        ASSERT_NE(clip, nullptr);
        source->SetAudioClip(clip);
    }
    void TearDown() override {
        scripted = nullptr;
        source->Stop(true);
        source->SetAudioClip(nullptr);
        DestroySingleObject(clip);
        AudioScriptAPI::TearDown();
    }
    sr::Ref<OrvanEngine::AudioSource> scripted;
    AudioClip* clip = nullptr;
};

TEST_F(AudioScriptClasses, TheScriptSideReachesEveryCallItUses) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::AudioScriptInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(AudioScriptClasses, PlayWithoutADelayIsPlayOfZero) {
    scriptingtest::LogRecorder log;
    scripted->Play();
    EXPECT_TRUE(scripted->get_isPlaying());
    const double started = source->GetScheduledStartTime();
    scripted->Stop();
    EXPECT_FALSE(scripted->get_isPlaying());
    scripted->Play(0);
    EXPECT_TRUE(scripted->get_isPlaying());
    EXPECT_EQ(source->GetScheduledStartTime(), started);
    EXPECT_TRUE(log.With("Delayed playback").empty());
    EXPECT_EQ(ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObjectPtr>(scripted->get_clip().get())), clip);
}

TEST_F(AudioScriptClasses, AOneShotWithoutAScaleIsAtExactlyOne) {
    sr::Ref<OrvanEngine::AudioClip> scriptClip(
        static_cast<OrvanEngine::AudioClip*>(GetOrCreateScriptingWrapper(clip)));
    scripted->PlayOneShot(scriptClip);
    scripted->PlayOneShot(scriptClip, 0.25f);
    ASSERT_EQ(source->GetOneShots().size(), 2u);
    EXPECT_EQ(source->GetOneShots()[0]->volumeScale, 1.0f);
    EXPECT_EQ(source->GetOneShots()[1]->volumeScale, 0.25f);
    // A null clip is handed on and ignored.
    scripted->PlayOneShot(nullptr);
    EXPECT_EQ(source->GetOneShots().size(), 2u);
    EXPECT_FLOAT_EQ(scriptClip->get_length(), 0.5f);
}

TEST_F(AudioScriptClasses, ClipCallbacksRunOnlyWhenSet) {
    sr::Ref<OrvanEngine::AudioClip> scriptClip(
        static_cast<OrvanEngine::AudioClip*>(GetOrCreateScriptingWrapper(clip)));
    sr::Ref<sr::Array<float>> samples = sr::Array<float>::New(4);
    EXPECT_NO_THROW(scriptClip->RaiseSampleRead(samples));
    EXPECT_NO_THROW(scriptClip->RaiseSamplePosition(7));
    int position = 0;
    scriptClip->m_PCMSetPositionCallback = OrvanEngine::AudioClip::SamplePositionCallback::FromCallable(
        [&](int32_t at) { position = at; });
    scriptClip->m_PCMReaderCallback = OrvanEngine::AudioClip::SampleReadCallback::FromCallable(
        [](sr::Ref<sr::Array<float>> data) { (*data)[0] = 0.5f; });
    scriptClip->RaiseSamplePosition(7);
    scriptClip->RaiseSampleRead(samples);
    EXPECT_EQ(position, 7);
    EXPECT_EQ((*samples)[0], 0.5f);
    scriptClip->m_PCMSetPositionCallback = nullptr;
    scriptClip->m_PCMReaderCallback = nullptr;
}

TEST(WebCamDevice, BitZeroOfTheFlagsMarksAFrontCamera) {
    const struct {
        int32_t flags;
        bool front;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        OrvanEngine::WebCamDevice device;
        device.m_Flags = c.flags;
        EXPECT_EQ(device.get_facesFront(), c.front) << c.flags;
    }
}

}  // namespace
