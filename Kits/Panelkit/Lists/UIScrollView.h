#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace Panelkit {

class UIPanel;

// Scrolls the content of the panel on its own object. The content is
// everything below the panel: moving it moves the panel's transform by an
// offset and its clipRegion by the opposite one, so the clipped window stays
// where it is on screen while the widgets slide through it. Offsets are in
// the panel's own space (virtual pixels under a root).
//
// Touches reach it as the kit's notifications (Press, Drag, EndDrag), sent to
// its object or forwarded by a UIDragScrollView below it. When a drag ends
// the content springs back within the clip region (restrictWithinPanel), or
// whoever listens on onDragFinished (a UICenterOnChild) places it.
class UIScrollView : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIScrollView, OrvanEngine::ScriptBehaviour);

public:
    using DragFinished = sr::Delegate<void()>;

    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    static constexpr int32_t kUnrestricted = 2;
    // How fast a spring closes the gap: the share left after t real seconds
    // is exp(-kSpringStrength * t).
    static constexpr float kSpringStrength = 13.f;
    // A spring ends (snapping the rest) when less than this is left.
    static constexpr float kSpringRest = 0.5f;

    // The axes the content scrolls along: 0 horizontal, 1 vertical (the
    // default: most lists are rows), 2 both.
    SR_FIELD(int32_t, movement) = kVertical;
    // Keeps the content within the clip region when a drag ends.
    SR_FIELD(bool, restrictWithinPanel) = true;
    // False ignores touches (the content can still be moved by calls).
    SR_FIELD(bool, canDrag) = true;
    // Called when a drag ends, in place of the spring back.
    SR_NONSERIALIZED_FIELD(sr::Ref<DragFinished>, onDragFinished);

public:
    // The panel whose content this moves (on the same object).
    sr::Ref<UIPanel> get_panel();
    // xMin, yMin, xMax, yMax in the panel's space of the enabled widgets
    // below the scroll view (active objects only); false when there is none.
    bool GetBounds(OrvanEngine::Vector4& bounds);
    // True while a drag moves the content.
    bool get_isDragging() const { return m_Dragged; }
    // True while a spring moves the content.
    bool get_isSpringing() const { return m_Springing; }

    // Moves the content by the offset, in the panel's space.
    void MoveBy(OrvanEngine::Vector3 offset);
    // Puts the content at its start: its top left at the clip region's top
    // left. Ends a spring.
    void ResetPosition();
    // Moves the content back so that its bounds lie within the clip region
    // (per axis: a content smaller than the region aligns with its top or
    // left edge). Instant moves now, else a spring moves it over the next
    // frames in real time. True when the content was out of bounds.
    bool RestrictWithinBounds(bool instant);
    // Call after moving the content from outside: with restrictWithinPanel
    // the content is kept within bounds at once; the panel redraws.
    void UpdatePosition();
    // Ends a spring where the content is now.
    void StopSpring() { m_Springing = false; }

    // The kit's touch notifications (also forwarded by UIDragScrollView):
    // a press holds the content, a drag moves it along `movement` by the
    // delta in screen pixels (scaled to virtual pixels by the UIRoot above),
    // the end of the drag restricts it or calls onDragFinished.
    SR_METHOD(Press);
    SR_METHOD(Drag);
    SR_METHOD(EndDrag);
    void Press(bool pressed);
    void Drag(OrvanEngine::Vector2 delta);
    void EndDrag();

protected:
    SR_METHOD(Update);
    SR_METHOD(OnDisable);
    void Update();
    void OnDisable();

private:
    bool m_Dragged = false;
    bool m_Interrupted = false;
    bool m_Springing = false;
    OrvanEngine::Vector3 m_SpringLeft;

    // The offset that brings the content within the clip region; false
    // when the panel has no clip region or there is no content.
    bool OffsetWithinBounds(bool alignTopLeft, OrvanEngine::Vector3& offset);
    // A screen delta in the panel's space.
    OrvanEngine::Vector3 ToPanelSpace(OrvanEngine::Vector2 screenDelta);
    void FinishDrag();
};

}  // namespace Panelkit
