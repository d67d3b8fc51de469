#include "Game/Enemies/EnemyDestructionEffects.h"

#include <vector>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Enemies/EnemyDestruction.h"
#include "Game/Enemies/EnemyContact.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Utilities/GameUtil.h"
#include "Kits/Pool/PoolManager.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/SkinnedMeshRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using ObjectArray = sr::Array<sr::Ref<System::Object>>;

namespace {

sr::Ref<PoolKit::SpawnPool> PoolNamed(std::string_view name) {
    const sr::Ref<PoolKit::PoolTable> pools = PoolKit::PoolManager::get_Pools();
    return pools->ContainsKey(sr::Str(name)) ? pools->get_Item(sr::Str(name)) : nullptr;
}

}  // namespace

void EnemyDestructionEffects::Start() {
    debrisPool = PoolNamed(Names::DebrisPoolName);
    effectPool = PoolNamed(Names::EffectPoolName);
}

void EnemyDestructionEffects::Restore() {
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *GetComponentsInChildren<OrvanEngine::Renderer>(true))
        renderer->set_enabled(true);
    for (const sr::Ref<OrvanEngine::Collider>& collider : *GetComponentsInChildren<OrvanEngine::Collider>(true))
        collider->set_enabled(true);
}

void EnemyDestructionEffects::OnStruck(sr::Ref<System::Object> arguments) {
    const ObjectArray& given = EnemyContact::Arguments(arguments);
    const sr::Ref<CharacterSplineTracker> tracker = EnemyContact::Tracker(given);
    const bool skip = given.Length() > 1 && sr::Unbox<bool>(given[1]);
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *GetComponentsInChildren<OrvanEngine::Renderer>(true))
        renderer->set_enabled(false);
    OrvanEngine::Bounds bounds;
    const auto colliders = GetComponentsInChildren<OrvanEngine::Collider>(true);
    if (colliders->Length() > 0) bounds = (*colliders)[0]->get_bounds();
    for (const sr::Ref<OrvanEngine::Collider>& collider : *colliders) {
        bounds.Encapsulate(collider->get_bounds());
        collider->set_enabled(false);
    }
    if (skip) return;
    const TransformPose pose = tracker->get_Tracker()->get_Pose();
    const Vector3 forward = pose.rotation * Vector3::get_forward();
    const float speed = tracker->get_TrackerSpeed();
    const Vector3 velocity = forward * speed * effectSpeedFactor;
    if (!PowerupStates::get_AnyActive())
        Burst(pose, velocity, forward * (speed + speed * pushFactor) * 0.1f);
    else
        PoweredBurst(pose, bounds);
}

void EnemyDestructionEffects::Burst(const TransformPose& pose, Vector3 velocity, Vector3 push) {
    if (effectPool != nullptr) Drift(burstEffect, pose, velocity);
    if (debrisPool == nullptr) return;
    const Vector3 forward = pose.rotation * Vector3::get_forward();
    const Vector3 up = pose.rotation * Vector3::get_up();
    for (const sr::Ref<OrvanEngine::GameObject>& prefab : *debrisPrefabs) {
        const sr::Ref<Transform> piece = debrisPool->Spawn(
            prefab->get_transform(), get_transform()->get_position() + Vector3(0, 0.5f, 0), Quaternion::get_identity());
        if (piece == nullptr) continue;
        RunObjectRegistry::Register(piece->get_gameObject());
        if (const sr::Ref<OrvanEngine::Rigidbody> body = piece->GetComponent<OrvanEngine::Rigidbody>(); body != nullptr) {
            const float tilt = (2 * OrvanEngine::Random::get_value() - 1) * spreadAngle;
            const Vector3 impulse = Quaternion::AngleAxis(tilt, forward) * (up * upImpulse);
            body->AddForce(body->get_velocity() * -1.f, OrvanEngine::ForceMode::VelocityChange);
            body->AddForce(impulse + push, OrvanEngine::ForceMode::Impulse);
            const float x = OrvanEngine::Random::get_value(), y = OrvanEngine::Random::get_value(),
                        z = OrvanEngine::Random::get_value();
            body->AddTorque(body->get_angularVelocity() * -1.f, OrvanEngine::ForceMode::VelocityChange);
            body->AddTorque(Vector3(x, y, z) * spinImpulse, OrvanEngine::ForceMode::Impulse);
        }
        debrisPool->Despawn(piece, debrisLifetime);
    }
}

void EnemyDestructionEffects::Drift(const sr::Ref<OrvanEngine::GameObject>& prefab, const TransformPose& pose,
                                    Vector3 velocity) {
    if (prefab == nullptr) return;
    const sr::Ref<Transform> effect =
        effectPool->Spawn(prefab->get_transform(), get_transform()->get_position() + Vector3(0, 1, 0), pose.rotation);
    if (effect == nullptr) return;
    RunObjectRegistry::Register(effect->get_gameObject());
    const sr::Ref<OrvanEngine::ParticleSystem> particles = effect->GetComponent<OrvanEngine::ParticleSystem>();
    float lifetime = 0;
    if (particles != nullptr) {
        EffectRegistry::Play(particles);
        lifetime = EnemyContact::EffectRunTime(particles);
    }
    effectPool->Despawn(effect, lifetime);
    DriftRecord record;
    record.effect = effect;
    record.velocity = velocity;
    record.lifetime = lifetime;
    driftingEffects->Add(record);
}

void EnemyDestructionEffects::PoweredBurst(const TransformPose& pose, const OrvanEngine::Bounds& bounds) {
    if (poweredEffect == nullptr || effectPool == nullptr) return;
    const sr::Ref<Transform> effect =
        effectPool->Spawn(poweredEffect->get_transform(), get_transform()->get_position(), pose.rotation);
    if (effect == nullptr) return;
    const sr::Ref<OrvanEngine::ParticleSystem> particles = effect->GetComponent<OrvanEngine::ParticleSystem>();
    if (particles == nullptr) return;
    particles->get_transform()->set_position(bounds.get_center());
    particles->get_transform()->set_localScale(bounds.get_size());
    EffectRegistry::Play(particles);
    effectPool->Despawn(effect, EnemyContact::EffectRunTime(particles));
}

void EnemyDestructionEffects::Update() {
    const float dt = OrvanEngine::Time::get_deltaTime();
    for (const DriftRecord& record : *driftingEffects)
        if (record.lifetime > dt && record.effect != nullptr)
            record.effect->set_position(record.effect->get_position() + record.velocity * dt);
}

}  // namespace Game
