#pragma once
#include <cstdio>
#include <string>

#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

// Small text pieces of the event system's descriptions.
namespace OrvanEngine::UI::format {

template <class T>
std::string Name(const sr::Ref<T>& object) {
    if (object == nullptr) return "null";
    return sr::ToUtf8(object->get_name().get());
}

inline std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

inline std::string Vector(Vector2 v) { return "(" + Number(v.x) + ", " + Number(v.y) + ")"; }
inline std::string Vector(Vector3 v) { return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")"; }
inline std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace OrvanEngine::UI::format
