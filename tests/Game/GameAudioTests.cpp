// Effects and music: the pooled effect sources, their volumes, the flow's
// stop, pause and resume, the pool's housekeeping, the saved switches, the
// music player's fades and the director's choices.
#include <map>
#include <string>
#include <vector>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Audio/MusicDirector.h"
#include "Game/Audio/MusicPlayer.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Audio/SfxSequence.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/CharacterSpringGesturePfxController.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Track/TrackPiece.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Time.h"
#include "Kits/Panelkit/Tools/UIPlaySound.h"
#include "Game/Audio/ButtonSound.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::GameAudioManager;
using OrvanEngine::AudioClip;
using OrvanEngine::AudioSource;

class AudioTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        FakeAudio::Install();
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        clips.DestroyAll();
        GameFrameTest::TearDown();
    }
    sr::Ref<AudioClip> Clip() { return clips.Make(); }
    static FakeAudio::Source& Of(const sr::Ref<OrvanEngine::Transform>& handle) { return FakeAudio::Of(handle); }
    TestAudioClips clips;
};

class EffectsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        manager = Add<GameAudioManager>(Make("GameServices"));
    }
    sr::Ref<GameAudioManager> manager;
};

TEST_F(EffectsTest, AnEffectsVolumeIsTheSwitchesTimesItsBaseTimesItsVolume) {
    const sr::Ref<AudioClip> clip = Clip();
    EXPECT_FLOAT_EQ(Of(GameAudioManager::PlaySfx(clip, false)).volume, 0.4f);
    EXPECT_FLOAT_EQ(Of(GameAudioManager::PlaySfxScaled(clip, false, 1.5f, 0.5f)).volume, 0.2f);
    EXPECT_FLOAT_EQ(Of(GameAudioManager::PlaySfxAtBaseVolume(clip, true, 1.f)).volume, 1.f);
    GameAudioManager::set_SfxEnabled(false);
    const auto silent = GameAudioManager::PlaySfx(clip, false);
    EXPECT_EQ(Of(silent).volume, 0.f);  // switched off: still played, at volume 0
    EXPECT_TRUE(Of(silent).playing);
    GameAudioManager::set_SfxEnabled(true);
    Game::EventBus::Send<Game::Events::TimeFreezeOn>();
    EXPECT_EQ(Of(GameAudioManager::PlaySfx(clip, false)).volume, 0.f);
    Game::EventBus::Send<Game::Events::TimeFreezeOff>();
    EXPECT_FLOAT_EQ(Of(GameAudioManager::PlaySfx(clip, false)).volume, 0.4f);
    EXPECT_EQ(GameAudioManager::PlaySfx(nullptr, false).get(), nullptr);
}

TEST_F(EffectsTest, TheTwentyFirstEffectReusesTheOldestSource) {
    std::vector<sr::Ref<OrvanEngine::Transform>> handles;
    const sr::Ref<AudioClip> first = Clip(), later = Clip();
    handles.push_back(GameAudioManager::PlaySfx(first, true));
    for (int i = 1; i < 20; ++i) handles.push_back(GameAudioManager::PlaySfx(later, true));
    for (const auto& handle : handles) EXPECT_TRUE(GameAudioManager::IsSfxPlaying(handle));
    EXPECT_TRUE(GameAudioManager::IsClipInPool(first));
    const sr::Ref<AudioClip> twentyFirst = Clip();
    const auto reused = GameAudioManager::PlaySfx(twentyFirst, false);
    EXPECT_EQ(reused.get(), handles[0].get());
    EXPECT_EQ(Of(reused).clip, twentyFirst.get());
    EXPECT_EQ(Of(reused).plays, 2);
    EXPECT_FALSE(GameAudioManager::IsClipInPool(first));
    EXPECT_EQ(GameAudioManager::sfxPool->get_Count(), 20);

    // StopSfx stops only the first source holding the clip.
    GameAudioManager::StopSfx(later);
    EXPECT_FALSE(Of(handles[1]).playing);
    EXPECT_TRUE(Of(handles[2]).playing);
    auto handle = handles[3];
    GameAudioManager::StopSfxInstance(handle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(Of(handles[3]).playing);
}

TEST_F(EffectsTest, TheFlowStopsPausesAndResumesTheEffects) {
    const sr::Ref<AudioClip> clip = Clip();
    const auto playing = GameAudioManager::PlaySfxScaled(clip, true, 1.f, 0.5f);
    const auto finished = GameAudioManager::PlaySfx(clip, false);
    Of(finished).playing = false;
    auto changed = [](int state) {
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState(state));
    };
    changed(3);
    EXPECT_TRUE(GameAudioManager::IsPaused());
    EXPECT_TRUE(Of(playing).paused);
    changed(2);
    EXPECT_FALSE(GameAudioManager::IsPaused());
    EXPECT_EQ(Of(playing).resumes, 1);               // from where it paused...
    EXPECT_FLOAT_EQ(Of(playing).volume, 0.4f);       // ...at the standard volume
    EXPECT_FALSE(Of(finished).playing);              // what had ended stays silent
    changed(3);
    changed(1);
    EXPECT_FALSE(GameAudioManager::IsPaused());
    EXPECT_FALSE(Of(playing).playing);
    EXPECT_FALSE(Of(playing).paused);
    EXPECT_TRUE(MethodsFoundByName(GameAudioManager::StaticClass(),
                                   {BusHandler("GameFlowStateSettled"), BusHandler("GameFlowStateChanged"),
                                    BusHandler("SaveRequested"), BusHandler("TimeFreezeOn"),
                                    BusHandler("TimeFreezeOff")}));
}

