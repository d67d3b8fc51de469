#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Rect.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

class GUIStyle;

// What a slider keeps between events: where its drag started.
class SliderState final : public System::Object {
    SR_CLASS_IN("OrvanEngine", SliderState, System::Object);

public:
    SR_FIELD(float, dragStartPos) = 0.f;
    SR_FIELD(float, dragStartValue) = 0.f;
    SR_FIELD(bool, isDragging) = false;
};

// One event's worth of a slider or a scrollbar's trough: a press on the
// thumb drags it, a press in the trough pages towards the finger (the first
// step at once, then after 250 ms, then every 30 ms while held), the trough
// and the thumb are drawn at Repaint. Every value it makes lies in
// [min(start, end), max(start, end) - size].
struct SliderHandler {
    SliderHandler(Rect position, float currentValue, float size, float start, float end,
                  const sr::Ref<GUIStyle>& slider, const sr::Ref<GUIStyle>& thumb, bool horizontal, int32_t id);

    // The value after the current event; the current value for events a
    // slider does not handle, or when either style is null.
    float Handle();

    Rect ThumbRect() const;

private:
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();

    float MousePosition() const;
    float ThumbSize() const;
    float ValuesPerPixel() const;
    float Clamp(float value) const;
    float ClampedCurrentValue() const { return Clamp(m_CurrentValue); }
    Rect ThumbSelectionRect() const;
    int32_t CurrentScrollTroughSide() const;
    float PageMovementValue() const;
    bool SupportsPageMovements() const;
    void StartDraggingWithValue(float dragStartValue);
    sr::Ref<SliderState> State() const;

    Rect m_Position;
    float m_CurrentValue, m_Size, m_Start, m_End;
    sr::Ref<GUIStyle> m_Slider, m_Thumb;
    bool m_Horizontal;
    int32_t m_ID;
};

void AddSliderClasses(sr::Image& engine);

}  // namespace OrvanEngine
