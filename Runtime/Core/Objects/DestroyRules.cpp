#include "Runtime/Core/Objects/DestroyRules.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Objects/TransformInternals.h"
#include "Runtime/Core/Threads/Thread.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

constexpr const char* kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr const char* kGameObjectActivating = "Cannot destroy GameObject while it is being activated or deactivated.";

void LogRefusal(const char* text, int instanceID) {
    LogMessage(text, 0, __FILE__, __LINE__, kLogError, instanceID, 0);
}

bool IsAlive(int instanceID, const Object* object) { return Object::FindLoadedObject(instanceID) == object; }

void DestroyComponentWithChecks(Component& component, bool force) {
    if (Object::IsDerivedFrom(&component, kClassScriptBehaviour) &&
        static_cast<ScriptBehaviour&>(component).IsBeingDestroyed()) {
        LogRefusal(kDestroyedTwice, 0);
        return;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    if (!gameObject) {
        component.OnWillDestroy();
        DestroySingleObject(&component);
        return;
    }
    const int componentID = component.GetInstanceID();
    if (IsImmediateDestroyDisallowed()) {
        LogRefusal("Destroying components immediately is not permitted during physics trigger/contact, animation event "
                   "callbacks or OnValidate. You must use Destroy instead.",
                   componentID);
        return;
    }
    if (gameObject->IsBeingDestroyed()) {
        LogRefusal(kDestroyedTwice, 0);
        return;
    }
    if (gameObject->IsActivating()) {
        LogRefusal("Cannot destroy Component while GameObject is being activated or deactivated.",
                   gameObject->GetInstanceID());
        return;
    }
    if (!force) {
        EngineString error;
        if (!CanRemoveComponent(component, &error)) {
            LogRefusal(error.c_str(), componentID);
            return;
        }
    }
    if (component.GetClassID() == kClassRectTransform) {
        LogRefusal(Format("Can't destroy RectTransform component of '%s'. If you want to destroy the game object, please "
                          "call 'Destroy' on the game object instead. Destroying the RectTransform component is not "
                          "allowed.",
                          gameObject->GetName())
                       .c_str(),
                   componentID);
        return;
    }

    // Scripts run from here on and may destroy the component (or its game
    // object) themselves: each step checks that both still exist.
    const int gameObjectID = gameObject->GetInstanceID();
    if (gameObject->IsActive()) {
        component.Deactivate(2);
        if (!IsAlive(componentID, &component)) return;
    }
    component.OnWillDestroy();
    if (!IsAlive(componentID, &component)) return;

    if (IsAlive(gameObjectID, gameObject)) {
        const int index = gameObject->GetComponentIndex(&component);
        if (index < 0)
            LogRefusal("Component Removing internal failure", 0);
        else
            gameObject->RemoveComponentAtIndex(index);
    }
    DestroySingleObject(&component);
}

void DestroyGameObjectWithChecks(GameObject& gameObject) {
    const int id = gameObject.GetInstanceID();
    if (IsImmediateDestroyDisallowed()) {
        LogRefusal("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event "
                   "callbacks or OnValidate. You must use Destroy instead.",
                   id);
        return;
    }
    if (gameObject.IsBeingDestroyed()) {
        LogRefusal(kDestroyedTwice, 0);
        return;
    }
    if (gameObject.IsActivating()) {
        LogRefusal(kGameObjectActivating, id);
        return;
    }
    if (Transform* transform = gameObject.QueryTransform()) {
        if (Transform* parent = transform->GetParent()) {
            GameObject* parentObject = parent->GetGameObjectPtr();
            if (parentObject && parentObject->IsActivating()) {
                LogRefusal(kGameObjectActivating, id);
                return;
            }
        }
    }
    DestroyGameObjectHierarchy(gameObject);
}

// The children's game objects, taken before anything is detached.
std::vector<GameObject*> ChildGameObjects(GameObject& gameObject) {
    std::vector<GameObject*> children;
    if (Transform* transform = gameObject.QueryTransform()) {
        children.reserve(size_t(transform->GetChildrenCount()));
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i))
                if (GameObject* childObject = child->GetGameObjectPtr()) children.push_back(childObject);
    }
    return children;
}

// Game object before its children; a game object in an activation walk keeps
// its subtree out.
void MarkHierarchy(GameObject& gameObject, size_t& objectCount) {
    if (gameObject.IsActivating()) {
        LogRefusal(kGameObjectActivating, gameObject.GetInstanceID());
        return;
    }
    gameObject.MarkBeingDestroyed();
    objectCount += size_t(gameObject.GetComponentCount()) + 1;
    for (GameObject* child : ChildGameObjects(gameObject)) MarkHierarchy(*child, objectCount);
}

void AppendForDeletion(DestroyList& list, Object* object) {
    if (!object) return;
    if (object->IsPersistent()) GetPersistentManager().MakeObjectUnpersistent(object->GetInstanceID(), 1);
    list.push_back(object);
}

// Children before their parent; a game object in an activation walk survives
// as a root with its subtree.
void CollectHierarchy(GameObject& gameObject, DestroyList& list) {
    if (gameObject.IsActivating()) {
        if (Transform* transform = gameObject.QueryTransform()) {
            transform->RemoveFromParent(true);
            // Its parent is about to be deleted: it lives on as a root.
            TransformInternals::SetParentLink(*transform, nullptr);
        }
        LogRefusal(kGameObjectActivating, gameObject.GetInstanceID());
        return;
    }
    for (GameObject* child : ChildGameObjects(gameObject)) CollectHierarchy(*child, list);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) AppendForDeletion(list, gameObject.GetComponentAtIndex(i));
    AppendForDeletion(list, &gameObject);
}

