// Bodies of OrvanEngine.GameObject, OrvanEngine.Component and the hierarchy
// calls of OrvanEngine.Transform.
#include <cstring>
#include <new>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

using Orvan::Component;
using Orvan::GameObject;

Orvan::GameObject& GameObjectOfComponentOrRaise(Orvan::Component& component) {
    GameObject* go = component.GetGameObjectPtr();
    if (!go) RaiseOrvanException("The component is not attached to any game object!");
    return *go;
}

namespace {

GameObject& SelfGameObject(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<GameObject>(self); }

GameObject& GameObjectOfSelfComponent(ScriptingObjectPtr self) {
    return GameObjectOfComponentOrRaise(*ScriptingObjectToNativeOrRaise<Component>(self));
}

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

// A component wrapper: the script instance for a script component.
ScriptingObjectPtr ComponentWrapper(Component* component) {
    if (!component) return nullptr;
    if (component->GetClassID() == kClassScriptBehaviour)
        return GetScriptBehaviourInstance(static_cast<const ScriptBehaviour&>(*component));
    return GetOrCreateScriptingWrapper(component);
}

// What a search looks for: an engine class, or a script class (classID -1).
struct SearchType {
    int classID = -1;
    ScriptingClassPtr scriptClass = nullptr;
};

SearchType SearchTypeOf(ScriptingObjectPtr systemType) {
    SearchType search;
    search.scriptClass = systemType ? ScriptingClassFromSystemType(systemType) : nullptr;
    if (search.scriptClass)
        if (ScriptingManager* manager = GetScriptingManager())
            search.classID = manager->ClassIDForScriptingClass(search.scriptClass);
    return search;
}

bool Matches(const Component& component, const SearchType& search) {
    const int classID = component.GetClassID();
    if (search.classID != -1) {
        if (classID == search.classID) return true;
        // Camera and Animation searches take their own class only.
        if (search.classID == kClassCamera || search.classID == kClassAnimation) return false;
        return Object::IsDerivedFromClassID(classID, search.classID);
    }
    if (!search.scriptClass) return false;
    if (classID != kClassScriptBehaviour) {
        // An interface search also finds the engine components whose script
        // class implements it.
        if (!search.scriptClass->IsInterface()) return false;
        ScriptingManager* manager = GetScriptingManager();
        for (int id = classID; manager && id > 0; id = Object::GetSuperClassID(id))
            if (ScriptingClassPtr klass = manager->GetScriptingClassForClassID(id))
                return ScriptingClassIsSubclassOf(klass, search.scriptClass);
        return false;
    }
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(static_cast<const ScriptBehaviour&>(component));
    if (!instance) return false;
    ScriptingClassPtr klass = ScriptingObjectGetClass(instance);
    return klass == search.scriptClass || ScriptingClassIsSubclassOf(klass, search.scriptClass);
}

Component* FindFirst(const GameObject& go, const SearchType& search) {
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Component* c = go.GetComponentAtIndex(i); c && Matches(*c, search)) return c;
    return nullptr;
}

void CollectOwn(const GameObject& go, const SearchType& search, bool includeInactive,
                std::vector<Component*>& out) {
    if (!includeInactive && !go.IsActive()) return;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Component* c = go.GetComponentAtIndex(i); c && Matches(*c, search)) out.push_back(c);
}

void CollectDown(GameObject& go, const SearchType& search, bool includeInactive, std::vector<Component*>& out) {
    CollectOwn(go, search, includeInactive, out);
    Transform* transform = go.QueryTransform();
    if (!transform) return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i)) CollectDown(child->GetGameObject(), search, includeInactive, out);
}

void Collect(GameObject& go, const SearchType& search, bool recursive, bool includeInactive, bool towardsParents,
             std::vector<Component*>& out) {
    if (!recursive) {
        CollectOwn(go, search, includeInactive, out);
    } else if (!towardsParents) {
        CollectDown(go, search, includeInactive, out);
    } else {
        for (Transform* t = go.QueryTransform(); t; t = t->GetParent())
            CollectOwn(t->GetGameObject(), search, includeInactive, out);
        if (!go.QueryTransform()) CollectOwn(go, search, includeInactive, out);
    }
}

