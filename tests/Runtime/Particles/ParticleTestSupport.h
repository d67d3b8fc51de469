#pragma once
#include <initializer_list>
#include <iterator>
#include <string>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace particletest {

template <class T>
TypeTree TypeTreeOf(T& value, const char* name = "v") {
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    transfer.Transfer(value, name);
    return root;
}

inline std::string Name(const TypeTree& node) { return node.m_Name.c_str(); }
inline std::string Type(const TypeTree& node) { return node.m_Type.c_str(); }

// The child of that name, or null.
inline const TypeTree* Child(const TypeTree& node, const std::string& name) {
    for (const TypeTree& c : node.m_Children)
        if (Name(c) == name) return &c;
    return nullptr;
}

// The i-th child.
inline const TypeTree& At(const TypeTree& node, int i) { return *std::next(node.m_Children.begin(), i); }

inline AnimationCurve CurveOf(std::initializer_list<Keyframe> keys) {
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    return curve;
}

// A game object with a particle system, destroyed with the holder.
class SystemHolder {
public:
    explicit SystemHolder(const char* name = "Particles") {
        object = CreateGameObjectWithComponents(name, {"ParticleSystem"});
        system = object->QueryComponent<ParticleSystem>();
        // The player plays systems on awake: start every test from a stopped one.
        system->Stop();
        system->Clear(true);
    }
    ~SystemHolder() { DestroyObjectWithChecks(object, true); }
    SystemHolder(const SystemHolder&) = delete;
    SystemHolder& operator=(const SystemHolder&) = delete;
    ParticleSystem* operator->() const { return system; }

    Orvan::GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

}  // namespace particletest
