#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/ShaderConversion.h"
#include "Runtime/Shaders/Tintwork/ShaderState.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"

namespace {

// The error shader's runtime shader once it loaded: what every shader that
// cannot run points at. Never owned by those shaders.
Tintwork::ParsedShader* s_DefaultRuntimeShader = nullptr;
Shader* s_ErrorShader = nullptr;
Shader* s_ClearShader = nullptr;
std::vector<int> s_PendingReplacements;

bool EqualsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return *a == *b;
}

// The first pass of any subshader whose LIGHTMODE value names the light mode.
Tintwork::Pass* FindPassWithLightMode(Tintwork::ParsedShader& shader, const char* lightMode) {
    const int lightModeTag = Tintwork::GetTagID("LIGHTMODE");
    for (Tintwork::SubShader* subShader : shader.GetSubShaders()) {
        for (int p = 0; p < subShader->GetTotalPassCount(); ++p) {
            Tintwork::Pass* pass = subShader->GetPass(p);
            const auto tag = pass->tags.find(lightModeTag);
            if (tag != pass->tags.end() && EqualsIgnoringCase(Tintwork::GetTagName(tag->second), lightMode))
                return pass;
        }
    }
    return nullptr;
}

}  // namespace

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {
    Tintwork::InitTintwork();
    m_RuntimeShader = s_DefaultRuntimeShader;
    // A shader made for a threaded load finds its passes when it is parsed.
    if (mode != kCreateObjectFromNonMainThread) FindShadowPasses();
}

Shader::~Shader() {
    ReleaseRuntimeShader();
    if (s_ErrorShader == this) s_ErrorShader = nullptr;
    if (s_ClearShader == this) s_ClearShader = nullptr;
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    if constexpr (TransferFunction::IsWriting()) {
        // Written data always resolves its names through m_Dependencies.
        bool baked = true;
        transfer.Transfer(baked, "m_ShaderIsBaked");
    } else {
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    }
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(Shader)
ORVAN_INSTANTIATE_TRANSFER(Shader)
ORVAN_DEFINE_OBJECT_PRODUCE(Shader)

bool Shader::ReleaseOnMainThread() {
    if (m_RuntimeShader && m_RuntimeShader != s_DefaultRuntimeShader) m_RuntimeShader->ReleasePrograms();
    return true;
}

void Shader::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    Parse();
    FindShadowPasses();
}

void Shader::OnAfterLoadThreaded() {
    Super::OnAfterLoadThreaded();
    if (m_RuntimeShader == s_DefaultRuntimeShader) {
        m_RuntimeShader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        m_NeedsParsing = true;
    }
}

bool Shader::SetScript(const EngineString& text) {
    m_Script = text;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse();
    FindShadowPasses();
    return IsSupported();
}

bool Shader::IsSupported() const { return m_RuntimeShader != s_DefaultRuntimeShader; }

void Shader::ReleaseRuntimeShader() {
    if (m_RuntimeShader && m_RuntimeShader != s_DefaultRuntimeShader) ORVAN_DELETE(m_RuntimeShader, kMemShader);
    m_RuntimeShader = nullptr;
}

