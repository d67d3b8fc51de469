#include "Game/Map/MapFlyer.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapMovers.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {

// Played only while the game's effects are heard.
void PlayEffect(const sr::Ref<OrvanEngine::AudioSource>& sound) {
    if (sound != nullptr && GameAudioManager::get_SfxEnabled() && GameAudioManager::IsUnmuted()) sound->Play();
}

// s reached the value this frame from the other side of it.
bool Falls(float last, float s, float value) { return last > value && s <= value; }

bool Rises(float last, float s, float value) { return last < value && s >= value; }

}  // namespace

void MapFlyer::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    faceLeft = Quaternion::Euler(0.f, -90.f, 75.f);
    faceRight = Quaternion::Euler(0.f, 90.f, -75.f);
}

void MapFlyer::Awake() {
    MapShownMover::Awake();
    animation = GetComponentInChildren<OrvanEngine::Animation>();
}

void MapFlyer::Start() {
    if (animation != nullptr && !System::String::IsNullOrEmpty(clipName)) {
        if (const auto state = animation->get_Item(clipName); state != nullptr)
            state->set_wrapMode(OrvanEngine::WrapMode::Loop);
        animation->Play(clipName);
    }
    swingAngle = OrvanEngine::Random::Range(0.f, 1000.f);
    bobAngle = OrvanEngine::Random::Range(0.f, 1000.f);
    swingSpeed += OrvanEngine::Random::Range(-0.1f, 0.1f);
    bobSpeed += OrvanEngine::Random::Range(-0.1f, 0.1f);
    swingWidth += OrvanEngine::Random::Range(-20.f, 20.f);
    bobHeight += OrvanEngine::Random::Range(-10.f, 10.f);
    lastSwing = std::sin(swingAngle);
}

void MapFlyer::Update() {
    if (!MayMove()) return;
    const float dt = OrvanEngine::Time::get_unscaledDeltaTime();
    swingAngle += dt * swingSpeed;
    bobAngle += dt * bobSpeed;
    const float s = std::sin(swingAngle);
    if (depthCurve == nullptr || turnCurve == nullptr) return;
    const auto transform = get_transform();
    const auto parent = transform->get_parent();
    const Vector3 origin = parent != nullptr ? parent->get_position() : Vector3(0.f, 0.f, 0.f);
    const Vector3 position = origin + Vector3(s * swingWidth, std::sin(bobAngle) * bobHeight, depthCurve->Evaluate(s));
    transform->set_position(position);
    Face(position.x, s);
    CrossThresholds(s);
    if (companion != nullptr) {
        const auto follower = companion->get_transform();
        follower->set_position(Vector3(position.x, position.y, follower->get_position().z));
    }
    lastX = position.x;
    lastSwing = s;
}

void MapFlyer::Face(float x, float s) {
    const bool left = x < lastX;
    const auto transform = get_transform();
    transform->set_localRotation(left ? faceLeft : faceRight);
    const Vector3 euler = transform->get_localEulerAngles();
    const float yaw = turnCurve->Evaluate(s) * 90.f + (left ? -90.f : 90.f);
    transform->set_localEulerAngles(Vector3(euler.x, yaw, euler.z));
}

void MapFlyer::CrossThresholds(float s) {
    const float last = lastSwing;
    if (companion != nullptr && (Falls(last, s, -0.55f) || Rises(last, s, 0.55f))) companion->SetActive(false);
    if (companion != nullptr && (Rises(last, s, -0.62f) || Falls(last, s, 0.62f))) companion->SetActive(true);
    if (Falls(last, s, -0.8f) || Rises(last, s, -0.95f) || Rises(last, s, 0.8f) || Falls(last, s, 0.95f)) Flap();
}

void MapFlyer::Flap() {
    PlayEffect(flapSound);
    if (puff == nullptr) return;
    const auto at = puff->get_transform();
    const Vector3 flyer = get_transform()->get_position();
    at->set_position(Vector3(flyer.x, flyer.y, at->get_position().z));
    puff->Play();
}

}  // namespace Game
