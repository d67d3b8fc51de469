#pragma once
#include "Runtime/Player/InputEventQueue.h"

// The event type codes as the immediate-mode GUI tests them.
enum GUIEventType : int {
    kGUIMouseDown = 0,
    kGUIMouseUp = 1,
    kGUIMouseMove = 2,
    kGUIMouseDrag = 3,
    kGUIKeyDown = 4,
    kGUIKeyUp = 5,
    kGUIScrollWheel = 6,
    kGUIRepaint = 7,
    kGUILayout = 8,
    kGUIDragUpdated = 9,
    kGUIDragPerform = 10,
    kGUIIgnore = 11,
    kGUIUsed = 12,
    kGUIDragExited = 15
};

inline int GetGUIEventType(const InputEvent& event) { return static_cast<int>(event.type); }