TEST_F(EffectsTest, HousekeepingReturnsFinishedSourcesButNotWhilePaused) {
    const float step = OrvanEngine::Time::get_fixedDeltaTime();
    const sr::Ref<AudioClip> clip = Clip();
    const auto done = GameAudioManager::PlaySfx(clip, false);
    const auto sounding = GameAudioManager::PlaySfx(clip, true);
    Of(done).playing = false;
    GameAudioManager::PauseAll();
    // Paused: the timer stands still and nothing goes back.
    manager->housekeepingTimer = 1.f;
    manager->SendMessage(sr::Str("FixedUpdate"));
    EXPECT_EQ(manager->housekeepingTimer, 1.f);
    GameAudioManager::ResumeAll();
    manager->housekeepingTimer = 0.25f;  // not yet past the interval
    manager->SendMessage(sr::Str("FixedUpdate"));
    EXPECT_FLOAT_EQ(manager->housekeepingTimer, 0.25f + step);
    manager->SendMessage(sr::Str("FixedUpdate"));
    EXPECT_EQ(manager->housekeepingTimer, 0.f);
    EXPECT_TRUE(GameAudioManager::sfxPool->IsLive(done));  // despawned 0.05 s later
    Frames(2);
    EXPECT_FALSE(GameAudioManager::sfxPool->IsLive(done));
    EXPECT_TRUE(GameAudioManager::sfxPool->IsLive(sounding));
}

TEST_F(EffectsTest, TheSwitchesAreSavedAndALoadWithoutThemTurnsBothOn) {
    GameAudioManager::set_MusicEnabled(false);
    GameAudioManager::set_SfxEnabled(false);
    Game::EventBus::Send<Game::Events::SaveRequested>();
    const auto root = Game::SaveData::get_Root();
    EXPECT_EQ(root->GetFloat(sr::Str("MusicOn"), 5.f), 0.f);
    EXPECT_EQ(root->GetFloat(sr::Str("SfxOn"), 5.f), 0.f);
    GameAudioManager::LoadVolumes(sr::New<Game::SaveDataSection>());
    EXPECT_TRUE(GameAudioManager::get_MusicEnabled());
    EXPECT_TRUE(GameAudioManager::get_SfxEnabled());
}

// The UI toolkit's click sounds, inactive ones too, take the standard
// effect volume when the effects switch changes, on mute and unmute, and at
// the first settled flow state (not at later ones).
TEST_F(EffectsTest, TheUiClickSoundsFollowTheEffectsSwitchAndTheMute) {
    const auto active = Add<Panelkit::UIPlaySound>(Make("Click"));
    const auto hidden = Make("HiddenClick");
    const auto inactive = Add<Panelkit::UIPlaySound>(hidden);
    hidden->SetActive(false);
    const auto volumes = [&] { return std::vector<float>{active->volume, inactive->volume}; };
    EXPECT_EQ(volumes(), (std::vector<float>{1.f, 1.f}));
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
    EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 0.4f}));
    active->volume = 1.f;
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
    EXPECT_EQ(active->volume, 1.f);  // pushed the first time only
    GameAudioManager::set_SfxEnabled(false);
    EXPECT_EQ(volumes(), (std::vector<float>{0.f, 0.f}));
    GameAudioManager::set_SfxEnabled(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 0.4f}));
    Game::EventBus::Send<Game::Events::TimeFreezeOn>();
    EXPECT_EQ(volumes(), (std::vector<float>{0.f, 0.f}));
    Game::EventBus::Send<Game::Events::TimeFreezeOff>();
    EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 0.4f}));
}

