#include "Game/Rings/RigidbodyScatterBody.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/HUD/HudServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunStats.h"
#include "Game/Rings/RingScatter.h"
#include "Game/Rings/ScatterBody.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

RigidbodyScatterBody::RigidbodyScatterBody(const sr::Ref<GameObject>& bodyObject) {
    body = bodyObject->GetComponentInChildren<Rigidbody>();
    if (body == nullptr) return;
    sr::Ref<CollisionRelay> relay = body->get_gameObject()->GetComponent<CollisionRelay>();
    if (relay != nullptr)
        relay->set_Callback(CollisionRelay::Callback::FromMethod(sr::Ref<RigidbodyScatterBody>(this),
                                                                 &RigidbodyScatterBody::OnCollision));
}

void RigidbodyScatterBody::Launch(float speed, Vector3 direction) {
    const sr::Ref<Transform> part = LaunchPart();
    if (body == nullptr || part == nullptr) return;
    const Vector3 at = part->get_position();
    body->set_position(at);
    body->get_transform()->set_position(at);
    body->get_transform()->set_localPosition(at);
    body->set_velocity(Vector3::get_zero());
    body->set_angularVelocity(Vector3::get_zero());
    const Vector3 push = direction * speed * kSpeedPush * (reversed ? -0.3f : 1.f);
    body->AddForce(RandomPush(minVelocity, maxVelocity) + push, ForceMode::Impulse);
    bounce = kFirstBounce;
}

Vector3 RigidbodyScatterBody::Step() {
    if (body == nullptr) return Vector3::get_zero();
    body->AddForce(0, kGravity, 0, ForceMode::Acceleration);
    return body->get_position();
}

void RigidbodyScatterBody::SetActive(bool active) {
    if (body == nullptr) return;
    body->set_isKinematic(!active);
    body->get_gameObject()->SetActive(active);
}

Vector3 RigidbodyScatterBody::GetPosition() { return body != nullptr ? body->get_position() : Vector3::get_zero(); }

float RigidbodyScatterBody::Land(int32_t otherLayer) {
    if (otherLayer != RingScatterNames::FloorLayer) return 0;
    bounce = std::max(0.f, bounce - kBounceLoss);
    if (body != nullptr) body->AddForce(0, bounce, 0, ForceMode::Impulse);
    return bounce;
}

void RigidbodyScatterBody::OnCollision(sr::Ref<Collision> collision) {
    if (collision != nullptr && collision->get_gameObject() != nullptr) Land(collision->get_gameObject()->get_layer());
}

}  // namespace Game
