#pragma once
// What a defeated enemy leaves: the destruction effects hide it, switch its
// colliders off and burst it into debris thrown by the physics with an
// effect drifting along with the hero (a powered effect, sized to the
// enemy, while a power runs); the debris burst instead sends loose pieces
// bouncing along the track's splines ahead of the hero and despawns the
// enemy once the last piece has gone. The sound controllers play an
// enemy's sounds when the game sends it their messages.
#include <cstdint>
#include <vector>

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SplineBouncer.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterSplineTracker;

// An effect that moves with the hero while it lives.
struct DriftRecord {
    SR_STRUCT(DriftRecord);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, effect);
    SR_FIELD(OrvanEngine::Vector3, velocity);
    SR_FIELD(float, lifetime) = 0;
};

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
    void OnHeroContact(sr::Ref<System::Object> arguments);
    void Restore();
    void Clear() { driftingEffects->Clear(); }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnHeroContact);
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

class EnemyDebrisBurst : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnemyDebrisBurst, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/EnemyDebrisBurst")));

public:
    using PrefabList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kBounceLimit = 2;

    SR_FIELD(float, launchImpulse) = 500.f;
    SR_FIELD(float, gravity) = 25.f;
    SR_FIELD(float, bounciness) = 0.65f;
    SR_FIELD(float, forwardSpeedFactor) = 1.3f;
    SR_FIELD(sr::Ref<PrefabList>, debrisPrefabs);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, burstEffect);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, bounceEffect);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, container);

    EnemyDebrisBurst() : debrisPrefabs(PrefabList::New()) {}

    // The hero's tracker first; nothing while a burst is not yet reset.
    void OnHeroContact(sr::Ref<System::Object> arguments);
    void ResetBurst();
    void ClearBurst() { container = nullptr; }
    // Made, placed, registered with the run's objects, played and destroyed
    // once it has run out; none for an empty prefab.
    static sr::Ref<OrvanEngine::ParticleSystem> SpawnEffect(const sr::Ref<OrvanEngine::ParticleSystem>& prefab,
                                                            OrvanEngine::Vector3 position,
                                                            OrvanEngine::Quaternion rotation);

private:
    SR_METHOD(OnHeroContact);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    void OnPoolSpawned() { ResetBurst(); }
    void OnPoolDespawned() { ClearBurst(); }
    sr::Coro BurstRoutine(sr::Ref<CharacterSplineTracker> tracker);
    sr::Coro PieceRoutine(sr::Ref<TrackGenerator> generator, sr::Ref<OrvanEngine::Transform> piece,
                          sr::Ref<Spline> spline, float distance, float burstSpeed);
    void OnBounced(sr::Ref<SplineBouncer> bouncer);
};

// An enemy's contact sound (its own for a marked one) and a second sound.
class GenericSfxController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GenericSfxController, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/Generic SFX Controller")));

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, contactClip);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, markedContactClip);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, extraClip);
    SR_NONSERIALIZED_FIELD(sr::Ref<Enemy>, enemy);

    void PlayContactSound();
    void PlayExtraSound();

protected:
    SR_METHOD(Start);
    SR_METHOD(PlayContactSound);
    SR_METHOD(PlayExtraSound);
    void Start() { enemy = GetComponent<Enemy>(); }
};

class SpikesSfxController : public GenericSfxController {
    SR_CLASS(SpikesSfxController, GenericSfxController);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/Spikes SFX Controller")));

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, spikesClip);
    bool get_HasSpikesClip() const { return spikesClip != nullptr; }
};

}  // namespace Game