// The menus' button sounds follow the switch and the mute as the toolkit's
// clicks do, and one woken while the effects are off starts silent.
TEST_F(EffectsTest, TheMenuButtonSoundsFollowTheEffectsSwitchAndTheMute) {
    const auto plain = Add<Game::ButtonSound>(Make("Button"));
    const auto random = Add<Game::ButtonSoundRandom>(Make("RandomButton"));
    Frame();
    const auto volumes = [&] { return std::vector<float>{plain->volume, random->volume}; };
    EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 0.4f}));
    GameAudioManager::set_SfxEnabled(false);
    EXPECT_EQ(volumes(), (std::vector<float>{0.f, 0.f}));
    const auto late = Add<Game::ButtonSound>(Make("LateButton"));
    Frame();
    EXPECT_EQ(late->volume, 0.f);
    GameAudioManager::set_SfxEnabled(true);
    Game::EventBus::Send<Game::Events::TimeFreezeOn>();
    EXPECT_EQ(volumes(), (std::vector<float>{0.f, 0.f}));
    Game::EventBus::Send<Game::Events::TimeFreezeOff>();
    EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 0.4f}));
    EXPECT_EQ(late->volume, 0.4f);
}

TEST_F(EffectsTest, ASequencePlaysItsClipsAtItsRate) {
    auto clips = sr::Array<sr::Ref<AudioClip>>::New(2);
    (*clips)[0] = Clip();
    (*clips)[1] = Clip();
    const sr::Ref<Game::SfxSequence> empty = sr::New<Game::SfxSequence>(sr::Array<sr::Ref<AudioClip>>::New(0));
    empty->Start();
    EXPECT_FALSE(empty->active);
    EXPECT_EQ(empty->RandomClip().get(), nullptr);

    const sr::Ref<Game::SfxSequence> sequence = sr::New<Game::SfxSequence>(clips);
    sequence->rate = 2.f;
    sequence->Start();
    ASSERT_EQ(sequence->order->Length(), 10);
    // Frames of 0.1 s: the frame that plays adds nothing, so one clip every 6 frames.
    std::vector<int> playedAt;
    for (int frame = 1; frame <= 18; ++frame) {
        Frame(0.1);
        const int before = GameAudioManager::sfxPool->get_Count();
        sequence->Update();
        if (GameAudioManager::sfxPool->get_Count() > before) playedAt.push_back(frame);
    }
    EXPECT_EQ(playedAt, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(sequence->index, 3);
    sequence->Stop();
    sequence->Update();
    EXPECT_EQ(sequence->index, 3);
}

// The hero's sounds: the timed powers' loop, the chain, the cycle of the
// spring gestures' clips and the sequence modes.
class HeroAudioTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        audio = Add<Game::CharacterAudioControl>(Make("Hero"));
    }
    sr::Ref<Game::CharacterAudioControl> audio;
};

TEST_F(HeroAudioTest, ThePowersLoopSoundsFromTheFirstFrameOfAPowerToTheFirstWithoutOne) {
    audio->boostStartClip = Clip();
    audio->boostLoopClip = Clip();
    auto marker = Add<Game::MarkerEventState>(Make("Marker"));
    auto timed = Add<Game::TimedEffectState>(Make("Timed"));
    marker->IsActive = true;
    Frame();
    EXPECT_TRUE(FakeAudio::Sounding(audio->boostLoopClip));
    // The timed effect takes over without a gap: the loop goes on, its start once.
    timed->IsActive = true;
    marker->IsActive = false;
    Frames(2);
    EXPECT_EQ(FakeAudio::Plays(audio->boostStartClip), 1);
    EXPECT_EQ(FakeAudio::Plays(audio->boostLoopClip), 1);
    timed->IsActive = false;
    Frame();
    EXPECT_FALSE(FakeAudio::Sounding(audio->boostLoopClip));
    EXPECT_EQ(audio->boostLoopHandle.get(), nullptr);
}

