#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Save/SaveDataSection.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace Names {
inline constexpr std::string_view SfxSourceName = "SfxSource";            // the pooled effect source's template
inline constexpr std::string_view SfxPoolName = "Sfx";
}  // namespace Names

// Beside each pooled effect source: the clip the manager last gave it, and
// whether the manager paused it, so that only those are resumed; the
// pool's recycling clears the mark.
class PooledSfxState : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PooledSfxState, OrvanEngine::ScriptBehaviour);

public:
    bool get_PausedByManager() const { return pausedByManager; }
    void set_PausedByManager(bool value) { pausedByManager = value; }
    SR_NONSERIALIZED_FIELD(bool, pausedByManager) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, clip);

private:
    SR_METHOD(OnPoolDespawned);
    void OnPoolDespawned() { pausedByManager = false; }
};

// Plays the game's sound effects from a pool of at most 20 sources (the
// 21st concurrent effect silences and reuses the oldest), holds the music
// and effects switches and the mute factor, and stops, pauses and resumes
// the effects with the game's flow. The switches and the mute factor are
// flags multiplied into every volume: an effect switched off still plays,
// at volume 0. A handle is the spawned source's transform; plays return
// null for a missing clip or before the manager has woken.
class GameAudioManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameAudioManager, OrvanEngine::ScriptBehaviour);

public:
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;
    using TransformRef = sr::Ref<OrvanEngine::Transform>;

    static constexpr int32_t kPoolLimit = 20;
    static constexpr float kDespawnDelay = 0.05f;

    static TransformRef PlaySfx(const ClipRef& clip, bool loop);
    static TransformRef PlaySfxScaled(const ClipRef& clip, bool loop, float pitch, float volume);
    static TransformRef PlaySfxAtBaseVolume(const ClipRef& clip, bool loop, float base);
    static TransformRef PlayPooled(const ClipRef& clip, bool loop, float pitch, float volume, float base);
    static bool IsSfxPlaying(const TransformRef& handle);
    // Stops the first source in pool order that holds the clip.
    static void StopSfx(const ClipRef& clip);
    static void StopSfxInstance(TransformRef& handle);
    static bool IsClipInPool(const ClipRef& clip);
    static void StopAll();
    static void PauseAll();
    static void ResumeAll();
    // 1 stops every effect, 2 resumes the paused ones, 3 pauses them.
    static void OnFlowState(int32_t state);
    // The UI toolkit's click sounds and the menus' button sounds, loaded
    // ones included whether active or not, follow the effects switch and the
    // mute factor: each one's volume becomes the standard effect volume.
    // Pushed at the first settled flow state, by the effects switch and by
    // mute and unmute.
    static void ApplyUiSoundVolumes();
    static float UiSoundVolume() { return sfxBaseVolume * (unmuted * sfxEnabled); }
    static void MuteAll() {
        unmuted = 0.f;
        ApplyUiSoundVolumes();
    }
    static void UnmuteAll() {
        unmuted = 1.f;
        ApplyUiSoundVolumes();
    }
    static bool get_SfxEnabled() { return sfxEnabled != 0.f; }
    static void set_SfxEnabled(bool value) {
        sfxEnabled = value ? 1.f : 0.f;
        ApplyUiSoundVolumes();
    }
    static bool get_MusicEnabled() { return musicEnabled != 0.f; }
    static void set_MusicEnabled(bool value) { musicEnabled = value ? 1.f : 0.f; }
    static bool IsUnmuted() { return unmuted != 0.f; }
    static bool IsPaused() { return paused; }
    static void SaveVolumes();
    // Each switch from the section, on when the section lacks its key.
    static void LoadVolumes(const sr::Ref<SaveDataSection>& section);

    // The save store's hand-over after a load.
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadVolumes(root); }

    SR_STATIC_FIELD(float, musicEnabled) = 1.f;
    SR_STATIC_FIELD(float, sfxEnabled) = 1.f;
    SR_STATIC_FIELD(float, sfxBaseVolume) = 0.4f;
    SR_STATIC_FIELD(float, unmuted) = 1.f;
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::GameObject>, sourceTemplate);
    SR_STATIC_FIELD(sr::Ref<PoolKit::SpawnPool>, sfxPool);
    SR_STATIC_FIELD(bool, paused) = false;

    SR_FIELD(float, housekeepingInterval) = 0.25f;
    SR_NONSERIALIZED_FIELD(bool, uiVolumesApplied) = false;
    SR_NONSERIALIZED_FIELD(float, housekeepingTimer) = 0.f;

private:
    SR_METHOD(Awake);
    SR_METHOD(FixedUpdate);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnTimeFreezeOn);
    SR_METHOD(OnTimeFreezeOff);
    void Awake();
    void FixedUpdate();
    void OnDestroy();
    void OnGameFlowStateSettled(GameFlowState);
    void OnGameFlowStateChanged(GameFlowState state) { OnFlowState(int32_t(state)); }
    void OnSaveRequested() { SaveVolumes(); }
    // Silent while an advert is on screen.
    void OnTimeFreezeOn() { MuteAll(); }
    void OnTimeFreezeOff() { UnmuteAll(); }

    static sr::Ref<OrvanEngine::AudioSource> SourceOf(const TransformRef& handle);
    static sr::Ref<PooledSfxState> StateOf(const TransformRef& handle);
    // The pool's spawned sources, in spawn order.
    template<class Visit>
    static void ForEachSpawned(Visit visit);
};

}  // namespace Game
