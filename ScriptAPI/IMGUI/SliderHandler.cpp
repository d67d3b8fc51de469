#include "ScriptAPI/IMGUI/SliderHandler.h"

#include <algorithm>

#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace OrvanEngine {

namespace {

constexpr int64_t kMillisecond = 1000000;

// The lower bound first: a value below it gives the lower bound even when
// the upper bound is smaller.
float ClampLowFirst(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

SliderHandler::SliderHandler(Rect position, float currentValue, float size, float start, float end,
                             const sr::Ref<GUIStyle>& slider, const sr::Ref<GUIStyle>& thumb, bool horizontal,
                             int32_t id)
    : m_Position(position),
      m_CurrentValue(currentValue),
      m_Size(size),
      m_Start(start),
      m_End(end),
      m_Slider(slider),
      m_Thumb(thumb),
      m_Horizontal(horizontal),
      m_ID(id) {}

float SliderHandler::Handle() {
    if (!m_Slider || !m_Thumb) return m_CurrentValue;
    switch (Event::get_current()->GetTypeForControl(m_ID)) {
        case EventType::MouseDown: return OnMouseDown();
        case EventType::MouseUp: return OnMouseUp();
        case EventType::MouseDrag: return OnMouseDrag();
        case EventType::Repaint: return OnRepaint();
        default: return m_CurrentValue;
    }
}

float SliderHandler::OnMouseDown() {
    sr::Ref<Event> current = Event::get_current();
    if (!m_Position.Contains(current->get_mousePosition()) || m_Start == m_End) return m_CurrentValue;
    GUI::set_scrollTroughSide(0);
    GUIUtility::set_hotControl(m_ID);
    current->Use();
    if (ThumbSelectionRect().Contains(current->get_mousePosition())) {
        StartDraggingWithValue(ClampedCurrentValue());
        return m_CurrentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements()) {
        State()->isDragging = false;
        GUI::set_nextScrollStepTime(sr::NowNanoseconds() + 250 * kMillisecond);
        GUI::set_scrollTroughSide(CurrentScrollTroughSide());
        return PageMovementValue();
    }
    const Rect thumb = ThumbRect();
    const float extent = m_Horizontal ? thumb.width : thumb.height;
    const float value = (MousePosition() - extent * 0.5f) / ValuesPerPixel() + m_Start - m_Size * 0.5f;
    StartDraggingWithValue(value);
    return Clamp(value);
}

float SliderHandler::OnMouseDrag() {
    if (GUIUtility::get_hotControl() != m_ID) return m_CurrentValue;
    sr::Ref<SliderState> state = State();
    if (!state->isDragging) return m_CurrentValue;
    GUI::set_changed(true);
    Event::get_current()->Use();
    const float delta = MousePosition() - state->dragStartPos;
    return Clamp(state->dragStartValue + delta / ValuesPerPixel());
}

float SliderHandler::OnMouseUp() {
    if (GUIUtility::get_hotControl() == m_ID) {
        Event::get_current()->Use();
        GUIUtility::set_hotControl(0);
    }
    return m_CurrentValue;
}

float SliderHandler::OnRepaint() {
    const sr::Ref<GUIContent> none = GUIContent::get_none();
    m_Slider->Draw(m_Position, none, m_ID);
    const Rect thumb = ThumbRect();
    m_Thumb->Draw(thumb, none, m_ID);
    const Vector2 mouse = Event::get_current()->get_mousePosition();
    if (GUIUtility::get_hotControl() != m_ID || !m_Position.Contains(mouse) || m_Start == m_End) return m_CurrentValue;
    if (thumb.Contains(mouse)) {
        // A page scroll that has reached the finger stops there.
        if (GUI::get_scrollTroughSide() != 0) GUIUtility::set_hotControl(0);
        return m_CurrentValue;
    }
    GUI::InternalRepaintEditorWindow();
    const int64_t now = sr::NowNanoseconds();
    if (now < GUI::get_nextScrollStepTime()) return m_CurrentValue;
    if (CurrentScrollTroughSide() != GUI::get_scrollTroughSide()) return m_CurrentValue;
    GUI::set_nextScrollStepTime(now + 30 * kMillisecond);
    if (SupportsPageMovements()) {
        State()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return ClampedCurrentValue();
}

float SliderHandler::MousePosition() const {
    const Vector2 mouse = Event::get_current()->get_mousePosition();
    return m_Horizontal ? mouse.x - m_Position.x : mouse.y - m_Position.y;
}

float SliderHandler::ThumbSize() const {
    GUIStyle& thumb = *m_Thumb;
    if (m_Horizontal) {
        const float fixed = thumb.get_fixedWidth();
        return fixed != 0.f ? fixed : float(thumb.get_padding()->get_horizontal());
    }
    const float fixed = thumb.get_fixedHeight();
    return fixed != 0.f ? fixed : float(thumb.get_padding()->get_vertical());
}

float SliderHandler::ValuesPerPixel() const {
    sr::Ref<RectOffset> padding = m_Slider->get_padding();
    if (m_Horizontal) return (m_Position.width - float(padding->get_horizontal()) - ThumbSize()) / (m_End - m_Start);
    return (m_Position.height - float(padding->get_vertical()) - ThumbSize()) / (m_End - m_Start);
}

float SliderHandler::Clamp(float value) const {
    return ClampLowFirst(value, std::min(m_Start, m_End), std::max(m_Start, m_End) - m_Size);
}

Rect SliderHandler::ThumbRect() const {
    sr::Ref<RectOffset> padding = m_Slider->get_padding();
    const float perPixel = ValuesPerPixel();
    const float value = ClampedCurrentValue();
    const float thumbSize = ThumbSize();
    const float left = float(padding->get_left()), top = float(padding->get_top());
    if (m_Horizontal) {
        if (m_Start < m_End)
            return Rect((value - m_Start) * perPixel + m_Position.x + left, m_Position.y + top,
                        m_Size * perPixel + thumbSize, m_Position.height - float(padding->get_vertical()));
        return Rect((value + m_Size - m_Start) * perPixel + m_Position.x + left, m_Position.y,
                    thumbSize - m_Size * perPixel, m_Position.height);
    }
    const float width = m_Position.width - float(padding->get_horizontal());
    if (m_Start < m_End)
        return Rect(m_Position.x + left, (value - m_Start) * perPixel + m_Position.y + top, width,
                    m_Size * perPixel + thumbSize);
    return Rect(m_Position.x + left, (value + m_Size - m_Start) * perPixel + m_Position.y + top, width,
                thumbSize - m_Size * perPixel);
}

Rect SliderHandler::ThumbSelectionRect() const {
    Rect rect = ThumbRect();
    constexpr float kMinimum = 12.f;
    if (rect.width < kMinimum) {
        rect.x -= (kMinimum - rect.width) * 0.5f;
        rect.width = kMinimum;
    }
    if (rect.height < kMinimum) {
        rect.y -= (kMinimum - rect.height) * 0.5f;
        rect.height = kMinimum;
    }
    return rect;
}

int32_t SliderHandler::CurrentScrollTroughSide() const {
    const Vector2 mouse = Event::get_current()->get_mousePosition();
    const Rect thumb = ThumbRect();
    const float along = m_Horizontal ? mouse.x : mouse.y;
    const float origin = m_Horizontal ? thumb.x : thumb.y;
    return along > origin ? 1 : -1;
}

float SliderHandler::PageMovementValue() const {
    const Rect thumb = ThumbRect();
    const float farEdge = m_Horizontal ? thumb.x + thumb.width - m_Position.x : thumb.y + thumb.height - m_Position.y;
    const float direction = m_Start > m_End ? -1.f : 1.f;
    const float step = m_Size * 0.9f * direction;
    const float value = MousePosition() > farEdge ? m_CurrentValue + step : m_CurrentValue - step;
    return Clamp(value);
}

bool SliderHandler::SupportsPageMovements() const { return m_Size != 0.f && GUI::get_usePageScrollbars(); }

void SliderHandler::StartDraggingWithValue(float dragStartValue) {
    sr::Ref<SliderState> state = State();
    state->dragStartPos = MousePosition();
    state->dragStartValue = dragStartValue;
    state->isDragging = true;
}

sr::Ref<SliderState> SliderHandler::State() const { return GUIUtility::GetStateObject<SliderState>(m_ID); }

void AddSliderClasses(sr::Image& engine) { engine.Add<SliderState>(); }

}  // namespace OrvanEngine
