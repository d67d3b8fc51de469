#pragma once
// The tutorial's boss: one object whose components cooperate. The director
// switches the phase components by the kind of each new sequencer step and
// says whether the boss shows; the motion keeps the boss on its own tracker
// beside the hero and eases it towards the phases' targets; the animator
// keeps the shot schedule, speeding clips up so each shot lands on time;
// the visuals show and hide the boss and flash its lane lights.
#include <cstdint>

#include "Game/Hero/PlayerCharacter.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SplineTracker.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class BossAimingAttack;
class BossAnimator;
class BossAudio;
class BossDropMarker;
class Reticule;
class TutorialBossController;

// Where the boss heads: a local pose on its tracker (or in the world
// without one), how fast, and the lane and lead of its tracker.
struct BossMotionTarget {
    SR_STRUCT(BossMotionTarget);

public:
    SR_FIELD(OrvanEngine::Vector3, position);
    SR_FIELD(float, duration) = 0;
    SR_FIELD(bool, lookAtTarget) = false;
    SR_FIELD(OrvanEngine::Quaternion, rotation);
    SR_FIELD(bool, followLane) = false;
    SR_FIELD(int32_t, lane) = 1;
    SR_FIELD(float, distanceAhead) = 0;
};

class BossMotion : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossMotion, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(BossMotionTarget, target);
    SR_NONSERIALIZED_FIELD(bool, targetPending) = false;
    SR_NONSERIALIZED_FIELD(TransformPose, pose);
    SR_NONSERIALIZED_FIELD(float, progress) = 0;
    SR_NONSERIALIZED_FIELD(float, rate) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startPosition);
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(bool, snap) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, hoverPhase);
    SR_NONSERIALIZED_FIELD(float, hoverWeight) = 0;
    SR_FIELD(OrvanEngine::Vector3, hoverAmplitude);
    SR_FIELD(OrvanEngine::Vector3, hoverFrequency);
    SR_FIELD(float, hoverFadeSpeed) = 1.f;
    SR_NONSERIALIZED_FIELD(bool, Hovering) = false;
    SR_NONSERIALIZED_FIELD(float, TrackDistance) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, heroAdvanced);

    void SetTarget(const BossMotionTarget& next, bool hovering, bool snapNow = false);
    void MoveTo(bool hovering, bool snapNow, OrvanEngine::Vector3 position);
    bool IsNear(float radius) const;
    void FaceDirection(bool relativeToTracker, OrvanEngine::Vector3 direction);
    int32_t get_Lane() const { return target.lane; }
    float get_DistanceAhead() const { return target.distanceAhead; }
    float get_Progress() const { return progress; }
    sr::Ref<SplineTracker> get_Tracker() const { return tracker; }
    // One frame of motion: the pending target, the move, the world pose, the wobble.
    void Step(float dt);
    // The hero moved by the distance this frame.
    void OnHeroAdvanced(float moved);

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    void OnEnable();
    void OnDisable();
    void Update();
    void OnHeroSample(TrackingSample sample) { OnHeroAdvanced(sample.time); }
    void TakeOverTarget();
};

// The boss's lane lights flash, its particles fire, its renderers show.
class BossVisuals : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossVisuals, OrvanEngine::ScriptBehaviour);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;
    using ParticleList = System::Collections::Generic::List<sr::Ref<OrvanEngine::ParticleSystem>>;
    static constexpr std::string_view Lane0LightName = "LaneLight0";
    static constexpr std::string_view Lane2LightName = "LaneLight2";

    SR_NONSERIALIZED_FIELD(sr::Ref<RendererArray>, renderers);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Renderer>, lane0Light);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Renderer>, lane2Light);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAimingAttack>, aimingAttack);
    SR_NONSERIALIZED_FIELD(bool, shown) = true;
    SR_NONSERIALIZED_FIELD(float, flashTimer) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, flashTarget) = 2;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, shotParticles);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, lane0ArmParticles);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, lane2ArmParticles);
    SR_FIELD(sr::Ref<ParticleList>, gestureParticles);
    SR_FIELD(float, flashFrequency) = 8.f;
    SR_FIELD(float, flashDuration) = 0.5f;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, extraParticles);
    SR_NONSERIALIZED_FIELD(bool, Visible) = false;

    BossVisuals() : gestureParticles(ParticleList::New()) {}

    void SetRenderersVisible(bool on);
    void StartFlash(int32_t target) {
        flashTimer = flashDuration;
        flashTarget = target;
    }
    void PlayShotParticles() { Play(shotParticles); }
    void PlayExtraParticles() { Play(extraParticles); }
    void PlayArmFlash();
    void PlayGestureParticles(int32_t kind);
    // One frame with the unscaled frame time.
    void Step(float unscaledDt);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
    static void Play(const sr::Ref<OrvanEngine::ParticleSystem>& particles) {
        if (particles != nullptr) particles->Play();
    }
};

