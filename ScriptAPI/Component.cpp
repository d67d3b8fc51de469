#include "ScriptAPI/Component.h"

#include "ScriptAPI/BehaviourInternalCalls.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

namespace {
template <class T>
sr::Ref<T> Counted(T* uncounted) {
    return sr::Ref<T>(uncounted);
}
}  // namespace

sr::Ref<GameObject> Component::get_gameObject() { return Counted(InternalCalls::Component_GameObject(this)); }
sr::Ref<Transform> Component::get_transform() { return Counted(InternalCalls::Component_Transform(this)); }
sr::Ref<Rigidbody> Component::get_rigidbody() { return Counted(BehaviourInternalCalls::Component_Rigidbody(this)); }
sr::Ref<Camera> Component::get_camera() { return Counted(BehaviourInternalCalls::Component_Camera(this)); }
sr::Ref<Light> Component::get_light() { return Counted(BehaviourInternalCalls::Component_Light(this)); }
sr::Ref<Animation> Component::get_animation() { return Counted(BehaviourInternalCalls::Component_Animation(this)); }
sr::Ref<Renderer> Component::get_renderer() { return Counted(BehaviourInternalCalls::Component_Renderer(this)); }
sr::Ref<AudioSource> Component::get_audio() { return Counted(BehaviourInternalCalls::Component_Audio(this)); }
sr::Ref<GUIText> Component::get_guiText() { return Counted(BehaviourInternalCalls::Component_GuiText(this)); }
sr::Ref<GUITexture> Component::get_guiTexture() { return Counted(BehaviourInternalCalls::Component_GuiTexture(this)); }
sr::Ref<Collider> Component::get_collider() { return Counted(BehaviourInternalCalls::Component_Collider(this)); }
sr::Ref<ParticleSystem> Component::get_particleSystem() {
    return Counted(BehaviourInternalCalls::Component_ParticleSystem(this));
}

sr::Ref<Component> Component::GetComponent(const TypeRef& type) {
    return Counted(BehaviourInternalCalls::Component_GetComponent(this, type.get()));
}

Component::ArrayOf<Component> Component::GetComponents(const TypeRef& type) {
    return ArrayAs<Component>(Counted(BehaviourInternalCalls::Component_GetComponents(this, type.get())));
}

sr::Ref<System::Array> Component::GetComponentsWithCorrectReturnType(const TypeRef& type) {
    return Counted(BehaviourInternalCalls::Component_GetComponentsWithCorrectReturnType(this, type.get()));
}

void Component::GetComponentsForListInternal(const TypeRef& searchType, const TypeRef& listElementType,
                                             bool recursive, bool includeInactive,
                                             const sr::Ref<System::Object>& resultList) {
    BehaviourInternalCalls::Component_GetComponentsForListInternal(this, searchType.get(), listElementType.get(),
                                                                   recursive, includeInactive, resultList.get());
}

Component::StringRef Component::get_tag() { return Counted(BehaviourInternalCalls::Component_GetTag(this)); }

sr::Ref<Component> Component::GetComponent(const StringRef& type) { return get_gameObject()->GetComponent(type); }

sr::Ref<Component> Component::GetComponentInChildren(const TypeRef& type) {
    return get_gameObject()->GetComponentInChildren(type);
}

Component::ArrayOf<Component> Component::GetComponentsInChildren(const TypeRef& type) {
    return GetComponentsInChildren(type, false);
}

Component::ArrayOf<Component> Component::GetComponentsInChildren(const TypeRef& type, bool includeInactive) {
    return get_gameObject()->GetComponentsInChildren(type, includeInactive);
}

void Component::GetComponents(const TypeRef& type, const ListOf<Component>& results) {
    GetComponentsForListInternal(type, sr::GetSystemType<Component>(), false, true,
                                 sr::Ref<System::Object>(results.get()));
}

void Component::SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value,
                            SendMessageOptions options) {
    BehaviourInternalCalls::Component_SendMessage(this, methodName.get(), value.get(), options);
}
void Component::SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value) {
    SendMessage(methodName, value, SendMessageOptions::RequireReceiver);
}
void Component::SendMessage(const StringRef& methodName) {
    SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver);
}
void Component::SendMessage(const StringRef& methodName, SendMessageOptions options) {
    SendMessage(methodName, nullptr, options);
}
void Component::BroadcastMessage(const StringRef& methodName, const sr::Ref<System::Object>& value,
                                 SendMessageOptions options) {
    BehaviourInternalCalls::Component_BroadcastMessage(this, methodName.get(), value.get(), options);
}
void Component::BroadcastMessage(const StringRef& methodName, SendMessageOptions options) {
    BroadcastMessage(methodName, nullptr, options);
}

}  // namespace OrvanEngine
