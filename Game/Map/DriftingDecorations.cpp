#include "Game/Map/DriftingDecorations.h"

#include <cmath>

#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Random;
using OrvanEngine::Vector3;

void DriftingDecorations::Start() {
    const int32_t count = objects.get() != nullptr ? objects->Count() : 0;
    angles = sr::Array<float>::New(count);
    spinSpeeds = sr::Array<float>::New(count);
    fallSpeeds = sr::Array<float>::New(count);
    homePositions = sr::Array<Vector3>::New(count);
    heights = sr::Array<float>::New(count);
    top = topMarker != nullptr ? topMarker->get_transform()->get_position().y : 0.f;
    bottom = bottomMarker != nullptr ? bottomMarker->get_transform()->get_position().y : 0.f;
    span = top - bottom;
    for (int32_t i = 0; i < count; ++i) {
        (*angles)[i] = Random::Range(0.f, 360.f);
        (*spinSpeeds)[i] = Random::Range(spinSpeedMin, spinSpeedMax);
        (*fallSpeeds)[i] = Random::Range(fallSpeedMin, fallSpeedMax);
        Vector3 home = (*objects)[i] != nullptr ? (*objects)[i]->get_transform()->get_position() : Vector3::get_zero();
        home.y = 0.f;
        (*homePositions)[i] = home;
        (*heights)[i] = Random::Range(top, bottom);
    }
    offset = Vector3::get_zero();
}

void DriftingDecorations::Update() { Drift(OrvanEngine::Time::get_unscaledDeltaTime()); }

void DriftingDecorations::Shift(float dx, float dy) {
    offset.x -= dx / parallaxDivisor;
    offset.y -= dy / parallaxDivisor;
}

void DriftingDecorations::Drift(float dt) {
    if (angles.get() == nullptr) return;
    for (int32_t i = 0; i < angles->Length() && i < objects->Count(); ++i) {
        const sr::Ref<OrvanEngine::GameObject>& object = (*objects)[i];
        if (object == nullptr) continue;
        const sr::Ref<OrvanEngine::Transform> transform = object->get_transform();
        float& angle = (*angles)[i];
        angle += dt * (*spinSpeeds)[i];
        transform->set_localRotation(OrvanEngine::Quaternion::Euler(0.f, 0.f, angle));
        float& height = (*heights)[i];
        height -= dt * (*fallSpeeds)[i];
        if (height < bottom) height = top;
        float y = (span != 0.f ? std::fmod(offset.y, span) : 0.f) + height;
        if (y < bottom) y += span;
        else if (y > top) y -= span;
        const Vector3 home = (*homePositions)[i];
        const float x = home.x + offset.x + std::sin(angle) / 200.f;
        transform->set_position(Vector3(x, y + home.y, transform->get_position().z));
    }
}

}  // namespace Game
