#pragma once
#include "Game/Boss/BossShots.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class BossAimingAttack;

class Reticule : public BossProjectile {
    SR_CLASS(Reticule, BossProjectile);

public:
    SR_NONSERIALIZED_FIELD(float, spinAngle) = 0;
    SR_NONSERIALIZED_FIELD(float, spinSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, trackSpeed) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, restOffset);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, launchOffset);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_FIELD(float, growTime) = 1.f;
    SR_FIELD(float, descentTime) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, visual);
    // What became of the shot: still on its way to the hero, past him
    // untouched (dodged when it was fired down his lane, else missed), or
    // into him; a shot fired ahead of him never meets him.
    enum class Outcome : int32_t { Flying, Dodged, Missed, Hit, Away };
    SR_NONSERIALIZED_FIELD(int32_t, outcome) = 0;
    // How far past the hero, along the lane, a shot that missed him is
    // counted as dodged.
    static constexpr float kPassedBy = 1.5f;
    // The attack that fired it and down which lane, told the outcome.
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAimingAttack>, firedBy);
    SR_NONSERIALIZED_FIELD(int32_t, lane) = 0;
    SR_NONSERIALIZED_FIELD(bool, firedAtHero) = false;

    // Sets off along the lane from the launch point, settling at the
    // height above it.
    void Launch(const sr::Ref<SplineTracker>& source, const sr::Ref<Spline>& lane, OrvanEngine::Vector3 launchPoint,
                float height, float speed, float spin);
    // One frame's move along the lane.
    void Step(float dt);
    // Out of play at its lane's end: no contact, nothing drawn.
    void Spend();
    // Settles the outcome from where the shot is against the hero's
    // position along the lane's direction; true when it was settled now.
    bool Judge(OrvanEngine::Vector3 hero);
    Outcome get_Outcome() const { return static_cast<Outcome>(outcome); }

private:
    SR_METHOD(Update);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    void Update();
    void OnPoolSpawned();
    void OnPoolDespawned() { StopAllCoroutines(); }
};

}  // namespace Game
