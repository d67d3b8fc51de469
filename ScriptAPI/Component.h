#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemType.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace OrvanEngine {

class Animation;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class GUIText;
class GUITexture;
class Light;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;

// An engine component: a part of one game object. The calls that need the
// game object raise OrvanException "The component is not attached to any
// game object!" without one; the ones going through gameObject raise
// NullReferenceException.
class Component : public Object {
    SR_CLASS_IN("OrvanEngine", Component, Object);

public:
    template <class T>
    using ArrayOf = sr::Ref<sr::Array<sr::Ref<T>>>;
    template <class T>
    using ListOf = sr::Ref<System::Collections::Generic::List<sr::Ref<T>>>;
    using TypeRef = sr::Ref<System::Type>;
    using StringRef = sr::Ref<System::String>;

    // Engine calls.
    sr::Ref<GameObject> get_gameObject();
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
    sr::Ref<ParticleSystem> get_particleSystem();
    sr::Ref<Component> GetComponent(const TypeRef& type);
    ArrayOf<Component> GetComponents(const TypeRef& type);
    // The array of the searched class itself.
    sr::Ref<System::Array> GetComponentsWithCorrectReturnType(const TypeRef& type);
    void GetComponentsForListInternal(const TypeRef& searchType, const TypeRef& listElementType, bool recursive,
                                      bool includeInactive, const sr::Ref<System::Object>& resultList);
    StringRef get_tag();

    // Through the game object.
    sr::Ref<Component> GetComponent(const StringRef& type);
    sr::Ref<Component> GetComponentInChildren(const TypeRef& type);
    ArrayOf<Component> GetComponentsInChildren(const TypeRef& type);
    ArrayOf<Component> GetComponentsInChildren(const TypeRef& type, bool includeInactive);
    void GetComponents(const TypeRef& type, const ListOf<Component>& results);

    void SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value, SendMessageOptions options);
    void SendMessage(const StringRef& methodName, const sr::Ref<System::Object>& value);
    void SendMessage(const StringRef& methodName);
    void SendMessage(const StringRef& methodName, SendMessageOptions options);
    void BroadcastMessage(const StringRef& methodName, const sr::Ref<System::Object>& value,
                          SendMessageOptions options);
    void BroadcastMessage(const StringRef& methodName, SendMessageOptions options);

    // The generic forms. Those going through the game object need
    // ScriptAPI/GameObject.h where they are used (G stays GameObject).
    template <class T>
    sr::Ref<T> GetComponent() {
        return As<T>(GetComponent(sr::GetSystemType<T>()));
    }
    template <class T, class G = GameObject>
    sr::Ref<T> GetComponentInChildren() {
        sr::Ref<G> go = get_gameObject();
        return CastTo<T>(go->GetComponentInChildren(sr::GetSystemType<T>()));
    }
    template <class T, class G = GameObject>
    ArrayOf<T> GetComponentsInChildren(bool includeInactive = false) {
        sr::Ref<G> go = get_gameObject();
        return go->template GetComponentsInChildren<T>(includeInactive);
    }
    template <class T, class G = GameObject>
    void GetComponentsInChildren(bool includeInactive, const ListOf<T>& results) {
        sr::Ref<G> go = get_gameObject();
        go->template GetComponentsInChildren<T>(includeInactive, results);
    }
    template <class T>
    ArrayOf<T> GetComponents() {
        return ArrayAs<T>(GetComponentsWithCorrectReturnType(sr::GetSystemType<T>()));
    }
    template <class T>
    void GetComponents(const ListOf<T>& results) {
        GetComponentsForListInternal(sr::GetSystemType<T>(), sr::GetSystemType<T>(), false, true,
                                     sr::Ref<System::Object>(results.get()));
    }
};

}  // namespace OrvanEngine
