#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// A half-line: origin and a direction of unit length (or zero).
struct Ray {
    SR_STRUCT_IN("OrvanEngine", Ray);

public:
    SR_FIELD(Vector3, origin);
    SR_FIELD(Vector3, direction);

public:
    Ray() = default;
    // The direction is stored normalised (zero when 1e-5 long or shorter).
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.get_normalized()) {}

    Vector3 get_origin() const { return origin; }
    Vector3 get_direction() const { return direction; }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    sr::Ref<System::String> ToString() const;
};

}  // namespace OrvanEngine
