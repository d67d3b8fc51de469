#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Audio/AudioClassRows.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Core/Support/ClassTableOrder.h"

using namespace audiotest;

namespace {

std::vector<std::string> SystemCalls(const std::vector<std::string>& trace) {
    std::vector<std::string> calls;
    for (const std::string& line : trace)
        if (line.rfind("System::", 0) == 0 || line.rfind("ChannelGroup::addGroup", 0) == 0 ||
            line.rfind("Memory_", 0) == 0 || line.rfind("System_", 0) == 0 || line.rfind("Debug_", 0) == 0)
            calls.push_back(line);
    return calls;
}

std::string ParentName(FMOD::ChannelGroup* group) {
    FMOD::ChannelGroup* parent = nullptr;
    group->getParentGroup(&parent);
    return parent ? parent->name() : "";
}

TEST(AudioManagerStartup, InitialisesTheKitInOrderAndBuildsTheGroupTree) {
    ManagerScope scope;
    std::vector<std::string> calls = SystemCalls(FMOD::Kit_TakeTrace());
    const std::vector<std::string> expected = {
        "Debug_SetLevel 0",
        "Memory_Initialize null 0xFFFFFFFF",
        "System_Create",
        "System::getNumDrivers",
        "System::setOutput 2",
        "System::getDriver",
        "System::getDriverCaps 0",
        "System::setSpeakerMode 2",
        "System::init 100 0x0 data",
        "System::setStreamBufferSize 64000 8",
        "System::setCallback set",
        "System::set3DRolloffCallback set",
        "System::getMasterChannelGroup",
        "System::createChannelGroup FX_IgnoreVol",
        "System::createChannelGroup FX_UseVol",
        "System::createChannelGroup NoFX_IgnoreVol",
        "System::createChannelGroup NoFX_UseVol",
        "ChannelGroup::addGroup FMOD master group FX_IgnoreVol",
        "ChannelGroup::addGroup FX_IgnoreVol FX_UseVol",
        "ChannelGroup::addGroup FMOD master group NoFX_IgnoreVol",
        "ChannelGroup::addGroup NoFX_IgnoreVol NoFX_UseVol",
        "System::set3DSettings 1 1 1",
    };
    EXPECT_EQ(calls, expected);
    AudioManager& m = *scope.manager;
    EXPECT_EQ(ParentName(m.GetChannelGroupFXUseVolume()), "FX_IgnoreVol");
    EXPECT_EQ(ParentName(m.GetChannelGroupNoFXUseVolume()), "NoFX_IgnoreVol");
    EXPECT_EQ(ParentName(m.GetChannelGroupFXIgnoreVolume()), "FMOD master group");
    EXPECT_EQ(ParentName(m.GetChannelGroupNoFXIgnoreVolume()), "FMOD master group");
}

TEST(AudioManagerStartup, SpeakerModeFollowsTheDeviceUnlessSevenIsAsked) {
    struct Case {
        int requested, controlPanel;
        unsigned refused;
        int used;
        bool fallbackLogged;
    } cases[] = {
        {5, 2, 0, 2, false},           // the device has less: its mode
        {7, 2, 0, 7, false},           // 7 is always used
        {2, 5, 0, 2, false},           // the device has more: as asked
        {5, 5, 1u << 5, 2, true},      // refused: stereo
    };
    for (const Case& c : cases) {
        FMOD::Kit_TestSettings().controlPanelSpeakerMode = c.controlPanel;
        FMOD::Kit_TestSettings().refusedSpeakerModes = c.refused;
        logtest::LogCapture log;
        ManagerScope scope(false);
        scope.manager->m_DefaultSpeakerMode = c.requested;
        FMOD::Kit_TestSettings().controlPanelSpeakerMode = c.controlPanel;
        FMOD::Kit_TestSettings().refusedSpeakerModes = c.refused;
        scope.manager->InitAudioSystem();
        FMOD_SPEAKERMODE mode;
        scope.manager->GetSystem()->getSpeakerMode(&mode);
        EXPECT_EQ(mode, c.used) << c.requested << " on " << c.controlPanel;
        auto messages = log.Messages();
        bool logged = std::count(messages.begin(), messages.end(),
                                 "FMOD could not set speaker mode to the one specified in the project settings. "
                                 "Falling back to stereo.") == 1;
        EXPECT_EQ(logged, c.fallbackLogged) << c.requested;
    }
}

TEST(AudioManagerStartup, DisabledAudioRunsOnNoSoundAndPlaysNothing) {
    FMOD::Kit_SetOutputFile("/tmp/unused-audio-out.wav");  // a driver exists
    ManagerScope scope(false);
    scope.manager->m_DisableAudio = 1;
    scope.manager->OnAfterLoad(0);
    std::vector<std::string> calls = SystemCalls(FMOD::Kit_TakeTrace());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "System::setOutput 2"), calls.end());
    FMOD_OUTPUTTYPE output;
    scope.manager->GetSystem()->getOutput(&output);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    Orvan::GameObject* go = NewObject("Source");
    AudioSource* source = AddSource(go, NewClip(ToneWav(440, 0.5), false, 0));
    source->Play();
    EXPECT_EQ(source->GetChannel(), nullptr);
    AudioClip* clip = source->GetAudioClip();
    DestroyObject(go);
    DestroySingleObject(clip);
    FMOD::Kit_SetOutputFile("");
}

