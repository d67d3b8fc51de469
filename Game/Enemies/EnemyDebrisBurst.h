#pragma once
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
    void OnStruck(sr::Ref<System::Object> arguments);
    void ResetBurst();
    void ClearBurst() { container = nullptr; }
    // Made, placed, registered with the run's objects, played and destroyed
    // once it has run out; none for an empty prefab.
    static sr::Ref<OrvanEngine::ParticleSystem> SpawnEffect(const sr::Ref<OrvanEngine::ParticleSystem>& prefab,
                                                            OrvanEngine::Vector3 position,
                                                            OrvanEngine::Quaternion rotation);

private:
    SR_METHOD(OnStruck);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    void OnPoolSpawned() { ResetBurst(); }
    void OnPoolDespawned() { ClearBurst(); }
    sr::Coro BurstRoutine(sr::Ref<CharacterSplineTracker> tracker);
    sr::Coro PieceRoutine(sr::Ref<TrackGenerator> generator, sr::Ref<OrvanEngine::Transform> piece,
                          sr::Ref<Spline> spline, float distance, float burstSpeed);
    void OnBounced(sr::Ref<SplineBouncer> bouncer);
};

}  // namespace Game
