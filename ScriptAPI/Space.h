#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// The frame a Translate or Rotate is given in. Only these two are named, but
// scripts may pass any number: Translate takes every value but World as
// Self, Rotate every value but Self as World.
enum class Space : int32_t {
    World = 0,
    Self = 1,
};
SR_ENUM(Space, "OrvanEngine", "Space");

}  // namespace OrvanEngine
