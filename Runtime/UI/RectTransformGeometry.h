#pragma once
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class Transform;

namespace UI {

class Canvas;
class RectTransform;

// True without a rect transform; without a camera, world x and y count as
// screen pixels (overlay canvases).
bool RectangleContainsScreenPoint(const Vector2f& screenPoint, RectTransform* rect, Camera* camera);
// Snap to whole pixels of a pixel-perfect canvas; unchanged for a missing,
// world-space or zero-scale canvas.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas);
Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas);

float PointSegmentDistance(const Vector3f& p, const Vector3f& a, const Vector3f& b);
float DistanceToQuad(const Vector3f corners[4], float x, float y);
Vector3f GetParentPixelOffset(Transform* transform, Transform* stop, float scale);

}  // namespace UI
