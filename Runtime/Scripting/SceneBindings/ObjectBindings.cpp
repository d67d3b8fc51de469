// Bodies of OrvanEngine.Object: identity, copies, destruction, names,
// keeping across level loads and hide flags.
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Core/Objects/ObjectCloning.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Web/DelayedCallService.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

bool Object_CompareBaseObjectsInternal(ScriptingObjectPtr a, ScriptingObjectPtr b) {
    const bool leftNull = !a || !IsScriptingWrapperAlive(a);
    if (!b) return leftNull;
    const bool rightAlive = IsScriptingWrapperAlive(b);
    if (leftNull || !rightAlive) return leftNull != rightAlive;
    return ScriptingObjectGetInstanceID(a) == ScriptingObjectGetInstanceID(b);
}

ScriptingObjectPtr Object_Internal_CloneSingle(ScriptingObjectPtr source) {
    Object* original = ScriptingObjectToNativeOrRaise(source, kClassObject);
    Object* clone = CloneObject(original);
    return clone ? GetOrCreateScriptingWrapper(clone) : nullptr;
}

// The clone's transform (its own for a game object, else its game
// object's) takes the world position and rotation.
ScriptingObjectPtr Object_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr source, const Vector3f* position,
                                                                 const Quaternionf* rotation) {
    Object* original = ScriptingObjectToNativeOrRaise(source, kClassObject);
    Object* clone = CloneObject(original);
    if (!clone) return nullptr;
    Transform* transform = nullptr;
    if (Orvan::GameObject* go = DynamicCastToGameObject(clone))
        transform = go->QueryTransform();
    else if (Object::IsDerivedFromClassID(clone->GetClassID(), kClassComponent))
        if (Orvan::GameObject* owner = static_cast<Orvan::Component*>(clone)->GetGameObjectPtr())
            transform = owner->QueryTransform();
    if (transform) transform->SetPositionAndRotation(*position, *rotation);
    return GetOrCreateScriptingWrapper(clone);
}

void Object_DontDestroyOnLoad(ScriptingObjectPtr wrapper) {
    if (Object* object = ScriptingObjectToNative(wrapper, kClassObject)) DontDestroyOnLoad(object);
}

void Object_set_hideFlags(ScriptingObjectPtr self, int flags) {
    ScriptingObjectToNativeOrRaise(self, kClassObject)->SetHideFlags(flags);
}

void DisableBehaviour(Object* object) {
    if (object && Object::IsDerivedFromClassID(object->GetClassID(), kClassBehaviour))
        static_cast<Behaviour*>(object)->SetEnabled(false);
}

void DisableBehavioursOf(Orvan::GameObject& go) {
    for (int i = 0; i < go.GetComponentCount(); ++i) DisableBehaviour(go.GetComponentAtIndex(i));
}

void DestroyLater(Object* object, void*) { DestroyObjectWithChecks(object, false); }

void Object_Destroy(ScriptingObjectPtr wrapper, float delay) {
    const int instanceID = wrapper ? ScriptingObjectGetInstanceID(wrapper) : 0;
    Object* object = instanceID ? FindOrLoadObject(instanceID) : nullptr;
    if (!object) return;
    if (delay <= 0.0f) {
        if (Orvan::GameObject* go = DynamicCastToGameObject(object)) {
            DisableBehavioursOf(*go);
            if (Transform* transform = go->QueryTransform())
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                    if (Transform* child = transform->GetChild(i); child && child->GetGameObjectPtr())
                        DisableBehavioursOf(child->GetGameObject());
        } else {
            DisableBehaviour(object);
        }
    }
    GetDelayedCallService().CallDelayed(&DestroyLater, instanceID, nullptr, nullptr, kDelayedCallFrame, delay, 0.0f);
}

void Object_DestroyImmediate(ScriptingObjectPtr wrapper, bool) {
    if (Object* object = ScriptingObjectToNative(wrapper, kClassObject)) DestroyObjectWithChecks(object, false);
}

ScriptingStringPtr Object_get_name(ScriptingObjectPtr self) {
    return ScriptingStringNew(ScriptingObjectToNativeOrRaise(self, kClassObject)->GetName());
}

void Object_set_name(ScriptingObjectPtr self, ScriptingStringPtr name) {
    Object* object = ScriptingObjectToNativeOrRaise(self, kClassObject);
    object->SetName(name ? ScriptingStringToUtf8(name).c_str() : "");
}

ScriptingStringPtr Object_ToString(ScriptingObjectPtr self) {
    return ScriptingStringNew(ObjectToString(ScriptingObjectToNative(self, kClassObject)).c_str());
}

}  // namespace

void RegisterObjectBindings() {
    AddInternalCall("OrvanEngine.Object::CompareBaseObjectsInternal", &Object_CompareBaseObjectsInternal);
    AddInternalCall("OrvanEngine.Object::Internal_CloneSingle", &Object_Internal_CloneSingle);
    AddInternalCall("OrvanEngine.Object::Destroy", &Object_Destroy);
    AddInternalCall("OrvanEngine.Object::DestroyObject", &Object_Destroy);
    AddInternalCall("OrvanEngine.Object::DestroyImmediate", &Object_DestroyImmediate);
    AddInternalCall("OrvanEngine.Object::get_name", &Object_get_name);
    AddInternalCall("OrvanEngine.Object::set_name", &Object_set_name);
    AddInternalCall("OrvanEngine.Object::ToString", &Object_ToString);
    AddInternalCall("OrvanEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
                    &Object_INTERNAL_CALL_Internal_InstantiateSingle);
    AddInternalCall("OrvanEngine.Object::DontDestroyOnLoad", &Object_DontDestroyOnLoad);
    AddInternalCall("OrvanEngine.Object::set_hideFlags", &Object_set_hideFlags);
}
