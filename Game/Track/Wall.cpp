#include "Game/Track/Wall.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Time.h"
#include "Game/Hero/JumpState.h"

namespace Game {

using OrvanEngine::Bounds;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

sr::Ref<HitResponse> Wall::MakeResolver() { return sr::New<WallResolver>(sr::Ref<Wall>(this)); }

// q: the wall's position seen in its own frame, turned so that the track's
// forward is -z and up is y.
namespace {
Vector3 TrackFrame(const sr::Ref<OrvanEngine::Transform>& transform) {
    const Quaternion inverse = Quaternion::Inverse(transform->get_rotation());
    return Quaternion::AngleAxis(-90.f, Vector3(1, 0, 0)) * (inverse * transform->get_position());
}

sr::Ref<OrvanEngine::Collider> FirstCollider(const sr::Ref<OrvanEngine::GameObject>& root) {
    const auto colliders = root->GetComponentsInChildren<OrvanEngine::Collider>();
    return colliders->Length() == 0 ? nullptr : (*colliders)[0];
}
}  // namespace

HitResponseKind Wall::JumpOutcome() {
    const auto transform = get_transform();
    const Vector3 p = transform->get_position(), q = TrackFrame(transform);
    const auto collider = FirstCollider(get_gameObject());
    const Bounds b = collider == nullptr ? Bounds(p, Vector3(0, 0, 0)) : collider->get_bounds();
    return q.z < 0 || p.y < b.get_center().y - b.get_size().y + 0.3f ? HitResponseKind::BossHit
                                                                      : HitResponseKind::Fatal;
}

HitResponseKind Wall::SwipeOutcome(float sideClearance) {
    const auto transform = get_transform();
    const Vector3 q = TrackFrame(transform);
    const auto collider = FirstCollider(get_gameObject());
    const Vector3 extents = collider == nullptr ? Vector3(0, 0, 0) : collider->get_bounds().get_extents();
    const Vector3 e = Quaternion::Inverse(transform->get_rotation()) * extents;
    const float limit = e.x + (0.4f - sideClearance);
    return q.x > limit || q.x < -limit ? HitResponseKind::BossHit : HitResponseKind::Fatal;
}

void WallResolver::Decide(const sr::Ref<System::Object>& state, bool, bool, float) {
    if (TrackObstacle::HeroInvincible()) {
        kind = HitResponseKind::Defeat;
        return;
    }
    const sr::Class* klass = state.get() == nullptr ? nullptr : state->GetClass();
    if (klass == JumpState::StaticClass()) kind = wall->JumpOutcome();
    else if (klass == SwipeLaneChangeState::StaticClass()) {
        const auto handling = PlayerCharacter::get_Handling();
        kind = wall->SwipeOutcome(handling == nullptr ? 0.f : handling->SideClearance);
    } else kind = HitResponseKind::Fatal;
}

void Wall::Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) {
    if (HeroInvincible()) {
        EventBus::Send<Events::SpawnableSignal>();
        HideRenderers();
        const Bounds box = ColliderBox(get_gameObject());
        if (!flag && box.get_size() != Vector3(0, 0, 0)) PlayImpact(hero, box);
    }
    if (SmashSfx != nullptr) GameAudioManager::PlaySfx(SmashSfx, false);
    Release();
}

}  // namespace Game
