#pragma once
// The live track's lock-on targeting: the enemies registered for the
// current stretch, one record each, which of them are locked (ahead, in
// the hero's lane, in sight), the two spinning reticules drawn over each
// lock, the announcement of a new lock, the slow motion a lock may ask
// for, the target the hero homes on, and the options the hero's motion
// states read.
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Track/TrackTriggerList.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One registered enemy's lock: active (drawn and selectable), struck (never
// active again until the next rebuild), its age and screen position.
class TrackTarget : public System::Object {
    SR_CLASS(TrackTarget, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Component>, Enemy);
    SR_NONSERIALIZED_FIELD(bool, Active) = false;
    SR_NONSERIALIZED_FIELD(bool, Struck) = false;
    SR_NONSERIALIZED_FIELD(float, Age) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, ScreenPosition);
    SR_NONSERIALIZED_FIELD(bool, JustAcquired) = false;
    SR_NONSERIALIZED_FIELD(float, OuterSize) = 0;
    SR_NONSERIALIZED_FIELD(float, InnerSize) = 0;
    SR_NONSERIALIZED_FIELD(float, Alpha) = 0;
};

class Track : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Track, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/Track")));

public:
    using EnemyList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Component>>;
    using TargetArray = sr::Array<sr::Ref<TrackTarget>>;

    // The message an enemy gets when the hero targets it (no receiver required).
    static constexpr std::string_view TargetedMessage = "Targeted";

    static constexpr int32_t kSightMask = 1 << 15;
    static constexpr int32_t kReticuleQueue = 3250;
    // The kinds of the enemies' triggers.
    static constexpr int32_t kEnemyKinds = 7;

    static sr::Ref<Track> get_Instance() { return Instance; }

    void BeginTargeting();
    void EndTargeting() { Active = false; }
    void RegisterEnemy(const sr::Ref<OrvanEngine::Component>& enemy) { EnemiesList()->Add(enemy); }
    // One inactive record per registered enemy, in order; targeting is off.
    void BuildTargets();
    void MarkTargetStruck(const sr::Ref<OrvanEngine::Component>& enemy);
    // The active record's enemy nearest to the screen point (the first of
    // equal ones), or null.
    sr::Ref<OrvanEngine::Component> FindNearestTarget(OrvanEngine::Vector2 point);
    // Tells the enemy it is targeted.
    static void NotifyTargeted(const sr::Ref<OrvanEngine::Component>& enemy);

    void SetLockedTarget(const sr::Ref<OrvanEngine::Component>& target) { LockedTarget = target; }
    sr::Ref<OrvanEngine::Component> GetLockedTarget() const { return LockedTarget; }
    float GetLockHeight() const { return LockHeight; }
    bool GetKeepsTargeting() const { return KeepsTargeting; }
    float GetEnemyWindow() const { return EnemyWindow; }
    // The enemies on the track from `from` to `to`, in track order: the
    // hero's track's enemy triggers that still check true, each object's
    // enemy when it has one. Empty without the hero's track.
    sr::Ref<Enemy::EnemyList> CollectEnemies(float from, float to);
    void SetChainTarget(float x, float y) {
        HasChainTarget = true;
        ChainTargetX = x;
        ChainTargetY = y;
    }
    void ClearChainTarget() { HasChainTarget = false; }
    void EnableChain() { ChainMode = true; }
    void DisableChain() { ChainMode = false; }
    void EngageEnemy() { ++EngagedEnemies; }
    void ReleaseEnemy() { --EngagedEnemies; }
    int32_t GetEngagedEnemies() const { return EngagedEnemies; }
    bool get_IsTargeting() const { return Active; }
    // The track's mode: above 0 the hero's side-target search looks past
    // the gap he left the track at.
    int32_t get_ModeValue() const { return ModeValue; }
    sr::Ref<TargetArray> get_Targets() const { return Targets; }

    SR_FIELD(bool, KeepsTargeting) = true;
    SR_FIELD(float, LockHeight) = 2.f;
    SR_FIELD(bool, ChainAllowed) = true;
    SR_FIELD(float, AheadTimeLimit) = 1.2f;
    SR_NONSERIALIZED_FIELD(bool, SlowRequested) = false;
    SR_NONSERIALIZED_FIELD(float, RealDelta) = 0;
    SR_NONSERIALIZED_FIELD(bool, HasChainTarget) = false;
    SR_NONSERIALIZED_FIELD(float, ChainTargetX) = 0;
    SR_NONSERIALIZED_FIELD(float, ChainTargetY) = 0;
    SR_NONSERIALIZED_FIELD(bool, ChainMode) = false;
    SR_NONSERIALIZED_FIELD(int32_t, EngagedEnemies) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<EnemyList>, Enemies);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, OuterMaterialSource);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, InnerMaterialSource);
    SR_FIELD(sr::Ref<OrvanEngine::Mesh>, ReticuleMesh);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Material>, OuterMaterial);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Material>, InnerMaterial);
    SR_NONSERIALIZED_FIELD(sr::Ref<TargetArray>, Targets);
    SR_NONSERIALIZED_FIELD(bool, Active) = false;
    SR_NONSERIALIZED_FIELD(bool, Ready) = false;
    SR_FIELD(float, StartSize) = 30.f;
    SR_FIELD(float, EndSize) = 8.f;
    SR_FIELD(bool, SkipAppearAnimation) = true;
    SR_FIELD(float, AppearTime) = 0.6f;
    SR_FIELD(float, InnerStartFactor) = 2.f;
    SR_FIELD(float, StartAlpha) = 0.f;
    SR_FIELD(float, EndAlpha) = 1.f;
    SR_FIELD(OrvanEngine::Color, LockedColour) = OrvanEngine::Color(6 / 255.f, 224 / 255.f, 6 / 255.f, 1.f);
    SR_FIELD(OrvanEngine::Color, BlockedColour) = OrvanEngine::Color(224 / 255.f, 6 / 255.f, 6 / 255.f, 1.f);
    SR_FIELD(float, SideClearance) = 0.8f;
    SR_FIELD(float, EnemyWindow) = 30.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackTriggerList::TriggerList>, CollectBuffer);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, AcquireSound);
    SR_NONSERIALIZED_FIELD(float, LastRealTime) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Component>, LockedTarget);
    SR_FIELD(bool, SlowMotionEnabled) = true;
    SR_FIELD(bool, SlowOnlyOnSegment) = true;
    SR_FIELD(float, SlowInTime) = 0.3f;
    SR_FIELD(float, SlowOutTime) = 0.3f;
    SR_FIELD(float, MinTimeFactor) = 0.3f;
    SR_NONSERIALIZED_FIELD(float, TimeFactor) = 1.f;
    SR_FIELD(int32_t, ModeValue) = 0;
    SR_STATIC_FIELD(sr::Ref<Track>, Instance);

    // One frame's lock-on update without the frame: the records, then the
    // reticules (both while ready and on), then the slow motion.
    void Step();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRebuildTrackAhead);
    SR_METHOD(OnPlayerRestored);
    SR_METHOD(OnPlayerDown);
    SR_METHOD(OnCharacterRunReset);
    void Awake();
    void Start();
    void Update() { Step(); }
    void OnDestroy();
    void OnGameFlowStateSettled(GameFlowState) { ResetTargeting(); }
    void OnRunStarted() {
        ResetTargeting();
        EngagedEnemies = 0;
    }
    void OnRebuildTrackAhead(sr::Ref<System::Object>) { ResetTargeting(); }
    void OnPlayerRestored() { Active = true; }
    void OnPlayerDown() { Active = false; }
    void OnCharacterRunReset() { Active = true; }
    void ResetTargeting();
    sr::Ref<EnemyList> EnemiesList();
    void UpdateTargets();
    // Whether the record's enemy may stay locked this frame.
    bool KeepsLock(const sr::Ref<TrackTarget>& record, Enemy& enemy, OrvanEngine::Vector3 from, float distance,
                   int32_t lane, float speed);
    void SelectTargets(float distance);
    void AnnounceAndAge(const sr::Ref<TrackTarget>& record);
    void DrawReticules();
    void UpdateSlowMotion();
};

}  // namespace Game
