#include "Game/Audio/MusicDirector.h"

#include <cmath>
#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowRunReport.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

using OrvanEngine::AudioListener;

void MusicDirector::Awake() {
    instance = sr::Ref<MusicDirector>(this);
    player = MusicPlayer::get_Instance();
    source = GetComponent<OrvanEngine::AudioSource>();
    if (source == nullptr) throw sr::Error<System::NullReferenceException>("MusicDirector needs an AudioSource");
    musicVolume = source->get_volume();
    const sr::Ref<System::Object> self(this);
    for (EventId event :
         {Events::GameFlowStateChanged, Events::HeroPaceChanged, Events::RunEnded, Events::HeroLaunched,
          Events::HeroArcStarted, Events::HeroLanded, Events::HeroRevived, Events::DelayedScreenCue, Events::TutorialCue,
          Events::TutorialEndCue, Events::TimeFreezeOn, Events::TimeFreezeOff})
        EventBus::Listen(event, self);
}

void MusicDirector::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MusicDirector::PlayThemeTrack(bool loop, bool cut, float volume) {
    if (player == nullptr || themeClips == nullptr) throw sr::Error<System::NullReferenceException>();
    // The current section's theme reaches here with the track generator;
    // until then the override, else the first theme.
    const int32_t theme = themeOverride != -1 ? themeOverride : 0;
    player->RequestCut((*themeClips)[theme], loop, cut, volume);
}

void MusicDirector::OnHeroPaceChanged(sr::Ref<System::Object>) {
    PlayThemeAtFadeInVolume();
    FlowRunReport::NoteSectionStart("music: theme at " + std::to_string(std::lround(fadeInVolume * 100.f)) + "%");
}

MusicDirector::ClipRef MusicDirector::ZoneClip() const {
    switch (SceneSwitcher::get_CurrentZone()) {
        case 0: return specialClipZone0;
        case 1: return specialClipZone1;
        default: return nullptr;
    }
}

void MusicDirector::OnFlowState(int32_t state) {
    if (state == 1) player->Request(menuClip, true, musicVolume);
    if (state == 2) {
        if (!specialActive)
            PlayThemeTrack(true, false, musicVolume);
        else if (const ClipRef clip = ZoneClip(); clip != nullptr)
            player->Request(clip, true, musicVolume);
    }
    if (state == 3) player->SetTargetVolume(runOverVolume);
}

void MusicDirector::PlayMenuTrack() {
    player->Request(menuClip, true, musicVolume);
    themeOverride = -1;
}

void MusicDirector::EndSpecialTrack() {
    PlayThemeTrack(true, true, musicVolume);
    specialActive = false;
}

void MusicDirector::ApplyFadeInVolume() {
    if (!specialActive) player->SetTargetVolume(fadeInVolume);
}

void MusicDirector::StartSpecialTrack() {
    if (specialActive) return;
    specialActive = true;
    const ClipRef clip = ZoneClip();
    if (clip == nullptr) return;
    player->RequestCut(clip, true, true, musicVolume);
}

void MusicDirector::FadeOutSpecial(float duration) {
    if (specialActive) StartCoroutine(FadeOutRoutine(duration));
}

void MusicDirector::FadeInTheme(float duration) {
    if (!specialActive) return;
    specialActive = false;
    StartCoroutine(FadeInRoutine(duration));
}

void MusicDirector::MuteListener() {
    if (player == nullptr) throw sr::Error<System::NullReferenceException>();
    AudioListener::set_volume(0.f);
}

void MusicDirector::UnmuteListener() {
    if (player == nullptr) throw sr::Error<System::NullReferenceException>();
    AudioListener::set_volume(player->maxListenerVolume);
}

sr::Coro MusicDirector::FadeOutRoutine(float duration) {
    for (float remaining = duration; remaining > 0.f;) {
        player->SetTargetVolume(remaining * musicVolume / duration);
        remaining -= OrvanEngine::Time::get_deltaTime();
        co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
    }
}

sr::Coro MusicDirector::FadeInRoutine(float duration) {
    const float level = fadeInVolume;
    PlayThemeTrack(true, true, 0.f);
    for (float t = 0.f; t < duration;) {
        t += OrvanEngine::Time::get_deltaTime();
        player->SetTargetVolume(t * level / duration);
        co_yield nullptr;
    }
    player->SetTargetVolume(level);
}

}  // namespace Game
