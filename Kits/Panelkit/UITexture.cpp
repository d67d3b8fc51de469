#include "Kits/Panelkit/UITexture.h"

#include <cmath>

#include "Kits/Panelkit/PanelkitShaders.h"

namespace Panelkit {

void UITexture::set_mainTexture(const sr::Ref<OrvanEngine::Texture>& value) {
    Change(mainTexture, value);
}

void UITexture::set_material(const sr::Ref<OrvanEngine::Material>& value) {
    Change(material, value);
}

void UITexture::set_uvRect(OrvanEngine::Rect value) {
    uvRect = value;
    MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
    sr::Ref<OrvanEngine::Texture> t = get_mainTexture();
    if (t == nullptr) return;
    set_width(int32_t(std::lround(float(t->get_width()) * std::fabs(uvRect.width))));
    set_height(int32_t(std::lround(float(t->get_height()) * std::fabs(uvRect.height))));
}

sr::Ref<OrvanEngine::Material> UITexture::get_material() {
    if (material != nullptr) return material;
    if (get_mainTexture() == nullptr) return nullptr;
    if (sharedMaterial == nullptr) {
        sr::Ref<OrvanEngine::Shader> shader = OrvanEngine::Shader::Find(sr::Str(Shaders::kUnlit));
        if (shader == nullptr) return nullptr;
        sharedMaterial = OrvanEngine::Material::Create(shader);
    }
    return sharedMaterial;
}

sr::Ref<OrvanEngine::Texture> UITexture::get_mainTexture() {
    if (mainTexture != nullptr) return mainTexture;
    return material != nullptr ? material->get_mainTexture() : nullptr;
}

void UITexture::OnFill(UIGeometry& geometry) {
    const OrvanEngine::Vector4 d = get_drawingDimensions();
    geometry.AddQuad(d.x, d.y, d.z, d.w, uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height, color);
}

bool UITexture::DrawnStateChanged() {
    const OrvanEngine::Rect& r = m_DrawnRect;
    return !m_DrawnKept || WidgetStateChanged() || r.x != uvRect.x || r.y != uvRect.y || r.width != uvRect.width ||
           r.height != uvRect.height;
}

void UITexture::KeepDrawnState() {
    KeepWidgetState();
    m_DrawnKept = true;
    m_DrawnRect = uvRect;
}

}  // namespace Panelkit
