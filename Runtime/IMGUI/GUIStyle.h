#pragma once
// The immediate-mode GUI's style: its fields, stored form and the drawing
// and measuring operations (GUIStyle, GUIStyleState, RectOffset).
#include "Runtime/IMGUI/GUIStyleData.h"

class Font;

// The built-in "Arial.ttf" (class Font), looked up when needed and
// remembered; null (and "Couldn't load default font or font material!"
// logged) when the resource is missing.
Font* GetBuiltinDefaultFont();
