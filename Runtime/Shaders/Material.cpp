#include "Runtime/Shaders/Material.h"

#include <algorithm>

#include "Runtime/Core/Math/GammaConversion.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Shaders/Tintwork/ShaderState.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"

namespace {

PPtr<Material> s_DefaultMaterial;
PPtr<Material> s_DefaultDiffuse;

// Puts the global keyword set back however the pass application ends.
class GlobalKeywordsScope {
public:
    explicit GlobalKeywordsScope(ShaderKeywordSet materialKeywords) : m_Saved(g_ShaderKeywords) {
        g_ShaderKeywords.SetMask(m_Saved.GetMask() | materialKeywords.GetMask());
    }
    ~GlobalKeywordsScope() { g_ShaderKeywords = m_Saved; }
    GlobalKeywordsScope(const GlobalKeywordsScope&) = delete;
    GlobalKeywordsScope& operator=(const GlobalKeywordsScope&) = delete;

private:
    ShaderKeywordSet m_Saved;
};

Tintwork::ParsedShader* RuntimeShaderOf(Shader* shader) {
    if (!shader) return nullptr;
    if (shader->NeedsParsing()) shader->ParseIfNeeded();
    return shader->GetRuntimeShader();
}

bool ShouldConvert(const Tintwork::PropertySheet& sheet, int id) {
    return sheet.IsGammaColor(id) && IsLinearColorSpaceActive();
}

std::vector<Material*> AllMaterials() {
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(Material::kClassID, &objects, false);
    std::vector<Material*> materials;
    materials.reserve(objects.size());
    for (Object* object : objects) materials.push_back(static_cast<Material*>(object));
    return materials;
}

}  // namespace

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material() {
    ReleaseSheet();
    InvalidateDisplayLists();
}

void Material::ReleaseSheet() {
    if (m_Properties) {
        m_Properties->Release();
        m_Properties = nullptr;
    }
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    if constexpr (TransferFunction::IsWriting()) CompleteSavedProperties();
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

ORVAN_DEFINE_TRANSFER(Material)
ORVAN_INSTANTIATE_TRANSFER(Material)
ORVAN_DEFINE_OBJECT_PRODUCE(Material)

void Material::CompleteSavedProperties() {
    if (m_Properties) return;
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(GetResolvedShader());
    if (runtime && runtime->GetDefaultProperties()) m_SavedProperties.AddNewShaderProperties(*runtime->GetDefaultProperties());
}

// --- Lifetime

void Material::Reset() {
    Super::Reset();
    m_CustomRenderQueue = -1;
    ReleaseSheet();
    m_DisplayListsStale = true;
    m_SavedProperties.Clear();
    if (!GetResolvedShader() && !Shader::GetErrorShader()) return;
    BuildShaderKeywordSet();
    BuildProperties();
}

void Material::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    BuildShaderKeywordSet();
    ReleaseSheet();
    m_DisplayListsStale = true;
    BuildProperties();
}

void Material::BuildProperties() {
    ReleaseSheet();
    // Without the error shader there is nothing to build from: the material
    // keeps no sheet and its getters answer their defaults.
    Shader* shader = GetShader();
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(shader);
    if (!runtime) return;
    m_Properties = runtime->MakeProperties();
    m_Properties->SetOwner(this);
    if (const Tintwork::PropertySheet* defaults = runtime->GetDefaultProperties())
        m_SavedProperties.AddNewShaderProperties(*defaults);
    m_SavedProperties.AssignDefinedPropertiesTo(*m_Properties);
    UpdateHashes();
}

Tintwork::PropertySheet* Material::GetPropertiesEnsured() {
    if (!m_Properties) BuildProperties();
    return m_Properties;
}

void Material::BuildShaderKeywordSet() {
    m_KeywordSet.Reset();
    for (const EngineString& name : m_ShaderKeywords) m_KeywordSet.Enable(CreateShaderKeyword(name.c_str()));
}