void Shader::PointAtDefault() {
    ReleaseRuntimeShader();
    m_RuntimeShader = s_DefaultRuntimeShader;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

void Shader::Parse() {
    m_NeedsParsing = false;
    ReleaseRuntimeShader();

    std::vector<int> dependencies;
    dependencies.reserve(m_Dependencies.size());
    for (const PPtr<Shader>& dependency : m_Dependencies) dependencies.push_back(dependency.GetInstanceID());
    const int renderer = IsGfxDevicePresent() ? GetGfxDevice().GetRenderer() : kGfxRendererNone;
    ShaderErrors errors;
    std::unique_ptr<Tintwork::ParserShader> tree;
    Tintwork::ParsedShader* parsed = Tintwork::ParseShader(m_Script.data(), m_Script.size(), dependencies,
                                                           m_ShaderIsBaked, tree, errors, renderer, this);
    tree.reset();
    m_Dependencies.clear();
    for (int instanceID : dependencies) m_Dependencies.push_back(PPtr<Shader>(instanceID));

    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    m_DeclaredName.assign(Tintwork::CurrentShaderName().c_str());

    if (!GetGraphicsCaps().hasFixedFunction && parsed && s_DefaultRuntimeShader && !parsed->GetSubShaders().empty()) {
        Tintwork::SubShader* active = parsed->GetSubShaders()[size_t(parsed->GetActiveSubShaderIndex())];
        const auto& defaults = s_DefaultRuntimeShader->GetSubShaders();
        if (active->onlyShadowPassesLeft) {
            ConsolePrintf("WARNING: Shader ");
            ConsolePrintf("Unsupported: '%s' - Inserting default pass.\n", m_DeclaredName.c_str());
            if (!defaults.empty()) {
                Tintwork::SubShader* defaultActive = defaults[size_t(s_DefaultRuntimeShader->GetActiveSubShaderIndex())];
                if (defaultActive->GetTotalPassCount() > 0) active->AddPass(defaultActive->GetPass(0));
            }
        }
    }

    if (!parsed) {
        ConsolePrintf("WARNING: Shader ");
        ConsolePrintf("Unsupported: '%s' - Setting to default shader.\n", m_DeclaredName.c_str());
        m_RuntimeShader = s_DefaultRuntimeShader;
        return;
    }
    if (parsed->GetSubShaders().empty()) {
        ConsolePrintf("ERROR: Shader ");
        ConsolePrintf("%s - Has No SubShaders - Setting to default shader.\n", m_DeclaredName.c_str());
        char message[255];
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_DeclaredName.c_str());
        ErrorStringObject(message, GetInstanceID());
        ORVAN_DELETE(parsed, kMemShader);
        m_RuntimeShader = s_DefaultRuntimeShader;
        return;
    }
    m_RuntimeShader = parsed;
}

void Shader::FindShadowPasses() {
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    if (!m_RuntimeShader) return;
    m_RuntimeShader->UpdateSubShaderInfo();
    m_ShadowCasterPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCOLLECTOR");
}

void Shader::ParseIfNeeded() {
    if (!m_NeedsParsing) return;
    const std::string currentName = Tintwork::CurrentShaderName();
    Parse();
    FindShadowPasses();
    Tintwork::CurrentShaderName() = currentName;
}

Tintwork::SubShader* Shader::GetSubShader(int index) const {
    if (!m_RuntimeShader || index < 0 || size_t(index) >= m_RuntimeShader->GetSubShaders().size()) return nullptr;
    return m_RuntimeShader->GetSubShaders()[size_t(index)];
}

Tintwork::Pass* Shader::GetShadowCasterPass(int subShaderIndex) const {
    const Tintwork::SubShader* subShader = GetSubShader(subShaderIndex);
    if (!subShader || !subShader->castsShadows) return nullptr;
    const int index = subShader->shadowCasterPass;
    return index < 0 ? m_ShadowCasterPass : subShader->GetPass(index);
}

Tintwork::Pass* Shader::GetShadowCollectorPass(int subShaderIndex) const {
    const Tintwork::SubShader* subShader = GetSubShader(subShaderIndex);
    if (!subShader) return nullptr;
    const int index = subShader->shadowCollectorPass;
    return index < 0 ? m_ShadowCollectorPass : subShader->GetPass(index);
}

int Shader::GetActiveSubShaderIndex() const { return m_RuntimeShader ? m_RuntimeShader->GetActiveSubShaderIndex() : 0; }

int Shader::GetSubShaderWithTagValue(int tagNameID, int tagValueID) const {
    if (!m_RuntimeShader) return -1;
    const auto& subShaders = m_RuntimeShader->GetSubShaders();
    for (size_t s = 0; s < subShaders.size(); ++s) {
        const auto tag = subShaders[s]->tags.find(tagNameID);
        if (tag != subShaders[s]->tags.end() && tag->second == tagValueID) return int(s);
    }
    return -1;
}

