#pragma once
#include "Game/Audio/GameAudioManager.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

// What the mission panel and its rows share: objects shown when there are,
// bars filled, sounds played, and an animation's step on real time.
namespace Game::MissionParts {

inline void SetActive(const sr::Ref<OrvanEngine::GameObject>& object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

inline void SetBar(const sr::Ref<Panelkit::UIProgressBar>& bar, float value) {
    if (bar != nullptr) bar->set_value(value);
}

inline void Play(const sr::Ref<OrvanEngine::AudioClip>& clip) {
    if (clip != nullptr) GameAudioManager::PlaySfx(clip, false);
}

// The share of an animation of that duration one frame of real time runs.
inline float Step(float duration) { return duration > 0.f ? UnscaledTime::get_DeltaTime() / duration : 1.f; }

}  // namespace Game::MissionParts