void Material::UpdateHashes() {
    m_ShadowCasterHash = m_ShadowCollectorHash = m_StateHash = 0;
    Shader* shader = GetResolvedShader();
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(shader);
    if (!runtime || !m_Properties) return;
    const int active = shader->GetActiveSubShaderIndex();
    if (Tintwork::Pass* caster = shader->GetShadowCasterPass(active))
        m_ShadowCasterHash = caster->ComputeValuesHash(m_KeywordSet.GetMask(), *m_Properties, shader);
    if (Tintwork::Pass* collector = shader->GetShadowCollectorPass(active))
        m_ShadowCollectorHash = collector->ComputeValuesHash(m_KeywordSet.GetMask(), *m_Properties, shader);
    m_StateHash = Tintwork::ComputePropertyValuesHash(runtime->GetStateProperties(), *m_Properties);
    runtime->PrepareStatesForHash(m_StateHash, *m_Properties);
}

void Material::UpdateHashesOnPropertyChange(int id) {
    Shader* shader = GetResolvedShader();
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(shader);
    if (!runtime || !m_Properties) return;
    const int active = shader->GetActiveSubShaderIndex();
    auto reads = [id](Tintwork::Pass* pass) {
        const std::vector<int>& names = pass->usedProperties.names;
        return std::binary_search(names.begin(), names.end(), id);
    };
    if (Tintwork::Pass* caster = shader->GetShadowCasterPass(active); caster && reads(caster))
        m_ShadowCasterHash = caster->ComputeValuesHash(m_KeywordSet.GetMask(), *m_Properties, shader);
    if (Tintwork::Pass* collector = shader->GetShadowCollectorPass(active); collector && reads(collector))
        m_ShadowCollectorHash = collector->ComputeValuesHash(m_KeywordSet.GetMask(), *m_Properties, shader);
    const DynamicArray<int>& stateProperties = runtime->GetStateProperties();
    if (std::find(stateProperties.begin(), stateProperties.end(), id) != stateProperties.end()) {
        m_StateHash = Tintwork::ComputePropertyValuesHash(stateProperties, *m_Properties);
        runtime->PrepareStatesForHash(m_StateHash, *m_Properties);
    }
}

void Material::InvalidateDisplayLists() {
    auto release = [](ThreadSharedObject*& list) {
        if (list) list->Release();
        list = nullptr;
    };
    for (DisplayListRecord& record : m_DisplayLists) {
        for (ThreadSharedObject*& list : record.lists) release(list);
        release(record.first);
        release(record.second);
    }
    m_DisplayListsStale = false;
}

void Material::ReleaseProperties() {
    ReleaseSheet();
    m_DisplayListsStale = true;
}

void Material::ReleaseAllDisplayLists() {
    for (Material* material : AllMaterials()) material->InvalidateDisplayLists();
}

void Material::RecomputeAllHashes() {
    for (Material* material : AllMaterials()) material->UpdateHashes();
}

void Material::ReleaseAllProperties() {
    for (Material* material : AllMaterials()) material->ReleaseProperties();
}

// --- Creation

Material* Material::CreateEmpty(int awakeMode, MemoryLabel label) {
    auto* material = static_cast<Material*>(Object::CreateByClassID(kClassID, 0, label));
    if (!material) return nullptr;
    material->Reset();
    material->OnAfterLoad(awakeMode);
    return material;
}

