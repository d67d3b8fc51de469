#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Audio/AudioFilters.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

using namespace audiotest;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip = NewClip(ToneWav(440, 1), true, 0);
        go = NewObject("Source");
        source = AddSource(go, clip);
    }
    void TearDown() override {
        DestroyObject(go);
        DestroySingleObject(clip);
    }
    float Volume(FMOD::Channel* channel) {
        float volume = -1;
        channel->getVolume(&volume);
        return volume;
    }

    ManagerScope scope;
    AudioClip* clip = nullptr;
    Orvan::GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayTwiceRestartsOnANewChannelWhileOneShotsGoOn) {
    source->Play();
    FMOD::Channel* first = source->GetChannel();
    source->PlayOneShot(*clip, 1.0f);
    FMOD::Channel* shot = source->GetOneShots().at(0)->channel;
    source->Play();
    bool playing = false;
    EXPECT_EQ(first->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_NE(source->GetChannel(), first);
    EXPECT_EQ(shot->isPlaying(&playing), FMOD_OK);
    EXPECT_TRUE(playing);
}

TEST_F(AudioSourceTest, PauseThenPlayResumesTheSameChannel) {
    source->Play();
    FMOD::Channel* channel = source->GetChannel();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(source->GetChannel(), channel);
    EXPECT_TRUE(source->IsPlaying());
    bool paused = true;
    channel->getPaused(&paused);
    EXPECT_FALSE(paused);
}

TEST_F(AudioSourceTest, OneShotVolumeIsTheSourceVolumeTimesItsScale) {
    source->SetVolume(0.8f);
    source->PlayOneShot(*clip, 0.5f);
    FMOD::Channel* shot = source->GetOneShots().at(0)->channel;
    EXPECT_FLOAT_EQ(Volume(shot), 0.4f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(Volume(shot), 0.5f);
    source->SetVolume(1.5f);
    EXPECT_EQ(source->GetVolume(), 1.0f);
}

TEST_F(AudioSourceTest, AnEndedOneShotLeavesAtTheNextUpdateAndTheSourceStaysListed) {
    source->Play();
    source->PlayOneShot(*clip, 1.0f);
    source->GetOneShots().at(0)->channel->stop();  // as the kit ends it
    source->Update();
    EXPECT_TRUE(source->GetOneShots().empty());
    auto& playing = scope.manager->GetPlayingSources();
    EXPECT_NE(std::find(playing.begin(), playing.end(), source), playing.end());
}

TEST_F(AudioSourceTest, ADisabledSourceWarnsAndDoesNotPlay) {
    logtest::LogCapture log;
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(*clip, 1.0f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Can not play a disabled audio source",
                                                        "Can not play a disabled audio source"}));
    EXPECT_EQ(log.Entries().at(0).instanceID, source->GetInstanceID());
}

TEST_F(AudioSourceTest, EnablingAPlayingSourceWithPlayOnAwakeDoesNotRestartIt) {
    source->Play();
    FMOD::Channel* channel = source->GetChannel();
    source->SetPlayOnAwake(true);
    source->AddToManager();
    EXPECT_EQ(source->GetChannel(), channel);
}

TEST_F(AudioSourceTest, PitchRefusesInfinityAndNaN) {
    logtest::LogCapture log;
    source->SetPitch(2.0f);
    source->SetPitch(INFINITY);
    source->SetPitch(NAN);
    EXPECT_EQ(source->GetPitch(), 2.0f);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!",
                                  "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"}));
}

TEST_F(AudioSourceTest, RolloffModes) {
    struct Case {
        int mode;
        float min, max, scale, distance, expected;
    } cases[] = {
        {0, 1, 500, 1, 0.5f, 1.0f},  {0, 1, 500, 1, 2, 0.5f},  {0, 1, 500, 1, 10, 0.1f},
        {0, 1, 500, 2, 2, 1 / 3.0f}, {1, 1, 11, 1, 6, 0.5f},   {1, 1, 11, 1, 12, 0.0f},
        {1, 1, 11, 1, 0, 1.0f},      {1, 4, 4, 1, 100, 1.0f},  {2, 0, 0, 1, 5, 1.0f},
        {2, 0, 10, 1, 5, 0.5f},      {9, 1, 2, 1, 100, 1.0f},
    };
    for (const Case& c : cases) {
        source->SetRolloffMode(c.mode);
        source->SetMinDistance(c.min);
        source->SetMaxDistance(c.max);
        if (c.max < c.min) source->SetMaxDistance(c.min);
        scope.manager->m_RolloffScale = c.scale;
        EXPECT_NEAR(source->ComputeRolloff(c.distance), c.expected, 1e-6f)
            << "mode " << c.mode << " at " << c.distance << " scale " << c.scale;
    }
}

