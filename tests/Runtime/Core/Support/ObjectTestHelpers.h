#pragma once
// Building and tearing down small scenes the way engine code creates them:
// construct, instance ID, Reset, name, OnAfterLoad(4), activate, then the
// components.
#include <initializer_list>
#include <string>

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Transform/Transform.h"

namespace CoreTest {

template <class T>
T* CreateObject(int classID = T::kClassID) {
    Object* object = Object::CreateByClassID(classID);
    if (object) object->Reset();
    return static_cast<T*>(object);
}

// A game object with a Transform and the given components, active unless
// told otherwise.
inline Orvan::GameObject* NewGameObject(const char* name, std::initializer_list<int> components = {},
                                        bool active = true) {
    auto* go = CreateObject<Orvan::GameObject>();
    go->SetName(name);
    go->OnAfterLoad(kAfterLoadCreatedFromCode);
    if (active) go->Activate();
    go->AddComponentInternal(CreateObject<Transform>());
    for (int classID : components) go->AddComponentInternal(CreateObject<Orvan::Component>(classID));
    return go;
}

inline Transform& TransformOf(Orvan::GameObject* go) { return go->GetTransform(); }

template <class T>
T* ComponentOf(Orvan::GameObject* go) {
    return go->QueryComponent<T>();
}

// Deletes the game object, its components and its descendants, children
// first; behaviours leave their lists first.
inline void DestroyHierarchy(Orvan::GameObject* go) {
    if (!go) return;
    if (Transform* t = go->QueryTransform()) {
        while (t->GetChildrenCount() > 0) {
            Transform* child = t->GetChild(0);
            if (!child) {
                t->GetChildrenInternal().Erase(t->GetChildrenInternal().begin());
                continue;
            }
            Orvan::GameObject* childObject = child->GetGameObjectPtr();
            if (childObject) {
                DestroyHierarchy(childObject);
            } else {
                t->RemoveChild(child);
            }
        }
        t->RemoveFromParent(false);
    }
    go->MarkBeingDestroyed();
    while (go->GetComponentCount() > 0) {
        Orvan::Component* c = go->GetComponentAtIndex(0);
        go->RemoveComponentAtIndex(0);
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->Deactivate(kDeactivateForDestruction);
        DestroySingleObject(c);
    }
    DestroySingleObject(go);
}

// Makes child a child of parent without keeping the world pose.
inline void Attach(Orvan::GameObject* child, Orvan::GameObject* parent) {
    TransformOf(child).SetParent(parent ? &TransformOf(parent) : nullptr, 0);
}

}  // namespace CoreTest
