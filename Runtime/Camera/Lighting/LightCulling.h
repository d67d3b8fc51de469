#pragma once
#include "Runtime/Camera/Lighting/CulledLight.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
class Light;
struct SceneCullingParameters;
struct ShadowCullData;
struct VisibleNode;

// The lights of one camera's view: directional lights (the main one first),
// then spot and point lights on screen, then those just outside the view
// that still light visible objects, with their fade.
void CullSceneLights(const SceneCullingParameters& parameters, const ShadowCullData& shadowData, CulledLightSet& out);

// Appends the indices of the set's lights that touch the renderer.
void CollectObjectLights(const CulledLightSet& set, const AABB& worldBounds, const AABB& localBounds,
                         const VisibleNode& node, int rendererType, uint32_t layerMask, bool objectLightmapped,
                         bool dualLightmaps, float inverseScale, DynamicArray<int>* out);

// The light volume's screen rectangle in viewport units; false when nothing
// of it lies in front of the near plane.
bool ComputeLightScreenRect(const ShadowCullData& shadowData, const Light& light, const Matrix4x4f& lightToWorld,
                            Rectf* out);

// A viewport-unit rectangle as the device's scissor rect.
void ApplyLightScissorRect(const Rectf& rect, const Rectf& viewport, bool targetOrigin, GfxDevice& device);
void SetScissorOrDisable(bool enable, const RectInt& rect, GfxDevice& device);

// The light step of every cull with lights; installed by the light class.
void InitializeLightCulling();
void CleanupLightCulling();