Material* Material::CreateMaterial(Shader* shader, int hideFlags) {
    if (!shader) return nullptr;
    Material* material = CreateEmpty();
    if (!material) return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(shader->GetName());
    material->m_Shader = PPtr<Shader>(shader);
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, int hideFlags) {
    Material* material = CreateEmpty();
    if (!material) return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddNewProperties(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::GetDefault() {
    Material* material = s_DefaultMaterial.Get();
    if (!material) {
        material = CreateEmpty();
        if (material) material->SetHideFlags(13);
        s_DefaultMaterial = PPtr<Material>(material);
    }
    return material;
}

Material* Material::GetDefaultDiffuse() {
    Material* material = s_DefaultDiffuse.Get();
    if (material) return material;
    Shader* shader = nullptr;
    if (auto* mapper = static_cast<ScriptMapper*>(GetManagerByIndex(kManagerScriptMapper)))
        shader = mapper->FindShader(EngineString("Diffuse"));
    if (!shader) shader = Shader::GetErrorShader();
    material = CreateMaterial(shader, 13);
    s_DefaultDiffuse = PPtr<Material>(material);
    return material;
}

namespace {
Material::ProceduralCloneFunction s_ProceduralClone = nullptr;
}

void Material::SetProceduralCloneFunction(ProceduralCloneFunction function) { s_ProceduralClone = function; }

Material* Material::GetInstantiatedMaterial(Material* material, int rendererInstanceID) {
    if (!material) material = GetDefaultDiffuse();
    if (!material) return nullptr;
    if (rendererInstanceID == material->m_OwnerRenderer) return material;
    Material* copy = material->GetClassID() == kClassProceduralMaterial && s_ProceduralClone
                         ? s_ProceduralClone(*material)
                         : CreateEmpty();
    if (!copy) return nullptr;
    EngineString name(material->GetName());
    name += " (Instance)";
    copy->SetName(name.c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = rendererInstanceID;
    if (material->m_Properties) {
        copy->ReleaseSheet();
        copy->m_Properties = ORVAN_NEW(Tintwork::PropertySheet, kMemShader, *material->m_Properties);
        copy->m_Properties->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_KeywordSet = material->m_KeywordSet;
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_StateHash = material->m_StateHash;
    return copy;
}

// --- Shader and keywords

Shader* Material::GetShader() const {
    Shader* shader = m_Shader.Get();
    return shader ? shader : Shader::GetErrorShader();
}

void Material::SetShader(Shader* shader) {
    m_Shader = PPtr<Shader>(shader);
    if (!shader) return;
    BuildProperties();
    InvalidateDisplayLists();
}

void Material::SetShaderKeywords(const KeywordList& keywords) {
    m_ShaderKeywords = keywords;
    BuildShaderKeywordSet();
    UpdateHashes();
}

// --- Passes

Tintwork::Pass* Material::GetPass(Shader* shader, int passIndex, int subShaderIndex) {
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(shader);
    if (!runtime) return nullptr;
    const auto& subShaders = runtime->GetSubShaders();
    if (subShaderIndex < 0 || size_t(subShaderIndex) >= subShaders.size()) return nullptr;
    Tintwork::SubShader* subShader = subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || passIndex >= subShader->GetTotalPassCount()) return nullptr;
    return subShader->GetPass(passIndex);
}

namespace {

// A texture property's "white" default draws with the built-in white
// texture: the device's built-in entry is bound to it (uploaded first) the
// first time a pass is set on that device.
void BindBuiltinWhiteTexture() {
    static int s_WhiteIndex = -2;
    if (s_WhiteIndex == -2 && !GetBuiltinTexEnvParamIndex("white", s_WhiteIndex)) s_WhiteIndex = -1;
    Texture2D* white = GetWhiteTexture();
    if (s_WhiteIndex < 0 || !white || !IsGfxDevicePresent()) return;
    if (!white->IsUploaded() && white->GetRawImageData()) white->UploadTexture(false);
    Tintwork::TexEnv& entry = GetGfxDevice().GetBuiltinParamValues().GetWritableTexEnvParam(s_WhiteIndex);
    const TextureID id = white->GetTextureID();
    if (entry.textureID != id) entry.SetTexture(id, kTexDim2D);
}

}  // namespace

const ChannelAssigns* Material::ApplyPassOf(Tintwork::Pass* pass, Shader* shader, bool invalidateDisplayLists) {
    GlobalKeywordsScope keywords(m_KeywordSet);
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (invalidateDisplayLists && m_DisplayListsStale) InvalidateDisplayLists();
    if (!pass || !sheet) return nullptr;
    BindBuiltinWhiteTexture();
    return pass->ApplyPass(m_StateHash, *sheet, shader);
}

const ChannelAssigns* Material::SetPass(int passIndex, int subShaderIndex) {
    Shader* shader = GetShader();
    return ApplyPassOf(GetPass(shader, passIndex, subShaderIndex), shader, true);
}

const ChannelAssigns* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex) {
    // The material's own shader: what SetPass does, without resolving it again.
    if (shader && shader == GetResolvedShader())
        return ApplyPassOf(GetPass(shader, passIndex, subShaderIndex), shader, true);
    return ApplyPassOf(GetPass(shader, passIndex, subShaderIndex), shader, false);
}

const ChannelAssigns* Material::SetShadowCasterPass(int subShaderIndex) {
    Shader* shader = GetShader();
    return SetShadowCasterPassWithShader(shader, subShaderIndex);
}

const ChannelAssigns* Material::SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex) {
    Tintwork::Pass* pass = RuntimeShaderOf(shader) ? shader->GetShadowCasterPass(subShaderIndex) : nullptr;
    return ApplyPassOf(pass, shader, false);
}

const ChannelAssigns* Material::SetShadowCollectorPass(int subShaderIndex) {
    Shader* shader = GetShader();
    return SetShadowCollectorPassWithShader(shader, subShaderIndex);
}

const ChannelAssigns* Material::SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex) {
    Tintwork::Pass* pass = RuntimeShaderOf(shader) ? shader->GetShadowCollectorPass(subShaderIndex) : nullptr;
    return ApplyPassOf(pass, shader, false);
}

