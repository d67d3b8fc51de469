#pragma once
#include <cstdint>

#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

// What a quad of a sprite is filled from, read in one engine call: its
// texture's size (`hasTexture` false and zero without one) and its
// rectangle inside it (`textureRectValid` false where get_textureRect would
// raise).
struct SpriteFill {
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    Rect textureRect;
    bool hasTexture = false;
    bool textureRectValid = false;
};

// A rectangle of a texture drawn as a small mesh (engine calls).
class Sprite final : public Object {
    SR_CLASS_IN("OrvanEngine", Sprite, Object);

public:
    // In texture pixels.
    Rect get_rect();
    float get_pixelsPerUnit();
    // Null when the sprite has no texture.
    sr::Ref<Object> get_texture();
    // The sprite's rectangle inside the texture; OrvanException for a
    // tightly packed sprite.
    Rect get_textureRect();
    // (left, bottom, right, top) in sprite pixels.
    Vector4 get_border();
    // The texture's size and the texture rectangle together, for a fill.
    SpriteFill GetFill();

    static void INTERNAL_get_rect(const sr::Ref<Sprite>& self, Rect* value);
    static void INTERNAL_get_textureRect(const sr::Ref<Sprite>& self, Rect* value);
    static void INTERNAL_get_border(const sr::Ref<Sprite>& self, Vector4* value);
};

// Draws a sprite (engine calls).
class SpriteRenderer final : public Renderer {
    SR_CLASS_IN("OrvanEngine", SpriteRenderer, Renderer);

public:
    // Write-only; null draws nothing.
    void set_sprite(const sr::Ref<Sprite>& value);

    static void SetSprite_INTERNAL(const sr::Ref<SpriteRenderer>& self, const sr::Ref<Sprite>& sprite);
};

namespace Sprites {

// What UI layouts read of a sprite: its UV rectangles (x min, y min, x max,
// y max), padding and minimum size.
class DataUtility final : public System::Object {
    SR_CLASS_IN("OrvanEngine.Sprites", DataUtility, System::Object);

public:
    static Vector4 GetInnerUV(const sr::Ref<Sprite>& sprite);
    static Vector4 GetOuterUV(const sr::Ref<Sprite>& sprite);
    // (left, bottom, right, top) in sprite pixels.
    static Vector4 GetPadding(const sr::Ref<Sprite>& sprite);
    // (border left + right, border bottom + top).
    static Vector2 GetMinSize(const sr::Ref<Sprite>& sprite);

    static void Internal_GetMinSize(const sr::Ref<Sprite>& sprite, Vector2* output);
};

}  // namespace Sprites

}  // namespace OrvanEngine
