#pragma once

// The notifications the kit's touch input sends to the objects it touches,
// by name and with no receiver required (a component takes the ones it
// lists as methods).
namespace Panelkit::Messages {

// The click: a press released over the object it began on, not dragged.
// Anyone may send it to click a control by hand.
inline constexpr const char* kTrigger = "Trigger";
// Press(true) when a touch goes down on the object, Press(false) when it
// is lifted or lost.
inline constexpr const char* kPress = "Press";
// Hover(true) as a touch goes down on the object and when it comes back
// onto it, Hover(false) when it moves off it or ends over it.
inline constexpr const char* kHover = "Hover";
// A press moved past the drag threshold: BeginDrag once, Drag(Vector2) with
// each move (virtual pixels), EndDrag when it ends.
inline constexpr const char* kBeginDrag = "BeginDrag";
inline constexpr const char* kDrag = "Drag";
inline constexpr const char* kEndDrag = "EndDrag";

}  // namespace Panelkit::Messages
