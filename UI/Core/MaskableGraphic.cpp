#include "UI/Core/MaskableGraphic.h"

#include <string>
#include <vector>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/HideFlags.h"

namespace OrvanEngine::UI {

namespace {

constexpr const char* kStencilProperty = "_Stencil";
constexpr const char* kStencilCompareProperty = "_StencilComp";
// Hide flags of the library's own material copies: kept out of the scene
// and of saving.
constexpr int32_t kCopyHideFlags = 13;

struct Entry {
    sr::Ref<Material> baseMat;
    sr::Ref<Material> customMat;
    int32_t count = 0;
    int32_t stencilId = 0;
};

std::vector<Entry>& Entries() {
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

std::string NameOf(const sr::Ref<Material>& material) { return sr::ToUtf8(material->get_name().get()); }

}  // namespace

// --- MaskableGraphic

void MaskableGraphic::set_maskable(bool value) {
    if (value == m_Maskable) return;
    m_Maskable = value;
    SetMaterialDirty();
}

sr::Ref<Material> MaskableGraphic::get_material() {
    UpdateInternalState();
    sr::Ref<Material> base = Graphic::get_material();
    if (m_IncludeForMasking) {
        if (m_MaskMaterial == nullptr) m_MaskMaterial = StencilMaterial::Add(base, (1 << m_StencilValue) - 1);
        if (m_MaskMaterial != nullptr) return m_MaskMaterial;
    }
    return base;
}

void MaskableGraphic::ParentMaskStateChanged() {
    m_ShouldRecalculate = true;
    SetMaterialDirty();
}

void MaskableGraphic::SetMaterialDirty() {
    Graphic::SetMaterialDirty();
    ReleaseMaskMaterial();
}

void MaskableGraphic::ReleaseMaskMaterial() {
    StencilMaterial::Remove(m_MaskMaterial);
    m_MaskMaterial = nullptr;
}

void MaskableGraphic::OnEnable() {
    Graphic::OnEnable();
    m_ShouldRecalculate = true;
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    ReleaseMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculate = true;
}

void MaskableGraphic::UpdateInternalState() {
    if (!m_ShouldRecalculate) return;
    m_StencilValue = GetStencilForGraphic();
    m_IncludeForMasking = false;
    PooledComponents masks;
    for (sr::Ref<Transform> t = get_transform()->get_parent(); m_Maskable && t; t = t->get_parent()) {
        GetComponentsOf<IMask>(*t, masks.get());
        if (masks->Count() > 0) {
            m_IncludeForMasking = true;
            break;
        }
    }
    m_ShouldRecalculate = false;
}

int32_t MaskableGraphic::GetStencilForGraphic() {
    int32_t depth = 0;
    PooledComponents masks;
    for (sr::Ref<Transform> t = get_transform()->get_parent(); t; t = t->get_parent()) {
        GetComponentsOf<IMask>(*t, masks.get());
        for (int32_t i = 0; i < masks->Count(); ++i) {
            if (AsInterface<IMask>((*masks)[i])->MaskEnabled()) {
                depth = depth + 1 > 8 ? 8 : depth + 1;
                break;
            }
        }
    }
    return depth;
}

// --- StencilMaterial

sr::Ref<Material> StencilMaterial::Add(const sr::Ref<Material>& baseMaterial, int32_t stencilId) {
    if (stencilId < 1 || baseMaterial == nullptr) return nullptr;
    if (!baseMaterial->HasProperty(sr::Str(kStencilProperty))) {
        Debug::LogWarning(sr::Str("The material " + NameOf(baseMaterial) +
                                  " has no stencil property \"_Stencil\"; it is drawn unmasked."),
                          baseMaterial);
        return nullptr;
    }
    for (Entry& entry : Entries()) {
        if (entry.baseMat == baseMaterial && entry.stencilId == stencilId) {
            ++entry.count;
            return entry.customMat;
        }
    }
    Entry entry;
    entry.count = 1;
    entry.baseMat = baseMaterial;
    entry.customMat = Material::Create(baseMaterial);
    entry.customMat->set_name(
        sr::Str("Stencil " + std::to_string(stencilId) + " of " + NameOf(baseMaterial) + " (masked copy)"));
    entry.customMat->set_hideFlags(HideFlags(kCopyHideFlags));
    entry.stencilId = stencilId;
    if (baseMaterial->HasProperty(sr::Str(kStencilCompareProperty)))
        entry.customMat->SetInt(sr::Str(kStencilCompareProperty), 3);
    entry.customMat->SetInt(sr::Str(kStencilProperty), stencilId);
    Entries().push_back(entry);
    return entry.customMat;
}

void StencilMaterial::Remove(const sr::Ref<Material>& customMaterial) {
    if (customMaterial == nullptr) return;
    std::vector<Entry>& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].customMat != customMaterial) continue;
        if (--entries[i].count == 0) {
            DestroyUtility::DestroyImmediate(sr::Ref<OrvanEngine::Object>(entries[i].customMat));
            entries[i].baseMat = nullptr;
            entries.erase(entries.begin() + static_cast<ptrdiff_t>(i));
        }
        return;
    }
}

int32_t StencilMaterial::CountOf(const sr::Ref<Material>& customMaterial) {
    for (const Entry& entry : Entries())
        if (entry.customMat.get() == customMaterial.get()) return entry.count;
    return 0;
}

int32_t StencilMaterial::EntryCount() { return static_cast<int32_t>(Entries().size()); }

void StencilMaterial::Reset() {
    for (Entry& entry : Entries()) DestroyUtility::DestroyImmediate(sr::Ref<OrvanEngine::Object>(entry.customMat));
    Entries().clear();
}

// --- DestroyUtility

void DestroyUtility::Destroy(const sr::Ref<OrvanEngine::Object>& object) {
    if (object == nullptr) return;
    if (Application::get_isPlaying()) {
        if (sr::Ref<GameObject> go = OrvanEngine::Object::As<GameObject>(object)) go->get_transform()->set_parent(nullptr);
        OrvanEngine::Object::Destroy(object);
    } else {
        OrvanEngine::Object::DestroyImmediate(object);
    }
}

void DestroyUtility::DestroyImmediate(const sr::Ref<OrvanEngine::Object>& object) {
    if (object == nullptr) return;
    if (Application::get_isEditor()) OrvanEngine::Object::DestroyImmediate(object);
    else OrvanEngine::Object::Destroy(object);
}

}  // namespace OrvanEngine::UI
