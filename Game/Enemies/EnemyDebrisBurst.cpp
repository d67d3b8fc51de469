#include "Game/Enemies/EnemyDebrisBurst.h"

#include <vector>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Enemies/Enemy.h"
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

sr::Ref<OrvanEngine::ParticleSystem> EnemyDebrisBurst::SpawnEffect(const sr::Ref<OrvanEngine::ParticleSystem>& prefab,
                                                                   Vector3 position, Quaternion rotation) {
    if (prefab == nullptr) return nullptr;
    const sr::Ref<OrvanEngine::ParticleSystem> effect = OrvanEngine::Object::Instantiate(prefab);
    effect->get_transform()->set_position(position);
    effect->get_transform()->set_rotation(rotation);
    RunObjectRegistry::Register(effect->get_gameObject());
    OrvanEngine::Object::Destroy(effect->get_gameObject(), EnemyContact::EffectRunTime(effect));
    EffectRegistry::Play(effect);
    return effect;
}

void EnemyDebrisBurst::OnStruck(sr::Ref<System::Object> arguments) {
    const ObjectArray& given = EnemyContact::Arguments(arguments);
    const sr::Ref<CharacterSplineTracker> tracker = EnemyContact::Tracker(given);
    if (given.Length() == 0) throw sr::Error<System::IndexOutOfRangeException>();
    if (container != nullptr) return;
    StopAllCoroutines();
    StartCoroutine(BurstRoutine(tracker));
}

void EnemyDebrisBurst::ResetBurst() {
    StopAllCoroutines();
    for (const sr::Ref<OrvanEngine::SkinnedMeshRenderer>& renderer :
         *GetComponentsInChildren<OrvanEngine::SkinnedMeshRenderer>())
        renderer->set_enabled(true);
    for (const sr::Ref<OrvanEngine::Collider>& collider : *GetComponentsInChildren<OrvanEngine::Collider>())
        collider->set_enabled(true);
    if (container == nullptr) return;
    OrvanEngine::Object::Destroy(container->get_gameObject());
    container = nullptr;
}

sr::Coro EnemyDebrisBurst::BurstRoutine(sr::Ref<CharacterSplineTracker> tracker) {
    const sr::Ref<Enemy> enemy = GetComponent<Enemy>();
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *GetComponentsInChildren<OrvanEngine::Renderer>())
        renderer->set_enabled(false);
    for (const sr::Ref<OrvanEngine::Collider>& collider : *GetComponentsInChildren<OrvanEngine::Collider>())
        collider->set_enabled(false);
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float scheduled = handling != nullptr ? handling->SpeedAtTime(GameFlowManager::get_RunTime()) : 0.f;
    const float burstSpeed = std::max(scheduled, tracker->get_TrackerSpeed());
    const sr::Ref<Transform> self = get_transform();
    const sr::Ref<OrvanEngine::ParticleSystem> burst =
        SpawnEffect(burstEffect, self->get_position(), tracker->get_transform()->get_rotation());
    if (burst != nullptr) burst->set_startSpeed(burstSpeed);

    std::vector<std::pair<sr::Ref<Spline>, float>> candidates;
    const sr::Ref<Spline> own = enemy != nullptr ? enemy->GetSpline() : nullptr;
    if (own != nullptr) {
        candidates.emplace_back(own, own->FindNearest(self->get_position()).Distance);
        if (const sr::Ref<Transform> parent = own->get_transform()->get_parent(); parent != nullptr)
            for (const sr::Ref<Spline>& spline : *parent->GetComponentsInChildren<Spline>())
                candidates.emplace_back(spline, spline->FindNearest(self->get_position()).Distance);
    }
    const auto random = sr::New<System::Random>();
    const sr::Ref<OrvanEngine::GameObject> holder = OrvanEngine::GameObject::Create(sr::Str(Names::DebrisContainerName));
    container = holder->get_transform();
    container->set_parent(self);
    std::vector<sr::Coro> pieces;
    for (const sr::Ref<OrvanEngine::GameObject>& prefab : *debrisPrefabs) {
        const sr::Ref<OrvanEngine::GameObject> piece =
            OrvanEngine::Object::Instantiate(prefab);
        piece->set_name(prefab->get_name());  // named as the pool names its pieces, without the clone mark
        piece->get_transform()->set_position(self->get_position());
        piece->get_transform()->set_parent(container);
        piece->get_transform()->set_rotation(self->get_rotation() * Quaternion::Euler(270, 0, 0));
        if (candidates.empty()) continue;
        const auto& [spline, distance] = candidates[random->Next(static_cast<int32_t>(candidates.size()))];
        pieces.push_back(PieceRoutine(tracker->get_Generator(), piece->get_transform(), spline, distance, burstSpeed));
    }
    co_yield CoroutineGroup::StartAll(sr::Ref<OrvanEngine::ScriptBehaviour>(this), std::move(pieces));
    if (enemy != nullptr) enemy->Despawn();
}

