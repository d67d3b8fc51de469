#include "Game/Hero/CharacterDebugDrawer.h"

#include <algorithm>

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void CharacterDebugDrawer::Awake() {
    startRequested = false;
    recording = false;
    Instance = sr::Ref<CharacterDebugDrawer>(this);
}

void CharacterDebugDrawer::Start() {
    if (material == nullptr) {
        set_enabled(false);
        return;
    }
    EventBus::Listen<Events::HeroStateExited>(sr::Ref<System::Object>(this));
}

void CharacterDebugDrawer::Record(Vector3 heroPoint) {
    const Vector3 point = heroPoint + Vector3::get_up() * heightOffset;
    if (!recording) {
        if (!startRequested) return;
        recording = true;
        startRequested = false;
        path = PointList::New();
        path->Add(point);
        return;
    }
    if (stopRequested) {
        stopRequested = false;
        recording = false;
        return;
    }
    const Vector3 shift = shiftSource ? shiftSource() : Vector3::get_zero();
    auto moved = PointList::New();
    for (const Vector3& old : *path) moved->Add(old - shift);
    moved->Add(point);
    path = moved;
}

void CharacterDebugDrawer::Update() {
    if (!recording && !startRequested) return;
    Record(PlayerCharacter::get_SplineTracker()->get_transform()->get_position());
}

float CharacterDebugDrawer::FadeAt(float travelled) const {
    return std::clamp(1.f - travelled / fadeLength, 0.f, 1.f);
}

std::vector<CharacterDebugDrawer::Corner> CharacterDebugDrawer::Quads(Color colour) const {
    std::vector<Corner> corners;
    if (path == nullptr || path->get_Count() < 2) return corners;
    const float step = 360.f / static_cast<float>(segments);
    const auto faded = [&](float alpha) { return Color(colour.r, colour.g, colour.b, colour.a * alpha); };
    float travelled = 0;
    for (int32_t i = 0; i + 1 < path->get_Count(); ++i) {
        const Vector3 from = (*path)[i], to = (*path)[i + 1];
        const Vector3 axis = (to - from).get_normalized();
        const float length = (to - from).get_magnitude();
        const auto ring = [&](int32_t j) {
            return j >= segments ? Quaternion::AngleAxis(0, axis) * (Vector3::get_up() * radius)
                                 : Quaternion::AngleAxis(step * static_cast<float>(j), axis) * (Vector3::get_up() * radius);
        };
        if (i == 0)
            for (int32_t j = 0; j < segments; ++j)
                corners.insert(corners.end(), {{from + ring(j), colour}, {from, colour}, {from, colour},
                                               {from + ring(j + 1), colour}});
        const Color near = faded(FadeAt(travelled)), far = faded(FadeAt(travelled + length));
        for (int32_t j = 0; j < segments; ++j)
            corners.insert(corners.end(), {{from + ring(j), near}, {to + ring(j), far}, {to + ring(j + 1), far},
                                           {from + ring(j + 1), near}});
        travelled += length;
    }
    return corners;
}

void CharacterDebugDrawer::OnRenderObject() {
    if (!recording || path == nullptr || path->get_Count() < 2) return;
    material->SetPass(0);
    const sr::Ref<CharacterEffects> effects = PlayerCharacter::get_Effects();
    if (effects == nullptr) return;
    OrvanEngine::GL::Begin(OrvanEngine::GL::QUADS);
    for (const Corner& corner : Quads(effects->trailColour)) {
        OrvanEngine::GL::Color(corner.colour);
        OrvanEngine::GL::Vertex3(corner.at.x, corner.at.y, corner.at.z);
    }
    OrvanEngine::GL::End();
}

}  // namespace Game