ScriptingArrayPtr ToArray(const std::vector<Component*>& found, ScriptingClassPtr elementClass) {
    ScriptingArrayPtr array = ScriptingArrayNew(elementClass, sizeof(void*), int(found.size()));
    for (size_t i = 0; i < found.size(); ++i) ScriptingArraySetReference(array, int(i), ComponentWrapper(found[i]));
    return array;
}

ScriptingClassPtr ClassForClassID(int classID) {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? manager->GetScriptingClassForClassID(classID) : nullptr;
}

ScriptingArrayPtr SearchArray(GameObject& go, ScriptingObjectPtr type, bool typed, bool recursive,
                              bool includeInactive, bool towardsParents) {
    const SearchType search = SearchTypeOf(type);
    std::vector<Component*> found;
    Collect(go, search, recursive, includeInactive, towardsParents, found);
    ScriptingClassPtr element = typed && search.scriptClass ? search.scriptClass : ClassForClassID(kClassComponent);
    return ToArray(found, element);
}

// The list's fields: the item array, then the 32-bit count and version.
void FillList(ScriptingObjectPtr list, ScriptingClassPtr elementClass, const std::vector<Component*>& found) {
    ScriptingFieldPtr itemsField = GetGenericListItemsField(ScriptingObjectGetClass(list));
    if (!itemsField) RaiseArgumentException("The results list cannot be null");
    char* base = reinterpret_cast<char*>(list) + ScriptingFieldGetOffset(itemsField);
    auto* items = reinterpret_cast<ScriptingArrayPtr*>(base);
    auto* count = reinterpret_cast<int32_t*>(base + sizeof(void*));
    auto* version = count + 1;
    const int n = int(found.size());
    if (!*items || ScriptingArrayLength(*items) < n) {
        // The list holds its array through a counted reference.
        *reinterpret_cast<sr::Ref<System::Array>*>(items) =
            sr::Ref<System::Array>(ScriptingArrayNew(elementClass, sizeof(void*), n));
    }
    for (int i = 0; i < n; ++i) ScriptingArraySetReference(*items, i, ComponentWrapper(found[size_t(i)]));
    for (int i = n, length = ScriptingArrayLength(*items); i < length; ++i)
        ScriptingArraySetReference(*items, i, nullptr);
    *count = n;
    ++*version;
}

void SearchList(GameObject& go, ScriptingObjectPtr searchType, ScriptingObjectPtr elementType, bool recursive,
                bool includeInactive, bool towardsParents, ScriptingObjectPtr list) {
    if (!list) RaiseArgumentException("The results list cannot be null");
    const SearchType search = SearchTypeOf(searchType);
    std::vector<Component*> found;
    Collect(go, search, recursive, includeInactive, towardsParents, found);
    ScriptingClassPtr element = elementType ? ScriptingClassFromSystemType(elementType) : nullptr;
    FillList(list, element ? element : ClassForClassID(kClassComponent), found);
}

ScriptingStringPtr TagName(GameObject& go) {
    const EngineString& name = TagToString(go.GetTag());
    if (name.empty()) RaiseOrvanException("GameObject has undefined tag!");
    return ScriptingStringNew(name.c_str());
}

int TagOfName(ScriptingStringPtr name) { return StringToTagOrRaise(ScriptingStringToUtf8(name).c_str()); }

// --- Component ---

ScriptingObjectPtr Component_InternalGetGameObject(ScriptingObjectPtr self) {
    return WrapperOf(ScriptingObjectToNativeOrRaise<Component>(self)->GetGameObjectPtr());
}
ScriptingObjectPtr Component_InternalGetTransform(ScriptingObjectPtr self) {
    return WrapperOf(GameObjectOfSelfComponent(self).QueryTransform());
}
ScriptingObjectPtr Component_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type) {
    GameObject& go = GameObjectOfSelfComponent(self);
    if (!type) RaiseArgumentException("Type cannot be null.");
    return ComponentWrapper(FindFirst(go, SearchTypeOf(type)));
}
ScriptingArrayPtr Component_GetComponents(ScriptingObjectPtr self, ScriptingObjectPtr type) {
    return SearchArray(GameObjectOfSelfComponent(self), type, false, false, true, false);
}
ScriptingArrayPtr Component_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingObjectPtr type) {
    return SearchArray(GameObjectOfSelfComponent(self), type, true, false, true, false);
}
void Component_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingObjectPtr searchType,
                                            ScriptingObjectPtr elementType, bool recursive, bool includeInactive,
                                            ScriptingObjectPtr list) {
    SearchList(GameObjectOfSelfComponent(self), searchType, elementType, recursive, includeInactive, false, list);
}
ScriptingStringPtr Component_get_tag(ScriptingObjectPtr self) { return TagName(GameObjectOfSelfComponent(self)); }

