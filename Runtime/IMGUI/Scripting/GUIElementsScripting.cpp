// Bodies of OrvanEngine.GUIElement, OrvanEngine.GUITexture,
// OrvanEngine.GUIText and OrvanEngine.GUILayer. Null or destroyed elements
// and layers raise the null-reference exception.
#include "Runtime/IMGUI/Scripting/GUIElementsScripting.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {

// The script side's value layouts.

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

// --- GUIElement

bool GUIElement_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const ScriptVector3* position,
                                      ScriptingObjectPtr cameraObject) {
    GUIElement& element = *ScriptingObjectToNativeOrRaise<GUIElement>(self);
    Rectf cameraRect;
    if (Camera* camera = ScriptingObjectToNative<Camera>(cameraObject)) {
        cameraRect = camera->GetPixelViewportRect();
    } else {
        const Rectf& window = GetRenderManager().GetWindowRect();
        cameraRect = Rectf(0.f, 0.f, window.width, window.height);
    }
    return element.HitTest(Vector2f(position->x, position->y), cameraRect);
}

// --- GUITexture

GUITexture& SelfTexture(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<GUITexture>(self); }

void GUITexture_INTERNAL_get_color(ScriptingObjectPtr self, ScriptColor* out) {
    const ColorRGBAf& c = SelfTexture(self).GetColor();
    *out = {c.r, c.g, c.b, c.a};
}
void GUITexture_INTERNAL_set_color(ScriptingObjectPtr self, const ScriptColor* value) {
    SelfTexture(self).SetColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}
ScriptingObjectPtr GUITexture_get_texture(ScriptingObjectPtr self) { return WrapperOf(SelfTexture(self).GetTexture()); }
void GUITexture_set_texture(ScriptingObjectPtr self, ScriptingObjectPtr texture) {
    SelfTexture(self).SetTexture(ScriptingObjectToNative<Texture>(texture));
}
void GUITexture_INTERNAL_get_pixelInset(ScriptingObjectPtr self, ScriptRect* out) {
    const Rectf& r = SelfTexture(self).m_PixelInset;
    *out = {r.x, r.y, r.width, r.height};
}
void GUITexture_INTERNAL_set_pixelInset(ScriptingObjectPtr self, const ScriptRect* value) {
    SelfTexture(self).m_PixelInset = Rectf(value->x, value->y, value->width, value->height);
}

// --- GUIText

GUIText& SelfText(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<GUIText>(self); }

ScriptingStringPtr GUIText_get_text(ScriptingObjectPtr self) { return ScriptingStringNew(SelfText(self).GetText().c_str()); }
void GUIText_set_text(ScriptingObjectPtr self, ScriptingStringPtr text) {
    GUIText& element = SelfText(self);
    element.SetText(text ? ScriptingStringToUtf8(text).c_str() : "");
}
ScriptingObjectPtr GUIText_get_material(ScriptingObjectPtr self) { return WrapperOf(SelfText(self).GetOwnedMaterial()); }
void GUIText_set_alignment(ScriptingObjectPtr self, int alignment) { SelfText(self).SetAlignment(alignment); }
void GUIText_set_anchor(ScriptingObjectPtr self, int anchor) { SelfText(self).SetAnchor(anchor); }

// --- GUILayer

ScriptingObjectPtr GUILayer_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const ScriptVector3* position) {
    GUILayer& layer = *ScriptingObjectToNativeOrRaise<GUILayer>(self);
    return WrapperOf(layer.HitTest(Vector2f(position->x, position->y)));
}

}  // namespace

void RegisterGUIElementsInternalCalls() {
    AddInternalCall("OrvanEngine.GUIElement::INTERNAL_CALL_HitTest", &GUIElement_INTERNAL_CALL_HitTest);
    AddInternalCall("OrvanEngine.GUITexture::INTERNAL_get_color", &GUITexture_INTERNAL_get_color);
    AddInternalCall("OrvanEngine.GUITexture::INTERNAL_set_color", &GUITexture_INTERNAL_set_color);
    AddInternalCall("OrvanEngine.GUITexture::get_texture", &GUITexture_get_texture);
    AddInternalCall("OrvanEngine.GUITexture::set_texture", &GUITexture_set_texture);
    AddInternalCall("OrvanEngine.GUITexture::INTERNAL_get_pixelInset", &GUITexture_INTERNAL_get_pixelInset);
    AddInternalCall("OrvanEngine.GUITexture::INTERNAL_set_pixelInset", &GUITexture_INTERNAL_set_pixelInset);
    AddInternalCall("OrvanEngine.GUIText::get_text", &GUIText_get_text);
    AddInternalCall("OrvanEngine.GUIText::set_text", &GUIText_set_text);
    AddInternalCall("OrvanEngine.GUIText::get_material", &GUIText_get_material);
    AddInternalCall("OrvanEngine.GUIText::set_alignment", &GUIText_set_alignment);
    AddInternalCall("OrvanEngine.GUIText::set_anchor", &GUIText_set_anchor);
    AddInternalCall("OrvanEngine.GUILayer::INTERNAL_CALL_HitTest", &GUILayer_INTERNAL_CALL_HitTest);
}

void RegisterGUIElementsScripting(ModuleRegistry& registry) {
    registry.Register(&RegisterIMGUIModule);
    registry.AddInternalCalls(&RegisterGUIElementsInternalCalls);
}