int Material::GetPassCount() {
    Shader* shader = GetShader();
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(shader);
    if (!runtime) return 0;
    const auto& subShaders = runtime->GetSubShaders();
    const int active = runtime->GetActiveSubShaderIndex();
    if (active < 0 || size_t(active) >= subShaders.size()) return 0;
    return subShaders[size_t(active)]->GetPassCount();
}

// --- Values

void Material::SetColor(int id, const ColorRGBAf& color) {
    if (auto it = m_SavedProperties.m_Colors.find(id); it != m_SavedProperties.m_Colors.end()) it->second = color;
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return;
    m_DisplayListsStale = true;
    ColorRGBAf c = color;
    if (ShouldConvert(*sheet, id)) {
        c.r = GammaToLinear(c.r);
        c.g = GammaToLinear(c.g);
        c.b = GammaToLinear(c.b);
    }
    sheet->SetVector4(id, c.r, c.g, c.b, c.a);
    UpdateHashesOnPropertyChange(id);
}

void Material::SetColorIndexed(int id, int component, float value) {
    if (component < 0 || component > 3) return;
    if (auto it = m_SavedProperties.m_Colors.find(id); it != m_SavedProperties.m_Colors.end()) {
        float* channels[4] = {&it->second.r, &it->second.g, &it->second.b, &it->second.a};
        *channels[component] = value;
    }
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return;
    m_DisplayListsStale = true;
    sheet->SetVectorComponent(id, component, ShouldConvert(*sheet, id) ? GammaToLinear(value) : value);
    UpdateHashesOnPropertyChange(id);
}

void Material::SetFloat(int id, float value) {
    if (auto it = m_SavedProperties.m_Floats.find(id); it != m_SavedProperties.m_Floats.end()) it->second = value;
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return;
    m_DisplayListsStale = true;
    sheet->SetFloat(id, value);
    UpdateHashesOnPropertyChange(id);
}

void Material::SetMatrix(int id, const float m[16]) {
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return;
    m_DisplayListsStale = true;
    sheet->SetArray(id, 16, m);
    UpdateHashesOnPropertyChange(id);
}

