#include "Runtime/Terrain/SplatMaterials.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Terrain/TerrainData.h"

namespace {

constexpr int kRuntimeHideFlags = 13;

const char* const kSplatChannelNames[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
const char* const kNormalChannelNames[4] = {"_Normal0", "_Normal1", "_Normal2", "_Normal3"};

// The channel properties of the four splat slots, interned once: every
// camera's request re-binds them on each frame.
struct ChannelIDs {
    int splat[4];
    int normal[4];
};
const ChannelIDs& GetChannelIDs() {
    static const ChannelIDs ids = [] {
        ChannelIDs out{};
        for (int k = 0; k < 4; ++k) {
            out.splat[k] = GetShaderPropertyID(kSplatChannelNames[k]);
            out.normal[k] = GetShaderPropertyID(kNormalChannelNames[k]);
        }
        return out;
    }();
    return ids;
}

int MainTexID() {
    static const int id = GetShaderPropertyID("_MainTex");
    return id;
}
int ControlID() {
    static const int id = GetShaderPropertyID("_Control");
    return id;
}

Texture* BaseMapOf(TerrainData* data) {
    return data ? data->GetSplatDatabase().GetBasemap() : nullptr;
}

void CopyTemplate(Material& material, Material* templateMaterial) {
    if (!templateMaterial) return;
    material.CopyPropertiesFromMaterial(*templateMaterial);
    material.SetShaderKeywords(templateMaterial->GetShaderKeywords());
}

void DestroyMaterial(Material*& material) {
    if (material) DestroySingleObject(material);
    material = nullptr;
}

}  // namespace

Shader* FindTerrainShader(const char* name) {
    ScriptMapper* mapper = GetScriptMapper();
    return mapper ? mapper->FindShader(EngineString(name)) : nullptr;
}

void SplatMaterialSet::Cleanup() {
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Material*& material : m_Passes) DestroyMaterial(material);
    DestroyMaterial(m_BaseMaterial);
    m_TemplateID = 0;
}

void SplatMaterialSet::LoadSplatShaders(Material* templateMaterial) {
    const int templateID = templateMaterial ? templateMaterial->GetInstanceID() : 0;
    if (m_BaseMapShader && templateID == m_TemplateID) return;
    if (templateID != m_TemplateID) {
        Cleanup();
        m_TemplateID = templateID;
    }
    ++m_Resolutions;
    if (templateMaterial)
        if (Shader* shader = templateMaterial->GetShader()) {
            m_FirstPassShader = shader;
            m_AddPassShader = shader->GetDependency("AddPassShader");
            m_BaseMapShader = shader->GetDependency("BaseMapShader");
        }
    if (!m_BaseMapShader) m_BaseMapShader = FindTerrainShader(kSplatBaseMapShaderName);
    if (!m_FirstPassShader) m_FirstPassShader = FindTerrainShader(kSplatFirstPassShaderName);
    if (!m_AddPassShader) m_AddPassShader = FindTerrainShader(kSplatAddPassShaderName);
    bool failed = false;
    for (Shader** shader : {&m_FirstPassShader, &m_AddPassShader})
        if (!*shader) {
            *shader = FindTerrainShader("Diffuse");
            failed = true;
        }
    if (failed) ErrorString(kTerrainShadersMissingError);
}

Material* SplatMaterialSet::CreateBaseMaterial() {
    if (!m_BaseMapShader) return nullptr;
    Material* material = Material::CreateMaterial(m_BaseMapShader, kRuntimeHideFlags);
    if (material) material->SetTexture(MainTexID(), BaseMapOf(m_TerrainData.Get()));
    return material;
}

Material* SplatMaterialSet::GetSplatBaseMaterial(Material* templateMaterial) {
    LoadSplatShaders(templateMaterial);
    if (!m_BaseMaterial) {
        m_BaseMaterial = CreateBaseMaterial();
    } else if (!m_BaseMaterial->GetTexture(MainTexID())) {
        // The base map was destroyed since: the material is made again for its successor.
        DestroyMaterial(m_BaseMaterial);
        m_BaseMaterial = CreateBaseMaterial();
    }
    if (m_BaseMaterial && templateMaterial) {
        CopyTemplate(*m_BaseMaterial, templateMaterial);
        m_BaseMaterial->SetTexture(MainTexID(), BaseMapOf(m_TerrainData.Get()));
    }
    return m_BaseMaterial;
}

Material** SplatMaterialSet::GetSplatMaterials(Material* templateMaterial, int& passCount) {
    passCount = 0;
    TerrainData* data = m_TerrainData.Get();
    LoadSplatShaders(templateMaterial);
    if (!data) return m_Passes;
    SplatDatabase& splats = data->GetSplatDatabase();
    const int layers = int(splats.m_Splats.size());
    const int n = std::max(layers, 1);
    for (int i = 0; i < n && i / 4 < kMaxPasses; ++i) {
        const int pass = i / 4;
        Material*& material = m_Passes[pass];
        if (i == pass * 4) {
            if (!material) {
                Shader* shader = pass == 0 ? m_FirstPassShader : m_AddPassShader;
                if (!shader) return m_Passes;
                material = Material::CreateMaterial(shader, kRuntimeHideFlags);
                if (!material) return m_Passes;
                material->SetCustomRenderQueue(material->GetRenderQueue() + pass);
            }
            CopyTemplate(*material, templateMaterial);
            if (material->HasProperty(MainTexID())) material->SetTexture(MainTexID(), splats.GetBasemap());
            if (material->GetTag("SplatCount", false, EngineString()) != EngineString("4")) {
                passCount = pass + 1;
                return m_Passes;
            }
            material->SetTexture(ControlID(), pass < layers ? splats.GetAlphaTexture(pass) : nullptr);
        }
        SetupSplat(*material, i % 4, i, true);
    }
    passCount = std::min((n - 1) / 4 + 1, int(kMaxPasses));
    return m_Passes;
}

void SplatMaterialSet::SetupSplat(Material& material, int channel, int layerIndex, bool withNormal) {
    const ChannelIDs& ids = GetChannelIDs();
    const int splatID = ids.splat[channel & 3];
    const int normalID = ids.normal[channel & 3];
    const bool hasSplat = material.HasProperty(splatID);
    const bool hasNormal = withNormal && material.HasProperty(normalID);
    TerrainData* data = m_TerrainData.Get();
    const int layers = data ? int(data->GetSplatDatabase().m_Splats.size()) : 0;
    if (layerIndex >= layers) {
        if (hasSplat) material.SetTexture(splatID, nullptr);
        if (hasNormal) material.SetTexture(normalID, nullptr);
        return;
    }
    const SplatPrototype& layer = data->GetSplatDatabase().m_Splats[size_t(layerIndex)];
    const Vector3f size = data->GetHeightmap().GetSize();
    if (hasSplat) {
        material.SetTexture(splatID, layer.texture.Get());
        const float scaleX = size.x / layer.tileSize.x, scaleY = size.z / layer.tileSize.y;
        material.SetTextureScale(splatID, scaleX, scaleY);
        material.SetTextureOffset(splatID, layer.tileOffset.x / size.x * scaleX, layer.tileOffset.y / size.z * scaleY);
    }
    if (hasNormal) material.SetTexture(normalID, layer.normalMap.Get());
}
