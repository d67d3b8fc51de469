#pragma once
#include "Runtime/Core/Math/Rect.h"

class GUIContent;
class GUIState;
class GUIStyle;
class Object;

// Draws a content that reacts to nothing, at repaints only, and takes its
// tooltip when the mouse is over it inside the visible clip area.
void DoLabel(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style);

// The built-in skin component ("GameSkin/GameSkin.guiskin"), found once and
// kept by instance ID; only index 0 is ever filled. Null when missing.
Object* GetDefaultGUISkin(int index);
