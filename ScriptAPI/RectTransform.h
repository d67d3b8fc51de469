#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

namespace OrvanEngine {

// A transform with a rectangle placed against its parent's rectangle.
class RectTransform : public Transform {
    SR_CLASS_IN("OrvanEngine", RectTransform, Transform);

public:
    using ReapplyDrivenProperties = sr::Delegate<void(sr::Ref<RectTransform>)>;
    // Edges of SetEdgeInsetAndSize; axes are 0 horizontal, 1 vertical.
    enum Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Rect get_rect();
    Vector2 get_anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 get_anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 get_anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Vector2 get_sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 get_pivot();
    void set_pivot(Vector2 value);

    // Corners from the bottom left, clockwise; arrays shorter than 4 are
    // refused with an error.
    void GetLocalCorners(const sr::Ref<sr::Array<Vector3>>& corners);
    void GetWorldCorners(const sr::Ref<sr::Array<Vector3>>& corners);
    void SetEdgeInsetAndSize(int32_t edge, float inset, float size);
    void SetSizeAlongAxis(int32_t axis, float size);
    Vector2 GetParentSize();

    static void add_reapplyDrivenProperties(const sr::Ref<ReapplyDrivenProperties>& value);
    static void remove_reapplyDrivenProperties(const sr::Ref<ReapplyDrivenProperties>& value);
    // Called by the engine after a rect transform loads and when it deactivates.
    static void SendReapplyDrivenProperties(sr::Ref<RectTransform> driven);
    SR_STATIC_METHOD(SendReapplyDrivenProperties);

private:
    SR_STATIC_FIELD(sr::Ref<ReapplyDrivenProperties>, drivenPropertiesReapply);
};

}  // namespace OrvanEngine
