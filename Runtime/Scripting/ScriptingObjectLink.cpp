#include "Runtime/Scripting/ScriptingObjectLink.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "ScriptAPI/Object.h"

namespace {

// Every wrapper is an OrvanEngine.Object: the runtime puts System.Object at
// the start of each script object, so the addresses agree.
OrvanEngine::Object* AsEngineWrapper(ScriptingObjectPtr wrapper) { return static_cast<OrvanEngine::Object*>(wrapper); }

}  // namespace

int ScriptingObjectGetInstanceID(ScriptingObjectPtr wrapper) {
    return wrapper ? AsEngineWrapper(wrapper)->GetInstanceID() : 0;
}

void ScriptingObjectSetInstanceID(ScriptingObjectPtr wrapper, int instanceID) {
    if (wrapper) AsEngineWrapper(wrapper)->SetInstanceID(instanceID);
}

Object* ScriptingObjectGetCachedPtr(ScriptingObjectPtr wrapper) {
    return wrapper ? static_cast<Object*>(AsEngineWrapper(wrapper)->GetCachedPtr()) : nullptr;
}

void ScriptingObjectSetCachedPtr(ScriptingObjectPtr wrapper, Object* object) {
    if (wrapper) AsEngineWrapper(wrapper)->SetCachedPtr(object);
}

ScriptingObjectPtr GetOrCreateScriptingWrapper(Object* object) {
    if (!object) return nullptr;
    if (void* existing = object->GetCachedScriptWrapper()) return static_cast<ScriptingObjectPtr>(existing);
    if (object->GetClassID() == kClassScriptBehaviour) return nullptr;
    ScriptingObjectPtr wrapper = InstantiateScriptingWrapperForClassID(object->GetClassID());
    if (!wrapper) return nullptr;
    return LinkScriptingWrapperToObject(wrapper, object);
}

ScriptingObjectPtr LinkScriptingWrapperToObject(ScriptingObjectPtr wrapper, Object* object) {
    if (!wrapper || !object) return wrapper;
    ObjectCreationLock lock;
    // Another thread may have linked first; its wrapper is the one.
    if (void* existing = object->GetCachedScriptWrapper()) return static_cast<ScriptingObjectPtr>(existing);
    ScriptingObjectSetCachedPtr(wrapper, object);
    ScriptingObjectSetInstanceID(wrapper, object->GetInstanceID());
    Object::BindScriptWrapper(object, wrapper);
    return wrapper;
}

ScriptingObjectPtr InstantiateScriptingWrapperForClassID(int classID) {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) return nullptr;
    for (;;) {
        if (ScriptingClassPtr klass = manager->GetScriptingClassForClassID(classID)) return ScriptingObjectNew(klass);
        if (classID <= kClassObject) return nullptr;
        classID = Object::GetSuperClassID(classID);
    }
}

Object* ScriptingObjectToNativeSlow(ScriptingObjectPtr wrapper, int classID) {
    if (!wrapper) return nullptr;
    const int instanceID = ScriptingObjectGetInstanceID(wrapper);
    if (instanceID == 0) return nullptr;
    // The cached address is the wrapper's own object; it still has to be of
    // the class the caller asks for.
    if (Object* cached = ScriptingObjectGetCachedPtr(wrapper))
        return Object::IsDerivedFrom(cached, classID) ? cached : nullptr;
    Object* object = LookupObjectFromAnyThread(instanceID);
    return Object::IsDerivedFrom(object, classID) ? object : nullptr;
}

bool IsScriptingWrapperAlive(const System::Object* wrapper) {
    if (!wrapper) return false;
    const auto* engineWrapper = static_cast<const OrvanEngine::Object*>(wrapper);
    if (engineWrapper->GetCachedPtr()) return true;
    const int instanceID = engineWrapper->GetInstanceID();
    if (instanceID == 0) return false;
    Object* object = LookupObjectFromAnyThread(instanceID);
    if (!object) return false;
    // A script component that lost its address is gone for good: its script
    // state does not come back when its data is read again.
    return !Object::IsDerivedFrom(object, kClassScriptBehaviour);
}
