#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// The engine's one random sequence, shared by every script.
class Random final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Random, System::Object);

public:
    // In [min, max] (either bound possible).
    static float Range(float min, float max);
    // In [min, max) (or (max, min] when min > max); min when equal.
    static int32_t Range(int32_t min, int32_t max);
    static float get_value();
    static Vector3 get_onUnitSphere();
    // Restarts the sequence from a seed: equal seeds give equal draws.
    static void InitState(int32_t seed);
};

}  // namespace OrvanEngine
