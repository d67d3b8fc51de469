#pragma once
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

// Generic helpers of the script event layer, the UI event dispatch and the
// game, over the typed lookups. Where a helper needs a lookup or a test that
// depends on its caller, the caller passes it in.
namespace OrvanEngine {

// Returns for null and for a T; otherwise ArgumentException naming the
// argument's type and the expected one.
template <class T>
void CheckArgumentType(const sr::Ref<System::Object>& argument) {
    if (!argument.get() || Object::As<T>(argument) != nullptr) return;
    throw sr::Error<System::ArgumentException>("Invalid argument type: " + argument->GetClass()->FullName() +
                                               ", expected " + sr::ClassOf<T>()->FullName() + ".");
}

// A T that is no behaviour, or an enabled behaviour that is active and
// enabled.
template <class T>
bool IsEventTarget(const sr::Ref<Component>& component) {
    if (Object::As<T>(component) == nullptr) return false;
    sr::Ref<Behaviour> behaviour = Object::As<Behaviour>(component);
    if (behaviour == nullptr) return true;
    return behaviour->get_enabled() && behaviour->get_isActiveAndEnabled();
}

// The game object of the first transform from the object's own up to the
// root that canHandle(gameObject) accepts; null for a null or destroyed
// object, one without a transform, or when none accepts.
template <class T, class CanHandle>
sr::Ref<GameObject> FindEventHandler(const sr::Ref<GameObject>& root, CanHandle&& canHandle) {
    if (root == nullptr) return nullptr;
    for (sr::Ref<Transform> t = root->get_transform(); t != nullptr; t = t->get_parent()) {
        sr::Ref<GameObject> go = t->get_gameObject();
        if (canHandle(go)) return go;
    }
    return nullptr;
}

// The component's first lookup, then its second, cast to T; else the first
// lookup on each ancestor from the parent up. NullReferenceException for a
// null component and for one whose transform has no parent.
template <class T, class FirstLookup, class SecondLookup>
sr::Ref<T> FindComponentInHierarchy(const sr::Ref<Component>& component, FirstLookup&& first,
                                    SecondLookup&& second) {
    if (!component.get()) sr::detail::ThrowNullReference();
    sr::Ref<T> found = Object::CastTo<T>(first(component));
    if (found.get()) return found;
    found = Object::CastTo<T>(second(component));
    if (found.get()) return found;
    sr::Ref<Transform> t = component->get_transform()->get_parent();
    if (!t.get()) sr::detail::ThrowNullReference();
    for (; t.get(); t = t->get_parent()) {
        found = Object::CastTo<T>(first(sr::Ref<Component>(t.get())));
        if (found.get()) return found;
    }
    return nullptr;
}

// The first T on a parent of the object, towards the root (its own
// components are not searched). NullReferenceException for an object
// without a parent.
template <class T>
sr::Ref<T> FindComponentInParents(const sr::Ref<GameObject>& go) {
    sr::Ref<Transform> parent = go->get_transform()->get_parent();
    if (!parent.get()) sr::detail::ThrowNullReference();
    for (; parent.get(); parent = parent->get_parent()) {
        sr::Ref<T> found = Object::CastTo<T>(parent->GetComponent(sr::GetSystemType<T>()));
        if (found.get()) return found;
    }
    return nullptr;
}

// The T of the game object remembered for T, else the scene's first T, whose
// game object is then remembered. NullReferenceException when the scene has
// no T.
template <class T>
sr::Ref<T> FindCachedComponent() {
    // Never destroyed: the reference must not outlive the script runtime at
    // the end of the process.
    static sr::Ref<GameObject>* const s_Held = new sr::Ref<GameObject>();
    if (*s_Held != nullptr)
        if (sr::Ref<T> cached = (*s_Held)->template GetComponent<T>(); cached != nullptr) return cached;
    sr::Ref<T> found = Object::As<T>(Object::FindObjectOfType(sr::GetSystemType<T>()));
    *s_Held = found->get_gameObject();
    return found;
}

// count elements: the source, then count - 1 copies placed under the
// source's parent. Sets copies to the array and index to 0.
// IndexOutOfRangeException for a count of 0.
template <class T>
sr::Ref<sr::Array<sr::Ref<T>>> InstantiateCopies(const sr::Ref<T>& source, sr::Ref<sr::Array<sr::Ref<T>>>& copies,
                                                 int32_t count, int32_t& index) {
    copies = sr::Array<sr::Ref<T>>::New(count);
    (*copies)[0] = source;
    for (int32_t i = 1; i < count; ++i) {
        sr::Ref<T> copy = Object::As<T>(Object::Instantiate(sr::Ref<Object>(source.get())));
        (*copies)[i] = copy;
        copy->get_gameObject()->get_transform()->set_parent(source->get_transform()->get_parent());
    }
    index = 0;
    return copies;
}

}  // namespace OrvanEngine
