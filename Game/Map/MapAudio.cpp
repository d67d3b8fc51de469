#include "Game/Map/MapAudio.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Audio/MusicPlayer.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {
void PlayIfSet(const MapAudio::SourceRef& source) {
    if (source != nullptr) source->Play();
}
}  // namespace

bool MapAudio::EffectsOn() { return GameAudioManager::get_SfxEnabled(); }
bool MapAudio::MusicOn() { return GameAudioManager::get_MusicEnabled(); }

void MapAudio::SetMusicLevel(float level) {
    if (const sr::Ref<MusicPlayer> music = MusicPlayer::get_Instance(); music != nullptr) music->SetTargetVolume(level);
}

void MapAudio::Start() {
    ambienceOn = false;
    ambienceTimer = 0.f;
    if (loopSource != nullptr) loopMaxVolume = loopSource->get_volume();
}

void MapAudio::PlayFlyOver() {
    if (!EffectsOn()) return;
    PlayIfSet(flyOverSourceA);
    PlayIfSet(flyOverSourceB);
}

void MapAudio::PlayProgress() {
    if (EffectsOn()) PlayIfSet(progressSource);
}

void MapAudio::SetAmbience(bool on) {
    if (on == ambienceOn) return;
    ambienceOn = on;
    if (on && EffectsOn()) PlayProgress();
}

void MapAudio::PlayReward() {
    if (EffectsOn()) PlayIfSet(rewardSource);
}

void MapAudio::PlayLoop() {
    if (EffectsOn()) PlayIfSet(loopSource);
}

void MapAudio::StopLoop() {
    if (loopSource != nullptr) loopSource->Stop();
}

void MapAudio::StartLoopDelayed() {
    if (MusicOn()) StartCoroutine(sr::Str(MapNames::DelayedLoopStartRoutine));
}

void MapAudio::FadeOutLoop() {
    if (!MusicOn()) return;
    loopVolume = loopMaxVolume;
    fadeUp = false;
    StartCoroutine(sr::Str(MapNames::FadeLoopRoutine));
    SetMusicLevel(0.f);
}

void MapAudio::ResetAudio() {
    ambienceOn = false;
    SetMusicLevel(1.f);
    fading = false;
    if (loopSource != nullptr) loopSource->set_volume(loopMaxVolume);
}

sr::Coro MapAudio::DelayedLoopStart() {
    for (float waited = 0.f; waited < 1.f; waited += OrvanEngine::Time::get_unscaledDeltaTime()) co_yield nullptr;
    loopVolume = 0.f;
    fadeUp = true;
    StartCoroutine(sr::Str(MapNames::FadeLoopRoutine));
    SetMusicLevel(1.f);
}

sr::Coro MapAudio::FadeLoop() {
    fading = true;
    while (fading) {
        const float dt = OrvanEngine::Time::get_unscaledDeltaTime();
        if (fadeUp) {
            loopVolume = std::min(loopMaxVolume, loopVolume + dt);
            if (loopVolume >= loopMaxVolume) fading = false;
        } else {
            loopVolume = std::max(0.f, loopVolume - dt);
            if (loopVolume <= 0.f) fading = false;
        }
        if (loopSource != nullptr) loopSource->set_volume(loopVolume);
        if (fading) co_yield nullptr;
    }
}

void MapAudio::Update() { AmbienceStep(OrvanEngine::Time::get_unscaledDeltaTime()); }

void MapAudio::AmbienceStep(float dt) {
    if (!EffectsOn() || !ambienceOn) return;
    ambienceTimer += dt;
    if (ambienceTimer < ambienceInterval) return;
    ambienceTimer = 0.f;
    int32_t i = OrvanEngine::Random::Range(0, 4);
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const sr::Ref<MapStage> stage = strip != nullptr ? strip->get_CurrentStage() : nullptr;
    if (stage.get() != nullptr && stage->get_HasPath() && stage->path->get_Kind() == MapPath::MapStageKind::Kind2)
        i += kSecondAmbienceOffset;
    if (ambienceSources.get() != nullptr && i < ambienceSources->Length()) PlayIfSet((*ambienceSources)[i]);
}

}  // namespace Game
