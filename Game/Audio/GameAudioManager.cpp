#include "Game/Audio/GameAudioManager.h"

#include "Game/Audio/ButtonSound.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Kits/Panelkit/Tools/UIPlaySound.h"
#include "Kits/Pool/PoolManager.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::AudioSource;

sr::Ref<AudioSource> GameAudioManager::SourceOf(const TransformRef& handle) {
    return handle->get_gameObject()->GetComponent<AudioSource>();
}

sr::Ref<PooledSfxState> GameAudioManager::StateOf(const TransformRef& handle) {
    return handle->get_gameObject()->GetComponent<PooledSfxState>();
}

template<class Visit>
void GameAudioManager::ForEachSpawned(Visit visit) {
    if (sfxPool == nullptr) throw sr::Error<System::NullReferenceException>();
    for (int32_t i = 0; i < sfxPool->get_Count(); ++i) visit(sfxPool->get_Item(i));
}

GameAudioManager::TransformRef GameAudioManager::PlaySfx(const ClipRef& clip, bool loop) {
    return PlayPooled(clip, loop, 1.f, 1.f, sfxBaseVolume);
}

GameAudioManager::TransformRef GameAudioManager::PlaySfxScaled(const ClipRef& clip, bool loop, float pitch,
                                                               float volume) {
    return PlayPooled(clip, loop, pitch, volume, sfxBaseVolume);
}

GameAudioManager::TransformRef GameAudioManager::PlaySfxAtBaseVolume(const ClipRef& clip, bool loop, float base) {
    return PlayPooled(clip, loop, 1.f, 1.f, base);
}

GameAudioManager::TransformRef GameAudioManager::PlayPooled(const ClipRef& clip, bool loop, float pitch, float volume,
                                                            float base) {
    if (clip == nullptr || sourceTemplate == nullptr || sfxPool == nullptr) return nullptr;
    const TransformRef handle = sfxPool->Spawn(sourceTemplate->get_transform(), OrvanEngine::Vector3::get_zero(),
                                               OrvanEngine::Quaternion::get_identity());
    if (handle == nullptr) return nullptr;
    const sr::Ref<AudioSource> source = SourceOf(handle);
    if (source == nullptr) return handle;
    // A source handed out again at the limit may still be sounding.
    if (source->get_isPlaying()) source->Stop();
    source->set_volume((sfxEnabled * unmuted) * base * volume);
    source->set_clip(clip);
    if (const sr::Ref<PooledSfxState> state = StateOf(handle); state != nullptr) state->clip = clip;
    source->set_loop(loop);
    source->set_playOnAwake(false);
    source->set_pitch(pitch);
    source->Play();
    return handle;
}

bool GameAudioManager::IsSfxPlaying(const TransformRef& handle) {
    if (handle == nullptr || !handle->get_gameObject()->get_activeInHierarchy()) return false;
    const sr::Ref<AudioSource> source = SourceOf(handle);
    return source != nullptr && source->get_isPlaying();
}

void GameAudioManager::StopSfx(const ClipRef& clip) {
    if (sfxPool == nullptr) return;
    for (int32_t i = 0; i < sfxPool->get_Count(); ++i) {
        TransformRef handle = sfxPool->get_Item(i);
        if (handle == nullptr) continue;
        const sr::Ref<PooledSfxState> state = StateOf(handle);
        if (state != nullptr && state->clip == clip) {
            StopSfxInstance(handle);
            return;
        }
    }
}

void GameAudioManager::StopSfxInstance(TransformRef& handle) {
    if (handle == nullptr || !handle->get_gameObject()->get_activeInHierarchy()) return;
    if (const sr::Ref<AudioSource> source = SourceOf(handle); source != nullptr) source->Stop();
    handle = nullptr;
}

bool GameAudioManager::IsClipInPool(const ClipRef& clip) {
    bool found = false;
    ForEachSpawned([&](const TransformRef& handle) { found = found || StateOf(handle)->clip == clip; });
    return found;
}

void GameAudioManager::StopAll() {
    ForEachSpawned([](const TransformRef& handle) { SourceOf(handle)->Stop(); });
    paused = false;
}

