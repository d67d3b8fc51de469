#include "Game/Hero/CharacterAudioControl.h"

#include <string>
#include <string_view>

#include "Game/Hero/CharacterSpringGesturePfxController.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

bool IsAlive(const GameAudioManager::TransformRef& handle) {
    return handle != nullptr && handle->get_gameObject()->get_activeInHierarchy();
}

}  // namespace

void CharacterAudioControl::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::CollisionsRestored, Events::GameFlowStateSettled, Events::HeroLanded,
                         Events::HeroLaunched, Events::SpringGestureHit, Events::TrickSequenceCompleted,
                         Events::GestureBonusGranted})
        EventBus::Listen(name, self);
    cycleIndex = 0;
    activeSequence = nullptr;
    chainRunning = false;
}

void CharacterAudioControl::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterAudioControl::Update() {
    if (!MarkerEventState::get_IsActive() && !TimedEffectState::get_IsActive()) {
        if (IsAlive(boostLoopHandle)) GameAudioManager::StopSfx(boostLoopClip);
        boostLoopHandle = nullptr;
    } else if (!IsAlive(boostLoopHandle)) {
        Play(boostStartClip);
        boostLoopHandle = GameAudioManager::PlaySfx(boostLoopClip, true);
    }
    if (activeSequence != nullptr) activeSequence->Update();
}

CharacterAudioControl::Handle CharacterAudioControl::PlayCheckpoint() {
    GameAudioManager::StopAll();
    return Play(Loadout::IsEquipped(kCheckpointRow) ? checkpointClipEquipped : checkpointClip);
}

void CharacterAudioControl::SetSequenceMode(int32_t mode) {
    if (activeSequence != nullptr) activeSequence->Stop();
    if (mode == 0) activeSequence = sequenceMode0;
    else if (mode == 1)
        activeSequence = sequenceMode1;
    if (activeSequence != nullptr) activeSequence->Start();
}

void CharacterAudioControl::OnHeroLaunched(int32_t mode) {
    if (mode != sequenceMode && activeSequence != nullptr) SetSequenceMode(mode);
    sequenceMode = mode;
}

void CharacterAudioControl::SetRegion(int32_t wanted) {
    if (wanted != region && activeSequence != nullptr) SetSequenceMode(wanted);
    region = wanted;
}

void CharacterAudioControl::OnTrickSequenceCompleted() {
    if (sequenceMode == 0) Play(modeClip0);
    else if (sequenceMode == 1)
        Play(modeClip1);
}

void CharacterAudioControl::PlayNextCycleClip() {
    const int32_t count = cycleClips.get() != nullptr ? cycleClips->Length() : 0;
    if (cycleIndex < count) Play((*cycleClips)[cycleIndex]);
    if (++cycleIndex >= count) cycleIndex = 0;
}

void CharacterAudioControl::StartSoundChain() {
    if (chainRunning) return;
    Play(boostStartClip);
    Play(chainStartClip);
    StartCoroutine(ChainRoutine());
    chainRunning = true;
}

void CharacterAudioControl::StopSoundChain() {
    if (!chainRunning) return;
    StopAllCoroutines();
    GameAudioManager::StopSfx(chainFirstClip);
    GameAudioManager::StopSfx(chainLoopClip);
    chainRunning = false;
}

sr::Coro CharacterAudioControl::ChainRoutine() {
    const Handle first = Play(chainFirstClip);
    while (GameAudioManager::IsSfxPlaying(first) || GameAudioManager::IsPaused()) co_yield nullptr;
    GameAudioManager::PlaySfx(chainLoopClip, true);
}

CharacterAudioControl::Handle CharacterAudioControl::Play(const ClipRef& clip) {
    if (clip != nullptr && OrvanEngine::RunSummary::get_isRecording())
        OrvanEngine::RunSummary::Append(
            sr::Str(SoundsKey),
            sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " " + clip->get_name()->ToUtf8()));
    return GameAudioManager::PlaySfx(clip, false);
}

}  // namespace Game
