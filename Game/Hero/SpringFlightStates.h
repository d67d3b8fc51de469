#pragma once
// The games at the top of a spring's flight, each holding the hero where he
// is until the track has been rebuilt for the landing, then asking for the
// descent. The tricks prompt a sequence of gestures, one window each; the
// targets are tapped as they fly up before the camera; the boss's aiming
// turns every gesture into an aim command for the boss and, once the aiming
// is over, plans the landing itself (perhaps in another theme).
#include <cstdint>
#include <string_view>

#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Track/SpringServices.h"
#include "Game/Track/SpringTarget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class TrackGenerator;

// The debug switch that also stops obstacles from being laid; while it is
// on, the flight's tricks answer themselves.
class SpawnSwitch : public System::Object {
    SR_CLASS(SpawnSwitch, System::Object);

public:
    SR_STATIC_FIELD(bool, Flag) = false;
};

class SpringTrickState : public AirborneMotionState {
    SR_CLASS(SpringTrickState, AirborneMotionState);

public:
    // The gesture codes the prompts and events carry.
    static constexpr int32_t kSwipeHigher = 1, kSwipeLower = 3, kSwipeUp = 0, kSwipeDown = 2;

    SpringTrickState() = default;
    SpringTrickState(bool aborted, const sr::Ref<CharacterMotion>& motion);

    void Enter() override;
    void Exit() override;
    void Update() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&, int32_t direction,
                            const ObjectRef&, float) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&, const sr::Ref<CharacterHandling>&,
                           float) override;
    StateRef OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                           const sr::Ref<CharacterHandling>&) override;

    // The codes 0 to count - 1 in a random cycle: no code keeps its place.
    sr::Ref<sr::Array<int32_t>> Shuffle();
    void ShowNextPrompt();
    // The spring camera's call once its shot is in place: the first prompt
    // shown again, its window whole, while nothing has answered it yet (a
    // later call would prompt an answered trick twice).
    void ShowFirstPrompt() {
        if (firstWindowPending && count > 0) ShowNextPrompt();
    }
    int32_t Expected() const { return (*sequence)[stepIndex]; }
    bool WindowOpen() const { return windowTimer > 0 && stepIndex < count; }
    // Nothing outside a window; the right gesture is told, a wrong one
    // missed, and either closes the window.
    void Attempt(int32_t code);
    void CloseWindow();
    void LeaveForDescent(const sr::Ref<CharacterMotionStateMachine>& machine);

    SR_NONSERIALIZED_FIELD(bool, aborted) = false;
    SR_NONSERIALIZED_FIELD(int32_t, stepIndex) = 0;
    SR_NONSERIALIZED_FIELD(float, windowTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, cooldownTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, windowDuration) = 0;
    SR_NONSERIALIZED_FIELD(bool, lastRight) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, sequence);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, codes);
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_NONSERIALIZED_FIELD(bool, firstWindowPending) = false;

    void Subscribe() override;

private:
    SR_METHOD(OnTrackRebuilt);
    SR_METHOD(OnTrickWindowClosed);
    SR_METHOD(OnGameFlowStateChanged);
    void OnTrackRebuilt() { aborted = true; }
    void OnTrickWindowClosed() { firstWindowPending = false; }
    // The prompt's animation rests while the flow is paused.
    void OnGameFlowStateChanged(GameFlowState state);
};

class SpringTargetsState : public AirborneMotionState {
    SR_CLASS(SpringTargetsState, AirborneMotionState);

public:
    using TargetList = System::Collections::Generic::List<sr::Ref<SpringTarget>>;
    static constexpr int32_t kTargets = 4;
    static constexpr float kHideDelay = 0.25f;
    static constexpr float kRayLength = 100.f;
    // The scene's names: the tag of the camera whose ray blocks a tap, the
    // layer that blocks taps and the targets' root (the camera whose ray
    // hits the targets and the track generator's object are ObjectNames').
    static constexpr std::string_view TargetsCameraTag = "TargetsCamera";
    static constexpr std::string_view TapBlockerLayer = "TapBlocker";
    static constexpr std::string_view PieceSourceLayer = "PieceSource";
    static constexpr std::string_view TargetsRootName = "SpringTargets";

    SpringTargetsState() = default;
    SpringTargetsState(bool aborted, const sr::Ref<CharacterMotion>& motion);

    void Enter() override;
    void Exit() override;
    void Update() override;
    TransformPose GetPose(CharacterMotionContext context) override;