TEST_F(AudioSourceTest, ConsistencyClampsLoadedValues) {
    source->SetMinDistance(3);
    // As read from a file: max below min.
    source->SetMaxDistance(3);
    source->CheckConsistency();
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 3.000001f);
    EXPECT_EQ(source->GetRolloffCustomCurve().GetKeyCount(), 2);
    EXPECT_EQ(source->GetPanLevelCustomCurve().GetKeyCount(), 1);
}

TEST_F(AudioSourceTest, PanLevelCurveWithOneKeyHoldsEverywhere) {
    Orvan::GameObject* ears = NewObject("Ears");
    AudioListener* listener = AddComponent<AudioListener>(ears);
    listener->AddToManager();
    KeyframeTpl<float> key(0.0f, 0.25f);
    source->GetPanLevelCustomCurve().Assign(&key, &key + 1);
    source->Play();
    go->GetTransform().SetPosition(Vector3f(0, 0, 300));
    source->Update();
    float level = 0;
    source->GetChannel()->get3DPanLevel(&level);
    EXPECT_FLOAT_EQ(level, 0.25f);
    DestroyObject(ears);
}

TEST(AudioListenerTest, VelocityFromTheFrameAndTheLaterListenerIsTheReference) {
    ManagerScope scope;
    SetFrameSeconds(1.0f / 50);
    Orvan::GameObject* a = NewObject("A");
    Orvan::GameObject* b = NewObject("B");
    AudioListener* first = AddComponent<AudioListener>(a);
    AudioListener* second = AddComponent<AudioListener>(b);
    EXPECT_EQ(scope.manager->GetActiveListener(), second);
    b->GetTransform().SetPosition(Vector3f(0.1f, 0, 0));
    scope.manager->Update();
    FMOD_VECTOR position, velocity;
    scope.manager->GetSystem()->get3DListenerAttributes(0, &position, &velocity, nullptr, nullptr);
    EXPECT_NEAR(velocity.x, 5.0f, 1e-4f);
    EXPECT_NEAR(position.x, 0.1f, 1e-6f);
    second->SetEnabled(false);
    EXPECT_EQ(scope.manager->GetActiveListener(), first);
    DestroyObject(a);
    DestroyObject(b);
    SetFrameSeconds(0.02f);
}

TEST(AudioListenerTest, AFilterAddedAtRunTimeJoinsTheListenerEffectsAtOnce) {
    ManagerScope scope;
    Orvan::GameObject* ears = NewObject("Ears");
    AddComponent<AudioListener>(ears);
    int count = -1;
    scope.manager->GetChannelGroupFXIgnoreVolume()->getNumDSPs(&count);
    EXPECT_EQ(count, 0);
    auto* echo = AddComponent<AudioEchoFilter>(ears);
    scope.manager->GetChannelGroupFXIgnoreVolume()->getNumDSPs(&count);
    EXPECT_EQ(count, 1);
    FMOD::DSP* dsp = nullptr;
    scope.manager->GetChannelGroupFXIgnoreVolume()->getDSP(0, &dsp);
    EXPECT_EQ(dsp, echo->GetDSP());
    DestroyObject(ears);
}

TEST(AudioFilterTest, EchoDelayClampsAsASignedValue) {
    const std::pair<uint32_t, uint32_t> cases[] = {{9, 10}, {6000, 5000}, {4294967295u, 10}, {700, 700}};
    for (auto [stored, expected] : cases) {
        auto* echo = static_cast<AudioEchoFilter*>(Object::CreateByClassID(kClassAudioEchoFilter));
        echo->m_Delay = stored;
        echo->CheckConsistency();
        EXPECT_EQ(echo->m_Delay, expected) << stored;
        DestroySingleObject(echo);
    }
}

