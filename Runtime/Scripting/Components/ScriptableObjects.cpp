#include "Runtime/Scripting/Components/ScriptableObjects.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

void LogError(const EngineString& text) { LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, 0, 0); }

ScriptBehaviour* NewNativeScriptObject() {
    auto* behaviour =
        static_cast<ScriptBehaviour*>(ScriptBehaviour::Produce(kMemBaseObject, kCreateObjectDefault));
    if (behaviour) Object::AssignNewInstanceID(behaviour);
    return behaviour;
}

ScriptingObjectPtr Instance(ScriptBehaviour* behaviour) {
    return behaviour ? GetScriptBehaviourInstance(*behaviour) : nullptr;
}

bool KeptInSceneSearch(Object& object) {
    if (object.IsPersistent()) return false;
    if (Object::IsDerivedFrom(&object, kClassGameObject)) return static_cast<Orvan::GameObject&>(object).IsActive();
    if (Object::IsDerivedFrom(&object, kClassScriptBehaviour) &&
        GetScriptBehaviourScriptType(static_cast<ScriptBehaviour&>(object)) == kScriptTypeScriptableObject)
        return true;
    if (Object::IsDerivedFrom(&object, kClassComponent)) {
        Orvan::GameObject* gameObject = static_cast<Orvan::Component&>(object).GetGameObjectPtr();
        return gameObject && gameObject->IsActive();
    }
    return true;
}

// A loaded object of a searched class with its instance ID.
struct FoundObject {
    int id;
    Object* object;
};

// The class's kept objects brought up to the map as it is now from the IDs
// entered or erased since they were found: each of those is in the list
// when the map now holds it under an object of the class; an ID neither
// entered nor erased since still maps to the object kept with it. False
// when the map no longer keeps all those changes.
bool UpdateKeptObjects(int classID, uint64_t since, std::vector<FoundObject>& found) {
    return InstanceIDMap::MergeChangesSince(
        since, found, [](const FoundObject& entry) { return entry.id; },
        [classID](int id, std::vector<FoundObject>& list) {
            Object* object = Object::FindLoadedObject(id);
            if (Object::IsDerivedFrom(object, classID)) list.push_back({id, object});
        });
}

// The scripts' scene searches ask for the same classes frame after frame,
// while the loaded objects come and go a few at a time: each class's loaded
// objects, in ID order, are walked for once and kept, and brought up to date
// from the map's changes, or walked for again when the map no longer keeps
// all of them. The list is the map as it stands at `version` (set here).
// The checks that may change without the map (active, hidden, the script's
// own class) are still made on every search.
std::vector<FoundObject> SortedLoadedObjectsOfClass(int classID, uint64_t& version) {
    struct Kept {
        uint64_t version = 0;
        std::vector<FoundObject> found;
    };
    static std::mutex keptLock;
    static std::unordered_map<int, Kept> kept;
    version = InstanceIDMap::Version();
    std::lock_guard<std::mutex> guard(keptLock);
    Kept& entry = kept[classID];
    if (entry.version != version) {
        if (entry.version == 0 || !UpdateKeptObjects(classID, entry.version, entry.found)) {
            std::vector<Object*> objects;
            Object::FindAllDerivedObjects(classID, &objects, true);
            entry.found.clear();
            entry.found.reserve(objects.size());
            for (Object* object : objects) entry.found.push_back({object->GetInstanceID(), object});
        }
        entry.version = version;
    }
    return entry.found;
}

ScriptingObjectPtr ScriptableObject_CreateInstance(ScriptingStringPtr name) {
    return CreateScriptableObjectByName(ScriptingStringToUtf8(name).c_str());
}

ScriptingArrayPtr Object_FindObjectsOfType(ScriptingObjectPtr type) { return FindAllObjectsOfType(type, kFindSceneObjects); }
ScriptingArrayPtr Resources_FindObjectsOfTypeAll(ScriptingObjectPtr type) {
    return FindAllObjectsOfType(type, kFindAllLoadedObjects);
}

}  // namespace

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType) {
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    if (!klass) return nullptr;
    ScriptBehaviour* behaviour = NewNativeScriptObject();
    if (!behaviour) return nullptr;
    AssignScriptClass(*behaviour, klass, nullptr);
    ResetAndAwakeFromCode(*behaviour);
    return Instance(behaviour);
}

