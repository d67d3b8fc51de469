#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SpringServices.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Game/Track/SpringTarget.h"

namespace Game {

class TrackGenerator;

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
    // The run summary's list of the game's moments: shown, each target
    // tappable and where the ray camera sees it (viewport, from the top
    // left), each hit, the reward and the end.
    static constexpr std::string_view ReportKey = "spring targets";

    SpringTargetsState() = default;
    SpringTargetsState(bool aborted, const sr::Ref<CharacterMotion>& motion);

    void Enter() override;
    void Exit() override;
    void Update() override;
    TransformPose GetPose(CharacterMotionContext context) override;

    // What the spring's camera announces before the state is on top.
    static void SetPendingSpawn(OrvanEngine::Vector3 position, OrvanEngine::Vector3 lookAt);
    static void ClearPendingSpawn() { pendingSpawn = false; }
    // A second announcement replaces the targets up already (they go back
    // to the pool).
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
    // The targets already told tappable in the summary, a bit each.
    SR_NONSERIALIZED_FIELD(int32_t, reportedTappable) = 0;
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
    void ReportTappable();
    static int32_t LayerBit(std::string_view layer);
};

}  // namespace Game