TEST(AudioManagerStartup, ProfilerFlagAndDebugLevelComeFromTheCommandLine) {
    // The command line of this binary has neither option: flags 0, level 0.
    ManagerScope scope;
    auto trace = FMOD::Kit_TakeTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "System::init 100 0x0 data"), trace.end());
}

TEST(AudioManagerClock, PauseWithTheSameStateDoesNothing) {
    ManagerScope scope;
    AudioManager& m = *scope.manager;
    AdvanceKitClock(1.0);
    m.Update();
    m.SetPause(false);
    EXPECT_EQ(m.GetPausedClockTotal(), 0u);
    m.SetPause(true);
    AdvanceKitClock(1.0);
    m.Update();
    m.SetPause(true);  // the pause start stays where it was
    AdvanceKitClock(1.0);
    m.Update();
    m.SetPause(false);
    EXPECT_EQ(m.GetPausedClockTotal(), 88200u);
}

TEST(AudioManagerClock, APauseAddsItsSamplesAndMovesAHandedStartDelay) {
    ManagerScope scope;
    AudioManager& m = *scope.manager;
    Orvan::GameObject* go = NewObject("Scheduled");
    AudioSource* source = AddSource(go, NewClip(ToneWav(440, 1), false, 0));
    AdvanceKitClock(0.25);
    m.Update();
    unsigned high = 0, low = 0, clockHigh = 0, clockLow = 0;
    m.GetSystem()->getDSPClock(&clockHigh, &clockLow);  // what the next update reads as now
    EXPECT_EQ(clockLow, 11025u);
    source->Play(-0.5);  // half a second after the update that handles it
    AdvanceKitClock(0.01);
    m.Update();
    source->GetChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    EXPECT_EQ(low, clockLow + 22050);
    EXPECT_TRUE(source->IsPlaying());  // also while delayed
    m.SetPause(true);
    AdvanceKitClock(2.0);
    m.Update();
    m.SetPause(false);
    EXPECT_EQ(m.GetPausedClockTotal(), 88200u);
    source->GetChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    EXPECT_EQ(low, clockLow + 22050 + 88200);
    EXPECT_TRUE(source->IsPlaying());
    AudioClip* clip = source->GetAudioClip();
    DestroyObject(go);
    DestroySingleObject(clip);
}

TEST(AudioManagerClock, AStartTimeOfZeroSetsNoDelay) {
    ManagerScope scope;
    Orvan::GameObject* go = NewObject("Now");
    AudioSource* source = AddSource(go, NewClip(ToneWav(440, 1), false, 0));
    FMOD::Kit_TakeTrace();
    source->Play(0);
    scope.manager->Update();
    for (const std::string& line : FMOD::Kit_TakeTrace())
        EXPECT_EQ(line.rfind("Channel::setDelay", 0), std::string::npos) << line;
    AudioClip* clip = source->GetAudioClip();
    DestroyObject(go);
    DestroySingleObject(clip);
}

