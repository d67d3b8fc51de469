#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemType.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

// A game object as script code sees it. Almost every member forwards to the
// engine call of the same or a related name; the component searches in the
// children and the parents are script code over those calls.
class GameObject final : public Object {
    SR_CLASS_IN("OrvanEngine", GameObject, Object);

public:
    template<class T>
    using ArrayOf = sr::Ref<sr::Array<sr::Ref<T>>>;
    template<class T>
    using ListOf = sr::Ref<System::Collections::Generic::List<sr::Ref<T>>>;
    using TypeRef = sr::Ref<System::Type>;
    using StringRef = sr::Ref<System::String>;

    // The constructors. sr::New<GameObject>() creates an unnamed game object
    // (the parameterless constructor's body, Construct()); Create makes one
    // with a name and, in array order, one component per type (their results
    // ignored; a null array throws NullReferenceException after the object
    // exists).
    void Construct() override;
    static sr::Ref<GameObject> Create(const StringRef& name);
    static sr::Ref<GameObject> Create(const StringRef& name, const ArrayOf<System::Type>& components);

    sr::Ref<Component> GetComponent(const TypeRef& type);
    sr::Ref<Component> GetComponent(const StringRef& type);
    sr::Ref<Component> GetComponentByName(const StringRef& type);
    // This object's component of the type when the object is active in the
    // hierarchy, else the first found depth first below it (inactive objects
    // give none, though the search goes on through their children).
    sr::Ref<Component> GetComponentInChildren(const TypeRef& type);
    // This object's component, else the first of its parents' (active ones).
    sr::Ref<Component> GetComponentInParent(const TypeRef& type);
    void set_isStatic(bool value);
    // This object's components of the type, inactive ones included.
    ArrayOf<Component> GetComponents(const TypeRef& type);
    // This object's and its descendants' components; inactive objects only
    // when includeInactive.
    ArrayOf<Component> GetComponentsInChildren(const TypeRef& type);
    ArrayOf<Component> GetComponentsInChildren(const TypeRef& type, bool includeInactive);
    sr::Ref<System::Array> GetComponentsInternal(const TypeRef& type, bool useSearchTypeAsArrayReturnType,
                                                 bool recursive, bool includeInactive, bool reverse);
    void GetComponentsForListInternal(const TypeRef& searchType, const TypeRef& listElementType, bool recursive,
                                      bool includeInactive, bool reverse, const sr::Ref<System::Object>& resultList);

    sr::Ref<Transform> get_transform();
    sr::Ref<Rigidbody> get_rigidbody();
    sr::Ref<Camera> get_camera();
    sr::Ref<Light> get_light();
    sr::Ref<Animation> get_animation();
    sr::Ref<Renderer> get_renderer();
    sr::Ref<AudioSource> get_audio();
    sr::Ref<GUIText> get_guiText();
    sr::Ref<GUITexture> get_guiTexture();
    sr::Ref<Collider> get_collider();
    int32_t get_layer();
    void set_layer(int32_t value);
    void SetActive(bool value);
    SR_METHOD(SetActive);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    StringRef get_tag();
    bool CompareTag(const StringRef& tag);

    static sr::Ref<GameObject> FindWithTag(const StringRef& tag);
    static sr::Ref<GameObject> FindGameObjectWithTag(const StringRef& tag);
    static ArrayOf<GameObject> FindGameObjectsWithTag(const StringRef& tag);
    static sr::Ref<GameObject> Find(const StringRef& name);

    void SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value, SendMessageOptions options);
    void SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value);
    void SendMessage(const StringRef& methodName);
    void SendMessage(const StringRef& methodName, SendMessageOptions options);
    void BroadcastMessage(const StringRef& methodName, const sr::Ref<System::Object>& value,
                          SendMessageOptions options);
    void BroadcastMessage(const StringRef& methodName);
    void BroadcastMessage(const StringRef& methodName, SendMessageOptions options);

    sr::Ref<Component> AddComponent(const StringRef& className);
    sr::Ref<Component> AddComponent(const TypeRef& componentType);
    sr::Ref<Component> Internal_AddComponentWithType(const TypeRef& componentType);
    static void Internal_CreateGameObject(const sr::Ref<GameObject>& wrapper, const StringRef& name);

    sr::Ref<GameObject> get_gameObject() { return sr::Ref<GameObject>(this); }

    // The generic forms over the same engine calls.
    template<class T>
    sr::Ref<T> GetComponent() {
        return Downcast<T>(GetComponent(sr::GetSystemType<T>()));
    }
    template<class T>
    sr::Ref<T> GetComponentInChildren() {
        return Downcast<T>(GetComponentInChildren(sr::GetSystemType<T>()));
    }
    template<class T>
    sr::Ref<T> GetComponentInParent() {
        return Downcast<T>(GetComponentInParent(sr::GetSystemType<T>()));
    }
    template<class T>
    sr::Ref<T> AddComponent() {
        return Downcast<T>(AddComponent(sr::GetSystemType<T>()));
    }
    // Arrays of T itself (the engine makes the array of the search type).
    template<class T>
    ArrayOf<T> GetComponents() {
        return ArrayAs<T>(GetComponentsInternal(sr::GetSystemType<T>(), true, false, true, false));
    }
    template<class T>
    ArrayOf<T> GetComponentsInChildren(bool includeInactive = false) {
        return ArrayAs<T>(GetComponentsInternal(sr::GetSystemType<T>(), true, true, includeInactive, false));
    }

    // The list forms: the list is cleared and filled with the matches.
    template<class T>
    void GetComponents(const ListOf<T>& results) {
        GetComponentsForListInternal(sr::GetSystemType<T>(), sr::GetSystemType<T>(), false, true, false,
                                     sr::Ref<System::Object>(results.get()));
    }
    template<class T>
    void GetComponentsInChildren(bool includeInactive, const ListOf<T>& results) {
        GetComponentsForListInternal(sr::GetSystemType<T>(), sr::GetSystemType<T>(), true, includeInactive, false,
                                     sr::Ref<System::Object>(results.get()));
    }
    // This object's and its parents' components, towards the root.
    template<class T>
    void GetComponentsInParent(bool includeInactive, const ListOf<T>& results) {
        GetComponentsForListInternal(sr::GetSystemType<T>(), sr::GetSystemType<T>(), true, includeInactive, true,
                                     sr::Ref<System::Object>(results.get()));
    }

private:
    template<class T>
    static sr::Ref<T> Downcast(const sr::Ref<Component>& component) {
        return As<T>(component);
    }
};

}  // namespace OrvanEngine