sr::Coro EnemyDebrisBurst::PieceRoutine(sr::Ref<TrackGenerator> generator, sr::Ref<Transform> piece,
                                        sr::Ref<Spline> spline, float distance, float burstSpeed) {
    const float impulse = launchImpulse * OrvanEngine::Random::Range(0.9f, 1.1f);
    const float restitution = bounciness * OrvanEngine::Random::Range(0.5f, 1.0f);
    const float forwardSpeed = burstSpeed * OrvanEngine::Random::Range(forwardSpeedFactor, forwardSpeedFactor + 0.1f);
    const sr::Ref<SplineTracker::SplineTrackerHandler> ends =
        generator != nullptr ? SplineTracker::SplineTrackerHandler::FromMethod(sr::Ref<TrackComponentBase>(generator),
                                                                               &TrackComponentBase::SwitchSpline)
                             : nullptr;
    const auto bouncer = sr::New<SplineBouncer>(ends, spline, distance, forwardSpeed, impulse, gravity, restitution);
    bouncer->add_Bounced(
        SplineBouncer::SplineBouncerHandler::FromMethod(sr::Ref<EnemyDebrisBurst>(this), &EnemyDebrisBurst::OnBounced));
    bouncer->Update();
    const TransformPose start = bouncer->GetPose();
    const Vector3 right = start.rotation * Vector3::get_right();
    float offset = Vector3::Dot(right, piece->get_position() - start.position);
    float offsetVelocity = 0;
    const float targetOffset =
        piece->get_gameObject()->get_name() == sr::Str(Names::CentredPieceName) ? offset
                                                                                  : OrvanEngine::Random::Range(-1.f, 1.f);
    const Quaternion startRotation = piece->get_localRotation();
    const Vector3 axis = OrvanEngine::Random::get_onUnitSphere();
    const float spin = OrvanEngine::Random::Range(45.f, 500.f);
    for (float angle = 0;;) {
        if (bouncer->BounceCount > kBounceLimit) {
            OrvanEngine::Object::Destroy(piece->get_gameObject());
            co_return;
        }
        bouncer->Update();
        const TransformPose pose = bouncer->GetPose();
        piece->set_position(pose.position + (pose.rotation * Vector3::get_right()) * offset);
        piece->set_rotation(startRotation * Quaternion::AngleAxis(angle, axis));
        const float dt = OrvanEngine::Time::get_deltaTime();
        if (dt > 0) offset = GameUtil::SmoothDampTo(offset, targetOffset, offsetVelocity, 0.5f);
        angle += spin * dt;
        co_yield nullptr;
    }
}

void EnemyDebrisBurst::OnBounced(sr::Ref<SplineBouncer> bouncer) {
    const TransformPose pose = bouncer->GetPose();
    const Vector3 up = pose.rotation * Vector3::get_up();
    const Vector3 forward = pose.rotation * Vector3::get_forward();
    SpawnEffect(bounceEffect, pose.position, Quaternion::LookRotation(up, forward));
    auto args = sr::Box(pose.position);
    get_gameObject()->SendMessage(sr::Str(Names::DebrisBouncedMessage), args, OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
