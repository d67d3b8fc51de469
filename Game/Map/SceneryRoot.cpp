#include "Game/Map/SceneryRoot.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/SceneryObject.h"
#include "Game/Map/SceneryRecord.h"
#include "Game/Map/ScenerySet.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using OrvanEngine::Vector3;

void SceneryRoot::ClearObjects() {
    if (container == nullptr) return;
    const auto objects = container->GetComponentsInChildren<SceneryObject>(true);
    for (const sr::Ref<SceneryObject>& object : *objects) {
        if (object->removedByRoot) continue;
        object->removedByRoot = true;
        OrvanEngine::Object::DestroyImmediate(object->get_gameObject());
    }
}

sr::Ref<OrvanEngine::GameObject> SceneryRoot::LoadFromResources(const sr::Ref<System::String>& path) {
    return sr::Ref<OrvanEngine::GameObject>(dynamic_cast<OrvanEngine::GameObject*>(
        OrvanEngine::Resources::Load(path, sr::GetSystemType<OrvanEngine::GameObject>()).get()));
}

void SceneryRoot::Rebuild() {
    if (set.get() == nullptr) return;
    for (const sr::Ref<SceneryRecord>& record : *set->Records()) {
        const sr::Ref<OrvanEngine::GameObject> loaded = loadPrefab(record->resourceName);
        if (loaded == nullptr) {
            set->Remove(record->id);
            continue;
        }
        const auto instance = OrvanEngine::Object::Instantiate(loaded);
        instance->set_name(loaded->get_name() + System::Int32::ToString(record->id));
        const sr::Ref<OrvanEngine::Transform> placed = instance->get_transform();
        if (container != nullptr) placed->set_parent(container->get_transform());
        placed->set_localPosition(record->position);
        // As they were captured: local angles, under the container's turn.
        placed->set_localEulerAngles(record->rotation);
        placed->set_localScale(record->scale);
        const sr::Ref<SceneryObject> object = instance->GetComponent<SceneryObject>();
        object->root = sr::Ref<SceneryRoot>(this);
        object->id = record->id;
    }
}

}  // namespace Game