void Material::SetTexture(int id, Texture* texture) {
    if (auto it = m_SavedProperties.m_TexEnvs.find(id); it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Texture = PPtr<Texture>(texture);
    // The sheet only follows a shader that can draw.
    if (RuntimeShaderOf(GetResolvedShader())) {
        if (Tintwork::PropertySheet* sheet = GetPropertiesEnsured()) {
            m_DisplayListsStale = true;
            sheet->SetTexture(id, texture);
        }
    }
    UpdateHashesOnPropertyChange(id);
}

void Material::SetTextureOffset(int id, float x, float y) {
    if (auto it = m_SavedProperties.m_TexEnvs.find(id); it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Offset = Vector2f(x, y);
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return;
    m_DisplayListsStale = true;
    sheet->SetTextureOffset(id, x, y);
    UpdateHashesOnPropertyChange(id);
}

void Material::SetTextureScale(int id, float x, float y) {
    if (auto it = m_SavedProperties.m_TexEnvs.find(id); it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Scale = Vector2f(x, y);
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return;
    m_DisplayListsStale = true;
    sheet->SetTextureScale(id, x, y);
    UpdateHashesOnPropertyChange(id);
}

void Material::SetTextureScaleAndOffsetIndexed(int id, int component, float value) {
    if (component < 0 || component > 3) return;
    if (auto it = m_SavedProperties.m_TexEnvs.find(id); it != m_SavedProperties.m_TexEnvs.end()) {
        OrvanTexEnv& env = it->second;
        float* slots[4] = {&env.m_Scale.x, &env.m_Scale.y, &env.m_Offset.x, &env.m_Offset.y};
        *slots[component] = value;
    }
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return;
    m_DisplayListsStale = true;
    sheet->SetTextureScaleOffsetComponent(id, component, value);
    UpdateHashesOnPropertyChange(id);
}

ColorRGBAf Material::GetColor(int id) {
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    if (!sheet) return ColorRGBAf(0.f, 0.f, 0.f, 0.f);
    const float* v = sheet->GetVectorOrZero(id);
    ColorRGBAf c(v[0], v[1], v[2], v[3]);
    if (ShouldConvert(*sheet, id)) {
        c.r = LinearToGamma(c.r);
        c.g = LinearToGamma(c.g);
        c.b = LinearToGamma(c.b);
    }
    return c;
}

float Material::GetFloat(int id) {
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    return sheet ? sheet->GetFloatOrZero(id) : 0.f;
}

Texture* Material::GetTexture(int id) {
    GetPropertiesEnsured();
    auto it = m_SavedProperties.m_TexEnvs.find(id);
    return it == m_SavedProperties.m_TexEnvs.end() ? nullptr : it->second.m_Texture.Get();
}

Vector2f Material::GetTextureScale(int id) {
    if (Tintwork::PropertySheet* sheet = GetPropertiesEnsured()) {
        if (const Tintwork::TexEnv* env = sheet->FindTexEnv(id)) return env->scale;
    }
    auto it = m_SavedProperties.m_TexEnvs.find(id);
    return it == m_SavedProperties.m_TexEnvs.end() ? Vector2f(1.f, 1.f) : it->second.m_Scale;
}

bool Material::HasProperty(int id) {
    Tintwork::PropertySheet* sheet = GetPropertiesEnsured();
    return sheet && sheet->HasProperty(id);
}

void Material::CopyPropertiesFromMaterial(Material& other) {
    if (&other == this) return;
    m_SavedProperties.m_TexEnvs = other.m_SavedProperties.m_TexEnvs;
    m_SavedProperties.m_Floats = other.m_SavedProperties.m_Floats;
    m_SavedProperties.m_Colors = other.m_SavedProperties.m_Colors;
    ReleaseSheet();
    if (Tintwork::PropertySheet* source = other.GetPropertiesEnsured()) {
        m_Properties = ORVAN_NEW(Tintwork::PropertySheet, kMemShader, *source);
        m_Properties->SetOwner(this);
    }
    m_DisplayListsStale = true;
    UpdateHashes();
}

// --- Queue and tags

int Material::GetRenderQueue() const {
    if (m_CustomRenderQueue >= 0) return m_CustomRenderQueue;
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(GetShader());
    return runtime ? runtime->GetRenderQueue() : 2000;
}

EngineString Material::GetTag(const char* tagName, bool currentSubShaderOnly, const EngineString& defaultValue) const {
    Tintwork::ParsedShader* runtime = RuntimeShaderOf(GetResolvedShader());
    if (!runtime || !tagName) return defaultValue;
    const int value = runtime->GetTag(Tintwork::GetTagID(tagName), currentSubShaderOnly);
    return value >= 0 ? EngineString(Tintwork::GetTagName(value)) : defaultValue;
}
