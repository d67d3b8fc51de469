#pragma once
#include <cstdint>
#include <vector>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyDestruction.h"
#include "Game/Track/SplineBouncer.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class EnemyDestructionEffects : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnemyDestructionEffects, OrvanEngine::ScriptBehaviour);

public:
    using PrefabList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    using DriftList = System::Collections::Generic::List<DriftRecord>;

    SR_FIELD(sr::Ref<PrefabList>, debrisPrefabs);
    SR_FIELD(float, pushFactor) = 10.f;
    SR_FIELD(float, upImpulse) = 5.f;
    SR_FIELD(float, debrisLifetime) = 3.f;
    SR_FIELD(float, spinImpulse) = 10.f;
    SR_FIELD(float, spreadAngle) = 45.f;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, burstEffect);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, poweredEffect);
    SR_FIELD(float, effectSpeedFactor) = 1.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, debrisPool);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, effectPool);
    SR_NONSERIALIZED_FIELD(sr::Ref<DriftList>, driftingEffects);

    EnemyDestructionEffects() : debrisPrefabs(PrefabList::New()), driftingEffects(DriftList::New()) {}

    // The hero's tracker first, then a skip flag that only hides the enemy.
    void OnStruck(sr::Ref<System::Object> arguments);
    void Restore();
    void Clear() { driftingEffects->Clear(); }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnStruck);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    void Start();
    void Update();
    void OnPoolSpawned() { Restore(); }
    void OnPoolDespawned() { Clear(); }
    void Burst(const TransformPose& pose, OrvanEngine::Vector3 velocity, OrvanEngine::Vector3 push);
    void PoweredBurst(const TransformPose& pose, const OrvanEngine::Bounds& bounds);
    void Drift(const sr::Ref<OrvanEngine::GameObject>& prefab, const TransformPose& pose,
               OrvanEngine::Vector3 velocity);
};

}  // namespace Game
