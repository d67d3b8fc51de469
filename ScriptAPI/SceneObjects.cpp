// Identity and lifetime of engine objects, the rest of the hierarchy calls
// and the light setters, over the scene internal calls.
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/BehaviourInternalCalls.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SceneInternalCalls.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

bool Object::CompareBaseObjects(const Object* a, const Object* b) {
    return SceneInternalCalls::Object_CompareBaseObjectsInternal(const_cast<Object*>(a), const_cast<Object*>(b));
}

sr::Ref<Object> Object::Instantiate(const sr::Ref<Object>& original) {
    if (!original.get()) throw sr::Error<System::ArgumentException>("The Object you want to instantiate is null.");
    return sr::Ref<Object>(SceneInternalCalls::Object_CloneSingle(original.get()));
}

sr::Ref<Object> Object::Instantiate(const sr::Ref<Object>& original, const Vector3& position,
                                    const Quaternion& rotation) {
    if (!original.get())
        throw sr::Error<System::ArgumentException>("The Object you want to instantiate at a place is null.");
    return sr::Ref<Object>(BehaviourInternalCalls::Object_InstantiateSingle(original.get(), &position, &rotation));
}

sr::Ref<System::Array> Object::FindObjectsOfType(const sr::Ref<System::Type>& type) {
    return sr::Ref<System::Array>(BehaviourInternalCalls::Object_FindObjectsOfType(type.get()));
}

sr::Ref<Object> Object::FindObjectOfType(const sr::Ref<System::Type>& type) {
    sr::Ref<System::Array> found = FindObjectsOfType(type);
    if (!found.get()) sr::detail::ThrowNullReference();
    if (found->Length() == 0) return nullptr;
    return sr::Ref<Object>(static_cast<Object*>(sr::ArrayGetReference(found.get(), 0)));
}

void Object::DontDestroyOnLoad(const sr::Ref<Object>& target) {
    BehaviourInternalCalls::Object_DontDestroyOnLoad(target.get());
}

void Object::set_hideFlags(HideFlags value) { BehaviourInternalCalls::Object_SetHideFlags(this, value); }

void Object::Destroy(const sr::Ref<Object>& object, float t) { SceneInternalCalls::Object_Destroy(object.get(), t); }

void Object::DestroyObject(const sr::Ref<Object>& object, float t) {
    SceneInternalCalls::Object_DestroyObject(object.get(), t);
}
void Object::DestroyImmediate(const sr::Ref<Object>& object, bool allowDestroyingAssets) {
    SceneInternalCalls::Object_DestroyImmediate(object.get(), allowDestroyingAssets);
}

sr::Ref<System::String> Object::get_name() {
    return sr::Ref<System::String>(SceneInternalCalls::Object_GetName(this));
}

void Object::set_name(const sr::Ref<System::String>& name) { SceneInternalCalls::Object_SetName(this, name.get()); }

sr::Ref<System::String> Object::ToString() const {
    return sr::Ref<System::String>(SceneInternalCalls::Object_ToString(const_cast<Object*>(this)));
}

void Transform::set_parent(const sr::Ref<Transform>& parent) {
    if (GetClass() == sr::ClassOf<RectTransform>())
        Debug::LogWarning(System::String::New(u"Setting 'parent' on a RectTransform keeps its world pose; "
                                              u"SetParent with worldPositionStays false keeps its local layout."),
                          sr::Ref<Object>(this));
    SceneInternalCalls::Transform_SetParentInternal(this, parent.get());
}

void Transform::SetParent(const sr::Ref<Transform>& parent, bool worldPositionStays) {
    SceneInternalCalls::Transform_SetParent(this, parent.get(), worldPositionStays);
}

sr::Ref<Transform> Transform::get_root() { return sr::Ref<Transform>(SceneInternalCalls::Transform_GetRoot(this)); }

void Transform::DetachChildren() { SceneInternalCalls::Transform_DetachChildren(this); }

sr::Ref<Transform> Transform::Find(const sr::Ref<System::String>& path) {
    return sr::Ref<Transform>(SceneInternalCalls::Transform_Find(this, path.get()));
}

void Light::set_intensity(float value) { SceneInternalCalls::Light_SetIntensity(this, value); }

}  // namespace OrvanEngine
