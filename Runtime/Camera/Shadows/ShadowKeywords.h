#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"

class RenderTexture;

// The seven shadow keywords, created once in this order, and the property
// ID of "_ShadowProjectionParams".
void InitializeShadowKeywords();
int GetShadowProjectionParamsID();
// The keyword indices, in creation order (off, depth, screen, cube, soft,
// split spheres, native).
const int* GetShadowKeywords();

// "SHADOWS_OFF" on, the six others off.
void DisableShadowKeywords();
// The shadow variant for one shadowed light (type 0 spot, 1 directional,
// 2 point), its shadow type, whether its receivers read a screen-space
// texture, and whether soft shadows are allowed.
void SelectShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed);

// The device renders shadows at all.
bool DeviceSupportsShadows();
// Soft shadows may be used this frame.
bool SoftShadowsEnabled();

// Copies the cascades into the device's built-in values ("_World2Shadow"
// itself, from matrices[0], is the caller's).
void SetCascadeShaderParams(const Matrix4x4f matrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4]);

// The screen factor of the blur: (window width / 640) × (window height /
// 480), clamped to [1, 2].
float ShadowBlurScreenFactor(float windowWidth, float windowHeight);
// Blurs the collected screen-space shadows into a new temporary texture,
// giving the source back to the pool. Without blur materials nothing is
// drawn into the result.
RenderTexture* BlurScreenShadows(RenderTexture* screenShadows, float cameraFar, float softness, float softnessFade);
// What the last blur drew with: the rotated material (1), the plain one (0),
// none (-1); and the softness it scaled the taps by. For tests.
int GetLastShadowBlurKind();
float GetLastShadowBlurSoftness();
