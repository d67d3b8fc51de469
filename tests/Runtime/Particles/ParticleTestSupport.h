#pragma once
#include <initializer_list>
#include <iterator>
#include <string>

#include "Runtime/Core/Math/AnimationCurve.h"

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

}  // namespace particletest