// The boss's aim: for each beat of an aiming step it picks a lane (never
// the last one, but more and more often the hero's own as he hits
// springs), slides there in time, has the animator end a shot on the beat
// and fires a reticule down the lane. Shots are timed in run distance at
// the hero's running speed.
class BossAimingAttack : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossAimingAttack, OrvanEngine::ScriptBehaviour);

public:
    using BeatList = SequenceStep::BeatList;

    SR_NONSERIALIZED_FIELD(sr::Ref<BossMotion>, motion);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAnimator>, animator);
    SR_NONSERIALIZED_FIELD(sr::Ref<BeatList>, beats);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, reticulePool);
    SR_FIELD(float, aimDistanceAhead) = 0;
    SR_FIELD(float, aimHeight) = 0;
    SR_FIELD(float, laneChangeTime) = 0.25f;
    SR_FIELD(float, settleTime) = 0.5f;
    SR_FIELD(float, repositionTime) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, reticulePrefab);
    SR_FIELD(float, reticuleHeight) = 1.3f;
    SR_FIELD(float, reticuleSpeed) = 50.f;
    SR_FIELD(float, reticuleSpin) = 360.f;
    SR_FIELD(float, reticuleLifetime) = 10.f;
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, leftArm);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, rightArm);
    SR_FIELD(int32_t, springsForFullChance) = 50;
    SR_FIELD(float, minDisobeyChance) = 0.2f;
    SR_FIELD(float, maxDisobeyChance) = 1.f;
    SR_NONSERIALIZED_FIELD(int32_t, Side) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, attacksBegun) = 0;
    // The reticules fired and the lanes they went down, in order.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<int32_t>>, firedLanes);

    BossAimingAttack() : firedLanes(System::Collections::Generic::List<int32_t>::New()) {}

    // Stores the beats and the pool; a step with beats starts an attack.
    void BeginAttack(const sr::Ref<BeatList>& stepBeats, const sr::Ref<PoolKit::SpawnPool>& pool);
    // Spawns and launches one reticule down the lane; the reticule.
    sr::Ref<Reticule> Fire(int32_t lane);
    // The chance of aiming at the hero's lane for the springs hit.
    float DisobeyChance(int32_t springs) const;
    // A random lane that never repeats the last one.
    static int32_t NextLane(const sr::Ref<System::Random>& random, int32_t lastLane, int32_t laneCount = 3);
    // The arm side a shot at the lane uses: lane 1 keeps the last one.
    void TakeSide(int32_t lane) {
        if (lane == 0) Side = 0;
        if (lane == 2) Side = 1;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDisable);
    void Awake();
    // Stops the attack and drops the animator's pending shots.
    void OnDisable();
    sr::Coro Aim();
};

// The phase components the director switches; each runs only while enabled.
class BossEntrance : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossEntrance, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, startPosition);
    SR_FIELD(OrvanEngine::Vector3, endPosition);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, path);
    SR_FIELD(float, flourishTime) = 2.f;
    SR_FIELD(float, roarTime) = 4.f;
    SR_FIELD(bool, hoverDuringEntrance) = true;
    SR_NONSERIALIZED_FIELD(bool, finished) = false;

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }
    sr::Coro Fly();
};

// The exit: the boss runs up ahead of the hero in the middle lane (its
// voice cues the exit on the way), plays its exit clip, hands the camera
// back to the run and lifts away along its curve.
class BossExit : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossExit, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, exitOffset) = OrvanEngine::Vector3(0, 10, 0);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, liftPath);
    SR_FIELD(float, exitDistanceAhead) = 10.f;
    SR_FIELD(float, exitHeight) = 1.3f;
    SR_FIELD(float, runUpTime) = 1.f;
    SR_FIELD(float, cueTime) = 1.f;
    SR_FIELD(bool, hoverDuringExit) = true;
    SR_FIELD(float, cameraBlendTime) = 2.f;
    // Whether the camera was blended back and the lift has ended.
    SR_NONSERIALIZED_FIELD(bool, blendedBack) = false;
    SR_NONSERIALIZED_FIELD(bool, lifted) = false;

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }
    sr::Coro Leave();
    // The exit voice once the boss's tracker has run to the distance.
    sr::Coro Cue(float at);
};