// --- GameObject ---

void GameObject_Internal_CreateGameObject(ScriptingObjectPtr wrapper, ScriptingStringPtr name) {
    const EngineString text = name ? ScriptingStringToUtf8(name) : EngineString("New Game Object");
    GameObject* go = Orvan::CreateGameObjectFromScript(text.c_str());
    if (go && wrapper) LinkScriptingWrapperToObject(wrapper, go);
}
ScriptingObjectPtr GameObject_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type) {
    GameObject& go = SelfGameObject(self);
    if (!type) RaiseArgumentException("Type cannot be null.");
    return ComponentWrapper(FindFirst(go, SearchTypeOf(type)));
}
ScriptingObjectPtr GameObject_GetComponentByName(ScriptingObjectPtr self, ScriptingStringPtr name) {
    GameObject& go = SelfGameObject(self);
    const EngineString text = ScriptingStringToUtf8(name);
    const int classID = Object::StringToClassID(text.c_str());
    if (classID != -1 && Object::IsDerivedFromClassID(classID, kClassComponent))
        return ComponentWrapper(go.FindComponentDerivedFrom(classID));
    // A registered script of that class name, else a script class by its
    // short or full name among the object's scripts (the last one wins).
    ScriptingClassPtr scriptClass = nullptr;
    if (ScriptAsset* asset = FindScriptAssetByClassName(text.c_str())) scriptClass = asset->GetClass();
    const bool scan = !scriptClass && !text.empty();
    for (int i = 0; scan && i < go.GetComponentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (!c || c->GetClassID() != kClassScriptBehaviour) continue;
        ScriptingObjectPtr instance = GetScriptBehaviourInstance(static_cast<const ScriptBehaviour&>(*c));
        if (!instance) continue;
        ScriptingClassPtr klass = ScriptingObjectGetClass(instance);
        EngineString full = ScriptingClassGetNamespace(klass);
        if (!full.empty()) full += ".";
        full += ScriptingClassGetName(klass);
        if (text == ScriptingClassGetName(klass) || text == full) scriptClass = klass;
    }
    if (!scriptClass) return nullptr;
    SearchType search;
    search.scriptClass = scriptClass;
    return ComponentWrapper(FindFirst(go, search));
}
ScriptingArrayPtr GameObject_GetComponentsInternal(ScriptingObjectPtr self, ScriptingObjectPtr type, bool typed,
                                                   bool recursive, bool includeInactive, bool towardsParents) {
    return SearchArray(SelfGameObject(self), type, typed, recursive, includeInactive, towardsParents);
}
void GameObject_GetComponentsForListInternal(ScriptingObjectPtr self, ScriptingObjectPtr searchType,
                                             ScriptingObjectPtr elementType, bool recursive, bool includeInactive,
                                             bool towardsParents, ScriptingObjectPtr list) {
    SearchList(SelfGameObject(self), searchType, elementType, recursive, includeInactive, towardsParents, list);
}
void GameObject_set_isStatic(ScriptingObjectPtr self, bool) { SelfGameObject(self); }

template <int ClassID, bool Exact>
ScriptingObjectPtr QuickAccessor(ScriptingObjectPtr self) {
    GameObject& go = SelfGameObject(self);
    return ComponentWrapper(Exact ? go.FindComponentOfExactClass(ClassID) : go.FindComponentDerivedFrom(ClassID));
}
template <int ClassID, bool Exact>
ScriptingObjectPtr ComponentQuickAccessor(ScriptingObjectPtr self) {
    GameObject& go = GameObjectOfSelfComponent(self);
    return ComponentWrapper(Exact ? go.FindComponentOfExactClass(ClassID) : go.FindComponentDerivedFrom(ClassID));
}