TEST(AudioManagerVolume, ListenerVolumeIsStoredUnclampedOnlyWithASystem) {
    ManagerScope scope(false);
    scope.manager->SetVolume(0.3f);
    EXPECT_EQ(scope.manager->GetVolume(), 1.0f);  // no system yet
    scope.manager->OnAfterLoad(0);
    scope.manager->SetVolume(2.0f);
    EXPECT_EQ(scope.manager->GetVolume(), 2.0f);
    float volume = 0;
    scope.manager->GetChannelGroupNoFXUseVolume()->getVolume(&volume);
    EXPECT_EQ(volume, 2.0f);
}

TEST(AudioManagerErrors, CheckResultLogsTheMessageWithTheKitText) {
    ManagerScope scope;
    logtest::LogCapture log;
    EXPECT_FALSE(scope.manager->CheckResult(FMOD_ERR_INVALID_PARAM, "FMOD failed to set DSP Buffer size ... "));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], std::string("FMOD failed to set DSP Buffer size ... ") + FMOD_ErrorString(37));
    EXPECT_EQ(scope.manager->GetLastErrorCode(), FMOD_ERR_INVALID_PARAM);
    EXPECT_STREQ(FMOD_ErrorString(120), "Unknown error.");
}

TEST(AudioManagerScriptBuffers, TheSharedArrayServesItsOwnLengthOnly) {
    ManagerScope scope;
    AudioScriptBuffers& buffers = scope.manager->GetScriptBuffers();
    EXPECT_EQ(buffers.GetFilterLength(), 2048u);
    std::vector<float> fresh;
    EXPECT_EQ(buffers.GetFilterBuffer(2048, fresh), &buffers.GetSharedFilter());
    std::vector<float>* other = buffers.GetFilterBuffer(100, fresh);
    EXPECT_EQ(other, &fresh);
    EXPECT_EQ(other->size(), 100u);
    EXPECT_EQ(buffers.GetFilterLength(), 2048u);
}

TEST(AudioModuleInterface, FormatSupportAndInstallation) {
    ASSERT_TRUE(HasIAudio());
    for (const char* yes : {"wav", "mp3", "it", "WAV", "xm"})
        EXPECT_TRUE(GetIAudio().IsFormatSupportedByPlatform(yes)) << yes;
    for (const char* no : {"ogg", "flac", ""})
        EXPECT_FALSE(GetIAudio().IsFormatSupportedByPlatform(no)) << no;
}

TEST(AudioModuleInterface, RegistersTheClassesInOrder) {
    const int order[] = {kClassAudioManager,      kClassAudioListener,    kClassAudioSource,     kClassAudioClip,
                         kClassAudioBehaviour,    kClassAudioReverbFilter, kClassAudioHighPassFilter,
                         kClassAudioChorusFilter, kClassAudioReverbZone,  kClassAudioEchoFilter, kClassAudioLowPassFilter,
                         kClassAudioDistortionFilter, kClassAudioFilter, kClassWebCamTexture};
    EXPECT_EQ(CoreTest::TableOrderOf(kAudioClassRows), std::vector<int>(std::begin(order), std::end(order)));
    for (int id : order) {
        if (id == kClassWebCamTexture)
            continue;  // comes with the camera capture
        EXPECT_NE(GetClassImplementation(id), nullptr) << id;
    }
}

}  // namespace

TEST(AudioManagerTransfer, TargetsEighteenAndTwentyLeaveTheSpeakerSettingsOut) {
    const std::pair<int, size_t> cases[] = {{9, 25}, {18, 9}, {20, 9}, {19, 25}};
    for (auto [target, size] : cases) {
        auto* manager = static_cast<AudioManager*>(Object::CreateByClassID(kClassAudioManager));
        DynamicArray<uint8_t> buffer;
        MemoryCacheWriter sink(buffer);
        BinaryWriteTransfer transfer(0);
        transfer.SetTargetPlatform(target);
        transfer.GetCachedWriter().InitWrite(sink);
        manager->TransferWrite(transfer);
        EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
        EXPECT_EQ(size_t(buffer.size()), size) << target;
        DestroySingleObject(manager);
    }
}