Shader* Shader::GetDependency(const char* name) {
    if (!m_RuntimeShader) return nullptr;
    const std::string* shaderName = m_RuntimeShader->FindDependency(name);
    if (!shaderName || shaderName->empty()) return nullptr;
    return FindShaderForDependency(shaderName->c_str(), m_Dependencies, m_ShaderIsBaked);
}

void Shader::SetMaximumLOD(int lod) {
    if (m_RuntimeShader && m_RuntimeShader->GetMaximumLOD() != lod) m_RuntimeShader->SetMaximumLOD(lod);
}

int Shader::GetMaximumLOD() const { return m_RuntimeShader ? m_RuntimeShader->GetMaximumLOD() : -1; }

// The shared shaders

Shader* Shader::GetErrorShader() {
    if (s_ErrorShader) return s_ErrorShader;
    Object* found = GetBuiltinResourceManager().GetResource(kClassShader, "Internal-ErrorShader.shader");
    if (!found) return nullptr;
    s_ErrorShader = static_cast<Shader*>(found);
    s_DefaultRuntimeShader = s_ErrorShader->m_RuntimeShader;
    Tintwork::SetErrorShader(s_DefaultRuntimeShader);
    return s_ErrorShader;
}

Shader* Shader::GetClearShader() {
    if (s_ClearShader) return s_ClearShader;
    Object* found = GetBuiltinResourceManager().GetResource(kClassShader, "Internal-Clear.shader");
    s_ClearShader = static_cast<Shader*>(found);
    return s_ClearShader;
}

Tintwork::ParsedShader* Shader::GetDefaultRuntimeShader() { return s_DefaultRuntimeShader; }

void Shader::ScheduleErrorShaderReplacement(Shader* shader) {
    if (shader) s_PendingReplacements.push_back(shader->GetInstanceID());
}

bool Shader::HasScheduledErrorShaderReplacements() { return !s_PendingReplacements.empty(); }

void Shader::ApplyScheduledErrorShaderReplacements() {
    if (s_PendingReplacements.empty()) return;
    for (int instanceID : s_PendingReplacements) {
        Shader* shader = PPtr<Shader>(instanceID).Get();
        if (shader && shader->m_RuntimeShader != s_DefaultRuntimeShader) shader->PointAtDefault();
    }
    s_PendingReplacements.clear();
    GetShaderSystemHooks().releaseMaterialDisplayLists();
}

void Shader::ReloadAllShaders() {
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(kClassShader, &objects, false);
    std::vector<Shader*> shaders;
    for (Object* object : objects) shaders.push_back(static_cast<Shader*>(object));
    for (Shader* shader : shaders) {
        if (shader->m_RuntimeShader == s_DefaultRuntimeShader) continue;
        shader->ReleaseRuntimeShader();
        shader->m_ShadowCasterPass = nullptr;
        shader->m_ShadowCollectorPass = nullptr;
        shader->m_NeedsParsing = true;
    }
    GetShaderSystemHooks().releaseMaterialDisplayLists();
    for (Shader* shader : shaders) {
        if (shader == s_ErrorShader) continue;
        shader->Parse();
        shader->FindShadowPasses();
    }
    GetShaderSystemHooks().recomputeMaterialHashes();
}

void Shader::UnloadDefaultShader() {
    if (s_ErrorShader && s_ErrorShader->m_RuntimeShader == s_DefaultRuntimeShader) s_ErrorShader->m_RuntimeShader = nullptr;
    if (s_DefaultRuntimeShader) ORVAN_DELETE(s_DefaultRuntimeShader, kMemShader);
    s_DefaultRuntimeShader = nullptr;
    Tintwork::SetErrorShader(nullptr);
}

void Shader::CleanupShaderSystem() {
    UnloadDefaultShader();
    Tintwork::CleanupTintwork();
}

// CGProgram

CGProgram::CGProgram(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}
CGProgram::~CGProgram() = default;

ORVAN_DEFINE_OBJECT_PRODUCE(CGProgram)