int GameObject_get_layer(ScriptingObjectPtr self) { return int(SelfGameObject(self).GetLayer()); }
void GameObject_set_layer(ScriptingObjectPtr self, int layer) {
    GameObject& go = SelfGameObject(self);
    if (uint32_t(layer) >= uint32_t(kLayerCount)) {
        LogMessage("A game object can only be in one layer. The layer needs to be in the range [0...31]", 0,
                   __FILE__, __LINE__, kLogError, go.GetInstanceID(), 0);
        return;
    }
    go.SetLayer(layer);
}
void GameObject_SetActive(ScriptingObjectPtr self, bool value) { SelfGameObject(self).SetActiveState(value); }
bool GameObject_get_activeSelf(ScriptingObjectPtr self) { return SelfGameObject(self).IsSelfActive(); }
bool GameObject_get_activeInHierarchy(ScriptingObjectPtr self) { return SelfGameObject(self).IsActive(); }
ScriptingStringPtr GameObject_get_tag(ScriptingObjectPtr self) { return TagName(SelfGameObject(self)); }
bool GameObject_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr tag) {
    GameObject& go = SelfGameObject(self);
    return TagOfName(tag) == int(go.GetTag());
}
ScriptingObjectPtr GameObject_FindGameObjectWithTag(ScriptingStringPtr tag) {
    return WrapperOf(FindGameObjectWithTag(uint32_t(TagOfName(tag))));
}
ScriptingArrayPtr GameObject_FindGameObjectsWithTag(ScriptingStringPtr tag) {
    const int id = TagOfName(tag);
    static std::vector<GameObject*> s_Found;
    s_Found.clear();
    FindGameObjectsWithTag(uint32_t(id), s_Found);
    ScriptingArrayPtr array = ScriptingArrayNew(ClassForClassID(kClassGameObject), sizeof(void*), int(s_Found.size()));
    for (size_t i = 0; i < s_Found.size(); ++i) ScriptingArraySetReference(array, int(i), WrapperOf(s_Found[i]));
    return array;
}
ScriptingObjectPtr GameObject_Find(ScriptingStringPtr path) {
    const EngineString text = ScriptingStringToUtf8(path);
    Transform* found = FindActiveTransformWithPath(text.c_str());
    if (!found || !found->GetGameObjectPtr() || !found->GetGameObject().IsActive()) return nullptr;
    return WrapperOf(found->GetGameObjectPtr());
}

// The options and whether anyone received the message do not matter to the
// caller: a message nobody takes is dropped.
void SendToGameObject(GameObject& go, ScriptingStringPtr methodName, ScriptingObjectPtr value) {
    SendMessageToGameObject(go, ScriptingStringToUtf8(methodName).c_str(), value);
}
void BroadcastToHierarchy(GameObject& go, ScriptingStringPtr methodName, ScriptingObjectPtr value) {
    BroadcastMessageToHierarchy(go, ScriptingStringToUtf8(methodName).c_str(), value);
}
void GameObject_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr value, int) {
    SendToGameObject(SelfGameObject(self), name, value);
}
void GameObject_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr value, int) {
    BroadcastToHierarchy(SelfGameObject(self), name, value);
}
void Component_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr value, int) {
    SendToGameObject(GameObjectOfSelfComponent(self), name, value);
}
void Component_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr value, int) {
    BroadcastToHierarchy(GameObjectOfSelfComponent(self), name, value);
}
ScriptingObjectPtr GameObject_AddComponent(ScriptingObjectPtr self, ScriptingStringPtr className) {
    GameObject& go = SelfGameObject(self);
    return static_cast<ScriptingObjectPtr>(
        Orvan::AddComponentByNameFromScript(go, ScriptingStringToUtf8(className).c_str()));
}
ScriptingObjectPtr GameObject_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingObjectPtr type) {
    GameObject& go = SelfGameObject(self);
    if (!type) return nullptr;
    return static_cast<ScriptingObjectPtr>(Orvan::AddComponentByTypeFromScript(go, type));
}

// --- Transform hierarchy ---

Transform& SelfTransform(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Transform>(self); }

