#pragma once
#include "Runtime/Core/Math/Rect.h"

class GUIContent;
class GUIState;
class GUIStyle;

// The on/off control: a press inside makes it hot, the release inside flips
// it (and sets changed), a space key flips it while it has keyboard focus.
// Handles the current event; answers the possibly flipped value.
bool DoToggle(GUIState& state, const Rectf& position, int controlID, bool value, const GUIContent& content,
              const GUIStyle& style);
