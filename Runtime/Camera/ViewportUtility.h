#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Camera;
class GfxDevice;

// The viewport and projection helpers every drawing path shares. Pixel
// rectangles have their origin at the bottom left.

// x' = floor(x + 0.5), y' likewise; the right and top edges are rounded on
// their own: width' = trunc(x + width + 0.5) - x'. Edges are truncated toward
// zero as 64-bit integers and kept to their low 32 bits, so negative edges
// are well defined.
RectInt RoundRectToPixels(const Rectf& rect);
// The rect clipped to the bounds: its minimum corner raised to theirs, width
// and height cut at their maximum corner, never below 0.
Rectf RectIntersect(const Rectf& rect, const Rectf& bounds);
// The camera's pixel viewport (zero origin); without a camera the window.
Rectf GetCameraOrWindowRect(const Camera* camera);
// The rect for devices that address render targets from the top; unchanged
// for OpenGL-convention devices that do not invert their projection, and
// while a render texture is active.
RectInt FlipRectForDevice(const GfxDevice& device, const RectInt& rect);
// Rounds, flips and sets the device viewport.
void SetGLViewport(const Rectf& rect);

// Orthographic over the rect, near -1, far 100.
void SetOrthoForRect(const Rectf& rect, Matrix4x4f& out);
// Shifts a pixel-exact projection by half a texel on devices that need it.
void ApplyHalfTexelOffset(const GfxDevice& device, bool flipY, Matrix4x4f& matrix);
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setView, bool flipY);
// Orthographic over 0..1 in x and y with the given depth range, and an
// identity view.
void LoadFullScreenOrthoMatrix(bool noOffset, GfxDevice& device, float nearPlane = -1.f, float farPlane = 100.f);

// Left, right, bottom, top, near, far, each normalised, facing inwards.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane outPlanes[6]);
// The planes of the device's API projection x view into the built-in
// vectors "orvan_CameraWorldClipPlanes0".."5".
void SetCameraWorldClipPlanes(GfxDevice& device);

// World point to screen pixels (z: the distance in front of the camera);
// false and (0, 0, 0) when it cannot be projected.
bool ProjectPoint(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                  const Rectf& viewport, Vector3f& outScreen);
// Screen pixels (z: the distance in front of the camera) to a world point;
// false and (0, 0, 0) when it cannot be unprojected.
bool UnprojectPoint(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                    const Rectf& viewport, Vector3f& outWorld);
// The same with the inverse of the world-to-clip matrix already worked out.
bool UnprojectPointFromClip(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                            const Rectf& viewport, Vector3f& outWorld);
