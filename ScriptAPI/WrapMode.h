#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ReflectionMacros.h"

namespace OrvanEngine {

// What an animation does at the ends of its time range. Passed to the engine
// as the number it is.
enum class WrapMode : int32_t {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};
SR_ENUM(WrapMode, "OrvanEngine", "WrapMode");

}  // namespace OrvanEngine
