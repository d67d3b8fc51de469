#pragma once
// The live track's lock-on targeting: the enemies registered for the
// current stretch, one record each, which of them are locked, the target
// the hero homes on, and the options the hero's motion states read.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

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
};

class Track : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Track, OrvanEngine::ScriptBehaviour);

public:
    using EnemyList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Component>>;
    using TargetArray = sr::Array<sr::Ref<TrackTarget>>;

    // The message an enemy gets when the hero targets it (no receiver required).
    static constexpr std::string_view TargetedMessage = "Targeted";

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
    bool get_IsTargeting() const { return Active; }
    sr::Ref<TargetArray> get_Targets() const { return Targets; }

    SR_FIELD(bool, KeepsTargeting) = true;
    SR_FIELD(float, LockHeight) = 2.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<EnemyList>, Enemies);
    SR_NONSERIALIZED_FIELD(sr::Ref<TargetArray>, Targets);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Component>, LockedTarget);
    SR_NONSERIALIZED_FIELD(bool, Active) = false;
    SR_NONSERIALIZED_FIELD(float, LastRealTime) = 0;
    SR_STATIC_FIELD(sr::Ref<Track>, Instance);

private:
    SR_METHOD(Awake);
    void Awake();
    sr::Ref<EnemyList> EnemiesList();
};

}  // namespace Game