void DestroyRemainingObjectsAtShutdown() { DestroyRemainingObjects(); }

// Before the screenshot writer is waited for (registered last at this point).

}  // namespace

void DestroyObjectWithChecks(Object* object, bool force) {
    ORVAN_ASSERT_MAIN_THREAD();
    if (!object) return;
    if (Object::IsDerivedFrom(object, kClassComponent)) {
        DestroyComponentWithChecks(*static_cast<Component*>(object), force);
        return;
    }
    if (Object::IsDerivedFrom(object, kClassGameObject)) {
        DestroyGameObjectWithChecks(*static_cast<GameObject*>(object));
        return;
    }
    if (Object::IsDerivedFrom(object, kClassAssetBundle)) {
        LogRefusal("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset "
                   "bundle.",
                   object->GetInstanceID());
        return;
    }
    DestroySingleObject(object);
}

bool CanRemoveComponent(Component& component, EngineString* error) {
    if (error) error->clear();
    GameObject* gameObject = component.GetGameObjectPtr();
    if (!gameObject || gameObject->GetComponentIndex(&component) < 0) return false;
    const int classID = component.GetClassID();
    if (classID == kClassTransform) {
        if (error)
            *error = Format("Can't destroy Transform component of '%s'. If you want to destroy the game object, please "
                            "call 'Destroy' on the game object instead. Destroying the transform component is not "
                            "allowed.",
                            gameObject->GetName());
        return false;
    }

    ScriptingHooks& hooks = GetScriptingHooks();
    const bool isScript = Object::IsDerivedFrom(&component, kClassScriptBehaviour);
    void* scriptClass = isScript ? hooks.GetScriptClass(static_cast<ScriptBehaviour&>(component)) : nullptr;
    EngineString dependents;
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        const int otherClass = gameObject->GetComponentClassIDAtIndex(i);
        const ComponentClassList& required = GetRequiredComponentClasses(otherClass);
        if (std::binary_search(required.begin(), required.end(), classID)) {
            if (!dependents.empty()) dependents += ", ";
            dependents += Object::ClassIDToString(otherClass);
        }
        Component* other = gameObject->GetComponentAtIndex(i);
        if (other == &component) {
            ++sameKind;
        } else if (isScript) {
            if (scriptClass && Object::IsDerivedFrom(other, kClassScriptBehaviour) &&
                hooks.GetScriptClass(*static_cast<ScriptBehaviour*>(other)) == scriptClass)
                ++sameKind;
        } else if (otherClass == classID) {
            ++sameKind;
        }
    }
    if (!dependents.empty() && sameKind < 2) {
        if (error)
            *error = Format("Can't remove %s because %s depends on it", GetComponentDisplayName(component).c_str(),
                            dependents.c_str());
        return false;
    }
    return true;
}

EngineString GetComponentDisplayName(Component& component) {
    if (Object::IsDerivedFrom(&component, kClassScriptBehaviour))
        return GetScriptingHooks().GetScriptClassName(static_cast<ScriptBehaviour&>(component)) + " (Script)";
    return EngineString(Object::ClassIDToString(component.GetClassID()));
}

void DestroyGameObjectHierarchy(GameObject& gameObject) {
    gameObject.Deactivate(kDeactivateForDestruction);

    size_t objectCount = 0;
    MarkHierarchy(gameObject, objectCount);
    if (Transform* transform = gameObject.QueryTransform()) transform->RemoveFromParent(true);

    DestroyList list(kMemGarbageCollector);
    list.Reserve(objectCount);
    CollectHierarchy(gameObject, list);
    DestroyObjects(list);
}

void DestroyObjects(DestroyList& list) {
    {
        ObjectCreationLock lock;
        for (Object* object : list) {
            if (!object) continue;
            Object::UnregisterForDeletion(object);
            Object::DestructAndFree(object);
        }
    }
    list.Clear();
}

void DestroyObjectsByInstanceID(const int* instanceIDs, int count) {
    DestroyList list(kMemGarbageCollector);
    list.Reserve(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) list.push_back(Object::LookupWithoutLoading(instanceIDs[i]));
    DestroyObjects(list);
}

void DestroyRemainingObjects() {
    // Whole hierarchies from their roots first, so that no game object sees
    // its parent or components vanish under it.
    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(kClassGameObject, &ids, true);
    for (int id : ids) {
        auto* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(id));
        if (!gameObject) continue;
        Transform* transform = gameObject->QueryTransform();
        if (transform && transform->GetParent()) continue;
        DestroyGameObjectHierarchy(*gameObject);
    }
    // Anything left of them (a parent that never resolved, a walk in progress).
    for (int id : ids)
        if (auto* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(id)))
            DestroyGameObjectHierarchy(*gameObject);

    ids.clear();
    Object::FindAllDerivedObjectIDs(kClassObject, &ids, true);
    std::vector<int> managers;
    for (int id : ids) {
        Object* object = Object::FindLoadedObject(id);
        if (!object) continue;
        if (Object::IsDerivedFrom(object, kClassGameManager)) {
            managers.push_back(id);
            continue;
        }
        DestroySingleObject(object);
    }
    for (int id : managers) DestroySingleObject(Object::FindLoadedObject(id));
}

void RegisterShutdownDestruction(ModuleRegistry& registry) {
    registry.AddEngineHook(kEngineHookDestroyRemainingObjects, &DestroyRemainingObjectsAtShutdown);
}