TEST_F(HeroAudioTest, TheChainLoopsOnlyOnceItsFirstClipHasEndedAndTheEffectsAreNotPaused) {
    audio->chainFirstClip = Clip();
    audio->chainLoopClip = Clip();
    audio->chainStartClip = Clip();
    audio->SendMessage(sr::Str("StartSoundChain"));
    audio->SendMessage(sr::Str("StartSoundChain"));  // once until stopped
    EXPECT_EQ(FakeAudio::Plays(audio->chainStartClip), 1);
    EXPECT_EQ(FakeAudio::Plays(audio->chainFirstClip), 1);
    GameAudioManager::PauseAll();
    for (auto& [source, state] : FakeAudio::sources) state.playing = state.paused = false;  // the first clip ended
    Frames(3);
    EXPECT_EQ(FakeAudio::Plays(audio->chainLoopClip), 0);
    GameAudioManager::ResumeAll();
    for (auto& [source, state] : FakeAudio::sources) state.playing = false;  // the resumed first clip ends
    Frames(2);
    EXPECT_TRUE(FakeAudio::Sounding(audio->chainLoopClip));
    Game::EventBus::Send<Game::Events::HeroLanded>();
    EXPECT_FALSE(FakeAudio::Sounding(audio->chainLoopClip));
    EXPECT_FALSE(audio->chainRunning);
}

TEST_F(HeroAudioTest, TheGestureCycleWrapsAndTheModeSwitchesOnlyOnAChange) {
    audio->cycleClips = sr::Array<sr::Ref<AudioClip>>::New(3);
    for (auto& clip : *audio->cycleClips) clip = Clip();
    std::vector<int> played;
    for (int hit = 0; hit < 4; ++hit) {
        Game::EventBus::Send<Game::Events::SpringGestureHit>(int32_t(0));
        played.push_back(audio->cycleIndex);
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(FakeAudio::Plays((*audio->cycleClips)[0]), 2);
    Game::EventBus::Send<Game::Events::CollisionsRestored>();
    EXPECT_EQ(audio->cycleIndex, 0);

    audio->modeClip1 = Clip();
    audio->sequenceMode0 = sr::New<Game::SfxSequence>(audio->cycleClips);
    audio->sequenceMode1 = sr::New<Game::SfxSequence>(audio->cycleClips);
    // The first mode counts as a change, but no sequence is active to switch.
    Game::EventBus::Send<Game::Events::HeroLaunched>(int32_t(1));
    EXPECT_EQ(audio->activeSequence.get(), nullptr);
    Game::EventBus::Send<Game::Events::TrickSequenceCompleted>();
    EXPECT_EQ(FakeAudio::Plays(audio->modeClip1), 1);
    audio->SetSequenceMode(0);
    EXPECT_TRUE(audio->sequenceMode0->active);
    Game::EventBus::Send<Game::Events::HeroLaunched>(int32_t(1));  // the same mode
    EXPECT_EQ(audio->activeSequence, audio->sequenceMode0);
    audio->sequenceMode = 0;
    Game::EventBus::Send<Game::Events::HeroLaunched>(int32_t(1));
    EXPECT_EQ(audio->activeSequence, audio->sequenceMode1);
    EXPECT_FALSE(audio->sequenceMode0->active);
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState(1));
    EXPECT_EQ(audio->activeSequence.get(), nullptr);
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterAudioControl::StaticClass(),
                                   {BusHandler("CollisionsRestored"), BusHandler("GameFlowStateSettled"),
                                    BusHandler("HeroLanded"), BusHandler("HeroLaunched"),
                                    BusHandler("SpringGestureHit"), BusHandler("TrickSequenceCompleted"),
                                    BusHandler("GestureBonusGranted"), MessageReceiver("StartSoundChain"),
                                    MessageReceiver("PlayCue"), MessageReceiver("PlayCueB"),
                                    MessageReceiver("PlayCueC"), MessageReceiver("PlayBonus")}));
}

