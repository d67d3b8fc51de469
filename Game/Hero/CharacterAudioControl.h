#pragma once
// The hero's sound effects, all played through the game's audio manager at
// its standard volume: the clips his states, his tracking and his animation
// ask for directly; the cues of the bus events of a spring's flight and
// its gestures; the loop that sounds while a timed power (the marker event
// or the timed effect) is on, its start clip once as it begins; the chain
// of a first clip followed by a looping one; and two shuffled sequences,
// one per sequence mode, advanced every frame while one is active.
//
// Bus events and their handlers:
//   HeroLaunched (mode)       the sequence switches to the mode when it changes
//   HeroLanded                the chain stops
//   GameFlowStateSettled      the active sequence stops and goes; the chain guard clears
//   CollisionsRestored        the cycle starts again from its first clip
//   SpringGestureHit          the cycle's next clip
//   TrickSequenceCompleted    the mode's cue (every spring trick landed)
//   GestureBonusGranted       the bonus clip
// Messages by name: StartSoundChain, PlayCue, PlayCueB, PlayCueC, PlayBonus.
#include <cstdint>
#include <string_view>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Audio/SfxSequence.h"
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterAudioControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAudioControl, OrvanEngine::ScriptBehaviour);

public:
    using ClipRef = GameAudioManager::ClipRef;
    using Handle = GameAudioManager::TransformRef;
    static constexpr std::string_view SoundsKey = "hero sounds";
    using ClipArray = SfxSequence::ClipArray;
    // The loadout row whose equipped boost changes the checkpoint jingle.
    static constexpr int32_t kCheckpointRow = 11;

    SR_FIELD(ClipRef, sequenceStartClip);
    SR_FIELD(ClipRef, sequenceStepClip);
    SR_FIELD(ClipRef, stateExitClip);
    SR_FIELD(ClipRef, cueClip);
    SR_FIELD(ClipRef, modeClip0);
    SR_FIELD(ClipRef, modeClip1);
    SR_FIELD(ClipRef, actionClipA);
    SR_FIELD(ClipRef, actionClipB);
    SR_NONSERIALIZED_FIELD(Handle, boostLoopHandle);
    SR_FIELD(ClipRef, boostStartClip);
    SR_FIELD(ClipRef, boostLoopClip);
    SR_NONSERIALIZED_FIELD(int32_t, sequenceMode) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<SfxSequence>, activeSequence);
    SR_FIELD(sr::Ref<SfxSequence>, sequenceMode0);
    SR_FIELD(sr::Ref<SfxSequence>, sequenceMode1);
    SR_FIELD(ClipRef, cueClipB);
    SR_FIELD(ClipRef, cueClipC);
    SR_FIELD(ClipRef, restoreClip);
    SR_FIELD(ClipRef, magnetPickupClip);
    SR_FIELD(ClipRef, shieldPickupClip);
    SR_FIELD(ClipRef, ringBonusPickupClip);
    SR_FIELD(ClipRef, checkpointClip);
    SR_FIELD(ClipRef, checkpointClipEquipped);
    SR_NONSERIALIZED_FIELD(bool, chainRunning) = false;
    SR_FIELD(ClipRef, chainFirstClip);
    SR_FIELD(ClipRef, chainLoopClip);
    SR_FIELD(ClipRef, chainStartClip);
    SR_NONSERIALIZED_FIELD(int32_t, cycleIndex) = 0;
    SR_FIELD(ClipArray, cycleClips);
    SR_FIELD(ClipRef, bonusClip);
    SR_FIELD(ClipRef, animationClip);
    // The sound region of the piece under the hero, set by his tracker.
    SR_NONSERIALIZED_FIELD(int32_t, region) = -1;

    Handle PlaySequenceStart() { return Play(sequenceStartClip); }
    Handle PlaySequenceStep() { return Play(sequenceStepClip); }
    void StopSequenceStart() { GameAudioManager::StopSfx(sequenceStartClip); }
    Handle PlayStateExit() { return Play(stateExitClip); }
    Handle PlayActionA() { return Play(actionClipA); }
    Handle PlayActionB() { return Play(actionClipB); }
    Handle PlayRestore() { return Play(restoreClip); }
    Handle PlayMagnetPickup() { return Play(magnetPickupClip); }
    Handle PlayShieldPickup() { return Play(shieldPickupClip); }
    Handle PlayRingBonusPickup() { return Play(ringBonusPickupClip); }
    // Silences every effect first; the equipped boost's jingle when the
    // loadout holds it.
    Handle PlayCheckpoint();
    Handle PlayAnimationCue() { return Play(animationClip); }
    Handle PlayCue() { return Play(cueClip); }
    Handle PlayCueB() { return Play(cueClipB); }
    Handle PlayCueC() { return Play(cueClipC); }
    Handle PlayBonus() { return Play(bonusClip); }

    // Stops the active sequence and starts that of the mode (0 or 1; any
    // other keeps the active one); nothing while there is none to start.
    void SetSequenceMode(int32_t mode);
    // The sound region of the piece under the hero (0 or 1): a change while
    // a sequence plays switches to the region's sequence (the mode itself
    // stays the launches'); the region is kept either way.
    void SetRegion(int32_t wanted);
    int32_t get_Region() const { return region; }
    void SetSequenceRate(float scale) {
        if (activeSequence != nullptr) activeSequence->SetRateScale(scale);
    }
    void StopSequence() {
        if (activeSequence != nullptr) activeSequence->Stop();
        activeSequence = nullptr;
    }
    // The chain: the start clips, then its first clip and, once that has
    // finished and the effects are not paused, its loop; once until stopped.
    void StartSoundChain();
    void StopSoundChain();

    // The sounds of the hero's running and moves his motion states ask for,
    // counted until their clips come.
    void PlayRunLoop(int32_t selector) {
        runLoopPlaying = true;
        lastSelector = selector;
    }
    void StopRunLoop() { runLoopPlaying = false; }
    void SetRunLoopParameter(float value) { runLoopParameter = value; }
    void PlaySteerSound() { ++steerSounds; }
    void PlayLaneChangeSound() { ++laneChangeSounds; }
    void PlayRollStartSound() { rollStartPlaying = true; }
    void StopRollStartSound() { rollStartPlaying = false; }
    void PlayRollSound() { ++rollSounds; }
    void PlayCrashSound() { ++crashSounds; }
    void PlayBurstSound() { ++burstSounds; }
    void PlaySpringSound() { ++springSounds; }
    SR_NONSERIALIZED_FIELD(int32_t, springSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, burstSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, crashSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, steerSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, laneChangeSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, rollSounds) = 0;
    SR_NONSERIALIZED_FIELD(bool, rollStartPlaying) = false;
    SR_NONSERIALIZED_FIELD(bool, runLoopPlaying) = false;
    SR_NONSERIALIZED_FIELD(int32_t, lastSelector) = -1;
    SR_NONSERIALIZED_FIELD(float, runLoopParameter) = -1.f;  // never set

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnCollisionsRestored);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnHeroLanded);
    SR_METHOD(OnHeroLaunched);
    SR_METHOD(OnSpringGestureHit);
    SR_METHOD(OnTrickSequenceCompleted);
    SR_METHOD(OnGestureBonusGranted);
    SR_METHOD(StartSoundChain);
    SR_METHOD(PlayCue);
    SR_METHOD(PlayCueB);
    SR_METHOD(PlayCueC);
    SR_METHOD(PlayBonus);
    SR_METHOD(ChainRoutine);
    void Awake();
    void Update();
    void OnDestroy();
    void OnCollisionsRestored() { cycleIndex = 0; }
    void OnGameFlowStateSettled(GameFlowState) {
        StopSequence();
        chainRunning = false;
    }
    void OnHeroLanded() { StopSoundChain(); }
    void OnHeroLaunched(int32_t mode);
    void OnSpringGestureHit(int32_t) { PlayNextCycleClip(); }
    void OnTrickSequenceCompleted();
    void OnGestureBonusGranted() { PlayBonus(); }
    void PlayNextCycleClip();
    sr::Coro ChainRoutine();
    // A clip played once; the run's summary lists each with its frame.
    static Handle Play(const ClipRef& clip);
};

}  // namespace Game
