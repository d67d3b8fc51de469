#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class Light;

// One light that survived a camera's light culling.
struct CulledLight {
    Light* light = nullptr;
    int* shadowSlot = nullptr;  // its entry in the cull's shadow-light indices, or null
    bool castsShadowsHere = false;
    bool onScreen = false;
    int32_t lightmappingMode = 0;  // 0 not baked
    uint32_t cullingMask = 0;
    bool crossesNearPlane = false;
    bool crossesFarPlane = false;
    AABB bounds;
    Rectf screenRect;  // viewport units
    bool hasCookie = false;
    int32_t renderMode = 0;  // 0 automatic, 1 important, 2 not important
    int32_t type = 0;        // 0 spot, 1 directional, 2 point, 3 area
    bool offScreen = false;  // kept for the objects it lights from outside the view
    float intensityFade = 1.f;
};

// The lights of one camera's view, always in group order: directional
// lights (the main one first when there is one), on-screen spot lights,
// on-screen point lights, off-screen spot lights, off-screen point lights.
struct CulledLightSet {
    enum Group : int {
        kDirectionalLights = 0,
        kOnScreenSpotLights,
        kOnScreenPointLights,
        kOffScreenSpotLights,
        kOffScreenPointLights,
        kGroupCount
    };

    DynamicArray<CulledLight> lights{kMemCulling};
    bool hasMainLight = false;  // record 0 is the main directional light
    uint64_t groupCounts[kGroupCount] = {};
};