ScriptingObjectPtr CreateScriptableObjectByName(const char* className) {
    ScriptAsset* script = FindScriptAssetByClassName(className);
    if (!script) {
        LogError(Format("Instance of %s couldn't be created because there is no script with that name.", className));
        return nullptr;
    }
    if (script->GetScriptType() != kScriptTypeScriptableObject) {
        LogError(Format("Instance of %s couldn't be created. The the script class needs to derive from "
                        "ScriptableObject.",
                        className));
        return nullptr;
    }
    if (!script->GetClass()) {
        LogError(Format("Instance of %s couldn't be created. All script needs to successfully compile first!", className));
        return nullptr;
    }
    ScriptBehaviour* behaviour = NewNativeScriptObject();
    if (!behaviour) return nullptr;
    AssignScript(*behaviour, script->GetInstanceID(), nullptr);
    ResetAndAwakeFromCode(*behaviour);
    return Instance(behaviour);
}

void CreateScriptableObjectFromWrapper(ScriptingObjectPtr object) {
    if (!object || ScriptingObjectGetInstanceID(object) != 0) return;
    ScriptingClassPtr klass = ScriptingObjectGetClass(object);
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    LogMessage(Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                      nameSpace, *nameSpace ? "." : "", name, name)
                   .c_str(),
               0, __FILE__, __LINE__, kLogWarning, 0, 0);
    ScriptBehaviour* behaviour = NewNativeScriptObject();
    if (!behaviour) return;
    AssignScriptClass(*behaviour, klass, object);
    ResetAndAwakeFromCode(*behaviour);
}

ScriptingArrayPtr ObjectArrayFromWrappers(const ScriptingObjectPtr* wrappers, int count, ScriptingClassPtr klass) {
    ScriptingArrayPtr array = ScriptingArrayNew(klass, int(sizeof(void*)), count);
    for (int i = 0; i < count; ++i) ScriptingArraySetReference(array, i, wrappers[i]);
    return array;
}

ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode) {
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    if (!klass) {
        LogError("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int classID = ClassIDForFindObjectsOfType(klass);
    if (classID < 0) {
        LogError(EngineString("FindAllObjectsOfType: The type has to be derived from OrvanEngine.Object. Type is ") +
                 ScriptingClassGetName(klass) + ".");
        return nullptr;
    }
    uint64_t foundAt = 0;
    const std::vector<FoundObject> found = SortedLoadedObjectsOfClass(classID, foundAt);
    std::vector<ScriptingObjectPtr> wrappers;
    wrappers.reserve(found.size());
    for (const FoundObject& entry : found) {
        // The kept object while the map has not changed since the list was
        // made; asked of the map again once it has (a wrapper made below
        // may have made or destroyed objects).
        Object* object = InstanceIDMap::Version() == foundAt ? entry.object : Object::FindLoadedObject(entry.id);
        if (!object) continue;
        if ((object->GetHideFlags() & 4) && mode != kFindAllLoadedObjects) continue;
        if (mode == kFindSceneObjects && !KeptInSceneSearch(*object)) continue;
        ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
        if (wrapper && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass)) wrappers.push_back(wrapper);
    }
    return ObjectArrayFromWrappers(wrappers.data(), int(wrappers.size()), klass);
}

ScriptingObjectPtr ScriptingWrapperForInstanceID(int instanceID) {
    if (instanceID == 0) return nullptr;
    Object* object = PPtr<Object>::Resolve(instanceID);
    return object ? GetOrCreateScriptingWrapper(object) : nullptr;
}

ScriptingObjectPtr ScriptingWrapperForInstanceIDWhileLoading(int instanceID, int transferOptions) {
    if (!(transferOptions & 0x800000)) return ScriptingWrapperForInstanceID(instanceID);
    if (instanceID == 0) return nullptr;
    Object* object = nullptr;
    {
        // Released before the wrapper is made: that takes the lock again.
        ObjectCreationLock lock;
        object = Object::FindLoadedObject(instanceID);
    }
    if (!object) object = GetPersistentManager().LoadObjectThreaded(instanceID);
    return object ? GetOrCreateScriptingWrapper(object) : nullptr;
}

void RegisterScriptableObjectInternalCalls() {
    AddInternalCall("OrvanEngine.ScriptableObject::CreateInstanceFromType(System.Type)", &CreateScriptableObjectFromType);
    AddInternalCall("OrvanEngine.ScriptableObject::CreateInstance(System.String)", &ScriptableObject_CreateInstance);
    AddInternalCall("OrvanEngine.ScriptableObject::Internal_CreateScriptableObject(OrvanEngine.ScriptableObject)",
                    &CreateScriptableObjectFromWrapper);
    AddInternalCall("OrvanEngine.Object::FindObjectsOfType(System.Type)", &Object_FindObjectsOfType);
    AddInternalCall("OrvanEngine.Resources::FindObjectsOfTypeAll(System.Type)", &Resources_FindObjectsOfTypeAll);
}
