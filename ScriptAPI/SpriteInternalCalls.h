#pragma once
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

struct Rect;
struct Vector2;
struct Vector4;
class Object;
class Sprite;
class SpriteRenderer;
struct SpriteFill;

// Sprites, sprite renderers and the sprite data utility. Same conventions
// as the list of InternalCalls.h; value types travel by pointer, the
// wrapper first for instance members.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_SPRITE_INTERNAL_CALLS(X)                                                                   \
    X(Sprite_GetRect, "OrvanEngine.Sprite::INTERNAL_get_rect(OrvanEngine.Rect&)", void(Sprite*, Rect*))           \
    X(Sprite_GetPixelsPerUnit, "OrvanEngine.Sprite::get_pixelsPerUnit()", float(Sprite*))                        \
    X(Sprite_GetTexture, "OrvanEngine.Sprite::get_texture()", Object*(Sprite*))                                  \
    X(Sprite_GetTextureRect, "OrvanEngine.Sprite::INTERNAL_get_textureRect(OrvanEngine.Rect&)",                  \
      void(Sprite*, Rect*))                                                                                      \
    X(Sprite_GetBorder, "OrvanEngine.Sprite::INTERNAL_get_border(OrvanEngine.Vector4&)", void(Sprite*, Vector4*)) \
    X(Sprite_GetFill, "OrvanEngine.Sprite::INTERNAL_GetFill(OrvanEngine.SpriteFill&)", void(Sprite*, SpriteFill*)) \
    X(SpriteRenderer_SetSprite, "OrvanEngine.SpriteRenderer::SetSprite_INTERNAL(OrvanEngine.Sprite)",            \
      void(SpriteRenderer*, Sprite*))                                                                            \
    X(DataUtility_GetInnerUV, "OrvanEngine.Sprites.DataUtility::GetInnerUV(OrvanEngine.Sprite)", Vector4(Sprite*)) \
    X(DataUtility_GetOuterUV, "OrvanEngine.Sprites.DataUtility::GetOuterUV(OrvanEngine.Sprite)", Vector4(Sprite*)) \
    X(DataUtility_GetPadding, "OrvanEngine.Sprites.DataUtility::GetPadding(OrvanEngine.Sprite)", Vector4(Sprite*)) \
    X(DataUtility_GetMinSize,                                                                                    \
      "OrvanEngine.Sprites.DataUtility::Internal_GetMinSize(OrvanEngine.Sprite,OrvanEngine.Vector2&)",            \
      void(Sprite*, Vector2*))

namespace SpriteInternalCalls {
ORVAN_SCRIPT_API_SPRITE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace SpriteInternalCalls

// The full names of the list above.
std::vector<std::string> SpriteInternalCallNames();

}  // namespace OrvanEngine
