#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ReflectionMacros.h"

namespace OrvanEngine {

// Whether a message that no component receives is reported. Every overload
// that leaves the option out passes RequireReceiver.
enum class SendMessageOptions : int32_t {
    RequireReceiver = 0,
    NoReceiverRequired = 1,
};
SR_ENUM(SendMessageOptions, "OrvanEngine", "SendMessageOptions");

}  // namespace OrvanEngine
