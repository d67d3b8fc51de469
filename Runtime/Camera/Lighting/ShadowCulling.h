#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class Shader;
struct SceneCullingParameters;
struct ShadowCullData;

// What every shadow decision of one cull shares, from the culling camera:
// its frusta (the camera's far plane and the shadow far plane), the shadow
// range, its viewport and layer distances, the replacement shader.
void SetupShadowCullData(Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                         int replacementTag, bool replacementTagSet, const SceneCullingParameters* parameters,
                         ShadowCullData& out);
// The stable-fit shadow range; false (and nothing written) when the quality
// level projects shadows close-fit.
bool CalculateShadowSphere(const Camera& camera, Vector3f& outCenter, float& inOutRadius);
// 0.4 × clamp(1 − field of view / 180, 0, 1).
float GetShadowSphereFactor(const Camera& camera);
// Inside the shadow sphere, or in front of the shadow far plane without one.
bool IsObjectWithinShadowRange(const ShadowCullData& data, const AABB& worldBounds);
