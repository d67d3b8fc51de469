#include "ScriptAPI/GameObject.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/IEnumerator.h"
#include "ScriptAPI/InternalCalls.h"

namespace OrvanEngine {

namespace {

template<class T>
sr::Ref<T> Counted(T* uncounted) {
    return sr::Ref<T>(uncounted);
}

sr::Ref<GameObject> NewUnbound() {
    // Allocation only: the script constructor is the caller's.
    return sr::Ref<GameObject>(static_cast<GameObject*>(sr::ObjectNew(GameObject::StaticClass())));
}

}  // namespace

void GameObject::Construct() {
    Object::Construct();
    Internal_CreateGameObject(sr::Ref<GameObject>(this), nullptr);
}

sr::Ref<GameObject> GameObject::Create(const StringRef& name) {
    sr::Ref<GameObject> go = NewUnbound();
    Internal_CreateGameObject(go, name);
    return go;
}

sr::Ref<GameObject> GameObject::Create(const StringRef& name, const ArrayOf<System::Type>& components) {
    sr::Ref<GameObject> go = Create(name);
    for (const TypeRef& type : *components) go->Internal_AddComponentWithType(type);
    return go;
}

sr::Ref<Component> GameObject::GetComponent(const TypeRef& type) {
    return Counted(InternalCalls::GameObject_GetComponent(this, type.get()));
}

sr::Ref<Component> GameObject::GetComponent(const StringRef& type) {
    return Counted(InternalCalls::GameObject_GetComponentByName(this, type.get()));
}

sr::Ref<Component> GameObject::GetComponentByName(const StringRef& type) {
    return Counted(InternalCalls::GameObject_GetComponentByName(this, type.get()));
}

sr::Ref<Component> GameObject::GetComponentInChildren(const TypeRef& type) {
    if (get_activeInHierarchy()) {
        sr::Ref<Component> own = GetComponent(type);
        if (own != nullptr) return own;
    }
    sr::Ref<Transform> transform = get_transform();
    if (transform == nullptr) return nullptr;
    sr::Ref<System::Object> enumeratorObject = transform->GetEnumerator();
    auto* enumerator = sr::detail::ObjectAs<System::Collections::IEnumerator>(enumeratorObject.get());
    auto dispose = [&] {
        if (auto* disposable = dynamic_cast<System::IDisposable*>(enumeratorObject.get())) disposable->Dispose();
    };
    sr::Ref<Component> found;
    try {
        while (enumerator->MoveNext()) {
            sr::Ref<Transform> child(sr::detail::ObjectAs<Transform>(enumerator->get_Current().get()));
            found = child->get_gameObject()->GetComponentInChildren(type);
            if (found != nullptr) break;
        }
    } catch (...) {
        dispose();
        throw;
    }
    dispose();
    return found;
}

sr::Ref<Component> GameObject::GetComponentInParent(const TypeRef& type) {
    if (get_activeInHierarchy()) {
        sr::Ref<Component> own = GetComponent(type);
        if (own != nullptr) return own;
    }
    sr::Ref<Transform> parent = get_transform()->get_parent();
    while (parent != nullptr) {
        sr::Ref<GameObject> go = parent->get_gameObject();
        if (go->get_activeInHierarchy()) {
            sr::Ref<Component> component = go->GetComponent(type);
            if (component != nullptr) return component;
        }
        parent = parent->get_parent();
    }
    return nullptr;
}

void GameObject::set_isStatic(bool value) { InternalCalls::GameObject_SetIsStatic(this, value); }

GameObject::ArrayOf<Component> GameObject::GetComponents(const TypeRef& type) {
    return ArrayAs<Component>(GetComponentsInternal(type, false, false, true, false));
}

GameObject::ArrayOf<Component> GameObject::GetComponentsInChildren(const TypeRef& type) {
    return ArrayAs<Component>(GetComponentsInternal(type, false, true, false, false));
}

GameObject::ArrayOf<Component> GameObject::GetComponentsInChildren(const TypeRef& type, bool includeInactive) {
    return ArrayAs<Component>(GetComponentsInternal(type, false, true, includeInactive, false));
}

sr::Ref<System::Array> GameObject::GetComponentsInternal(const TypeRef& type, bool useSearchTypeAsArrayReturnType,
                                                         bool recursive, bool includeInactive, bool reverse) {
    return Counted(InternalCalls::GameObject_GetComponentsInternal(this, type.get(), useSearchTypeAsArrayReturnType,
                                                                   recursive, includeInactive, reverse));
}

void GameObject::GetComponentsForListInternal(const TypeRef& searchType, const TypeRef& listElementType,
                                              bool recursive, bool includeInactive, bool reverse,
                                              const sr::Ref<System::Object>& resultList) {
    InternalCalls::GameObject_GetComponentsForListInternal(this, searchType.get(), listElementType.get(), recursive,
                                                           includeInactive, reverse, resultList.get());
}

sr::Ref<Transform> GameObject::get_transform() { return Counted(InternalCalls::GameObject_Transform(this)); }
sr::Ref<Rigidbody> GameObject::get_rigidbody() { return Counted(InternalCalls::GameObject_Rigidbody(this)); }
sr::Ref<Camera> GameObject::get_camera() { return Counted(InternalCalls::GameObject_Camera(this)); }
sr::Ref<Light> GameObject::get_light() { return Counted(InternalCalls::GameObject_Light(this)); }
sr::Ref<Animation> GameObject::get_animation() { return Counted(InternalCalls::GameObject_Animation(this)); }
sr::Ref<Renderer> GameObject::get_renderer() { return Counted(InternalCalls::GameObject_Renderer(this)); }
sr::Ref<AudioSource> GameObject::get_audio() { return Counted(InternalCalls::GameObject_Audio(this)); }
sr::Ref<GUIText> GameObject::get_guiText() { return Counted(InternalCalls::GameObject_GuiText(this)); }
sr::Ref<GUITexture> GameObject::get_guiTexture() { return Counted(InternalCalls::GameObject_GuiTexture(this)); }
sr::Ref<Collider> GameObject::get_collider() { return Counted(InternalCalls::GameObject_Collider(this)); }

int32_t GameObject::get_layer() { return InternalCalls::GameObject_GetLayer(this); }
void GameObject::set_layer(int32_t value) { InternalCalls::GameObject_SetLayer(this, value); }
void GameObject::SetActive(bool value) { InternalCalls::GameObject_SetActive(this, value); }
bool GameObject::get_activeSelf() { return InternalCalls::GameObject_ActiveSelf(this); }
bool GameObject::get_activeInHierarchy() { return InternalCalls::GameObject_ActiveInHierarchy(this); }
GameObject::StringRef GameObject::get_tag() { return Counted(InternalCalls::GameObject_GetTag(this)); }
bool GameObject::CompareTag(const StringRef& tag) { return InternalCalls::GameObject_CompareTag(this, tag.get()); }

sr::Ref<GameObject> GameObject::FindWithTag(const StringRef& tag) {
    return Counted(InternalCalls::GameObject_FindGameObjectWithTag(tag.get()));
}
sr::Ref<GameObject> GameObject::FindGameObjectWithTag(const StringRef& tag) {
    return Counted(InternalCalls::GameObject_FindGameObjectWithTag(tag.get()));
}
GameObject::ArrayOf<GameObject> GameObject::FindGameObjectsWithTag(const StringRef& tag) {
    return ArrayAs<GameObject>(Counted(InternalCalls::GameObject_FindGameObjectsWithTag(tag.get())));
}
sr::Ref<GameObject> GameObject::Find(const StringRef& name) {
    return Counted(InternalCalls::GameObject_Find(name.get()));
}

void GameObject::SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value,
                             SendMessageOptions options) {
    InternalCalls::GameObject_SendMessage(this, methodName.get(), value.get(), options);
}
void GameObject::SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value) {
    InternalCalls::GameObject_SendMessage(this, methodName.get(), value.get(), SendMessageOptions::RequireReceiver);
}
void GameObject::SendMessage(const StringRef& methodName) {
    InternalCalls::GameObject_SendMessage(this, methodName.get(), nullptr, SendMessageOptions::RequireReceiver);
}
void GameObject::SendMessage(const StringRef& methodName, SendMessageOptions options) {
    InternalCalls::GameObject_SendMessage(this, methodName.get(), nullptr, options);
}
void GameObject::BroadcastMessage(const StringRef& methodName, const sr::Ref<System::Object>& value,
                                  SendMessageOptions options) {
    InternalCalls::GameObject_BroadcastMessage(this, methodName.get(), value.get(), options);
}
void GameObject::BroadcastMessage(const StringRef& methodName) {
    InternalCalls::GameObject_BroadcastMessage(this, methodName.get(), nullptr, SendMessageOptions::RequireReceiver);
}
void GameObject::BroadcastMessage(const StringRef& methodName, SendMessageOptions options) {
    InternalCalls::GameObject_BroadcastMessage(this, methodName.get(), nullptr, options);
}

sr::Ref<Component> GameObject::AddComponent(const StringRef& className) {
    return Counted(InternalCalls::GameObject_AddComponent(this, className.get()));
}
sr::Ref<Component> GameObject::AddComponent(const TypeRef& componentType) {
    return Counted(InternalCalls::GameObject_AddComponentWithType(this, componentType.get()));
}
sr::Ref<Component> GameObject::Internal_AddComponentWithType(const TypeRef& componentType) {
    return Counted(InternalCalls::GameObject_AddComponentWithType(this, componentType.get()));
}

void GameObject::Internal_CreateGameObject(const sr::Ref<GameObject>& wrapper, const StringRef& name) {
    InternalCalls::GameObject_CreateGameObject(wrapper.get(), name.get());
}

}  // namespace OrvanEngine
