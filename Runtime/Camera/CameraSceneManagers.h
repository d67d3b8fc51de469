#pragma once
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Math/AABB.h"

class BaseRenderer;
class Camera;

// What the terrains do for a camera's cull. The terrain module installs its
// manager; while none is installed cameras cull no terrains and no trees.
class ICameraTerrainManager {
public:
    virtual ~ICameraTerrainManager() = default;
    // Updates and renders the visible terrains for the current camera.
    virtual void CullAllTerrains(int cullingMask) = 0;
    // The terrains' tree renderers with their world bounds, index by index.
    virtual void CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) = 0;
};

// What the UI canvases do before a camera renders on its own. The UI module
// installs its manager; none by default.
class ICameraCanvasManager {
public:
    virtual ~ICameraCanvasManager() = default;
    // Prepares the world-space canvases and the camera's screen-space ones.
    virtual void PrepareCanvasesForCamera(Camera& camera) = 0;
};

// Null when none is installed. Not owned; null uninstalls.
ICameraTerrainManager* GetCameraTerrainManager();
void SetCameraTerrainManager(ICameraTerrainManager* manager);
ICameraCanvasManager* GetCameraCanvasManager();
void SetCameraCanvasManager(ICameraCanvasManager* manager);