class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        music = Make("Music");
        Add<AudioSource>(music);
        player = Add<Game::MusicPlayer>(music);
        step = OrvanEngine::Time::get_fixedDeltaTime();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) player->SendMessage(sr::Str("FixedUpdate"));
    }
    FakeAudio::Source& Source() { return FakeAudio::sources[player->source.get()]; }
    // Steps until the player's volume reaches the value; their count.
    int StepsUntilVolume(float value, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (std::abs(player->volume - value) < 1e-5f) return i;
        }
        return -1;
    }
    sr::Ref<OrvanEngine::GameObject> music;
    sr::Ref<Game::MusicPlayer> player;
    float step = 0.02f;
};

TEST_F(MusicTest, ADifferentClipFadesTheCurrentOneOutFirstTheSameOneOnlyMovesItsVolume) {
    const sr::Ref<AudioClip> a = Clip(), b = Clip();
    player->Request(a, true, 0.5f);
    Steps(2);  // nothing to fade out: the switch comes on the next step
    EXPECT_EQ(Source().clip, a.get());
    EXPECT_FLOAT_EQ(Source().volume, 0.5f);  // a new clip starts at its target at once
    player->Request(b, true, 0.8f);
    // From 0.5 at one unit per second: 0.5 s of steps, then the switch.
    EXPECT_NEAR(StepsUntilVolume(0.f) * step, 0.5f, step + 1e-4f);
    Steps(1);
    EXPECT_EQ(Source().clip, b.get());
    EXPECT_FLOAT_EQ(player->volume, 0.8f);
    player->Request(b, true, 0.3f);
    Steps(1);
    EXPECT_EQ(Source().plays, 2);  // never restarted
    EXPECT_FLOAT_EQ(player->volume, 0.8f - step);

    // Switched off: the source plays on at volume 0 and picks its level up again.
    GameAudioManager::set_MusicEnabled(false);
    Steps(1);
    EXPECT_EQ(Source().volume, 0.f);
    EXPECT_TRUE(Source().playing);
    GameAudioManager::set_MusicEnabled(true);
    Steps(1);
    EXPECT_FLOAT_EQ(Source().volume, 0.8f - 3 * step);
    EXPECT_FALSE(Game::MusicPlayer::IsOtherMusicPlaying());
}

TEST_F(MusicTest, AfterASuspendTheMasterVolumeWaitsOneRealSecondThenRisesAtOnePerSecond) {
    Steps(1);  // the highest listener volume seen: 1
    player->SendMessage(sr::Str("OnApplicationPause"), sr::Box(true));
    EXPECT_EQ(FakeAudio::listener, 0.f);
    player->SendMessage(sr::Str("OnApplicationPause"), sr::Box(false));
    for (int i = 0; i < 9; ++i) Frame(0.1);
    EXPECT_EQ(FakeAudio::listener, 0.f);
    Frames(3);
    const float rising = FakeAudio::listener;
    EXPECT_GT(rising, 0.f);
    EXPECT_LT(rising, 0.35f);
    Frame(0.1);
    EXPECT_NEAR(FakeAudio::listener - rising, 0.1f, 0.02f);
    ASSERT_TRUE(FramesUntil([] { return FakeAudio::listener == 1.f; }, 20));
}

TEST_F(MusicTest, TheDirectorPicksByFlowStateAndZone) {
    Add<AudioSource>(music);
    FakeAudio::sources.clear();
    const auto zones = Make("Startup");
    Add<Game::SceneSwitcher>(zones)->currentZone = 1;
    const sr::Ref<Game::MusicDirector> director = Add<Game::MusicDirector>(music);
    director->menuClip = Clip();
    director->specialClipZone0 = Clip();
    director->specialClipZone1 = Clip();
    director->themeClips = sr::Array<sr::Ref<AudioClip>>::New(1);
    (*director->themeClips)[0] = Clip();
    auto changed = [](int state) {
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState(state));
    };
    changed(1);
    EXPECT_EQ(player->nextClip.get(), director->menuClip.get());
    changed(2);
    EXPECT_EQ(player->nextClip.get(), (*director->themeClips)[0].get());
    changed(3);
    EXPECT_EQ(player->targetVolume, 0.5f);
    // The special track starts once, cut in, and follows the zone.
    director->StartSpecialTrack();
    EXPECT_EQ(player->nextClip.get(), director->specialClipZone1.get());
    EXPECT_EQ(player->requestedMode, 1);
    player->nextClip = nullptr;
    director->StartSpecialTrack();
    EXPECT_EQ(player->nextClip.get(), nullptr);
    changed(2);
    EXPECT_EQ(player->nextClip.get(), director->specialClipZone1.get());
    director->EndSpecialTrack();
    EXPECT_FALSE(director->specialActive);
    director->FadeInTheme(0.5f);  // no special track: nothing
    EXPECT_EQ(player->requestedMode, 1);
    EXPECT_TRUE(MethodsFoundByName(
        Game::MusicDirector::StaticClass(),
        {BusHandler("GameFlowStateChanged"), BusHandler("HeroPaceChanged"), BusHandler("RunEnded"),
         BusHandler("HeroLaunched"), BusHandler("HeroArcStarted"), BusHandler("HeroLanded"), BusHandler("HeroRevived"),
         BusHandler("DelayedScreenCue"), BusHandler("TutorialCue"), BusHandler("TutorialEndCue"),
         BusHandler("TimeFreezeOn"), BusHandler("TimeFreezeOff")}));
    EXPECT_TRUE(MethodsFoundByName(Game::SingleSfxPlayer::StaticClass(), {MessageReceiver("PlayClip")}));
}

