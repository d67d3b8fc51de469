#pragma once
#include <cmath>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/RaycastHit.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// The 3D physics world's queries (the all-hits ray cast).
class Physics : public System::Object {
    SR_CLASS_IN("OrvanEngine", Physics, System::Object);

public:
    // Every layer except layer 2.
    static constexpr int32_t kDefaultRaycastLayers = -5;

    // Every hit along the ray in the order the physics layer reports them;
    // empty for a direction of length 1e-5 or less.
    static sr::Ref<sr::Array<RaycastHit>> RaycastAll(Vector3 origin, Vector3 direction, float distance = INFINITY,
                                                     int32_t layerMask = kDefaultRaycastLayers);
    static sr::Ref<sr::Array<RaycastHit>> RaycastAll(const Ray& ray, float distance = INFINITY,
                                                     int32_t layerMask = kDefaultRaycastLayers) {
        return RaycastAll(ray.get_origin(), ray.get_direction(), distance, layerMask);
    }
};

// Adds the physics query and record classes to the engine's image, with the
// arrays the engine makes of them.
void AddPhysicsClasses(sr::Image& engine);

}  // namespace OrvanEngine
