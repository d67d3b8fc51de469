#include "Runtime/IMGUI/GUIToggle.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"

namespace {

bool Contains(const Rectf& r, const Vector2f& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

bool DoToggle(GUIState& state, const Rectf& position, int controlID, bool value, const GUIContent& content,
              const GUIStyle& style) {
    InputEvent& event = *state.currentEvent;
    GUISharedState& shared = *state.shared;
    const bool inside = Contains(position, event.mousePosition);
    switch (GetEventTypeForControl(state, event, controlID)) {
        case kGUIMouseDown:
            if (inside) {
                shared.hotControl = controlID;
                event.type = kGUIUsed;
            }
            return value;
        case kGUIMouseUp:
            if (shared.hotControl != controlID) return value;
            shared.hotControl = 0;
            event.type = kGUIUsed;
            if (!inside) return value;
            state.changed = 1;
            return !value;
        case kGUIMouseDrag:
            if (shared.hotControl == controlID) event.type = kGUIUsed;
            return value;
        case kGUIKeyDown:
            if (event.character == 32 && state.keyboardControl == controlID) {
                event.type = kGUIUsed;
                state.changed = 1;
                return !value;
            }
            return value;
        case kGUIRepaint:
            style.Draw(state, position, content, controlID, value);
            return value;
        default:
            return value;
    }
}
