#pragma once
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"

class Texture;

// How style drawing puts its textures (backgrounds with their borders, and
// content images) on screen: DrawGUITexture with the blend material unless
// another drawer is installed (null restores it).
using GUIStyleTextureDrawer = void (*)(const Rectf& rect, Texture* texture, int leftBorder, int rightBorder,
                                       int topBorder, int bottomBorder, ColorRGBA32 color);
void SetGUIStyleTextureDrawer(GUIStyleTextureDrawer drawer);