    // What the spring's camera announces before the state is on top.
    static void SetPendingSpawn(OrvanEngine::Vector3 position, OrvanEngine::Vector3 lookAt);
    void Spawn(OrvanEngine::Vector3 position, OrvanEngine::Vector3 lookAt);
    // A tap at a screen point: nothing when the blocking ray hits first;
    // a tappable target hit counts, its code told.
    void Tap(OrvanEngine::Vector3 screenPoint);
    // The hit's code by the hits before it: 2, 3, 1, 0, and round again.
    static int32_t HitCode(int32_t hitsBefore);
    int32_t Reward();
    void DespawnAll();
    void LeaveForDescent(const sr::Ref<CharacterMotionStateMachine>& machine);

    SR_NONSERIALIZED_FIELD(bool, aborted) = false;
    SR_NONSERIALIZED_FIELD(bool, finished) = false;
    SR_NONSERIALIZED_FIELD(bool, rewarded) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, targetPrefab);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, pool);
    SR_NONSERIALIZED_FIELD(sr::Ref<TargetList>, targets);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, rayCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, blockCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackGenerator>, trackGenerator);
    SR_NONSERIALIZED_FIELD(int32_t, hitCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, targetMask) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, blockMask) = 0;
    SR_NONSERIALIZED_FIELD(float, hideDelay) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_NONSERIALIZED_FIELD(bool, spawned) = false;
    SR_NONSERIALIZED_FIELD(bool, entered) = false;
    SR_STATIC_FIELD(bool, pendingSpawn) = false;
    SR_STATIC_FIELD(OrvanEngine::Vector3, pendingPosition);
    SR_STATIC_FIELD(OrvanEngine::Vector3, pendingLookAt);

    void Subscribe() override;

private:
    SR_METHOD(OnTrackRebuilt);
    SR_METHOD(OnSpawnSpringTargets);
    void OnTrackRebuilt() { aborted = true; }
    void OnSpawnSpringTargets(float x, float y, float z, float lookX, float lookY, float lookZ);
    void SetTrackHidden(bool hidden);
    static int32_t LayerBit(std::string_view layer);
};

class BossAimState : public AirborneMotionState {
    SR_CLASS(BossAimState, AirborneMotionState);

public:
    // The boss's aim codes.
    static constexpr int32_t kAimSteer = 1, kAimStill = 3, kAimJump = 0, kAimRoll = 2, kAimTap = 5;

    BossAimState() = default;
    explicit BossAimState(const sr::Ref<CharacterMotion>& motion) : AirborneMotionState(motion) {}

    void Enter() override;
    void Exit() override;
    // Without a tutorial sequencer no tutorial step will end the aiming:
    // it ends at once.
    void Update() override;
    // Every gesture aims and none moves the hero.
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&, int32_t direction,
                            const ObjectRef&, float) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&, const sr::Ref<CharacterHandling>&,
                           float) override;
    StateRef OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                           const sr::Ref<CharacterHandling>&) override;
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&, const sr::Ref<CharacterHandling>&,
                          OrvanEngine::Vector2) override;
    void EndAiming();

private:
    SR_METHOD(OnTutorialAimStepDone);
    SR_METHOD(OnTutorialAimTimeout);
    // Only while a tutorial sequencer is there.
    void OnTutorialAimStepDone();
    void OnTutorialAimTimeout();
    static StateRef Aim(int32_t code);
};

class BossAimEndState : public AirborneMotionState {
    SR_CLASS(BossAimEndState, AirborneMotionState);

public:
    BossAimEndState() = default;
    explicit BossAimEndState(const sr::Ref<CharacterMotion>& motion);

    void Enter() override { CaptureFlatForward(); }
    // Once no tutorial step runs the plan goes out; once the track is
    // rebuilt the descent is asked for.
    void Update() override;
    void LeaveForDescent();

    SR_NONSERIALIZED_FIELD(int32_t, phase) = 0;  // 0 waiting for the tutorial, 1 plan sent, 2 rebuilt
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);

private:
    SR_METHOD(OnTrackRebuilt);
    void OnTrackRebuilt() { phase = 2; }
    // At the end of the frame: the landing's distance, whether the theme
    // changes (the template parameters' two boss chances) and the theme.
    static sr::Coro ThemeDescentPlanTask(sr::Ref<BossAimEndState> state);
};

}  // namespace Game
