#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// Screen points against rect transforms, pixel snapping, and the layout
// mirroring and swapping of rect transform trees.
class RectTransformUtility final : public System::Object {
    SR_CLASS_IN("OrvanEngine", RectTransformUtility, System::Object);

public:
    static bool RectangleContainsScreenPoint(const sr::Ref<RectTransform>& rect, Vector2 screenPoint,
                                             const sr::Ref<Camera>& camera);
    static Vector2 PixelAdjustPoint(Vector2 point, const sr::Ref<Transform>& element, const sr::Ref<Canvas>& canvas);
    static Rect PixelAdjustRect(const sr::Ref<RectTransform>& rect, const sr::Ref<Canvas>& canvas);
    static bool ScreenPointToWorldInRect(const sr::Ref<RectTransform>& rect, Vector2 screenPoint,
                                         const sr::Ref<Camera>& camera, Vector3& world);
    // Without a live camera, from 100 units behind the screen plane.
    static Ray ScreenPointToRay(const sr::Ref<Camera>& camera, Vector2 screenPoint);
    static bool ScreenPointToLocalInRect(const sr::Ref<RectTransform>& rect, Vector2 screenPoint,
                                         const sr::Ref<Camera>& camera, Vector2& local);
    static void MirrorLayoutOnAxis(const sr::Ref<RectTransform>& rect, int32_t axis, bool keepPositioning,
                                   bool recursive);
    static void SwapLayoutAxes(const sr::Ref<RectTransform>& rect, bool keepPositioning, bool recursive);
    static Vector2 Transposed(Vector2 v) { return Vector2(v.y, v.x); }
};

}  // namespace OrvanEngine
