#include "ScriptAPI/Sprite.h"

#include "ScriptAPI/SpriteInternalCalls.h"

namespace OrvanEngine {

Rect Sprite::get_rect() {
    Rect value;
    SpriteInternalCalls::Sprite_GetRect(this, &value);
    return value;
}
float Sprite::get_pixelsPerUnit() { return SpriteInternalCalls::Sprite_GetPixelsPerUnit(this); }
sr::Ref<Object> Sprite::get_texture() { return sr::Ref<Object>(SpriteInternalCalls::Sprite_GetTexture(this)); }
Rect Sprite::get_textureRect() {
    Rect value;
    SpriteInternalCalls::Sprite_GetTextureRect(this, &value);
    return value;
}
SpriteFill Sprite::GetFill() {
    SpriteFill value;
    SpriteInternalCalls::Sprite_GetFill(this, &value);
    return value;
}
Vector4 Sprite::get_border() {
    Vector4 value;
    SpriteInternalCalls::Sprite_GetBorder(this, &value);
    return value;
}

void Sprite::INTERNAL_get_rect(const sr::Ref<Sprite>& self, Rect* value) {
    SpriteInternalCalls::Sprite_GetRect(self.get(), value);
}
void Sprite::INTERNAL_get_textureRect(const sr::Ref<Sprite>& self, Rect* value) {
    SpriteInternalCalls::Sprite_GetTextureRect(self.get(), value);
}
void Sprite::INTERNAL_get_border(const sr::Ref<Sprite>& self, Vector4* value) {
    SpriteInternalCalls::Sprite_GetBorder(self.get(), value);
}

void SpriteRenderer::set_sprite(const sr::Ref<Sprite>& value) {
    SpriteInternalCalls::SpriteRenderer_SetSprite(this, value.get());
}
void SpriteRenderer::SetSprite_INTERNAL(const sr::Ref<SpriteRenderer>& self, const sr::Ref<Sprite>& sprite) {
    SpriteInternalCalls::SpriteRenderer_SetSprite(self.get(), sprite.get());
}

namespace Sprites {

Vector4 DataUtility::GetInnerUV(const sr::Ref<Sprite>& sprite) {
    return SpriteInternalCalls::DataUtility_GetInnerUV(sprite.get());
}
Vector4 DataUtility::GetOuterUV(const sr::Ref<Sprite>& sprite) {
    return SpriteInternalCalls::DataUtility_GetOuterUV(sprite.get());
}
Vector4 DataUtility::GetPadding(const sr::Ref<Sprite>& sprite) {
    return SpriteInternalCalls::DataUtility_GetPadding(sprite.get());
}
Vector2 DataUtility::GetMinSize(const sr::Ref<Sprite>& sprite) {
    Vector2 size;  // zeroed
    SpriteInternalCalls::DataUtility_GetMinSize(sprite.get(), &size);
    return size;
}
void DataUtility::Internal_GetMinSize(const sr::Ref<Sprite>& sprite, Vector2* output) {
    SpriteInternalCalls::DataUtility_GetMinSize(sprite.get(), output);
}

}  // namespace Sprites

}  // namespace OrvanEngine
