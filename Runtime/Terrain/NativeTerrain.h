#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class BaseRenderer;

// The native part of a terrain as the manager drives it: the terrain
// renderer's per-camera work happens behind these steps.
class NativeTerrain {
public:
    virtual ~NativeTerrain() = default;
    // The layer of the terrain's game object (0 to 31).
    virtual uint32_t GetLayer() const = 0;
    // Brings the terrain up to date for the current camera (position,
    // pending changes, its camera entry and level of detail).
    virtual void UpdateForCurrentCamera() = 0;
    // Links the quad trees to the neighbours' (all terrains have updated).
    virtual void LinkNeighbors() {}
    // Enforces the level constraint across neighbours (all are linked).
    virtual void EnforceNeighborConstraint() {}
    // Draws heightmap, details and trees for the current camera.
    virtual void RenderForCurrentCamera() = 0;
    virtual void SetLightmapIndex(int) {}
    virtual void UnloadFromGfxDevice() {}
    // Adds the tree renderers of the current camera's entry.
    virtual void CollectTreeRenderers(DynamicArray<BaseRenderer*>&, DynamicArray<AABB>&) {}
};