// The barrage: the boss moves into place in the middle lane, turning to
// face the hero as it goes, then throws its waves of drop markers: a wave
// of 3 or more covers every lane, a smaller one takes random lanes (one of
// them the hero's every other time); the markers of a wave appear one
// spacing apart and land together. Each throw is timed in run distance,
// the animator's shot ending on it.
class BossTargetBarrage : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossTargetBarrage, OrvanEngine::ScriptBehaviour);

public:
    using BeatList = SequenceStep::BeatList;
    SR_NONSERIALIZED_FIELD(sr::Ref<BossMotion>, motion);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAnimator>, animator);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAudio>, audio);
    SR_NONSERIALIZED_FIELD(sr::Ref<BeatList>, waves);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, markerPool);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, markerPrefab);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, throwPoint);
    SR_FIELD(float, markerLifetime) = 5.f;
    SR_FIELD(float, barrageDistanceAhead) = 0;
    SR_FIELD(float, barrageHeight) = 0;
    SR_FIELD(float, markerSpacing) = 0.25f;
    SR_FIELD(float, openingDelay) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, facingCurve);
    // The markers thrown and the lanes they went to, in order.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<int32_t>>, thrownLanes);

    BossTargetBarrage() : thrownLanes(System::Collections::Generic::List<int32_t>::New()) {}

    // Moves into place over the duration and opens the barrage.
    void StartBarrage(float moveDuration);
    void SetWaves(const sr::Ref<BeatList>& beats, const sr::Ref<PoolKit::SpawnPool>& pool) {
        waves = beats;
        markerPool = pool;
    }
    // Spawns and launches one marker onto the lane, the wave's index-th.
    sr::Ref<BossDropMarker> ThrowMarker(int32_t lane, int32_t index);
    // The lanes of a wave of the count: all three from 3 on, else random
    // ones, the first the hero's when a coin says so, the second another.
    static sr::Ref<System::Collections::Generic::List<int32_t>> WaveLanes(const sr::Ref<System::Random>& random,
                                                                          int32_t count, int32_t heroLane,
                                                                          int32_t laneCount = 3);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDisable);
    void Awake();
    void OnDisable() { StopAllCoroutines(); }
    sr::Coro Barrage(float moveDuration);
    sr::Coro Opening();
    // Turns the boss between facing along its tracker and facing back at
    // the hero by the facing curve at the move's progress.
    void TurnAt(float progress);
};

class BossEncounterDirector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossEncounterDirector, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAimingAttack>, aimingAttack);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossTargetBarrage>, targetBarrage);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossEntrance>, entrance);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossExit>, exit);
    SR_NONSERIALIZED_FIELD(sr::Ref<TutorialBossController>, tutorialBoss);
    SR_FIELD(sr::Ref<PoolKit::SpawnPool>, markerPool);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, bossAnchor);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossVisuals>, visuals);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAnimator>, animator);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAudio>, audio);
    SR_STATIC_FIELD(sr::Ref<BossEncounterDirector>, Instance);

    static sr::Ref<BossEncounterDirector> get_Instance() { return Instance; }
    sr::Ref<BossVisuals> get_Visuals() const { return visuals; }
    sr::Ref<BossAnimator> get_Animator() const { return animator; }
    sr::Ref<BossAudio> get_Audio() const { return audio; }
    sr::Ref<OrvanEngine::Transform> get_BossAnchor() const { return bossAnchor; }
    sr::Ref<TutorialBossController> get_TutorialBoss() const { return tutorialBoss; }
    // Whether the boss shows in a step of the kind.
    static bool IsVisibleIn(int32_t kind) { return kind == 1 || (kind >= 3 && kind != 9 && kind != 10); }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnApplicationQuit);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTutorialStepStarted);
    void Awake();
    void Start();
    void OnApplicationQuit() { Instance = nullptr; }
    void OnDestroy();
    void OnTutorialStepStarted(int32_t stepIndex);
};

// The shot schedule's arithmetic: a clip that must end at a shot plays at
// its length over the time left, never slower than 1; a recovery that
// needs more than the catch-up speed is skipped.
struct ShotTiming {
    static float LeadSpeed(float lead, float remaining) {
        return remaining > 0 ? (lead / remaining > 1.f ? lead / remaining : 1.f) : 1.f;
    }
    // How long to wait before a clip of the lead length so that it ends on time.
    static float WaitBefore(float lead, float remaining) { return remaining - lead > 0 ? remaining - lead : 0.f; }
    static bool SkipsRecovery(float shotAndRecovery, float gap, float maxCatchUpSpeed) {
        return gap <= 0 || shotAndRecovery / gap > maxCatchUpSpeed;
    }
};

}  // namespace Game
