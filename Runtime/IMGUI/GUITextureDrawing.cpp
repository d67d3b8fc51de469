#include "Runtime/IMGUI/GUITextureDrawing.h"

namespace {
Rectf s_ClipRect(0.f, 0.f, 1.f, 1.f);
}

void InitGUIClipTexture() {}
Texture2D* GetGUIClipTexture() { return nullptr; }
void SetGUIClipRect(const Rectf& rect) { s_ClipRect = rect; }
const Rectf& GetGUIClipRect() { return s_ClipRect; }
Material* GetGUIBlendMaterial() { return nullptr; }
Material* GetGUIBlitMaterial() { return nullptr; }
Material* GetGUITextMaterial() { return nullptr; }
Material* GetGUITextureMaterial(Shader** outShader) {
    if (outShader) *outShader = nullptr;
    return nullptr;
}
void ForgetGUITextureMaterial() {}
void DrawGUITexture(const Rectf&, Texture*, const Rectf&, int, int, int, int, ColorRGBA32, Material*) {}
void DrawGUITexture(const Rectf& r, Texture* texture, int left, int right, int top, int bottom, ColorRGBA32 color) {
    DrawGUITexture(r, texture, Rectf(0.f, 0.f, 1.f, 1.f), left, right, top, bottom, color, GetGUIBlendMaterial());
}
void ApplyGUITextureProperties(Tintwork::PropertySheet&, Texture&) {}
