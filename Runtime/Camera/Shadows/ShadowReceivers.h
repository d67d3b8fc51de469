#pragma once
#include "Runtime/Core/Math/AABB.h"

class Camera;
class Light;
class RenderTexture;
struct ShadowedLight;

// The shadow-map texture's global property ID (registered once).
int GetShadowMapTexturePropertyID();

// Adds a receiving object's world box to the record's receivers box.
void AddShadowReceiverBounds(ShadowedLight& record, const AABB& worldBounds);
// Grows a box by `amount` on every side (an empty box stays empty).
void GrowShadowReceiverBounds(MinMaxBounds& bounds, float amount);

// Binds the map as "_ShadowMapTexture" and writes what a receiving pass
// reads: "_World2Shadow" (the record's matrix), "_LightPositionRange"
// (point lights only), "orvan_LightmapFade", "_LightShadowData" (without the
// distance fade when asked), "orvan_ShadowFadeCenterAndType" and
// "_ShadowOffsets0".."_ShadowOffsets3", the half-texel taps of the map.
void SetupShadowReceiverConstants(const Camera& camera, const Light& light, RenderTexture* shadowMap,
                                  const ShadowedLight& record, bool leaveOutFade);
