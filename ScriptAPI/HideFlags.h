#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ReflectionMacros.h"

namespace OrvanEngine {

// How an object shows and whether it is saved; the engine keeps the low four
// bits.
enum class HideFlags : int32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSave = 4,
    NotEditable = 8,
    HideAndDontSave = 13,
};
SR_ENUM(HideFlags, "OrvanEngine", "HideFlags");

}  // namespace OrvanEngine