ScriptingObjectPtr Transform_get_parentInternal(ScriptingObjectPtr self) {
    return WrapperOf(SelfTransform(self).GetParent());
}
void Transform_set_parentInternal(ScriptingObjectPtr self, ScriptingObjectPtr parent) {
    Transform& transform = SelfTransform(self);
    transform.SetParent(ScriptingObjectToNative<Transform>(parent), kWorldPositionStays);
}
void Transform_SetParent(ScriptingObjectPtr self, ScriptingObjectPtr parent, bool worldPositionStays) {
    Transform& transform = SelfTransform(self);
    transform.SetParent(ScriptingObjectToNative<Transform>(parent), worldPositionStays ? kWorldPositionStays : 0);
}
ScriptingObjectPtr Transform_get_root(ScriptingObjectPtr self) {
    Transform* t = &SelfTransform(self);
    while (t->GetParent()) t = t->GetParent();
    return WrapperOf(t);
}
int Transform_get_childCount(ScriptingObjectPtr self) { return SelfTransform(self).GetChildrenCount(); }
ScriptingObjectPtr Transform_GetChild(ScriptingObjectPtr self, int index) {
    Transform& transform = SelfTransform(self);
    if (index < 0 || index >= transform.GetChildrenCount()) RaiseOrvanException("Transform child out of bounds");
    return WrapperOf(transform.GetChild(index));
}
void Transform_DetachChildren(ScriptingObjectPtr self) {
    Transform& transform = SelfTransform(self);
    // Stops when a child refuses to move (re-parenting during activation).
    while (transform.GetChildrenCount() > 0) {
        Transform* first = transform.GetChild(0);
        if (!first || !first->SetParent(nullptr, kWorldPositionStays) || first->GetParent() == &transform) break;
    }
}
ScriptingObjectPtr Transform_Find(ScriptingObjectPtr self, ScriptingStringPtr path) {
    Transform& transform = SelfTransform(self);
    return WrapperOf(transform.Find(ScriptingStringToUtf8(path).c_str()));
}

}  // namespace

