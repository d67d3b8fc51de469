#pragma once
#include <cmath>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/RaycastHit.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// The 3D physics world: gravity, layer collision switches and the ray and
// segment casts against colliders.
class Physics : public System::Object {
    SR_CLASS_IN("OrvanEngine", Physics, System::Object);

public:
    // Every layer except layer 2.
    static constexpr int32_t kDefaultRaycastLayers = -5;

    static Vector3 get_gravity();

    // The cast calls themselves; the direction need not be unit length. A
    // direction of length 1e-5 or less hits nothing.
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                                 int32_t layerMask);
    static bool Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layerMask);

    static bool Raycast(Vector3 origin, Vector3 direction, float distance = INFINITY,
                        int32_t layerMask = kDefaultRaycastLayers) {
        return Internal_RaycastTest(origin, direction, distance, layerMask);
    }
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance = INFINITY,
                        int32_t layerMask = kDefaultRaycastLayers) {
        return Internal_Raycast(origin, direction, hitInfo, distance, layerMask);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float distance, int32_t layerMask) {
        return Internal_Raycast(ray.get_origin(), ray.get_direction(), hitInfo, distance, layerMask);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float distance) {
        return Raycast(ray, hitInfo, distance, kDefaultRaycastLayers);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo) {
        return Raycast(ray, hitInfo, INFINITY, kDefaultRaycastLayers);
    }

    // Every hit along the ray in the order the physics layer reports them;
    // empty for a direction of length 1e-5 or less.
    static sr::Ref<sr::Array<RaycastHit>> RaycastAll(Vector3 origin, Vector3 direction, float distance = INFINITY,
                                                     int32_t layerMask = kDefaultRaycastLayers);
    static sr::Ref<sr::Array<RaycastHit>> RaycastAll(const Ray& ray, float distance, int32_t layerMask) {
        return RaycastAll(ray.get_origin(), ray.get_direction(), distance, layerMask);
    }
    static sr::Ref<sr::Array<RaycastHit>> RaycastAll(const Ray& ray) {
        return RaycastAll(ray, INFINITY, kDefaultRaycastLayers);
    }

    // Casts from start towards end no further than end; an end equal to the
    // start hits nothing.
    static bool SegmentCast(Vector3 start, Vector3 end, int32_t layerMask = kDefaultRaycastLayers);
    static bool SegmentCast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask = kDefaultRaycastLayers);

    // The game's name of the segment cast: true when a collider of the mask
    // lies between the two points.
    static bool Linecast(Vector3 start, Vector3 end, int32_t layerMask = kDefaultRaycastLayers) {
        return SegmentCast(start, end, layerMask);
    }
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask = kDefaultRaycastLayers) {
        return SegmentCast(start, end, hitInfo, layerMask);
    }

    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
};

// Adds the physics query and record classes to the engine's image, with the
// arrays the engine makes of them.
void AddPhysicsClasses(sr::Image& engine);

}  // namespace OrvanEngine