TEST_F(MusicTest, TheSpecialTracksFadesFollowTheTutorialsCues) {
    Add<AudioSource>(music);
    const sr::Ref<Game::MusicDirector> director = Add<Game::MusicDirector>(music);
    director->musicVolume = 1.f;
    director->themeClips = sr::Array<sr::Ref<AudioClip>>::New(1);
    (*director->themeClips)[0] = Clip();
    director->specialClipZone0 = Clip();
    Game::EventBus::Send<Game::Events::TutorialCue>(0.5f);  // nothing special plays
    EXPECT_EQ(player->targetVolume, 0.f);
    director->StartSpecialTrack();
    Game::EventBus::Send<Game::Events::TutorialCue>(0.5f);
    EXPECT_FLOAT_EQ(player->targetVolume, 1.f);
    for (int i = 0; i < 4; ++i) {  // the fade-out steps at the end of each frame
        Frame(0.1);
        clock.EndFrame();
    }
    EXPECT_FLOAT_EQ(player->targetVolume, 0.2f);  // 0.1 s of the 0.5 left
    Game::EventBus::Send<Game::Events::TutorialEndCue>(0.5f);
    EXPECT_FALSE(director->specialActive);
    EXPECT_EQ(player->nextClip.get(), (*director->themeClips)[0].get());
    Frames(8);
    EXPECT_FLOAT_EQ(player->targetVolume, 0.5f);  // the fade-in level
}

// The hero's sound region follows the gameplay template laid on the piece
// under him (1 for any but the database's first): a change while a sequence
// plays switches to the region's sequence, the launches' mode left alone.
TEST_F(HeroAudioTest, ThePieceUnderTheHeroPicksTheSoundRegionAndAChangeSwitchesAPlayingSequence) {
    Game::PlayerCharacter::set_AudioControl(audio);
    auto clips = sr::Array<sr::Ref<AudioClip>>::New(1);
    (*clips)[0] = Clip();
    audio->sequenceMode0 = sr::New<Game::SfxSequence>(clips);
    audio->sequenceMode1 = sr::New<Game::SfxSequence>(clips);
    const auto plain = Add<Game::TrackPiece>(Make("Plain"));
    const auto laid = Add<Game::TrackPiece>(Make("Laid"));
    laid->set_TemplateIndex(3);

    Game::CharacterSplineTracker::UpdateAudioRegion(laid);  // nothing plays: nothing to switch
    EXPECT_EQ(audio->get_Region(), 1);
    EXPECT_EQ(audio->activeSequence.get(), nullptr);
    audio->SetSequenceMode(1);
    Game::CharacterSplineTracker::UpdateAudioRegion(laid);  // the same region
    EXPECT_EQ(audio->activeSequence, audio->sequenceMode1);
    Game::CharacterSplineTracker::UpdateAudioRegion(plain);
    EXPECT_EQ(audio->get_Region(), 0);
    EXPECT_EQ(audio->activeSequence, audio->sequenceMode0);
    EXPECT_FALSE(audio->sequenceMode1->active);
    EXPECT_EQ(audio->sequenceMode, -1);
    Game::CharacterSplineTracker::UpdateAudioRegion(nullptr);
    EXPECT_EQ(audio->get_Region(), 0);
    Game::PlayerCharacter::set_AudioControl(nullptr);
}

}  // namespace
}  // namespace gametest
