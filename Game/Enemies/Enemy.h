#pragma once
// The enemies on the track and what a contact with them means. Each enemy
// carries a contact response that turns the hero's action state, his rings
// and his grace into a HitResponseKind; enemies placed close together share
// one group, which stops as one. The pickups' shells sit beside them.
#include <cstdint>
#include <string_view>

#include "Game/Track/SpawnableObject.h"
#include "Game/Track/Spline.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

SR_ENUM_CLASS(HitResponseKind, int32_t, "", NoHit = 0, Fatal = 1, Defeat = 2, Stumble = 3, PushLeft = 4,
              PushRight = 5, BossHit = 6);

// What a contact with a hazard comes to.
class HitResponse : public System::Object {
    SR_CLASS(HitResponse, System::Object);

public:
    HitResponse() = default;
    explicit HitResponse(HitResponseKind k) : kind(k) {}
    HitResponseKind get_Kind() const { return kind; }
    void set_Kind(HitResponseKind value) { kind = value; }
    HitResponseKind Resolve(const sr::Ref<System::Object>& actionState, bool hasRings, bool inGrace, float graceTime) {
        Decide(actionState, hasRings, inGrace, graceTime);
        return kind;
    }

    SR_NONSERIALIZED_FIELD(HitResponseKind, kind) = HitResponseKind::NoHit;

protected:
    virtual void Decide(const sr::Ref<System::Object>&, bool, bool, float) {}
};

// An enemy's response: nothing in grace; defeated by an enemy-breaking
// action state or while a power state runs; else a stumble with rings and
// a fatal hit without.
class EnemyHitResponse : public HitResponse {
    SR_CLASS(EnemyHitResponse, HitResponse);

public:
    EnemyHitResponse() : HitResponse(HitResponseKind::Fatal) {}
    explicit EnemyHitResponse(bool onlyHazardPass) : HitResponse(HitResponseKind::Fatal), hazardPassOnly(onlyHazardPass) {}
    // Whether the hero's action state breaks the enemy: compared by the
    // state's exact class.
    bool IsBreakingState(const sr::Ref<System::Object>& actionState) const;

    SR_NONSERIALIZED_FIELD(bool, hazardPassOnly) = false;

protected:
    void Decide(const sr::Ref<System::Object>& actionState, bool hasRings, bool inGrace, float graceTime) override;
};

class TrackGenerator;

class Enemy : public ContactSpawnable {
    SR_CLASS(Enemy, ContactSpawnable);

public:
    using EnemyList = System::Collections::Generic::List<sr::Ref<Enemy>>;
    using GeneratorRef = sr::Ref<TrackGenerator>;

    SR_NONSERIALIZED_FIELD(bool, isAwake) = true;
    SR_NONSERIALIZED_FIELD(float, distance) = 0;
    SR_NONSERIALIZED_FIELD(bool, collidersOff) = false;
    SR_NONSERIALIZED_FIELD(bool, isTargetableNow) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, linkedObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<EnemyList>, group);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, rendererRoot);
    SR_FIELD(OrvanEngine::Vector3, markerOffset) = OrvanEngine::Vector3(0, 0.5f, 0);
    SR_NONSERIALIZED_FIELD(bool, isMarked) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Spline>, spline);
    SR_NONSERIALIZED_FIELD(int32_t, lane) = 1;
    SR_FIELD(float, settingA) = 4.5f;
    SR_FIELD(float, settingB) = 20.f;

    // Placed at the track distance: the handler takes it back, Init starts it.
    void Place(const sr::Ref<ReleaseHandler>& handler, const GeneratorRef& generator, const sr::Ref<Spline>& on,
               int32_t mode, float trackDistance);
    virtual void Init(const GeneratorRef&, const sr::Ref<Spline>& on, int32_t) { spline = on; }
    // The marked or the normal material on every skinned renderer under the root.
    void ApplyMark(const sr::Ref<OrvanEngine::Material>& normal, const sr::Ref<OrvanEngine::Material>& marked);
    virtual void DisableColliders();
    virtual void EnableColliders();
    // The height of the first collider's bounds, 0 without one.
    virtual float GetHeight();
    // Back to whoever spawned it.
    virtual void Despawn() { Release(); }
    // Joins the other enemy's group, or starts one with it.
    void LinkGroup(const sr::Ref<Enemy>& other);
    void SetAwake(bool awake, bool propagate);
    // Stops the group once the hero is nearer than the stop distance.
    void CheckStopDistance(float stopDistance);
    HitResponseKind Resolve(const sr::Ref<System::Object>& actionState, bool hasRings, bool inGrace, float graceTime);

    bool get_IsMarked() const { return isMarked; }
    void set_IsMarked(bool value) { isMarked = value; }
    bool get_IsAwake() const { return isAwake; }
    float get_Distance() const { return distance; }
    bool get_IsTargetableNow() const { return isTargetableNow; }
    sr::Ref<EnemyList> get_Group() const { return group; }
    void set_Group(const sr::Ref<EnemyList>& value) { group = value; }
    OrvanEngine::Vector3 get_MarkerOffset() const { return markerOffset; }
    sr::Ref<System::Object> get_LinkedObject() const { return linkedObject; }
    void set_LinkedObject(const sr::Ref<System::Object>& value) { linkedObject = value; }

    virtual bool get_IsSpecialTarget() { return false; }
    virtual bool get_IgnoresSweep() { return false; }
    virtual bool get_IsTargetable() { return true; }
    virtual bool get_HasSpline() { return spline != nullptr; }
    virtual int32_t get_Lane() { return lane; }
    sr::Ref<Spline> GetSpline() const { return spline; }
    virtual OrvanEngine::Vector3 GetCentre();

    // What lock-on asks of an enemy: whether it is still there, the point the
    // reticules and the homing aim at, whether a lock holds now, how near a
    // lock may come and whether a lock wants slow motion. Whether it can be
    // locked at all is get_IsTargetable.
    SR_NONSERIALIZED_FIELD(float, minLockDistance) = 0;
    SR_NONSERIALIZED_FIELD(bool, wantsSlowMotion) = false;
    virtual bool IsAlive() { return get_gameObject()->get_activeInHierarchy(); }
    virtual OrvanEngine::Vector3 GetAimPoint() { return GetCentre(); }
    virtual bool LockTest() { return isTargetableNow; }
    virtual float GetMinLockDistance() { return minLockDistance; }
    virtual bool WantsSlowMotion() { return wantsSlowMotion; }
    float get_SettingA() const { return settingA; }
    float get_SettingB() const { return settingB; }

    // How often it has been placed: a pooled enemy is placed again and again.
    int32_t get_Placements() const { return placements; }

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnPoolDespawned);
    void Awake() override;
    virtual sr::Ref<HitResponse> MakeResponse() { return sr::New<EnemyHitResponse>(false); }
    // The pool's word as it takes the enemy back, by whatever way it went:
    // nothing of this placement stays for the next (see TakenBack).
    void OnPoolDespawned() { TakenBack(); }
    // Leaves its group and wakes, as a fresh enemy is; a derived enemy
    // also forgets its routine, so that coming out again does not start it.
    virtual void TakenBack();

private:
    SR_NONSERIALIZED_FIELD(int32_t, placements) = 0;
};

// What a powerup capsule grants (Game/Boosts/PowerupCapsule.h): any value
// but the three powers is a ring bonus.
SR_ENUM_CLASS(PowerupItemKind, int32_t, "", RingBonus = 0, Random = 2048, Magnet = 32768, Shield = 131072);

}  // namespace Game
