#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Audio/MusicPlayer.h"
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Chooses the music: the front-end track, the theme's track during a run,
// a special track per zone, and the levels of the run-over and fade
// moments, in answer to the flow state and the game's events:
//
//   GameFlowStateChanged (state)  OnFlowState
//   HeroPaceChanged (record)      the theme's track at the fade-in level (a zone begins)
//   RunEnded                      down to the run-over level
//   HeroLaunched (kind)           the fade-in level, unless the special track plays
//   HeroArcStarted                the zone's special track
//   HeroLanded, HeroRevived       back to the music level
//   DelayedScreenCue              the front-end track
//   TutorialCue (seconds)         the special track fades out
//   TutorialEndCue (seconds)      the theme fades back in
//   TimeFreezeOn, TimeFreezeOff   the master volume off under an advert, back on after
class MusicDirector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MusicDirector, OrvanEngine::ScriptBehaviour);

public:
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;

    static sr::Ref<MusicDirector> get_Instance() { return instance; }
    void PlayThemeTrack(bool loop, bool cut, float volume);
    void OnFlowState(int32_t state);
    void PlayMenuTrack();
    void EndSpecialTrack();
    void SetThemeOverride(int32_t theme) { themeOverride = theme; }
    void ApplyFadeInVolume();
    void PlayThemeAtFadeInVolume() { PlayThemeTrack(true, false, fadeInVolume); }
    void RestoreMusicVolume() { player->SetTargetVolume(musicVolume); }
    void DuckToRunOverVolume() { player->SetTargetVolume(runOverVolume); }
    void StartSpecialTrack();
    void FadeOutSpecial(float duration);
    void FadeInTheme(float duration);
    void MuteListener();
    void UnmuteListener();

    SR_FIELD(ClipRef, menuClip);
    SR_FIELD(sr::Ref<sr::Array<ClipRef>>, themeClips);
    SR_FIELD(ClipRef, specialClipZone1);
    SR_FIELD(ClipRef, specialClipZone0);
    SR_FIELD(float, musicVolume) = 1.f;
    SR_FIELD(float, runOverVolume) = 0.5f;
    SR_FIELD(float, fadeInVolume) = 0.5f;
    SR_FIELD(float, spareVolume) = 0.5f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioSource>, source);
    SR_NONSERIALIZED_FIELD(int32_t, themeOverride) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<MusicPlayer>, player);
    SR_NONSERIALIZED_FIELD(bool, specialActive) = false;

    SR_STATIC_FIELD(sr::Ref<MusicDirector>, instance);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnHeroPaceChanged);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnHeroLaunched);
    SR_METHOD(OnHeroArcStarted);
    SR_METHOD(OnHeroLanded);
    SR_METHOD(OnHeroRevived);
    SR_METHOD(OnDelayedScreenCue);
    SR_METHOD(OnTutorialCue);
    SR_METHOD(OnTutorialEndCue);
    SR_METHOD(OnTimeFreezeOn);
    SR_METHOD(OnTimeFreezeOff);
    void Awake();
    // A player on the same object may wake after the director.
    void Start() {
        if (player == nullptr) player = MusicPlayer::get_Instance();
    }
    void OnDestroy();
    void OnGameFlowStateChanged(GameFlowState state) { OnFlowState(int32_t(state)); }
    void OnHeroPaceChanged(sr::Ref<System::Object>);
    void OnRunEnded() { DuckToRunOverVolume(); }
    void OnHeroLaunched(int32_t) { ApplyFadeInVolume(); }
    void OnHeroArcStarted() { StartSpecialTrack(); }
    void OnHeroLanded() { RestoreMusicVolume(); }
    void OnHeroRevived() { RestoreMusicVolume(); }
    void OnDelayedScreenCue() { PlayMenuTrack(); }
    void OnTutorialCue(float seconds) { FadeOutSpecial(seconds); }
    void OnTutorialEndCue(float seconds) { FadeInTheme(seconds); }
    void OnTimeFreezeOn() { MuteListener(); }
    void OnTimeFreezeOff() { UnmuteListener(); }
    // The special track of the current zone, null for another zone.
    ClipRef ZoneClip() const;
    sr::Coro FadeOutRoutine(float duration);
    sr::Coro FadeInRoutine(float duration);
};

}  // namespace Game
