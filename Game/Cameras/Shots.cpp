#include "Game/Cameras/Shots.h"

#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

Vector3 JumpAttackOffset(Vector3 forward, float back, float height, float distance) {
    return (forward * -back + Vector3::get_up() * height).get_normalized() * distance;
}

Vector3 DeathFocus(Vector3 start, Vector3 focus, Vector3 hero, Vector3 heroForward) {
    const Vector3 flat(hero.x, start.y, hero.z);
    if (Vector3::Dot(heroForward, flat - focus) > 0) return start + (flat - start) * 0.5f;
    return flat;
}

Vector3 GlidePosition(Vector3 hero, Vector3 startOffset, Vector3 returnOffset, float t, Vector3 target,
                      float minDistance) {
    const Vector3 from = Quaternion::LookRotation(startOffset).get_eulerAngles();
    const Vector3 to = Quaternion::LookRotation(returnOffset).get_eulerAngles();
    const float length = OrvanEngine::Mathf::Lerp(startOffset.get_magnitude(), returnOffset.get_magnitude(), t);
    Vector3 position = hero + (Quaternion::Euler(Vector3::Lerp(from, to, t)) * Vector3(0, 0, 1)) * length;
    Vector3 away = position - target;
    away.y = 0;
    const float apart = away.get_magnitude();
    if (apart < minDistance) position = position + away.get_normalized() * (minDistance - apart);
    return position;
}

SpringOrbit SpringOrbitPoint(Vector3 hero, Vector3 heroUp, Vector3 startForward, float orbitSpeed, float time,
                             float distance, float height, bool wideLaunch, bool easeHalfLap) {
    SpringOrbit orbit;
    orbit.angle = orbitSpeed * time;
    float angle = orbit.angle;
    if (wideLaunch) {
        distance *= 1.5f;
        height += 1.5f;
        if (easeHalfLap)
            angle = OrvanEngine::Mathf::SmoothStep(0, 180, OrvanEngine::Mathf::Clamp(angle, 0.f, 180.f) / 180);
    }
    orbit.position = hero + (Quaternion::AngleAxis(angle, heroUp) * -startForward) * distance + heroUp * height;
    return orbit;
}

void JumpAttackCamera::LateUpdate() {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    if (model == nullptr) return;
    const Vector3 focus = model->get_position() + Vector3::get_up();
    lookAt = focus;
    const Vector3 offset = JumpAttackOffset(model->get_forward(), backFactor, heightFactor, distance);
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(focus + offset);
    transform->set_rotation(Quaternion::LookRotation(-offset, model->get_up()));
}

void DeathCamera::OnActivated(Vector3) {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    if (hero == nullptr) return;
    startPoint = focusPoint = hero->get_position();
}

void DeathCamera::LateUpdate() {
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    if (hero == nullptr) return;
    const sr::Ref<Transform> transform = get_transform();
    transform->set_rotation(hero->get_rotation());
    const Vector3 forward = hero->get_forward();
    focusPoint = DeathFocus(startPoint, focusPoint, hero->get_position(), forward);
    const Vector3 direction = (forward * -1.f + hero->get_up() * 0.6f).get_normalized();
    transform->set_position(focusPoint + direction * 5.f);
    lookAt = transform->get_position();
}

}  // namespace Game
