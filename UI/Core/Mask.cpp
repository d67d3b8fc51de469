#include "UI/Core/Mask.h"

#include <algorithm>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/HideFlags.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "UI/Core/MaskableGraphic.h"

namespace OrvanEngine::UI {

namespace {
constexpr const char* kColorMaskProperty = "_ColorMask";
constexpr int32_t kCopyHideFlags = 13;
}  // namespace

// --- Mask

sr::Ref<Graphic> Mask::get_graphic() {
    if (m_Graphic == nullptr) m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

sr::Ref<RectTransform> Mask::get_rectTransform() {
    if (!m_RectTransform.get()) m_RectTransform = Object::As<RectTransform>(get_transform());
    return m_RectTransform;
}

void Mask::set_showMaskGraphic(bool value) {
    if (value == m_ShowMaskGraphic) return;
    m_ShowMaskGraphic = value;
    if (sr::Ref<Graphic> graphic = get_graphic(); graphic != nullptr) graphic->SetMaterialDirty();
}

bool Mask::MaskEnabled() { return IsActive() && get_graphic() != nullptr; }

bool Mask::IsHitLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera) {
    return RectTransformUtility::RectangleContainsScreenPoint(get_rectTransform(), screenPoint, eventCamera);
}

void Mask::ClearCachedMaterial() {
    if (m_ModifiedMaterial != nullptr) DestroyUtility::DestroyImmediate(sr::Ref<OrvanEngine::Object>(m_ModifiedMaterial));
    m_ModifiedMaterial = nullptr;
}

sr::Ref<Material> Mask::GetModifiedMaterial(const sr::Ref<Material>& baseMaterial) {
    ClearCachedMaterial();
    if (!IsActive()) return baseMaterial;
    m_ModifiedMaterial = Material::Create(baseMaterial);
    m_ModifiedMaterial->set_name(sr::Str("Mask of " + sr::ToUtf8(baseMaterial->get_name().get()) + " (copy)"));
    m_ModifiedMaterial->set_hideFlags(HideFlags(kCopyHideFlags));
    if (m_ModifiedMaterial->HasProperty(sr::Str(kColorMaskProperty))) {
        m_ModifiedMaterial->SetInt(sr::Str(kColorMaskProperty), m_ShowMaskGraphic ? 15 : 0);
    } else {
        Debug::LogWarning(sr::Str("The material " + sr::ToUtf8(baseMaterial->ToString().get()) +
                                  " has no colour mask property \"_ColorMask\"; the mask graphic stays visible."),
                          baseMaterial);
    }
    return m_ModifiedMaterial;
}

void Mask::NotifyMaskStateChanged() {
    if (sr::Ref<Graphic> graphic = get_graphic(); graphic != nullptr) {
        graphic->get_canvasRenderer()->set_isMask(IsActive());
        graphic->SetMaterialDirty();
    }
    PooledComponents below;
    GetComponentsInChildren<Component>(false, below.get());
    const GameObject* own = get_gameObject().get();
    for (int32_t i = 0; i < below->Count(); ++i) {
        const sr::Ref<Component>& component = (*below)[i];
        if (component == nullptr || component->get_gameObject().get() == own) continue;
        if (IMaskable* maskable = AsInterface<IMaskable>(component)) maskable->ParentMaskStateChanged();
    }
}

void Mask::OnEnable() {
    UIComponentBase::OnEnable();
    NotifyMaskStateChanged();
}

void Mask::OnDisable() {
    UIComponentBase::OnDisable();
    ClearCachedMaterial();
    NotifyMaskStateChanged();
}

// --- VertexEffect

sr::Ref<Graphic> VertexEffect::get_graphic() {
    if (m_Graphic == nullptr) m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

void VertexEffect::DirtyGraphic() {
    if (sr::Ref<Graphic> graphic = get_graphic(); graphic != nullptr) graphic->SetVerticesDirty();
}

void VertexEffect::OnEnable() {
    UIComponentBase::OnEnable();
    DirtyGraphic();
}

void VertexEffect::OnDisable() {
    DirtyGraphic();
    UIComponentBase::OnDisable();
}

// --- Shadow, Outline, PositionAsUV1

void Shadow::set_effectColor(Color value) {
    m_EffectColor = value;
    DirtyGraphic();
}

void Shadow::set_effectDistance(Vector2 value) {
    value.x = std::clamp(value.x, -600.0f, 600.0f);
    value.y = std::clamp(value.y, -600.0f, 600.0f);
    if (m_EffectDistance == value) return;
    m_EffectDistance = value;
    DirtyGraphic();
}

void Shadow::set_useGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    DirtyGraphic();
}

void Shadow::ApplyShadow(VertexList& vertices, Color32 color, int32_t start, int32_t end, float x, float y) {
    if (vertices.Capacity() < vertices.Count() * 2) vertices.EnsureCapacity(vertices.Count() * 2);
    for (int32_t i = start; i < end; ++i) {
        UIVertex v = vertices[i];
        vertices.Add(v);
        v.position.x += x;
        v.position.y += y;
        const uint8_t untouchedAlpha = v.color.a;
        v.color = color;
        if (m_UseGraphicAlpha) v.color.a = uint8_t(int32_t(color.a) * int32_t(untouchedAlpha) / 255);
        vertices[i] = v;
    }
}

void Shadow::ModifyVertices(VertexList& vertices) {
    if (!IsActive()) return;
    ApplyShadow(vertices, Color32(m_EffectColor), 0, vertices.Count(), m_EffectDistance.x, m_EffectDistance.y);
}

void Outline::ModifyVertices(VertexList& vertices) {
    if (!IsActive()) return;
    const Vector2 d = get_effectDistance();
    const Color32 c(get_effectColor());
    const int32_t n = vertices.Count();
    ApplyShadow(vertices, c, 0, n, d.x, d.y);
    ApplyShadow(vertices, c, n, 2 * n, d.x, -d.y);
    ApplyShadow(vertices, c, 2 * n, 3 * n, -d.x, d.y);
    ApplyShadow(vertices, c, 3 * n, 4 * n, -d.x, -d.y);
}

void PositionAsUV1::ModifyVertices(VertexList& vertices) {
    if (!IsActive()) return;
    for (int32_t i = 0; i < vertices.Count(); ++i) vertices[i].uv1 = Vector2(vertices[i].position.x, vertices[i].position.y);
}

}  // namespace OrvanEngine::UI
