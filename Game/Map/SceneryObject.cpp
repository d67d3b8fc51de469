#include "Game/Map/SceneryObject.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/SceneryRecord.h"
#include "Game/Map/ScenerySet.h"
#include "Game/Map/SceneryRoot.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using OrvanEngine::Vector3;

void SceneryObject::Start() {
    if (!OrvanEngine::Application::get_isPlaying()) return;
    const auto renderer = GetComponentInChildren<OrvanEngine::Renderer>();
    if (renderer != nullptr)
        renderer->get_material()->SetFloat(sr::Str(MapNames::SceneryPhaseProperty), OrvanEngine::Random::Range(0.f, 360.f));
}

void SceneryObject::Update() {
    if (root == nullptr || root->set.get() == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    const Vector3 position = self->get_localPosition(), rotation = self->get_localEulerAngles(),
                  scale = self->get_localScale();
    if (position == lastPosition && rotation == lastRotation && scale == lastScale) return;
    lastPosition = position;
    lastRotation = rotation;
    lastScale = scale;
    root->set->UpdateTransform(id, position, rotation, scale);
}

void SceneryObject::OnDestroy() {
    if (removedByRoot || root == nullptr || root->set.get() == nullptr) return;
    root->set->Remove(id);
}

}  // namespace Game
