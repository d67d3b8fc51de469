#include "Runtime/Shaders/ScriptMapper.h"

#include <cstring>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"

// NameToObjectMap

void NameToObjectMap::Add(Shader* shader, const EngineString& name) {
    m_ObjectToName.emplace(PPtr<Shader>(shader), name);
}

Shader* NameToObjectMap::Find(const EngineString& name) const {
    constexpr int kHiddenFlags = 1 | 4 | 8;
    Shader* found = nullptr;
    const auto range = m_NameToObject.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        Shader* shader = it->second.Get();
        if (!shader) continue;
        if (!found || (shader->GetHideFlags() & kHiddenFlags) != kHiddenFlags) found = shader;
    }
    return found;
}

void NameToObjectMap::RebuildNameToObject() {
    m_NameToObject.clear();
    // Equal names keep the object-to-name order: each goes after the others.
    for (const auto& [shader, name] : m_ObjectToName) m_NameToObject.emplace_hint(m_NameToObject.upper_bound(name), name, shader);
}

template <class TransferFunction>
void NameToObjectMap::Transfer(TransferFunction& transfer) {
    transfer.TransferWithTypeString(m_ObjectToName, "m_ObjectToName", "map");
    if constexpr (TransferFunction::IsReading()) RebuildNameToObject();
}

// ScriptMapper

ScriptMapper::ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
ScriptMapper::~ScriptMapper() = default;

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}

ORVAN_DEFINE_TRANSFER(ScriptMapper)
ORVAN_INSTANTIATE_TRANSFER(ScriptMapper)
ORVAN_DEFINE_OBJECT_PRODUCE(ScriptMapper)

Shader* ScriptMapper::FindShader(const EngineString& name) const {
    if (Shader* shader = m_Shaders.Find(name)) return shader;
    if (const char* current = GetShaderAlias(name.c_str())) return m_Shaders.Find(EngineString(current));
    return nullptr;
}

ScriptMapper* GetScriptMapper() { return static_cast<ScriptMapper*>(GetManagerByIndex(kManagerScriptMapper)); }

namespace {

struct ShaderAlias {
    const char* oldName;
    const char* currentName;
};

constexpr ShaderAlias kShaderAliases[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

}  // namespace

const char* GetShaderAlias(const char* name) {
    if (!name) return nullptr;
    for (const ShaderAlias& alias : kShaderAliases)
        if (std::strcmp(alias.oldName, name) == 0) return alias.currentName;
    return nullptr;
}

Shader* FindShaderForDependency(const char* name, Shader::DependencyList& dependencies, bool dependenciesOnly) {
    Shader* result = nullptr;
    {
        // Parsing a dependency replaces the parser's current shader name.
        const std::string currentName = Tintwork::CurrentShaderName();
        if (dependenciesOnly) {
            const char* alias = GetShaderAlias(name);
            for (const PPtr<Shader>& reference : dependencies) {
                Shader* shader = reference.Get();
                if (!shader) continue;
                shader->ParseIfNeeded();
                const EngineString& declared = shader->GetDeclaredName();
                if (declared == name || (alias && declared == alias)) {
                    result = shader;
                    break;
                }
            }
        } else if (ScriptMapper* mapper = GetScriptMapper()) {
            result = mapper->FindShader(EngineString(name));
        }
        Tintwork::CurrentShaderName() = currentName;
    }
    if (!result) return nullptr;
    result->ParseIfNeeded();
    if (!dependenciesOnly) {
        bool listed = false;
        for (const PPtr<Shader>& reference : dependencies)
            if (reference.GetInstanceID() == result->GetInstanceID()) listed = true;
        if (!listed) dependencies.push_back(PPtr<Shader>(result));
    }
    return result;
}
