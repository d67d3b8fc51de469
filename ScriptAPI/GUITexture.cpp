#include "ScriptAPI/GUITexture.h"

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<void(GUITexture*, Color*)> s_GetColor{
    "OrvanEngine.GUITexture::INTERNAL_get_color(OrvanEngine.Color&)"};
constinit InternalCallCell<void(GUITexture*, const Color*)> s_SetColor{
    "OrvanEngine.GUITexture::INTERNAL_set_color(OrvanEngine.Color&)"};
constinit InternalCallCell<Object*(GUITexture*)> s_GetTexture{"OrvanEngine.GUITexture::get_texture()"};
constinit InternalCallCell<void(GUITexture*, Object*)> s_SetTexture{
    "OrvanEngine.GUITexture::set_texture(OrvanEngine.Texture)"};
constinit InternalCallCell<void(GUITexture*, Rect*)> s_GetPixelInset{
    "OrvanEngine.GUITexture::INTERNAL_get_pixelInset(OrvanEngine.Rect&)"};
constinit InternalCallCell<void(GUITexture*, const Rect*)> s_SetPixelInset{
    "OrvanEngine.GUITexture::INTERNAL_set_pixelInset(OrvanEngine.Rect&)"};
constinit InternalCallCell<bool(GUIElement*, const Vector3*, Object*)> s_HitTest{
    "OrvanEngine.GUIElement::INTERNAL_CALL_HitTest(OrvanEngine.GUIElement,OrvanEngine.Vector3&,OrvanEngine.Camera)"};
}  // namespace

bool GUIElement::HitTest(Vector3 screenPosition, const sr::Ref<Camera>& camera) {
    return s_HitTest(this, &screenPosition, camera.get());
}

bool GUIElement::HitTest(Vector3 screenPosition) { return HitTest(screenPosition, nullptr); }

Rect GUITexture::get_pixelInset() {
    Rect value;
    s_GetPixelInset(this, &value);
    return value;
}

void GUITexture::set_pixelInset(Rect value) { s_SetPixelInset(this, &value); }

Color GUITexture::get_color() {
    Color value;
    s_GetColor(this, &value);
    return value;
}

void GUITexture::set_color(Color value) { s_SetColor(this, &value); }

sr::Ref<Texture> GUITexture::get_texture() { return sr::Ref<Texture>(static_cast<Texture*>(s_GetTexture(this))); }

void GUITexture::set_texture(const sr::Ref<Texture>& value) { s_SetTexture(this, value.get()); }

}  // namespace OrvanEngine