void RegisterGameObjectBindings() {
    AddInternalCall("OrvanEngine.Component::InternalGetGameObject", &Component_InternalGetGameObject);
    AddInternalCall("OrvanEngine.Component::InternalGetTransform", &Component_InternalGetTransform);
    // The script API asks for the accessors under their property names.
    AddInternalCall("OrvanEngine.Component::get_gameObject", &Component_InternalGetGameObject);
    AddInternalCall("OrvanEngine.Component::get_transform", &Component_InternalGetTransform);
    AddInternalCall("OrvanEngine.Component::get_rigidbody", &ComponentQuickAccessor<kClassRigidbody, false>);
    AddInternalCall("OrvanEngine.Component::get_camera", &ComponentQuickAccessor<kClassCamera, true>);
    AddInternalCall("OrvanEngine.Component::get_light", &ComponentQuickAccessor<kClassLight, true>);
    AddInternalCall("OrvanEngine.Component::get_animation", &ComponentQuickAccessor<kClassAnimation, true>);
    AddInternalCall("OrvanEngine.Component::get_renderer", &ComponentQuickAccessor<kClassRenderer, false>);
    AddInternalCall("OrvanEngine.Component::get_audio", &ComponentQuickAccessor<kClassAudioSource, false>);
    AddInternalCall("OrvanEngine.Component::get_guiText", &ComponentQuickAccessor<kClassGUIText, false>);
    AddInternalCall("OrvanEngine.Component::get_guiTexture", &ComponentQuickAccessor<kClassGUITexture, false>);
    AddInternalCall("OrvanEngine.Component::get_collider", &ComponentQuickAccessor<kClassCollider, false>);
    AddInternalCall("OrvanEngine.Component::get_particleSystem",
                    &ComponentQuickAccessor<kClassParticleSystem, false>);
    AddInternalCall("OrvanEngine.Component::GetComponent", &Component_GetComponent);
    AddInternalCall("OrvanEngine.Component::GetComponents", &Component_GetComponents);
    AddInternalCall("OrvanEngine.Component::GetComponentsWithCorrectReturnType",
                    &Component_GetComponentsWithCorrectReturnType);
    AddInternalCall("OrvanEngine.Component::GetComponentsForListInternal", &Component_GetComponentsForListInternal);
    AddInternalCall("OrvanEngine.Component::get_tag", &Component_get_tag);
    AddInternalCall("OrvanEngine.Component::SendMessage", &Component_SendMessage);
    AddInternalCall("OrvanEngine.Component::BroadcastMessage", &Component_BroadcastMessage);

    AddInternalCall("OrvanEngine.GameObject::Internal_CreateGameObject", &GameObject_Internal_CreateGameObject);
    AddInternalCall("OrvanEngine.GameObject::GetComponent", &GameObject_GetComponent);
    AddInternalCall("OrvanEngine.GameObject::GetComponentByName", &GameObject_GetComponentByName);
    AddInternalCall("OrvanEngine.GameObject::GetComponentsInternal", &GameObject_GetComponentsInternal);
    AddInternalCall("OrvanEngine.GameObject::GetComponentsForListInternal", &GameObject_GetComponentsForListInternal);
    AddInternalCall("OrvanEngine.GameObject::set_isStatic", &GameObject_set_isStatic);
    AddInternalCall("OrvanEngine.GameObject::get_transform", &QuickAccessor<kClassTransform, false>);
    AddInternalCall("OrvanEngine.GameObject::get_rigidbody", &QuickAccessor<kClassRigidbody, false>);
    AddInternalCall("OrvanEngine.GameObject::get_camera", &QuickAccessor<kClassCamera, true>);
    AddInternalCall("OrvanEngine.GameObject::get_light", &QuickAccessor<kClassLight, true>);
    AddInternalCall("OrvanEngine.GameObject::get_animation", &QuickAccessor<kClassAnimation, true>);
    AddInternalCall("OrvanEngine.GameObject::get_renderer", &QuickAccessor<kClassRenderer, false>);
    AddInternalCall("OrvanEngine.GameObject::get_audio", &QuickAccessor<kClassAudioSource, false>);
    AddInternalCall("OrvanEngine.GameObject::get_guiText", &QuickAccessor<kClassGUIText, false>);
    AddInternalCall("OrvanEngine.GameObject::get_guiTexture", &QuickAccessor<kClassGUITexture, false>);
    AddInternalCall("OrvanEngine.GameObject::get_collider", &QuickAccessor<kClassCollider, false>);
    AddInternalCall("OrvanEngine.GameObject::get_layer", &GameObject_get_layer);
    AddInternalCall("OrvanEngine.GameObject::set_layer", &GameObject_set_layer);
    AddInternalCall("OrvanEngine.GameObject::SetActive", &GameObject_SetActive);
    AddInternalCall("OrvanEngine.GameObject::get_activeSelf", &GameObject_get_activeSelf);
    AddInternalCall("OrvanEngine.GameObject::get_activeInHierarchy", &GameObject_get_activeInHierarchy);
    AddInternalCall("OrvanEngine.GameObject::get_tag", &GameObject_get_tag);
    AddInternalCall("OrvanEngine.GameObject::CompareTag", &GameObject_CompareTag);
    AddInternalCall("OrvanEngine.GameObject::FindGameObjectWithTag", &GameObject_FindGameObjectWithTag);
    AddInternalCall("OrvanEngine.GameObject::FindGameObjectsWithTag", &GameObject_FindGameObjectsWithTag);
    AddInternalCall("OrvanEngine.GameObject::Find", &GameObject_Find);
    AddInternalCall("OrvanEngine.GameObject::SendMessage", &GameObject_SendMessage);
    AddInternalCall("OrvanEngine.GameObject::BroadcastMessage", &GameObject_BroadcastMessage);
    AddInternalCall("OrvanEngine.GameObject::AddComponent", &GameObject_AddComponent);
    AddInternalCall("OrvanEngine.GameObject::Internal_AddComponentWithType",
                    &GameObject_Internal_AddComponentWithType);

    AddInternalCall("OrvanEngine.Transform::get_parentInternal", &Transform_get_parentInternal);
    AddInternalCall("OrvanEngine.Transform::get_parent", &Transform_get_parentInternal);
    AddInternalCall("OrvanEngine.Transform::set_parentInternal", &Transform_set_parentInternal);
    AddInternalCall("OrvanEngine.Transform::SetParent", &Transform_SetParent);
    AddInternalCall("OrvanEngine.Transform::get_root", &Transform_get_root);
    AddInternalCall("OrvanEngine.Transform::get_childCount", &Transform_get_childCount);
    AddInternalCall("OrvanEngine.Transform::GetChild", &Transform_GetChild);
    AddInternalCall("OrvanEngine.Transform::DetachChildren", &Transform_DetachChildren);
    AddInternalCall("OrvanEngine.Transform::Find", &Transform_Find);
}