TEST(AudioFilterTest, ReverbPresetsOverwriteTheSentFieldsAndTwentySevenKeepsThem) {
    ManagerScope scope;
    auto* reverb = static_cast<AudioReverbFilter*>(Object::CreateByClassID(kClassAudioReverbFilter));
    reverb->m_DryLevel = -50;
    reverb->m_ReverbPreset = 1;
    reverb->GetOrCreateDSP();
    reverb->Update();
    auto parameter = [&](int index) {
        float value = 0;
        reverb->GetDSP()->getParameter(index, &value, nullptr, 0);
        return value;
    };
    EXPECT_EQ(parameter(0), -50.0f);
    EXPECT_EQ(parameter(1), -1000.0f);
    EXPECT_EQ(parameter(2), -100.0f);
    EXPECT_FLOAT_EQ(parameter(3), 1.49f);
    EXPECT_FLOAT_EQ(parameter(4), 0.83f);
    EXPECT_EQ(parameter(5), -2602.0f);
    EXPECT_EQ(parameter(7), 200.0f);
    EXPECT_FLOAT_EQ(parameter(8), 0.011f);
    reverb->m_ReverbPreset = 27;
    reverb->m_Room = -321;
    reverb->Update();
    EXPECT_EQ(parameter(1), -321.0f);
    DestroySingleObject(reverb);
}

TEST(AudioFilterTest, ADisabledFilterIsBypassedAndEnablingKeepsTheChain) {
    ManagerScope scope;
    AudioClip* clip = NewClip(ToneWav(440, 1), false, 0);
    Orvan::GameObject* go = NewObject("Filtered");
    auto* lowPass = AddComponent<AudioLowPassFilter>(go);
    lowPass->SetEnabled(false);
    AudioSource* source = AddSource(go, clip);
    source->Play();
    FMOD::DSP* dsp = lowPass->GetDSP();
    ASSERT_NE(dsp, nullptr);
    bool bypass = false;
    dsp->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    int chain = 0;
    source->GetWetGroup()->getNumDSPs(&chain);
    EXPECT_EQ(chain, 1);
    lowPass->SetEnabled(true);
    dsp->getBypass(&bypass);
    EXPECT_FALSE(bypass);
    EXPECT_EQ(lowPass->GetDSP(), dsp);
    source->GetWetGroup()->getNumDSPs(&chain);
    EXPECT_EQ(chain, 1);
    DestroyObject(go);
    DestroySingleObject(clip);
}

TEST(AudioReverbZoneTest, DistancesAndPresets) {
    ManagerScope scope;
    auto* zone = static_cast<AudioReverbZone*>(Object::CreateByClassID(kClassAudioReverbZone));
    const std::pair<std::pair<float, float>, std::pair<float, float>> distances[] = {
        {{-5, 3}, {0, 3}}, {{20, 10}, {20, 20}}};
    for (auto [in, out] : distances) {
        zone->m_MinDistance = in.first;
        zone->m_MaxDistance = in.second;
        zone->CheckConsistency();
        EXPECT_EQ(zone->m_MinDistance, out.first);
        EXPECT_EQ(zone->m_MaxDistance, out.second);
    }
    zone->m_HFReference = 500;
    zone->m_LFReference = 5000;
    zone->CheckConsistency();
    EXPECT_EQ(zone->m_HFReference, 1000.0f);
    EXPECT_EQ(zone->m_LFReference, 1000.0f);

    zone->m_ReverbPreset = 5;
    zone->m_Room = -5;
    zone->m_DecayTime = 9;
    zone->OnAfterLoad(0);
    EXPECT_EQ(zone->m_Room, -1000);
    EXPECT_EQ(zone->m_RoomHF, -6000);
    EXPECT_FLOAT_EQ(zone->m_DecayTime, 0.5f);

    zone->m_ReverbPreset = 27;
    zone->m_Room = -5;
    zone->ActivateReverb();
    FMOD_REVERB_PROPERTIES sent;
    zone->GetReverb()->getProperties(&sent);
    EXPECT_EQ(sent.Room, -5);
    EXPECT_EQ(sent.Environment, -1);
    EXPECT_EQ(sent.Flags, 0x33Fu);
    DestroySingleObject(zone);
}

}  // namespace