void GameAudioManager::PauseAll() {
    paused = true;
    ForEachSpawned([](const TransformRef& handle) {
        const sr::Ref<AudioSource> source = SourceOf(handle);
        if (!source->get_isPlaying()) return;
        source->Pause();
        StateOf(handle)->pausedByManager = true;
    });
}

void GameAudioManager::ResumeAll() {
    ForEachSpawned([](const TransformRef& handle) {
        const sr::Ref<PooledSfxState> state = StateOf(handle);
        if (!state->pausedByManager) return;
        const sr::Ref<AudioSource> source = SourceOf(handle);
        source->set_volume(sfxBaseVolume * (unmuted * sfxEnabled));
        source->Play();
        state->pausedByManager = false;
    });
    paused = false;
}

void GameAudioManager::OnFlowState(int32_t state) {
    if (state == 1) StopAll();
    if (state == 2) ResumeAll();
    if (state == 3) PauseAll();
}

namespace {

template<class Sound>
void PushUiSoundVolume(float volume) {
    const auto sounds = OrvanEngine::Resources::FindObjectsOfTypeAll<Sound>();
    for (int32_t i = 0; sounds.get() != nullptr && i < sounds->Length(); ++i)
        if ((*sounds)[i] != nullptr) (*sounds)[i]->volume = volume;
}

}  // namespace

void GameAudioManager::ApplyUiSoundVolumes() {
    PushUiSoundVolume<Panelkit::UIPlaySound>(UiSoundVolume());
    PushUiSoundVolume<ButtonSound>(UiSoundVolume());
    PushUiSoundVolume<ButtonSoundRandom>(UiSoundVolume());
}

void GameAudioManager::SaveVolumes() {
    SaveData::SetFloat(sr::Str(SaveKeys::MusicOnKey), musicEnabled);
    SaveData::SetFloat(sr::Str(SaveKeys::SfxOnKey), sfxEnabled);
}

void GameAudioManager::LoadVolumes(const sr::Ref<SaveDataSection>& section) {
    musicEnabled = section->GetFloat(sr::Str(SaveKeys::MusicOnKey), 1.f);
    sfxEnabled = section->GetFloat(sr::Str(SaveKeys::SfxOnKey), 1.f);
}

void GameAudioManager::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId event : {Events::GameFlowStateSettled, Events::GameFlowStateChanged, Events::SaveRequested,
                          Events::TimeFreezeOn, Events::TimeFreezeOff})
        EventBus::Listen(event, self);
    InteractionBlocker::Register(self, 0, nullptr);
    // The template every pooled source is cloned from; never played itself.
    sourceTemplate = OrvanEngine::GameObject::Create(sr::Str(Names::SfxSourceName));
    sourceTemplate->AddComponent<AudioSource>()->set_playOnAwake(false);
    sourceTemplate->AddComponent<PooledSfxState>();
    sourceTemplate->SetActive(false);
    sfxPool = PoolKit::PoolManager::get_Pools()->Create(sr::Str(Names::SfxPoolName));
    const sr::Ref<PoolKit::PrefabPool> pool = sr::New<PoolKit::PrefabPool>();
    pool->prefab = sourceTemplate->get_transform();
    pool->preloadCount = 1;
    pool->limited = true;
    pool->limit = kPoolLimit;
    pool->reuseOldest = true;
    sfxPool->CreatePrefabPool(pool);
    housekeepingTimer = 0.f;
    paused = false;
}

void GameAudioManager::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void GameAudioManager::OnGameFlowStateSettled(GameFlowState) {
    StopAll();
    if (uiVolumesApplied) return;
    ApplyUiSoundVolumes();
    uiVolumesApplied = true;
}

void GameAudioManager::FixedUpdate() {
    if (paused) return;
    if (housekeepingTimer <= housekeepingInterval) {
        housekeepingTimer += OrvanEngine::Time::get_fixedDeltaTime();
        return;
    }
    housekeepingTimer = 0.f;
    // A paused source counts as finished, which is why the pass waits while paused.
    std::vector<TransformRef> finished;
    ForEachSpawned([&finished](const TransformRef& handle) {
        if (!SourceOf(handle)->get_isPlaying()) finished.push_back(handle);
    });
    for (const TransformRef& handle : finished) sfxPool->Despawn(handle, kDespawnDelay);
}

}  // namespace Game
