#include "Runtime/Core/Objects/GameObjectQueries.h"

#include <algorithm>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Transform/Transform.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

constexpr uint32_t kMainCameraTag = 5;

template <class Visit>
void ForEachTaggedActive(uint32_t tag, Visit&& visit) {
    Orvan::ActiveGameObjectLists* lists = Orvan::GetActiveGameObjectLists();
    if (!lists || tag == 0 || tag > 0xFFFF) return;
    for (auto* node = lists->tagged.First(); node; node = lists->tagged.Next(node)) {
        GameObject* gameObject = node->GetOwner();
        if (gameObject && gameObject->GetTag() == tag && !visit(*gameObject)) return;
    }
}

}  // namespace

void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data) {
    std::vector<int> ids;
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(kClassGameObject, &gameObjects, false);
    for (Object* object : gameObjects)
        if (static_cast<GameObject*>(object)->IsActive()) ids.push_back(object->GetInstanceID());
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        auto* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(id));
        if (gameObject && gameObject->IsActive()) gameObject->SendMessage(message, data);
    }
}

GameObject* FindGameObjectWithTag(uint32_t tag) {
    GameObject* found = nullptr;
    ForEachTaggedActive(tag, [&](GameObject& gameObject) {
        found = &gameObject;
        return false;
    });
    return found;
}

void FindGameObjectsWithTag(uint32_t tag, std::vector<GameObject*>& out) {
    ForEachTaggedActive(tag, [&](GameObject& gameObject) {
        out.push_back(&gameObject);
        return true;
    });
}

Component* FindMainCamera() {
    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(kMainCameraTag, tagged);
    for (GameObject* gameObject : tagged) {
        auto* camera = dynamic_cast<Behaviour*>(gameObject->FindComponentOfExactClass(kClassCamera));
        if (camera && camera->GetEnabled()) return camera;
    }
    return nullptr;
}

Component* GetComponent(GameObject& gameObject, int classID, Object* scriptAsset) {
    if (classID != kClassScriptBehaviour) return gameObject.FindComponentDerivedFrom(classID);
    ScriptingHooks& hooks = GetScriptingHooks();
    void* scriptClass = scriptAsset ? hooks.GetScriptAssetClass(*scriptAsset) : nullptr;
    if (!scriptClass) return nullptr;
    const int count = gameObject.GetComponentCount();
    for (int i = 0; i < count && i < gameObject.GetComponentCount(); ++i) {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (!Object::IsDerivedFrom(component, kClassScriptBehaviour)) continue;
        auto& behaviour = *static_cast<ScriptBehaviour*>(component);
        if (!hooks.HasScriptInstance(behaviour)) continue;
        void* own = hooks.GetScriptClass(behaviour);
        if (own && (own == scriptClass || hooks.IsSubclassOf(own, scriptClass))) return component;
    }
    return nullptr;
}

void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID, std::vector<Component*>& out) {
    if (includeInactive || gameObject.IsActive()) {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), classID))
                if (Component* component = gameObject.GetComponentAtIndex(i)) out.push_back(component);
    }
    Transform* transform = gameObject.QueryTransform();
    if (!transform) return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* childObject = child->GetGameObjectPtr())
                GetComponentsInChildren(*childObject, includeInactive, classID, out);
}

void GetComponentsOfExactClassInChildren(GameObject& gameObject, int classID, std::vector<Component*>& out) {
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) == classID)
            if (Component* component = gameObject.GetComponentAtIndex(i)) out.push_back(component);
    Transform* transform = gameObject.QueryTransform();
    if (!transform) return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* childObject = child->GetGameObjectPtr())
                GetComponentsOfExactClassInChildren(*childObject, classID, out);
}

Orvan::Component* Orvan::GameObject::GetComponentInParents(int classID) const {
    for (Transform* transform = QueryTransform(); transform; transform = transform->GetParent()) {
        GameObject* gameObject = transform->GetGameObjectPtr();
        if (!gameObject) continue;
        if (Component* component = gameObject->FindComponentOfExactClass(classID)) return component;
    }
    return nullptr;
}

EngineString ObjectToString(Object* object) {
    if (!object) return EngineString("null");
    EngineString type;
    if (object->GetStoredClassID() == kClassScriptBehaviour) {
        type = GetScriptingHooks().GetFullScriptClassName(*static_cast<ScriptBehaviour*>(object));
    } else {
        type = "OrvanEngine.";
        type += Object::ClassIDToString(object->GetStoredClassID());
    }
    return Format("%s (%s)", object->GetName(), type.c_str());
}

ScriptBehaviour* DynamicCastToScriptBehaviour(Object* object) {
    return Object::IsDerivedFrom(object, kClassScriptBehaviour) ? static_cast<ScriptBehaviour*>(object) : nullptr;
}
